// The lucky wheel of the home screen. A spin costs a ticket; the free spin and the video spin come once each
// server day. The slot is chosen, and stored, in the frame that pays for the spin,
// so a game that ends mid-spin pays that slot when the wheel next opens.
#include <string>
#include <vector>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/adverts/video_offer.h"
#include "core/analytics/firebase_logger.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/claim_mark.h"
#include "core/save/player_data_util.h"
#include "core/save/server_clock.h"
#include "core/save/settled_purchases.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/stored_value.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/number_text.h"
#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/chests/lucky_wheel.h"
#include "meta/chests/prize_wheel.h"
#include "meta/rewards/element_item_info.h"
#include "meta/rewards/get_card_in_box.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/unheld_pays.h"
#include "meta/shop/purchase_grants.h"
#include "meta/store/iap_callback_manager.h"
#include "online/cache_pvp.h"
#include "online/profile/held_reports.h"
#include "online/protocol/sync_messages.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Quest = GameContext::TypeItemDailyQuest;

constexpr char kTicketProduct[] = "inapp_luckywheel";
constexpr int kTicketsPerPurchase = 6;
constexpr float kToastSeconds = 1.5f;
constexpr float kPrizeToastSeconds = 1.8f;
constexpr float kCardToastSeconds = 3;
constexpr float kSecondsBetweenDayChecks = 1;
// Who started the purchase under way, as SornCacheGame::IAP_BuyType_ID records it.
constexpr int kWheelBuyer = 14103;

USES_ASSETS("sprite", "item_lw_coin{1..3}", "3gem", "LW_enegys_item", "item_lw_life", "item_lw_pwup",
            "item_lw_ENG", "item_lw_card", "btn_video_ads", "btn_free", "btn_free_d");
USES_ASSETS("term", "notifi_luckywheel_need_more_ticket", "notifi_comeback_tomorrow",
            "notifi_luckywheel_wait_spin", "notifi_ads_not_available", "Notifi_HaveReceived_ChangeKey",
            "gold", "gem", "energy", "life", "power_up", "ActiveSkill", "free", "video");

struct Prize {
  std::string_view type;
  std::string_view sprite;
  std::string_view word;  // Empty for a card box, which names its own card.
  bool itemSound;
};

constexpr Prize kPrizes[] = {
    {"Gold1", "item_lw_coin1", "gold", false},     {"Gold2", "item_lw_coin2", "gold", false},
    {"Gold3", "item_lw_coin3", "gold", false},     {"Gem", "3gem", "gem", true},
    {"Energy", "LW_enegys_item", "energy", false}, {"Life", "item_lw_life", "life", true},
    {"PowerUp", "item_lw_pwup", "power_up", true}, {"ActiveSkill", "item_lw_ENG", "ActiveSkill", true},
    {"BoxCard1", "item_lw_card", "", false},       {"BoxCard2", "item_lw_card", "", false},
    {"BoxCard3", "item_lw_card", "", false},       {"BoxCard4", "item_lw_card", "", false},
};

const Prize* FindPrize(std::string_view type) {
  for (const Prize& prize : kPrizes) {
    if (prize.type == type) return &prize;
  }
  return nullptr;
}

void Refuse(std::string_view term) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), /*clickSuccess=*/false, kToastSeconds);
}

// A prize that the server may not hold yet: "MARK ACCOUNT SEQUENCE TYPE NUMBER SPIN...", the sequence that
// the saved game had reached as it paid, and the spin's mark and what it spent, as a spin under way stores
// them.
save::StoredText KeptPrizes() {
  return save::GuardedText("luckyWheelPrizesKept");
}
constexpr size_t kKeptPrizeSequence = 2;
constexpr int kMostPrize = 100'000'000;
bool followingKept = false;
RUN_WIDE(followingKept);

}  // namespace

// One slot of the wheel.
class LuckyWheelElement : public Component {
 public:
  static void Describe(Schema<LuckyWheelElement>& s) {
    s.Base<Component>().Fields(FIELD(spriteIcon).Required(), FIELD(labelNumber).Required());
  }

  void SetSprite(std::string_view sprite) { spriteIcon->SetSprite(sprite); }
  void SetNumber(int amount) {
    number = amount;
    labelNumber->object->SetActive(amount >= 0);
    if (amount >= 0) labelNumber->SetText(GameContext::FormatNumber(amount));
  }
  void SetType(std::string_view newType) {
    type = newType;
    object->name = type;
  }
  const std::string& ElementType() const { return type; }
  int ElementNumber() const { return number; }

