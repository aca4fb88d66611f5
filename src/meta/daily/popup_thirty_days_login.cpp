// The thirty-day login, which follows the seven-day one for good: one gift a server day, in order, raised by
// the VIP bonus and doubled by a video (or for a premium-pack owner). After day 30 the next day starts over.
#include <cmath>

#include "app/popups/popup_manager_orlen.h"
#include "core/adverts/video_offer.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/number_text.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/catalog/hangar_value.h"
#include "meta/rewards/element_item_info.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/unheld_pays.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

constexpr int kDays = 30;
constexpr float kToastSeconds = 1.5f;
constexpr float kSecondsBetweenDayChecks = 1;

USES_ASSETS("sprite", "btn_claim_grey", "btn_claim_grey_d", "PVP_btn_fight", "PVP_btn_fight_d");
USES_ASSETS("term", "reward", "day_dailyLogin", "popup_30_days_already_earned", "notifi_ads_not_available");

int ShownAmount(int day) {
  const float raised =
      VipBonusValue::thirtyDaysBonus() * static_cast<float>(DailyLogin30Sheet::Get(day).amount);
  return static_cast<int>(std::ceil(raised));
}

// The server's day as it runs on since the login, so that a game left running past midnight offers the new
// day's gift.
bool IsTheSameDay(DateTime now = ServerClock::Reached()) {
  return ServerClock::IsDayOf(SornCacheGame::GetLastDayOf30Days(), now);
}

// A day claimed, "DAY ASKED NAME:AMOUNT" with the milliseconds of the server's time at which it was asked
// for, in a copy taken before the server held it, another device's upload that tied this one's: it is claimed
// there again where that copy stands on the same day of the calendar, unclaimed that day.
bool ClaimDayAgain(const std::vector<std::string>& words) {
  if (words.size() != 3) return false;
  const std::optional<int> day = UnheldPays::CountOf(words[0]);
  const std::optional<int64_t> milliseconds = ParseInt64(words[1]);
  const auto gift = UnheldPays::GiftOf(words[2]);
  if (!day || !milliseconds || *milliseconds <= 0 || !gift) return false;
  const DateTime asked = DateTime::FromEpochMilliseconds(*milliseconds);
  if (SornCacheGame::GetRewardIndexOf30Days() != *day || IsTheSameDay(asked)) return false;
  SornCacheGame::SetRewardIndexOf30Days(*day + 1);
  SornCacheGame::SetLastDayOf30Days(asked);
  Granters::DailyLogin30().Grant(gift->first, gift->second);
  return true;
}

save::StoredText KeptDays() {
  return save::GuardedText("ThirtyDaysLoginDayKept");
}
const bool keepsDays = UnheldPays::KeepsKind(KeptDays, ClaimDayAgain);

}  // namespace

class ThirtyDaysItem : public Component {
 public:
  static void Describe(Schema<ThirtyDaysItem>& s) {
    s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(sMask).Required(), FIELD(sCheck).Required(),
                               FIELD(lAmount).Required(), FIELD(lTitle).Required(), FIELD(fx).Required(),
                               FIELD(sCurrentSprite).Required(), FIELD(elementItemInfo));
  }

  void InitData(int day) {
    const DailyLogin30Row& row = DailyLogin30Sheet::Get(day);
    sIcon->SetSprite(HangarValue::ItemSpriteName(row.name));
    lAmount->SetText(GameContext::FormatNumber(ShownAmount(day)));
    lTitle->SetText(Localize("day_dailyLogin", {{"number_day", std::to_string(day)}}));
    if (elementItemInfo) elementItemInfo->CreateItem(row.name, ShownAmount(day), false, true, false);
  }
  void SetAsClaimed() {
    sMask->SetActive(true);
    sCheck->SetActive(true);
    fx->SetActive(false);
    sCurrentSprite->SetActive(false);
  }
  void SetAsNormal() {
    sMask->SetActive(false);
    sCheck->SetActive(false);
    sCurrentSprite->SetActive(false);
    fx->SetActive(false);
  }
  void SetAsCurrentReward() { sCurrentSprite->SetActive(true); }
  void ShowValuableFX() { fx->SetActive(true); }

 private:
  Ref<Image> sIcon;
  Ref<Object> sMask;
  Ref<Object> sCheck;
  Ref<Label> lAmount;
  Ref<Label> lTitle;
  Ref<Object> fx;
  Ref<Object> sCurrentSprite;
  Ref<ElementItemInfo> elementItemInfo;
};
REGISTER_COMPONENT(ThirtyDaysItem);

