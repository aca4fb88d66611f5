// The seven-day login: each server day on which the player reaches home unlocks the next of seven gifts, to
// be claimed in any order. Once all seven are claimed the calendar retires and the thirty-day one takes over.
#include "app/home/home_scene.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/group_button_top_right_home.h"
#include "app/widgets/usable_look.h"
#include "core/analytics/firebase_logger.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/singleton.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/daily/gift_icons.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/rewards/unheld_pays.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr int kDays = 7;
enum Status { kLocked = 1, kClaimable = 2, kClaimed = 3 };

USES_ASSETS("sprite", "dailygift_BG1");
USES_ASSETS("term", "day_dailyLogin", "wait", "claim", "done", "notifi_claimed_reward",
            "notifi_need_more_loginday");

// A day claimed, "DAY NAME:AMOUNT", in a copy taken before the server held it, another device's upload that
// tied this one's: it is claimed there again where that copy has the day still to claim.
bool ClaimDayAgain(const std::vector<std::string>& words) {
  const std::optional<int> day = words.size() == 2 ? UnheldPays::CountOf(words[0]) : std::nullopt;
  const auto gift = words.size() == 2 ? UnheldPays::GiftOf(words[1]) : std::nullopt;
  if (!day || !gift || *day < 1 || *day > kDays || CacheGame::GetStatusClaimDailyLogin(*day) != kClaimable)
    return false;
  CacheGame::SetStatusClaimDailyLogin(*day, kClaimed);
  Granters::DailyLogin7().Grant(gift->first, gift->second);
  return true;
}

save::StoredText KeptDays() {
  return save::GuardedText("DailyLoginDayKept");
}
const bool keepsDays = UnheldPays::KeepsKind(KeptDays, ClaimDayAgain);

}  // namespace

class ItemDailyLogin;

class PopupDailyLogin : public Singleton<PopupDailyLogin> {
 public:
  static void Describe(Schema<PopupDailyLogin>& s);

  // A copy of the saved game taken meanwhile, another device's, may have claimed days; a day claimed here
  // before it, which that copy lacks, is claimed there again first.
  void OnEnabled() override {
    Online().account.session.loadedProfile.Add(this, [this] {
      UnheldPays::FollowCopy();
      SetDataStartPopup();
    });
  }

  void OnDisabled() override { Online().account.session.loadedProfile.Remove(this); }

  void SetDataStartPopup() {
    SetNewDataLogin();
    ShowDataInAllDay();
  }

  // A new server day counts one more login day, however long the player was away. It is the login's day: a
  // game that runs on past midnight counts its day at the next login.
  static void SetNewDataLogin() {
    const DateTime login = ServerClock::Now();
    if (ServerClock::IsDayOf(CacheGame::GetLastDayLogin(), login) || CacheGame::GetTotalDayLogin() > kDays)
      return;
    CacheGame::SetLastDayLogin(ServerClock::DayOf(login));
    const int counted = CacheGame::GetTotalDayLogin() + 1;
    CacheGame::SetTotalDayLogin(counted);
    if (counted <= kDays) CacheGame::SetStatusClaimDailyLogin(counted, kClaimable);
  }

  void ShowDataInAllDay();
  void CheckClaimedAllGift();

  void Btn_Back() {
    SoundManager::PlayClickButton();
    if (CacheGame::GetClaimedAllGiftDailyLogin() == 1) {
      if (const Ref<HomeScene> home = HomeScene::Instance()) {
        home->dailyLoginBtn->SetActive(false);
        home->dailyLoginBtn->GetComponent<ButtonTopRightHome>()->canShow = false;
      }
    }
    object->SetActive(false);
  }

 private:
  std::vector<Ref<ItemDailyLogin>> listItemDailyLogin;
};

class ItemDailyLogin : public Component {
 public:
  static void Describe(Schema<ItemDailyLogin>& s) {
    s.Base<Component>().Fields(FIELD(indexDayGetData), FIELD(lDay).Required(), FIELD(sIconGift).Required(),
                               FIELD(lnumGift).Required(), FIELD(sBg).Required(), FIELD(sGlowBg).Required(),
                               FIELD(sGlowInButton).Required(), FIELD(lClaim).Required());
    s.Operations(OP(BtnClaim));
  }

  void OnStarted() override { SetDataStart(); }

  int Day() const { return indexDayGetData; }