 private:
  Ref<Image> spriteIcon;
  Ref<Label> labelNumber;
  std::string type;
  int number = 0;
};
REGISTER_COMPONENT(LuckyWheelElement);

class PopupLuckyWheel : public Component {
 public:
  static void Describe(Schema<PopupLuckyWheel>& s) {
    s.Base<Component>().Fields(FIELD(priceIap).Required(), FIELD(btnVideoSpinSprite).Required(),
                               FIELD(btnFreeSpinSprite).Required(), FIELD(labelBtnVideo).Required(),
                               FIELD(labelCurrentTickets).Required(), FIELD(prizeWheel).Required(),
                               FIELD(btnSpinTweenScale).Required(), FIELD(highLightReward).Required(),
                               FIELD(tutAnimator).Required(), FIELD(fxVipItem).Required());
    s.Operations(OP(ShowPopupLuckyWheel), OP(OnClickButtonBack), OP(OnclickButtonSpin),
                 OP(OnClickButtonVideoSpin), OP(OnClickButtonFreeSpin), OP(OnClickButtonPurchase));
  }

  void OnCreated() override {
    prizeWheel->onStartPlaying.Add(this, [this] { InitData(); });
    prizeWheel->onSpinEnd.Add(this, [this](int index) { OnSpinReward(index); });
    IAPCallbackManager::StartStore();
    const auto product = services::Store::Get().Find(kTicketProduct);
    // Until the store has answered, the button says what it does.
    if (product && !product->priceText.empty())
      priceIap->SetForeignText(product->priceText);
    else
      priceIap->SetTerm("buy");
    labelBtnVideo->SetTerm(SornCacheGame::IsAlreadyPurchasePremiumPack() ? "free" : "video");
  }

  void OnEnabled() override {
    IAPCallbackManager::Subscribe(
        this, [this](const std::string& product) { return OnPurchaseSuccessed(product); });
    // A copy of the saved game taken meanwhile, another device's, may have spent the day's spins and tickets.
    Online().account.session.loadedProfile.Add(this, [this] { ShowSpinsLeft(); });
    ShowSpinsLeft();
    // The wheel left open as midnight passes offers the new day's spins where it stands.
    DoActionEveryTime(this, kSecondsBetweenDayChecks,
                      [this] {
                        if (ServerClock::Today() != shownDay) ShowSpinsLeft();
                      },
                      {.time = TimeKind::Real});
    // A spin that a closed game left unpaid turns to its slot again and pays.
    if (const int pending = SornCacheGame::GetLuckyWheelPendingSlot();
        pending > 0 && !prizeWheel->IsSpinning()) {
      if (pending <= prizeWheel->SlotCount()) {
        isSpinning = true;
        spinMark = ResumedMark();
        prizeWheel->SpinTo(pending - 1);
      } else {
        SornCacheGame::SetLuckyWheelPendingSlot(0);
        SornCacheGame::SetLuckyWheelPendingSpend("");
      }
    }
  }

  // The spin that is under way ends on its slot and pays before the popup goes.
  void OnDisabled() override {
    IAPCallbackManager::Unsubscribe(this);
    Online().account.session.loadedProfile.Remove(this);
    if (isSpinning) prizeWheel->Stop();
    isSpinning = false;
  }

  void ShowPopupLuckyWheel() {
    SoundManager::PlayShowPopup();
    object->SetActive(true);
    KorvaneFirebaseLogger::ClickBtnLuckyWheel();
    PopupManager::HideChatWorldPopup();
  }

  void OnClickButtonBack() {
    SoundManager::PlayClickButton();
    object->SetActive(false);
    PopupManager::ShowChatWorldPopup();
  }

  void OnclickButtonSpin() {
    SoundManager::PlayClickButton();
    if (isSpinning) return;
    if (SornCacheGame::GetSpinTickets() < 1) return Refuse("notifi_luckywheel_need_more_ticket");
    SornCacheGame::RemoveSpinTickets(1);
    ShowTickets();
    DoSpin(ClaimMark(SpendTicketAgain), "ticket");
  }

  void OnClickButtonVideoSpin() {
    SoundManager::PlayClickButton();
    if (!isEnableVideoSpin) return Refuse("notifi_comeback_tomorrow");
    if (isSpinning) return Refuse("notifi_luckywheel_wait_spin");
    // The spin is the server day's on which it was asked for, which a login during the video may move on.
    const DateTime asked = ServerClock::Reached();
    if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return CallBackFinishVideoAds(asked);
    VideoOffer{.placement = LocationClickVideo::Video_LuckyWheel,
               .owner = this,
               .onRewarded = [this, asked] { CallBackFinishVideoAds(asked); }}
        .ShowOrExplain(kToastSeconds);
  }