class ThirtyDaysRewardPanel : public Component {
 public:
  static void Describe(Schema<ThirtyDaysRewardPanel>& s) {
    s.Base<Component>().Fields(FIELD(sFade).Required(), FIELD(insideObjects).Required(),
                               FIELD(sIcon).Required(), FIELD(tweenAlpha).Required(),
                               FIELD(lAmount).Required(), FIELD(valuableFX).Required());
    s.Operations(OP(OnClickBtnConfirm), OP(ResetUI));
  }

  void ShowPopupOneReward(const std::string& rewardName, int amount, bool isValueable) {
    object->SetActive(true);
    insideObjects->SetActive(true);
    tweenAlpha->Restart();
    sIcon->SetSprite(HangarValue::ItemSpriteName(rewardName));
    lAmount->SetText(GameContext::FormatNumber(amount));
    valuableFX->SetActive(isValueable);
  }

  void OnClickBtnConfirm() {
    SoundManager::PlayClickButton();
    object->SetActive(false);
    for (const BuyType currency : {BuyType::Gold, BuyType::Gem})
      Wallet::Add(currency, 0, Why_SourceSink::ResetUI, Where_SourceSink::Unknown);
  }

  void ResetUI() {
    object->SetActive(false);
    insideObjects->SetActive(false);
    sFade->SetAlpha(0);
  }

 private:
  Ref<Image> sFade;
  Ref<Object> insideObjects;
  Ref<Image> sIcon;
  Ref<AlphaTween> tweenAlpha;
  Ref<Label> lAmount;
  Ref<Object> valuableFX;
};
REGISTER_COMPONENT(ThirtyDaysRewardPanel);

class PopupThirtyDaysLogin : public Component {
 public:
  // The calendar has opened by itself in this run.
  static inline bool isShowed = false;

  static constexpr std::string_view BTN_CLAIM_ENABLE_SPRITE = "btn_claim_grey";
  static constexpr std::string_view BTN_CLAIM_DISABLE_SPRITE = "btn_claim_grey_d";
  static constexpr std::string_view BTN_X2_ENABLE_SPRITE = "PVP_btn_fight";
  static constexpr std::string_view BTN_X2_DISABLE_SPRITE = "PVP_btn_fight_d";

  static void Describe(Schema<PopupThirtyDaysLogin>& s) {
    s.Base<Component>().Fields(
        FIELD(disableColorText), FIELD(listItems).Required(), FIELD(sBtnClaim).Required(),
        FIELD(sBtnX2).Required(), FIELD(lBtnClaim).Required(), FIELD(lBtnX2).Required(),
        FIELD(sVideoIcon).Required(), FIELD(fxRewardVideo).Required(), FIELD(rewardPanel).Required());
    s.Operations(OP(ShowPopup), OP(CheckToAutoShowPopup), OP(OnClickBtnClaim), OP(OnClickBtnVideoX2),
                 OP(OnClickBtnBack));
  }

  void ShowPopup() { object->SetActive(true); }

  // At most once a run, and only on a day whose gift is still to be claimed.
  void CheckToAutoShowPopup() {
    if (isShowed || IsTheSameDay()) return;
    object->SetActive(true);
    isShowed = true;
  }