  void SetDataStart() {
    // The term has its blank already.
    lDay->SetText(Localize("day_dailyLogin", {{"number_day", std::to_string(indexDayGetData)}}));
    GetBgToday();
    GetDataIconGift();
    GetDataBtnClaim();
  }

  void BtnClaim() {
    if (PopupManagerOrlen::IsToastPending()) return;
    SoundManager::PlayClickButton();
    switch (CacheGame::GetStatusClaimDailyLogin(indexDayGetData)) {
      case kClaimed:
        return Toast("notifi_claimed_reward");
      case kLocked:
        return Toast("notifi_need_more_loginday");
      case kClaimable: {
        const Ref<PopupItemReward> shown = PopupItemReward::Open(1);
        CacheGame::SetStatusClaimDailyLogin(indexDayGetData, kClaimed);
        Granters::DailyLogin7().Grant(typeGift, numGift);
        // A copy taken before the server holds the day, another device's upload that tied this one's, lacks
        // it: it is claimed there again where that copy has the day still to claim.
        UnheldPays::AddKept(KeptDays, ClaimDayAgain,
                            {std::to_string(indexDayGetData), UnheldPays::GiftWord(typeGift, numGift)});
        if (shown) shown->ShowLastGift(1);
        GetDataBtnClaim();
        if (const Ref<PopupDailyLogin> popup = PopupDailyLogin::Instance()) popup->CheckClaimedAllGift();
        return;
      }
      default:
        return;
    }
  }

 private:
  static void Toast(std::string_view term) {
    PopupManagerOrlen::ShowTextNotifiToast(Localize(term), /*clickSuccess=*/false);
  }

  void GetBgToday() { sGlowBg->SetActive(CacheGame::GetTotalDayLogin() == indexDayGetData); }

  void GetDataIconGift() {
    const DailyLoginRow& row = DailyLoginSheet::Get(fmt::format("Day{}", indexDayGetData));
    typeGift = row.typeGiftList;
    numGift = static_cast<int>(row.numGiftList);
    lnumGift->SetText(GameContext::FormatNumber(numGift));
    if (const std::string_view icon = DailyGiftIcon(typeGift); !icon.empty()) sIconGift->SetSprite(icon);
  }

  // Only a claimable day's button looks usable; the others answer a tap with a toast.
  void GetDataBtnClaim() {
    const int status = CacheGame::GetStatusClaimDailyLogin(indexDayGetData);
    if (const Ref<Object> button = lClaim->object->Parent()) ShowUsable(*button, status == kClaimable);
    switch (status) {
      case kLocked:
        sGlowInButton->SetActive(false);
        return lClaim->SetTerm("wait");
      case kClaimable:
        sGlowInButton->SetActive(true);
        return lClaim->SetTerm("claim");
      case kClaimed:
        sBg->SetSprite("dailygift_BG1");
        sGlowInButton->SetActive(false);
        sGlowBg->SetActive(false);
        return lClaim->SetTerm("done");
      default:
        return;
    }
  }

  int indexDayGetData = 1;
  Ref<Label> lDay;
  Ref<Image> sIconGift;
  Ref<Label> lnumGift;
  Ref<Image> sBg;
  Ref<Object> sGlowBg;
  Ref<Object> sGlowInButton;
  Ref<Label> lClaim;
  std::string typeGift;
  int numGift = 0;
};
REGISTER_COMPONENT(ItemDailyLogin);

void PopupDailyLogin::Describe(Schema<PopupDailyLogin>& s) {
  s.Base<Component>().Fields(FIELD(listItemDailyLogin).Required());
  s.Operations(OP(SetDataStartPopup), OP(Btn_Back));
}
REGISTER_COMPONENT(PopupDailyLogin);

void PopupDailyLogin::ShowDataInAllDay() {
  for (const Ref<ItemDailyLogin>& item : listItemDailyLogin)
    item->SetDataStart();
}

void PopupDailyLogin::CheckClaimedAllGift() {
  const bool allClaimed = std::ranges::all_of(listItemDailyLogin, [](const Ref<ItemDailyLogin>& item) {
    return CacheGame::GetStatusClaimDailyLogin(item->Day()) == kClaimed;
  });
  if (allClaimed) {
    KorvaneFirebaseLogger::FinishDailyLogin7Days();
    CacheGame::SetClaimedAllGiftDailyLogin(1);
  }
  PvpUtil::UploadChange("7DayLogin");
}

}  // namespace korvane