  void OnClickButtonFreeSpin() {
    SoundManager::PlayClickButton();
    if (!isEnableFreeSpin) return Refuse("notifi_comeback_tomorrow");
    if (isSpinning) return Refuse("notifi_luckywheel_wait_spin");
    // The spin is the server day's on which it was made: paid on the next, it leaves that day's free spin.
    const DateTime asked = ServerClock::Reached();
    UseFreeSpin(asked);
    isEnableFreeSpin = false;
    btnFreeSpinSprite->SetSprite("btn_free_d");
    DoSpin(ClaimMark([asked] { return UseFreeSpinAgain(asked); }),
           fmt::format("free {}", asked.EpochMilliseconds()));
    PvpUtil::SendUpdatePlayer();
  }

  // Only the button that started a purchase takes its goods, so one purchase never pays two screens.
  void OnClickButtonPurchase() {
    SoundManager::PlayClickButton();
    SornCacheGame::IAP_BuyType_ID = kWheelBuyer;
    IAPCallbackManager::Buy(kTicketProduct, PurchasePlace::shop, "", std::string(SellerNote::kLuckyWheel));
  }

  bool OnPurchaseSuccessed(const std::string& productName) {
    if (productName != kTicketProduct || SornCacheGame::IAP_BuyType_ID != kWheelBuyer ||
        IAPCallbackManager::CurrentPayload() != SellerNote::kLuckyWheel)
      return false;
    SornCacheGame::IAP_BuyType_ID = 0;
    SornCacheGame::AddSpinTickets(kTicketsPerPurchase);
    ShowTickets();
    PvpUtil::SendUpdatePlayer("OnPurchaseSuccessed_Tickets");
    return true;
  }

 private:
  void InitData() {
    rewardInfos.clear();
    for (int index = 0; index < prizeWheel->SlotCount(); ++index) {
      const LuckyWheelRow& row = LuckyWheelSheet::Get(fmt::format("Slot{}", index + 1));
      rewardInfos.push_back(row);
      prizeWheel->SetProbability(index, static_cast<float>(row.rate));
      const Ref<Object> slot = prizeWheel->Slot(index);
      const Ref<LuckyWheelElement> element = slot->GetComponent<LuckyWheelElement>();
      const Prize* prize = FindPrize(row.nameItem);
      element->SetSprite(prize ? prize->sprite : "");
      element->SetNumber(row.numItem);
      element->SetType(row.nameItem);
      if (const Ref<ElementItemInfo> info = slot->GetComponent<ElementItemInfo>())
        info->CreateItem(row.nameItem, row.numItem, false, /*needChangeIcon=*/false);
      if (row.nameItem == "Gold3") {
        fxVipItem->SetActive(true);
        fxVipItem->SetParent(slot);
        fxVipItem->SetLocalPosition({0, 60, 0});
      }
    }
    ShowTickets();
  }

  void CallBackFinishVideoAds(DateTime asked) {
    // A copy taken during the video, another device's, has spent that day's spin: none is given, as a copy
    // taken during the spin takes it back.
    if (ServerClock::IsDayOf(CacheGame::GetDayUseVideoLuckyWheel(), asked)) {
      ShowSpinsLeft();
      return Refuse("notifi_comeback_tomorrow");
    }
    UseVideoSpin(asked);
    isEnableVideoSpin = false;
    btnVideoSpinSprite->SetSprite("btn_free_d");
    DoSpin(ClaimMark([asked] { return UseVideoSpinAgain(asked); }),
           fmt::format("video {}", asked.EpochMilliseconds()));
  }

  // As a video spin: a copy that has spent today's free spin since keeps it spent.
  static bool UseFreeSpin(DateTime asked) {
    if (ServerClock::IsToday(CacheGame::GetDayUseFreeLuckyWheel())) return true;
    SornCacheGame::SetCoundownFreeTime(asked);
    CacheGame::SetDayUseFreeLuckyWheel(ServerClock::DayOf(asked));
    return true;
  }

  // A copy taken during the video, another device's, may have spent today's spin since: it stays spent, where
  // the day before's written over it would open it again.
  static bool UseVideoSpin(DateTime asked) {
    if (ServerClock::IsToday(CacheGame::GetDayUseVideoLuckyWheel())) return true;
    SornCacheGame::SetCoundownVideoTime(asked);
    CacheGame::SetDayUseVideoLuckyWheel(ServerClock::DayOf(asked));
    return true;
  }