  void OnEnabled() override {
    lBtnX2->SetText("x2 " + Localize("reward"));
    // A copy of the saved game taken meanwhile, another device's, may have claimed the day.
    // A day claimed before it, which that copy lacks, is claimed there again first.
    Online().account.session.loadedProfile.Add(this, [this] {
      UnheldPays::FollowCopy();
      ShowDays();
    });
    // So may points that the server grants raise the VIP bonus of the gifts.
    Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint, [this] { ShowDays(); });
    ShowDays();
    // The calendar left open as midnight passes offers the new day's gift where it stands.
    DoActionEveryTime(this, kSecondsBetweenDayChecks,
                      [this] {
                        if (ServerClock::Today() != shownDay) ShowDays();
                      },
                      {.time = TimeKind::Real});
  }

  void OnDisabled() override {
    Online().account.session.loadedProfile.Remove(this);
    Messages::UnsubscribeAll(this);
  }

  void ShowDays() {
    shownDay = ServerClock::Today();
    if (IsTheSameDay()) {
      SetButtonsEnabled(false);
    } else {
      SetButtonsEnabled(true);
      if (SornCacheGame::GetRewardIndexOf30Days() > kDays) SornCacheGame::SetRewardIndexOf30Days(1);
    }
    const int next = SornCacheGame::GetRewardIndexOf30Days();
    for (int day = 1; day <= static_cast<int>(listItems.size()); ++day) {
      const Ref<ThirtyDaysItem>& item = listItems.at(day - 1);
      item->InitData(day);
      if (day < next) {
        item->SetAsClaimed();
        continue;
      }
      item->SetAsNormal();
      if (day == next && !IsTheSameDay()) item->SetAsCurrentReward();
      if (DailyLogin30Sheet::Get(day).valuable == 1) item->ShowValuableFX();
    }
  }

  void OnClickBtnClaim() {
    if (!canClickButton) return;
    SoundManager::PlayClickButton();
    canClickButton = false;
    CollectReward(false);
  }

  void OnClickBtnVideoX2() {
    if (!canClickButton) return;
    SoundManager::PlayClickButton();
    if (IsTheSameDay()) return Refuse("popup_30_days_already_earned");
    // The gift is the server day's on which it was asked for, which a login during the video may move on.
    const DateTime asked = ServerClock::Reached();
    if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return CollectReward(true, asked);
    const VideoOffer offer{.placement = LocationClickVideo::Video_30DaysLogin,
                           .owner = this,
                           .onRewarded = [this, asked] { CollectReward(true, asked); },
                           .onClosed = [this] { canClickButton = true; }};
    if (VideoOffer::IsAvailable()) canClickButton = false;
    offer.ShowOrExplain(kToastSeconds);
  }

  void OnClickBtnBack() {
    SoundManager::PlayClickButton();
    object->SetActive(false);
  }

 private:
  static void Refuse(std::string_view term) {
    PopupManagerOrlen::ShowTextNotifiToast(Localize(term), /*clickSuccess=*/false, kToastSeconds);
  }

  // The calendar moves on and the gift is paid in the same frame. The day is read from the saved game, which
  // a copy taken during a video may have claimed.
  void CollectReward(bool isVideoReward, DateTime asked = ServerClock::Reached()) {
    if (IsTheSameDay(asked)) {
      canClickButton = true;
      return Refuse("popup_30_days_already_earned");
    }
    // A new day after the thirtieth begins the cycle again, whether or not the calendar has shown it yet.
    if (SornCacheGame::GetRewardIndexOf30Days() > kDays) ShowDays();
    const int day = SornCacheGame::GetRewardIndexOf30Days();
    if (day < 1 || day > kDays) {
      canClickButton = true;
      return;
    }
    SornCacheGame::SetRewardIndexOf30Days(day + 1);
    // Today's gift that a copy claimed meanwhile stays claimed, where the day asked on would free it again.
    if (!IsTheSameDay()) SornCacheGame::SetLastDayOf30Days(asked);
    const DailyLogin30Row& row = DailyLogin30Sheet::Get(day);
    const int amount = ShownAmount(day) * (isVideoReward ? 2 : 1);
    Granters::DailyLogin30().Grant(row.name, amount);
    // A copy taken before the server holds the day, another device's upload that tied this one's, lacks it:
    // it is claimed there again where that copy stands on the same day of the calendar, unclaimed that day.
    UnheldPays::AddKept(KeptDays, ClaimDayAgain,
                        {std::to_string(day), std::to_string(asked.EpochMilliseconds()),
                         UnheldPays::GiftWord(row.name, amount)});
    rewardPanel->ShowPopupOneReward(row.name, amount, row.valuable == 1);
    if (day <= static_cast<int>(listItems.size())) listItems.at(day - 1)->SetAsClaimed();
    SetButtonsEnabled(false);
    PvpUtil::UploadChange("");
    canClickButton = true;
  }

  void SetButtonsEnabled(bool enabled) {
    sBtnClaim->SetSprite(enabled ? BTN_CLAIM_ENABLE_SPRITE : BTN_CLAIM_DISABLE_SPRITE);
    sBtnX2->SetSprite(enabled ? BTN_X2_ENABLE_SPRITE : BTN_X2_DISABLE_SPRITE);
    fxRewardVideo->SetActive(enabled);
    const Color text = enabled ? Color{} : disableColorText;
    lBtnClaim->SetColor(text);
    lBtnX2->SetColor(text);
    const float alpha = sVideoIcon->Alpha();
    sVideoIcon->SetColor({text.r, text.g, text.b, alpha});
  }

  Color disableColorText{0.609375f, 0.609375f, 0.609375f, 1};
  std::vector<Ref<ThirtyDaysItem>> listItems;
  Ref<Image> sBtnClaim;
  Ref<Image> sBtnX2;
  Ref<Label> lBtnClaim;
  Ref<Label> lBtnX2;
  Ref<Image> sVideoIcon;
  Ref<Object> fxRewardVideo;
  Ref<ThirtyDaysRewardPanel> rewardPanel;
  bool canClickButton = true;
  int shownDay = 0;
};
REGISTER_COMPONENT(PopupThirtyDaysLogin);
RUN_WIDE(PopupThirtyDaysLogin::isShowed);

}  // namespace korvane
