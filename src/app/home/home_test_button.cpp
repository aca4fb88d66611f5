// Handlers for trying things out: they grant, unlock, wipe, or open popups with sample data. They are a
// component of their own so that no scene of the game carries them; only test fixtures do.
#include "app/adverts/qv_ads_manager.h"
#include "app/popups/popup_manager.h"
#include "core/reward_item.h"
#include "core/save/bounded_sum.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/storage/storage.h"
#include "kit/delay.h"
#include "meta/rewards/popup_item_reward.h"
#include "online/cache_pvp.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"

namespace korvane {
namespace {

constexpr auto kWhy = Why_SourceSink::Test;
constexpr auto kWhere = Where_SourceSink::Test;
constexpr auto kNormal = GameContext::DIFFICULT_NOMAL;

// Each device of the kind gains its own cards, while the general pile grows once per call. The
// sums go through BoundedSum and not a plain +, since a handler can be pressed again and again and
// the counts grow each time.
void AddCards(DeviceKind kind, int each, int general) {
  for (const Device device : Device::All(kind))
    SornCacheGame::SetDeviceCardsVellQO(device, BoundedSum(SornCacheGame::GetDeviceCards(device), each));
  SornCacheGame::SetGeneralCardsVellQO(kind, BoundedSum(SornCacheGame::GetGeneralCards(kind), general));
}

// The setter is a parameter because the two callers store stars through different functions of one
// signature. A last of 16 marks the first star on levels 1 to 16; a last below 1 would set the
// highest level and mark no star.
void WinLevels(int last, decltype(CacheGame::SetNumStarLevel)& setStar) {
  CacheGame::SetMaxLevel(kNormal, last);
  for (int level = 1; level <= last; ++level)
    setStar(level, /*indexStar=*/1, /*earned=*/1, kNormal, GameContext::LevelCampaignMode::Normal);
}

// Returns the ship, and moves on to the next that can be flown.
int TakeShip(int& ship) {
  const int taken = ship;
  // Ships count from 1, so the remainder is taken before the 1 is added: the last ship leads to 1,
  // not to 0. The body runs before the test, so the index moves at least one step. At least one
  // ship must be flyable, or the loop has no end.
  do {
    ship = ship % GameContext::TOTAL_AIRCRAFT + 1;
  } while (!IsFlyable(static_cast<AircraftTypeEnum>(ship)));
  return taken;
}

class HomeTestButton : public Component {
 public:
  static void Describe(Schema<HomeTestButton>& s) {
    // The counters at the end of the class are not described, so a new instance starts them from
    // their initialisers.
    s.Base<Component>().Fields(FIELD(id), FIELD(promotionItems), FIELD(friendCodes));
    s.Operations(OP(ButtonAddCoin), OP(Get1000Gold), OP(SaleGem), OP(Button_AddCard_Test), OP(MaxAircraft),
                 OP(SetLevel), OP(ButtonUnlockTotalLevel), OP(ButtonClearData), OP(ClearDataBossAssault),
                 OP(ButtonTestInterAds), OP(ButtonTestVideoAds), OP(TestGetRewardVideo), OP(SaleGold),
                 OP(SaleCard5), OP(SaleCard10), OP(SaleAircraft25), OP(SaleAircraft50), OP(PushInfinity),
                 OP(TestPopupShowItem), OP(InviteTest), OP(ShowTextRunning), OP(AddFriend1), OP(AddFriend2),
                 OP(AddFriend3));
  }

  // Sets the total, so a second press still leaves 2,000,000. Get1000Gold goes through the wallet
  // instead and adds to what is there.
  void ButtonAddCoin() { CacheGame::SetTotalCoin(2'000'000, kWhy, kWhere, /*sendToServer=*/true); }