  // Each spends again, in a copy of the saved game taken since, what a spin spent, and says whether it could.
  static bool SpendTicketAgain() {
    if (SornCacheGame::GetSpinTickets() < 1) return false;
    SornCacheGame::RemoveSpinTickets(1);
    return true;
  }
  static bool UseFreeSpinAgain(DateTime asked) {
    return !ServerClock::IsDayOf(CacheGame::GetDayUseFreeLuckyWheel(), asked) && UseFreeSpin(asked);
  }
  static bool UseVideoSpinAgain(DateTime asked) {
    return !ServerClock::IsDayOf(CacheGame::GetDayUseVideoLuckyWheel(), asked) && UseVideoSpin(asked);
  }

  // The mark of the spin that a closed game left, from what it stored: the login of this run may have taken a
  // copy without it. One that stored none, from an older game, pays as it stands.
  static ClaimMark ResumedMark() {
    return MarkOfSpend(Split(SornCacheGame::GetLuckyWheelPendingSpend(), ' '));
  }

  // The mark of a spin and what it spent, "MARK SPEND [ASKED]", from a run before.
  static ClaimMark MarkOfSpend(const std::vector<std::string>& words) {
    if (words.size() == 2 && words[1] == "ticket") return ClaimMark(words[0], SpendTicketAgain);
    // An older game's free spin names no day: it is today's.
    if (words.size() == 2 && words[1] == "free") {
      return ClaimMark(words[0], [] { return UseFreeSpinAgain(ServerClock::Reached()); });
    }
    const std::optional<std::int64_t> asked = words.size() == 3 ? ParseInt64(words[2]) : std::nullopt;
    if (!asked) return {};
    const DateTime day = DateTime::FromEpochMilliseconds(*asked);
    if (words[1] == "free") return ClaimMark(words[0], [day] { return UseFreeSpinAgain(day); });
    if (words[1] == "video") return ClaimMark(words[0], [day] { return UseVideoSpinAgain(day); });
    return {};
  }

  // The mark is what the spin spent: a ticket, or the day's free or video spin, as `spend` names it.
  void DoSpin(const ClaimMark& mark, const std::string& spend) {
    if (!prizeWheel->StartSpin()) return;
    spinMark = mark;
    SornCacheGame::SetLuckyWheelPendingSlot(prizeWheel->ChosenSlot() + 1);
    SornCacheGame::SetLuckyWheelPendingSpend(mark.Id() + " " + spend);
    isSpinning = true;
    btnSpinTweenScale->SetEnabled(false);
    btnSpinTweenScale->object->SetLocalScale({1, 1, 1});
    highLightReward->SetActive(false);
    SornCacheGame::SetAlreadyShowTutorialLuckyWheel();
    tutAnimator->SetActive(false);
    // Offline the spend still counts, so that the next login uploads it: only the prize's small update would
    // reach the server, and a device that took the copy there would find the ticket unspent.
    PvpUtil::UploadChange("");
  }

  void OnSpinReward(int index) {
    isSpinning = false;
    btnSpinTweenScale->Restart();
    highLightReward->SetActive(true);
    highLightReward->SetParent(prizeWheel->Slot(index));
    highLightReward->SetLocalPosition({0, 0, 0});
    const std::string spent = SornCacheGame::GetLuckyWheelPendingSpend();
    SornCacheGame::SetLuckyWheelPendingSlot(0);
    SornCacheGame::SetLuckyWheelPendingSpend("");
    // A copy of the saved game taken during the spin spends there what it spent, or pays nothing where that
    // is spent already.
    ClaimMark mark = std::exchange(spinMark, {});
    const bool holds = mark.Holds();
    ShowSpinsLeft();
    if (!holds) return;
    for (const Quest quest : {Quest::LuckyWheelEasy, Quest::LuckyWheelHard}) {
      const std::string name(EnumName(quest));
      CacheGame::SetNumberDailyQuestAchieved(name,
                                             BoundedSum(CacheGame::GetNumberDailyQuestAchieved(name), 1));
    }
    const Ref<LuckyWheelElement> element = prizeWheel->Slot(index)->GetComponent<LuckyWheelElement>();
    // A copy taken before the next upload reaches the server lacks the prize, and one that lacks the spin
    // too spends it there again or pays nothing.
    UnheldPays::Add(
        [spin = mark, type = element->ElementType(), number = element->ElementNumber()]() mutable {
          if (!spin.Holds() || !FindPrize(type)) return false;
          Granters::LuckyWheel().Grant(type, number);
          return true;
        });
    KeepPrize(mark.Id(), spent, element->ElementType(), element->ElementNumber());
    {
      const HeldReports held;
      AddGiftToPlayer(element->ElementType(), element->ElementNumber());
    }
    // The prize goes to the server in this upload alone, with the spin's mark, and offline it counts, so that
    // the next login uploads it: an item is stored with no report of its own, and a report of gold or gems
    // came to the stored save before the mark, so that another device's login between took a copy that held
    // the prize and lacked the mark, which paid it again. The spend went up as the spin began. So does the
    // spend made again in a copy taken during the spin, which went back to the server without it: another
    // device that took that copy would spin the ticket again.
    PvpUtil::UploadChange("");
  }

