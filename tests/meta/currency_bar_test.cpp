#include "core/analytics/firebase_logger.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"
#include "meta/store/panel_coin_gem.h"
#include "online/cache_pvp.h"
#include "online/state/player.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

constexpr auto kWhy = Why_SourceSink::Test;
constexpr auto kWhere = Where_SourceSink::Test;

class CurrencyBar : public support::EngineTest {
 protected:
  CurrencyBar() { Step(); }

  std::string ShownGold() const { return bar->Find("Gold/lNumCoinTop")->GetComponent<Label>()->Text(); }

  Ref<Object> bar = Spawn("extends: popups/panel_coin_gem_top", Spawn("extends: ui/root"));
};

TEST_F(CurrencyBar, StoresAtOnceAndCountsUpEvenWhilePaused) {
  Time::SetScale(0);
  GameContext::AddGiftToPlayer("Gold", 123455789, true, kWhy, kWhere);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 123456789);
  EXPECT_EQ(ShownGold(), "1.000");
  StepSeconds(1);
  EXPECT_NE(ShownGold(), "123.456.789");
  StepSeconds(1.1f);
  EXPECT_EQ(ShownGold(), "123.456.789");
  EXPECT_TRUE(ScreenReader::AuditLayout().empty());
}

TEST_F(CurrencyBar, ASlowCountDoesNotOverwriteALaterOne) {
  Wallet::Add(BuyType::Gold, 5000, kWhy, kWhere);
  Step(5);
  Wallet::Add(BuyType::Gold, -10, kWhy, kWhere);
  StepSeconds(3);
  EXPECT_EQ(ShownGold(), "5.990");
}

TEST_F(CurrencyBar, CatchesUpWithWhatChangedWhileItWasHidden) {
  bar->SetActive(false);
  Wallet::AddQuietly(BuyType::Gold, 234, kWhy, kWhere);
  bar->SetActive(true);
  EXPECT_EQ(ShownGold(), "1.234");
}

// Gold that the bar counts up sounds as a heap from eleven coins on; gems as single coins.
TEST_F(CurrencyBar, MoreThanTenCoinsSoundAsAHeap) {
  const Ref<Object> sounds = Spawn("extends: app/sound_manager");
  const Ref<AudioSource> heap = sounds->FindDescendant("getCoinBig")->GetComponent<AudioSource>();
  const Ref<AudioSource> coin = sounds->FindDescendant("getCoinSmall")->GetComponent<AudioSource>();
  struct Case {
    BuyType currency;
    int amount;
    bool isHeap;
  };
  for (const Case& gain : {Case{BuyType::Gold, 1, false},
                           {BuyType::Gold, 10, false},
                           {BuyType::Gold, 11, true},
                           {BuyType::Gold, 1000, true},
                           {BuyType::Gem, 1000, false}}) {
    heap->Stop();
    coin->Stop();
    PanelCoinGem::Instance()->Add(gain.currency, gain.amount, kWhy, kWhere);
    EXPECT_EQ(heap->IsPlaying(), gain.isHeap) << gain.amount;
    EXPECT_EQ(coin->IsPlaying(), !gain.isHeap) << gain.amount;
  }
}

// The debug log has each change of gold with the total before it; gems and energy have none.
TEST_F(CurrencyBar, AChangeOfGoldIsLoggedWithTheGoldBeforeIt) {
  Wallet::AddQuietly(BuyType::Gold, 1500 - CacheGame::GetTotalCoin(), kWhy, kWhere);
  using Line = std::pair<Log::Level, std::string>;
  std::vector<Line> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (line.find("numCoinAdd") != line.npos) lines.emplace_back(level, line);
  });
  PanelCoinGem::Instance()->AddCoinTop(200, kWhy, kWhere);
  PanelCoinGem::Instance()->AddGemTop(5, kWhy, kWhere);
  PanelCoinGem::Instance()->AddEnergyTop(5, kWhy, kWhere);
  Log::SetObserver(nullptr);
  const std::vector<Line> logged = {{Log::Level::Error, "1500-numCoinAdd-200"}};
  EXPECT_EQ(lines, logged);
}

// A copy of the saved game taken from the server brings its purse, energy too, which the wing screen's
// counter shows at once.
TEST_F(CurrencyBar, ShowsThePurseOfACopyTakenWhileItShows) {
  PanelCoinGem::Instance()->ShowEnergyButton();
  Pvp::Player copy;
  copy.code = "100001";
  copy.gold = 4321;
  copy.diamond = 654;
  copy.energy = CacheGame::GetTotalEnergy() + 37;
  copy.data = PlayerDataUtil::GetPlayerProfileData().ToString();
  ASSERT_TRUE(CachePvp::SetPlayerData(copy, "token", false));
  StepSeconds(2.1f);
  const auto shown = [this](std::string_view label) {
    return bar->FindDescendant(label)->GetComponent<Label>()->Text();
  };
  EXPECT_EQ(shown("lNumCoinTop"), "4.321");
  EXPECT_EQ(shown("lNumGemTop"), "654");
  EXPECT_EQ(shown("lNumEnergyTop"), GameContext::FormatNumber(copy.energy));
}

// What changes the saved game's purse past the bar while it shows (a duel's stake, a force from the server,
// a reward paid on the home screen) is shown once counted, as the bar follows the saved game.
TEST_F(CurrencyBar, FollowsAChangeOfThePurseMadePastIt) {
  PanelCoinGem::Instance()->ShowEnergyButton();
  CachePvp::SetGold(CacheGame::GetTotalCoin() - 100, kWhy, kWhere);
  CachePvp::SetGem(CacheGame::GetTotalGem() + 25, kWhy, kWhere);
  CacheGame::SetTotalEnergy(CacheGame::GetTotalEnergy() + 3, kWhy, kWhere);
  StepSeconds(2.1f);
  const auto shown = [this](std::string_view label) {
    return bar->FindDescendant(label)->GetComponent<Label>()->Text();
  };
  EXPECT_EQ(shown("lNumCoinTop"), GameContext::FormatNumber(CacheGame::GetTotalCoin()));
  EXPECT_EQ(shown("lNumGemTop"), GameContext::FormatNumber(CacheGame::GetTotalGem()));
  EXPECT_EQ(shown("lNumEnergyTop"), GameContext::FormatNumber(CacheGame::GetTotalEnergy()));
}

TEST_F(CurrencyBar, APillIsOneButton) {
  const Vec2 point = ScreenReader::TapPoint(bar->Find("Gems")).value();
  InputFeed::FingerDown(0, point);
  InputFeed::FingerUp(0, point);
  Step(2);
  EXPECT_EQ(KorvaneFirebaseLogger::Load("ClickBtnGemTop"), 1);
}

}  // namespace
}  // namespace korvane