  void Get1000Gold() {
    Wallet::Add(BuyType::Gold, 100'000, kWhy, kWhere);
    Wallet::Add(BuyType::Gem, 500, kWhy, kWhere);
    Wallet::AddQuietly(BuyType::Energy, 10'000, kWhy, kWhere);
  }

  // Sets totals like ButtonAddCoin, which it reuses, so a balance above these amounts is lowered
  // to them.
  void SaleGem() {
    ButtonAddCoin();
    CacheGame::SetTotalGem(100'000, kWhy, kWhere);
    CacheGame::SetTotalEnergy(100'000, kWhy, kWhere);
  }

  void Button_AddCard_Test() {
    AddCards(DeviceKind::Aircraft, /*each=*/10, /*general=*/20);
    AddCards(DeviceKind::Wingman, /*each=*/10, /*general=*/20);
    AddCards(DeviceKind::Wing, /*each=*/80, /*general=*/80);
  }

  void MaxAircraft() {
    // Wings are left as they are; only the ships and wingmen are unlocked and raised.
    for (const DeviceKind kind : {DeviceKind::Aircraft, DeviceKind::Wingman}) {
      for (const Device device : Device::All(kind)) {
        CacheGame::SetDeviceIsUnlocked(device, 1);
        CacheGame::SetDeviceRank(device, Rank::SSS);
        CacheGame::SetDeviceLevel(device, 199);
      }
    }
  }

  void SetLevel() { WinLevels(16, CacheGame::SetNumStarLevel); }

  void ButtonUnlockTotalLevel() {
    WinLevels(GameContext::TOTAL_LEVEL, CacheGame::SetNumStarLevelVellQO);
    // Sent once, after the loop in WinLevels has ended, so that the update follows the finished
    // levels and is not repeated for each of them.
    PvpUtil::SendUpdatePlayer();
  }

  // Clears the whole value store and not just what this component wrote.
  void ButtonClearData() { Storage::Values().DeleteAll(); }

  void ClearDataBossAssault() {
    HaskCacheGame::SetCurrentWaveBossAssault(0);
    HaskCacheGame::SetDataBossAssault("");
    HaskCacheGame::SetCurrentHPBossAssault(0);
    HaskCacheGame::SetCurrentIndexBG(0);
    HaskCacheGame::ClearAircraftUsed();
    HaskCacheGame::ClearListAircraftCanUse();
    HaskCacheGame::SetRewardResultBossAssault("");
    // This entry is removed by its literal key, where the others go through setters, so a change
    // of the key elsewhere has to be repeated here.
    Storage::Values().DeleteKey("DataWaveBossAssault");
  }

  void ButtonTestInterAds() {
    QvAdsManager::Instance()->ShowInterstitialAds(LocationClickInterstitial::Test);
  }

  void ButtonTestVideoAds() {
    const Ref<QvAdsManager> adverts = QvAdsManager::Instance();
    // Tested before the listeners are added, so that none is left waiting for a video that was not
    // shown. They are added before the show, so that neither callback can come too early for them.
    if (!adverts->isRewardedVideoAvailable()) return;
    adverts->AddRewardedListenner(this, [] { Log::Debug("CallBackFinishVideoAds"); });
    adverts->AddClosedListenner(this, [] { Log::Debug("CallBackClosedVideoAds"); });
    adverts->ShowRewardedAds(LocationClickVideo::Test);
  }

  void TestGetRewardVideo() {
    for (const char* roll : {"Gold", "Gem", "Card", "Item"})
      Log::Debug("{} : {}", roll, CachePvp::GetRewardFromVideo().value);
  }

  void SaleGold() {
    Log::Debug("indexTest: 25,{}", indexTest);
    // The counter goes up after its use, so the first press sends "26,1", the form that
    // NoticeAction reads as a gold sale with index 1, and the second sends "26,2".
    ShowNotice(fmt::format("26,{}", indexTest2++));
  }
  void SaleCard5() { ShowNotice(Logged(fmt::format("29,5,{}", TakeShip(indexTestCard)))); }
  // Shares its ship index with SaleAircraft50, so a press of either moves the other on. The first
  // press sends "30,25,2": an aircraft sale with price type 25 for ship 2.
  void SaleAircraft25() { ShowNotice(Logged(fmt::format("30,25,{}", TakeShip(indexAircraftTest)))); }
  void SaleAircraft50() { ShowNotice(Logged(fmt::format("30,50,{}", TakeShip(indexAircraftTest)))); }
  void PushInfinity() {
    Delay(this, 2.6f, [this] { ShowNotice("28"); }, TimeKind::Real);
  }

  void SaleCard10() {
    Logged(fmt::format("29,10,{}", indexTestCard));
    Delay(this, 3.6f, [this] { ShowNotice(fmt::format("29,20,{}", indexTestCard)); }, TimeKind::Real);
    TakeShip(indexTestCard);
  }

  void TestPopupShowItem() {
    using enum PopupItemReward::Kind;
    constexpr std::pair<PopupItemReward::Kind, int> kSample[] = {
        {Aircraft1Card, 1}, {Gem, 11}, {EMP, 21}, {AircraftGeneralCard, 31}, {Aircraft7Card, 2}};
    // The popup is opened for as many items as the sample has, so a row added to the sample needs
    // no other change. Slots count from 1, hence the increment before use: the 11 gems land in
    // slot 2.
    const Ref<PopupItemReward> popup = PopupItemReward::Open(std::size(kSample));
    for (int slot = 0; const auto& [kind, amount] : kSample)
      popup->ShowOneItem(++slot, kind, amount);
  }

  void InviteTest() { PopupManager::ShowSelectCardTypePopup(); }

  void ShowTextRunning() {
    PopupManager::ShowTextRunningPopup("All pilots, report to the hangar!", /*startPosition=*/360,
                                       /*timePassed=*/0, PvpUtil::SERVER_URL_PVP);
  }

  void AddFriend1() { AddFriend(0); }
  void AddFriend2() { AddFriend(1); }
  void AddFriend3() { AddFriend(2); }

 private:
  // The sample that a card or ship notice is made of, as its link names it.
  static std::string Logged(std::string sample) {
    Log::Debug("indexTestCard: {}", sample);
    return sample;
  }

  // The handlers that try out sales differ in the link alone; the id and the promotion items come
  // from content and are the same for all of them.
  void ShowNotice(const std::string& link) const {
    PopupManager::ShowNotifyPopup(id, link, "test mess", /*urlImage=*/"", /*type=*/1, promotionItems);
  }

  void AddFriend(int index) const {
    // Content can replace the codes, so at() checks the index: with fewer than three codes,
    // AddFriend3 throws std::out_of_range instead of reading past the end.
    Online::Act(this, CSRequestFriend{.code = friendCodes.at(index)}, {.failed = ShowUnanswered});
  }

  int id = 0;
  std::vector<PromotionItem> promotionItems;
  std::vector<std::string> friendCodes = {"100001", "100002", "100003"};
  const int indexTest = 1;
  int indexTest2 = 1;
  int indexTestCard = 0;
  int indexAircraftTest = 2;
};
REGISTER_COMPONENT(HomeTestButton);

}  // namespace
}  // namespace korvane