  // In the frame of the pay. A spin that stored no spend, an older game's, spent what the copy holds.
  static void KeepPrize(const std::string& spin, const std::string& spent, const std::string& type,
                        int number) {
    if (spin.empty()) return;
    std::vector<std::string> spend = Split(spent, ' ');
    if (spend.size() < 2 || spend[0] != spin) spend = {spin, "none"};
    UnheldPays::Keep(KeptPrizes, fmt::format("{} {} {} {} {} {}", NewMark(), CachePvp::Code(),
                                             CachePvp::sequence(), type, number, Join(spend, " ")));
    FollowKept();
  }

 public:
  static void FollowKept() {
    if (!std::exchange(followingKept, true)) UnheldPays::FollowKept(KeptPrizes, kKeptPrizeSequence, PayKept);
  }

 private:
  // The first copy of the prize's own account that a later run's login takes is paid it where it lacks it,
  // and holds the spin's spend or can spend it again.
  static bool PayKept(const std::vector<std::string>& prize) {
    if (prize.size() < 7 || HoldsMark(prize[0]) || !FindPrize(prize[3])) return false;
    const std::int64_t number = ParseInt64(prize[4]).value_or(0);
    if (number < 0 || number > kMostPrize) return false;
    if (prize[6] != "none" && !MarkOfSpend({prize.begin() + 5, prize.end()}).Holds()) return false;
    Granters::LuckyWheel().Grant(prize[3], static_cast<int>(number));
    kMarkedClaims.Add(prize[0]);
    return true;
  }

  void AddGiftToPlayer(const std::string& giftType, int numGift) {
    KorvaneFirebaseLogger::LogLuckyWhell(giftType, numGift);
    const Prize* prize = FindPrize(giftType);
    if (!prize) return;
    Granters::LuckyWheel().Grant(giftType, numGift);
    const bool isCardBox = prize->word.empty();
    const std::string reward = isCardBox ? " +" + GetCardInBox::textCardShowToast
                                         : " " + GameContext::AmountOf(numGift, prize->word);
    PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", reward}}),
                                           /*clickSuccess=*/true,
                                           isCardBox ? kCardToastSeconds : kPrizeToastSeconds);
    if (prize->itemSound) SoundManager::SoundItemShow();
  }

  void ShowSpinsLeft() {
    shownDay = ServerClock::Today();
    isEnableVideoSpin = !ServerClock::IsToday(CacheGame::GetDayUseVideoLuckyWheel());
    btnVideoSpinSprite->SetSprite(isEnableVideoSpin ? "btn_video_ads" : "btn_free_d");
    isEnableFreeSpin = !ServerClock::IsToday(CacheGame::GetDayUseFreeLuckyWheel());
    btnFreeSpinSprite->SetSprite(isEnableFreeSpin ? "btn_free" : "btn_free_d");
    tutAnimator->SetActive(!SornCacheGame::IsAlreadyShowTutorialLuckyWheel());
    ShowTickets();
  }

  void ShowTickets() { labelCurrentTickets->SetNumber(SornCacheGame::GetSpinTickets()); }

  bool isEnableVideoSpin = false;
  bool isEnableFreeSpin = false;
  // The server's day whose spins the buttons show.
  int shownDay = 0;
  bool isSpinning = false;
  // Of the spin under way, or of the one that a closed game left.
  ClaimMark spinMark;
  Ref<Label> priceIap;
  Ref<Image> btnVideoSpinSprite;
  Ref<Image> btnFreeSpinSprite;
  Ref<Label> labelBtnVideo;
  Ref<Label> labelCurrentTickets;
  Ref<PrizeWheel> prizeWheel;
  Ref<ScaleTween> btnSpinTweenScale;
  Ref<Object> highLightReward;
  Ref<Object> tutAnimator;
  std::vector<LuckyWheelRow> rewardInfos;
  Ref<Object> fxVipItem;
};
REGISTER_COMPONENT(PopupLuckyWheel);

void LuckyWheel::FollowKeptPrizes() {
  PopupLuckyWheel::FollowKept();
}

}  // namespace korvane
