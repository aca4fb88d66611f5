// The session against the real server process.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/save/wallet.h"
#include "core/scene_names.h"
#include "core/util/ui_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/scene_change.h"
#include "engine/net/network.h"
#include "engine/storage/storage.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/event_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/login_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/protocol/shop_messages.h"
#include "online/protocol/social_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/fb_user.h"
#include "online/session/log_server_manager.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/platform.h"
#include "support/local_server.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using support::TemporaryFolder;
using Sorn = SornCacheGame;

class SessionTest : public support::EngineTest {
 protected:
  SessionTest() {
    Log::SetObserver([this](Log::Level, std::string_view line) { log += std::string(line) + '\n'; });
  }

  ~SessionTest() override {
    NoteSecrets();
    run.reset();
    Log::SetObserver(nullptr);
    for (const std::string& secret : secrets)
      EXPECT_FALSE(Contains(log + server.Output(), secret));
  }

  // Starts the game on a device, in a scene that settles the saved game as the first one does.
  void Launch(const TemporaryFolder& folder, bool offline = false, const std::string& scene = "InitScene") {
    NoteSecrets();
    Restart({.dataFolder = folder.Path(), .serverUrl = server.Address(), .offline = offline});
    SceneChange::Rename(scene);
    const Ref<Object> session = Spawn("extends: app/online_session");
    const SessionTopics& topics = Online().account.session;
    topics.syncFromClientToServer.Add(session, [](const DataSync&) { Login::KeepLocalSave(); });
    topics.syncFromServerToClient.Add(session, Login::TakeServerSave);
  }

  void Play(int frames = 15) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(Network::Settle(std::chrono::seconds(30)));
      Step();
    }
  }

  void LogIn(const TemporaryFolder& folder) {
    Launch(folder);
    Play();
    EXPECT_TRUE(NetManager::Instance().IsOnline());
  }

  void UploadGold(int gold) {
    CacheGame::SetTotalCoinVellQO(gold);
    PvpUtil::SendUpdatePlayer();
    Play();
  }

  // Makes `to` a second device of the account on `from`, with its saved game as it stands.
  void CopyDevice(const TemporaryFolder& from, const TemporaryFolder& to) {
    Launch(to, true);
    run.reset();
    using std::filesystem::copy_options;
    std::filesystem::copy(from.Path(), to.Path(), copy_options::recursive | copy_options::overwrite_existing);
    run.emplace();
  }

  Value Account(const std::string& code) { return ParseJson(server.Operator({"account", code})).value(); }
  int GoldOnServer(const std::string& code) { return Account(code)["player"]["gold"].AsInt(); }

  static void LogLevel(int level) {
    LogServerManager::LogLevel(level, 9, LevelDifficulty::Hard, 60, PassLevelStatus::Repass, "");
  }

  std::vector<int> LevelsLoggedOnServer() {
    std::vector<int> levels;
    for (const std::string& line : Split(server.Operator({"logs", "--event", "level_log"}), '\n')) {
      if (!line.empty()) levels.push_back(ParseJson(line.substr(line.find('{'))).value()["level"].AsInt());
    }
    return levels;
  }

  struct SocialAccount {
    std::string id;
    std::string token;
  };

  // The game signed in to the test social network as that account, as its sign-in sheet leaves it.
  static void TakeSocial(const SocialAccount& account) {
    save::SocialFlags::FBSetUserID(account.id);
    save::SocialFlags::FBSetUserToken(account.token);
    Login::TakeSocialUser(FBUser{.id = account.id, .name = "Ana Vega"});
    Login::TakeSocialIds(account.id + ",");
  }

  // Signs up or in to the test social network on this connection.
  template <class Request>
  SocialAccount SignInSocially(Request request) {
    using Answer = typename Request::Answer;
    SocialAccount account;
    Online::Act(Spawn("{}"), std::move(request),
                ActionHandlers<Answer>{.answered = [&account](const Answer& answer) {
                  account = {.id = answer.user["id"].AsText(), .token = answer.socialToken};
                }});
    Play();
    EXPECT_FALSE(account.id.empty());
    TakeSocial(account);
    return account;
  }

  void NoteSecrets() {
    for (const std::string& secret : {CachePvp::Token(), CachePvp::deviceId()}) {
      if (!secret.empty()) secrets.push_back(secret);
    }
  }

  support::LocalServer server;
  TemporaryFolder device;
  TemporaryFolder otherDevice;
  std::string log;
  std::vector<std::string> secrets;
};

TEST_F(SessionTest, FirstStartMakesAnAccountThatTheTokenOpensAgain) {
  server.SetCalendar("2031-05-06T07:08:09");
  LogIn(device);
  const std::string code = CachePvp::Code();
  const std::string token = CachePvp::Token();
  EXPECT_EQ(std::to_string(Online().account.myCode), code);
  EXPECT_EQ(ServerClock::Now().Date(), DateTime(2031, 5, 6));
  EXPECT_EQ(CachePvp::sCClientConfig().listGoldBet, std::vector({100, 500, 1000}));
  UploadGold(4321);
  EXPECT_EQ(GoldOnServer(code), 4321);
  EXPECT_EQ(Account(code)["player"]["levelValue"], Value(PvpUtil::LevelValue()));

  LogIn(device);
  EXPECT_EQ(CachePvp::Code(), code);
  EXPECT_EQ(CachePvp::Token(), token);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 4321);
}

TEST_F(SessionTest, AWipedSaveIsRestoredFromTheServer) {
  LogIn(device);
  const std::string code = CachePvp::Code();
  CacheGame::SetMaxLevel("Normal", 12);
  UploadGold(4321);

  // In the first levels the saved game is applied unasked, and the login is made up for at home.
  for (const std::string scene : {"InitScene", "LevelTutorial1"}) {
    const int taken = Account(code)["sequence"].AsInt();
    Launch(device, true);
    CachePvp::ClearPlayerPref();
    CachePvp::SetSequence(0);
    // What the fresh game did before it found its account, reported or not, outweighs none of the account's.
    for (const int level : {5, 1}) {
      CacheGame::SetMaxLevel("Normal", level);
      for (int gems = 1; gems <= 20; ++gems)
        CacheGame::SetTotalGem(gems, Why_SourceSink::Test, Where_SourceSink::Test);
    }
    Launch(device, false, scene);
    Play();
    // Where the login settles the saved game, the copy taken goes back at once; elsewhere at home's login.
    if (scene == "InitScene") EXPECT_GT(Account(code)["sequence"].AsInt(), taken);
    EXPECT_EQ(CachePvp::Code(), code) << scene;
    EXPECT_EQ(CacheGame::GetTotalCoin(), 4321) << scene;
    EXPECT_EQ(CacheGame::GetMaxLevel("Normal"), 12) << scene;

    CacheGame::SetMaxLevel("Normal", 13);
    LogIn(device);
    EXPECT_EQ(CacheGame::GetMaxLevel("Normal"), 13) << scene;
  }
}

// A copy taken in a level, where it cannot go back at once, claims no change of its own: an upload of another
// device meanwhile is newer, and the next login takes it.
TEST_F(SessionTest, ACopyTakenInALevelYieldsToAnotherDevicesUploadMeanwhile) {
  LogIn(device);
  const std::string code = CachePvp::Code();
  UploadGold(4321);
  CopyDevice(device, otherDevice);

  Launch(device, true);
  CachePvp::ClearPlayerPref();
  CachePvp::SetSequence(0);
  Launch(device, false, "LevelTutorial1");
  Play();
  EXPECT_EQ(CacheGame::GetTotalCoin(), 4321);

  LogIn(otherDevice);
  UploadGold(999);
  LogIn(device);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 999);
  EXPECT_EQ(GoldOnServer(code), 999);
}

TEST_F(SessionTest, TheNewerSideWins) {
  LogIn(device);
  const std::string code = CachePvp::Code();
  CopyDevice(device, otherDevice);

  Launch(device, true);
  CacheGame::SetMaxLevel("Normal", 5);
  CacheGame::SetTotalGem(77, Why_SourceSink::Test, Where_SourceSink::Test);
  LogIn(device);
  EXPECT_EQ(CacheGame::GetTotalGem(), 77);
  EXPECT_EQ(Account(code)["player"]["diamond"], Value(77));

  const int taken = Account(code)["sequence"].AsInt();
  LogIn(otherDevice);
  EXPECT_EQ(CacheGame::GetTotalGem(), 77);
  // The copy taken goes back as this device's own, so that the server holds what it names from here.
  EXPECT_GT(Account(code)["sequence"].AsInt(), taken);
  EXPECT_EQ(Value(CachePvp::sequence()), Account(code)["sequence"]);
}

// A change made offline, whose report cannot go, still makes the game newer than the server's copy, so that
// the next login uploads it, by token or by device id; a beginner's, which goes unreported, too, and one that
// only the whole upload carries.
TEST_F(SessionTest, ChangesMadeOfflineReachTheServerAtTheNextLogin) {
  const auto gold = [](const Value& player) { return player["gold"].AsInt(); };
  const auto gems = [](const Value& player) { return player["diamond"].AsInt(); };
  const auto selected = [](const Value& player) {
    return ParseJson(player["data"].AsText()).value()["selectedShip"].AsInt();
  };
  // The third star of level 3, which only the whole upload carries.
  const auto star = [](const Value& player) {
    return ParseJson(player["data"].AsText()).value()["starsNormal"].Items().at(2 * 3 + 2).AsInt();
  };
  const struct {
    const char* change;
    int level;
    std::function<void()> make;
    std::function<int(const Value&)> read;
    int expected;
  } cases[] = {
      {"gold spent", 5,
       [] { Wallet::Add(BuyType::Gold, -14000, Why_SourceSink::Test, Where_SourceSink::Test); }, gold,
       200000 - 14000},
      {"gold earned within its block", 5,
       [] { Wallet::Add(BuyType::Gold, 10, Why_SourceSink::Test, Where_SourceSink::Test); }, gold, 200010},
      {"the ship chosen", 5, [] { CacheGame::SetSpaceShipUserSelected(3); }, selected, 3},
      {"a level's star", 5,
       [] { CacheGame::SetNumStarLevel(3, 3, 1, "Normal", GameContext::LevelCampaignMode::Normal); }, star,
       1},
      {"a beginner's gems", 2,
       [] { CacheGame::SetTotalGem(77, Why_SourceSink::Test, Where_SourceSink::Test); }, gems, 77},
  };
  for (const auto& [change, level, make, read, expected] : cases) {
    for (const bool byToken : {true, false}) {
      const TemporaryFolder folder;
      LogIn(folder);
      const std::string code = CachePvp::Code();
      CacheGame::SetMaxLevel("Normal", level);
      UploadGold(200000);
      Launch(folder, true);
      Play();
      make();
      if (!byToken) CachePvp::SetToken("");
      LogIn(folder);
      EXPECT_EQ(read(Account(code)["player"]), expected)
          << change << (byToken ? " by token" : " by device id");
    }
  }
}

TEST_F(SessionTest, ImportantMessagesOutliveAKilledServerAndOfflineRuns) {
  constexpr int kLongestRetry = 6 * Time::kFramesPerSecond;
  LogIn(device);
  LogLevel(1);
  Play();
  server.Kill();
  Play();
  EXPECT_FALSE(NetManager::Instance().IsOnline());
  LogLevel(2);
  LogLevel(3);
  Play(3 * kLongestRetry);
  server.Restart();
  // The game comes back at a retry of its own, drawn up to its longest: one that failed draws another.
  for (int frame = 0; frame < 4 * kLongestRetry && !NetManager::Instance().IsOnline(); ++frame)
    Play(1);
  ASSERT_TRUE(NetManager::Instance().IsOnline());
  Play();
  EXPECT_EQ(LevelsLoggedOnServer(), std::vector({1, 2, 3}));

  for (const int level : {4, 5}) {
    Launch(device, true);
    Play();
    LogLevel(level);
  }
  LogIn(device);
  LogIn(device);
  EXPECT_EQ(LevelsLoggedOnServer(), std::vector({1, 2, 3, 4, 5}));
}

// What the reports made offline tell the server once it is back, in the words that it reads: the kinds in
// lower case, the advert's own names as they stand, and each status of an advert under that advert's id.
TEST_F(SessionTest, ReportsMadeOfflineNameTheirKindsInTheServersWords) {
  constexpr int kLongestRetry = 6 * Time::kFramesPerSecond;
  LogIn(device);
  server.Kill();
  Play();
  ASSERT_FALSE(NetManager::Instance().IsOnline());
  LogServerManager::LogLevel(12, 30, LevelDifficulty::Hard, 75, PassLevelStatus::FailAfterPassed, "4");
  LogServerManager::LogResource(FlowType_SourceSink::Source, Why_SourceSink::DropInGame,
                                Where_SourceSink::EndGame, Currency_SourceSink::Gem, 100);
  LogServerManager::LogAds(AdsType::RewardedVideo, "shop");
  LogServerManager::UpdateLogAds(AdsStatus::Open);
  LogServerManager::UpdateLogAds(AdsStatus::Success);
  server.Restart();
  for (int frame = 0; frame < 4 * kLongestRetry && !NetManager::Instance().IsOnline(); ++frame)
    Play(1);
  ASSERT_TRUE(NetManager::Instance().IsOnline());
  Play();

  const auto stored = [this](std::string_view event) {
    std::vector<Value> reports;
    for (const std::string& line : Split(server.Operator({"logs", "--event", std::string(event)}), '\n')) {
      if (!line.empty()) reports.push_back(ParseJson(line.substr(line.find('{'))).value());
    }
    return reports;
  };
  const std::vector<Value> levels = stored("level_log");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["difficulty"].AsText(), "hard");
  EXPECT_EQ(levels[0]["status"].AsText(), "failafterpassed");
  EXPECT_EQ(levels[0]["where"].AsText(), "4");
  EXPECT_EQ(levels[0]["maxPassedLevel"].AsInt(), 30);
  const std::vector<Value> resources = stored("resource_log");
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0]["flowType"].AsText(), "source");
  EXPECT_EQ(resources[0]["itemType"].AsText(), "dropingame");
  EXPECT_EQ(resources[0]["itemId"].AsText(), "endgame");
  EXPECT_EQ(resources[0]["currency"].AsText(), "gem");
  EXPECT_EQ(resources[0]["amount"].AsInt(), 100);
  const std::vector<Value> adverts = stored("ad_log");
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0]["type"].AsText(), "RewardedVideo");
  EXPECT_EQ(adverts[0]["adWhere"].AsText(), "shop");
  const std::vector<Value> statuses = stored("update_ad_log");
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[0]["status"].AsText(), "Open");
  EXPECT_EQ(statuses[1]["status"].AsText(), "Success");
  for (const Value& status : statuses) {
    EXPECT_FALSE(status["sessionId"].AsText().empty());
    EXPECT_EQ(status["sessionId"].AsText(), adverts[0]["sessionId"].AsText());
  }
}

// Ten golden chests count for the clan once their price is proven, and once only: opened offline, their
// reports went nowhere, and had they waited, the login's upload, which holds the opening, would have made
// their price older than the server's save; opened online at the least price, the server's figure of the gold
// lacked what the game earned within a block of the gold that it reports, so that the fall that it measured
// fell short of that price. A later login, whose upload holds them, counts none again. An offline run of
// reports after them, past the bound of the requests that wait, pushed out the opening with its price.
TEST_F(SessionTest, TenGoldenChestsCountForTheClanOnceWhereverTheyWereOpened) {
  constexpr int kLeastPrice = 81000;
  const struct {
    const char* opened;
    bool offline;
    int earned;
    int levelsAfter;
  } cases[] = {{"offline, after gold earned offline", true, 100000, 0},
               {"offline, before 300 levels logged offline", true, 100000, 300},
               {"online, after gold too little to report", false, PvpUtil::MIN_VALUE_COIN_UPDATE - 1, 0}};
  server.SetCalendar("2031-05-06T07:08:09");  // a Tuesday of the clans' tournament
  for (const auto& [opened, offline, earned, levelsAfter] : cases) {
    const TemporaryFolder folder;
    LogIn(folder);
    const std::string code = CachePvp::Code();
    // A founder has passed the campaign's first levels.
    for (int level = 1; level <= 20; ++level)
      CacheGame::SetNumStarLevelVellQO(level, 1, 1, "Normal", GameContext::LevelCampaignMode::Normal);
    CacheGame::SetMaxLevel("Normal", 20);
    CacheGame::SetTotalGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
    UploadGold(200000);
    Online::Act(kNoOwner, CSClanCreate{.name = "Chests " + code.substr(0, 6)},
                ActionHandlers<SCClanCreate>{});
    Play();
    const auto chestsCounted = [&] {
      int counted = -1;
      Online::Act(kNoOwner, CSTournamentInfo{},
                  ActionHandlers<SCTournamentInfo>{.answered = [&](const SCTournamentInfo& info) {
                    if (info.achievement) counted = info.achievement->items.at(1).current;
                  }});
      Play();
      return counted;
    };
    ASSERT_EQ(chestsCounted(), 0) << opened;

    if (offline) {
      Launch(folder, true);
      Play();
    }
    Wallet::Add(BuyType::Gold, earned, Why_SourceSink::Test, Where_SourceSink::Test);
    PvpUtil::PayTenGoldenChests(kLeastPrice);
    for (int level = 1; level <= levelsAfter; ++level)
      LogLevel(level);
    LogIn(folder);
    EXPECT_EQ(chestsCounted(), 10) << opened;
    EXPECT_EQ(GoldOnServer(code), 200000 + earned - kLeastPrice) << opened;
    LogIn(folder);
    EXPECT_EQ(chestsCounted(), 10) << opened;
  }
}

// Adverts watched offline are told after the next login, the newest of them up to a bound: a long offline run
// of them grew without end, and the requests kept for the server waited behind them for its rate, a second
// for each fifty.
TEST_F(SessionTest, AdvertsToldOfflineAreBoundedAndTheNewestGo) {
  constexpr int kLongestRetry = 6 * Time::kFramesPerSecond;
  constexpr int kAdverts = 1000;
  LogIn(device);
  server.Kill();
  Play();
  ASSERT_FALSE(NetManager::Instance().IsOnline());
  for (int advert = 1; advert <= kAdverts; ++advert)
    CachePvp::LogAds(std::to_string(advert), "video", "shop", 1);
  LogLevel(7);
  server.Restart();
  for (int frame = 0; frame < 4 * kLongestRetry && !NetManager::Instance().IsOnline(); ++frame)
    Play(1);
  ASSERT_TRUE(NetManager::Instance().IsOnline());
  std::vector<std::string> adverts;
  for (int frame = 0; frame < 4 * kLongestRetry; ++frame) {
    Play(1);
    adverts = Split(server.Operator({"logs", "--event", "log_ads"}), '\n');
    if (!adverts.empty() && Contains(adverts.back(), std::to_string(kAdverts))) break;
  }
  EXPECT_TRUE(NetManager::Instance().IsOnline());
  EXPECT_EQ(LevelsLoggedOnServer(), std::vector({7}));
  ASSERT_FALSE(adverts.empty());
  EXPECT_TRUE(Contains(adverts.back(), std::to_string(kAdverts)));
  EXPECT_LT(adverts.size(), 100u);
}

TEST_F(SessionTest, TheWaitingRequestsAreBoundedAndAddedToTheirFile) {
  constexpr int kSent = 300;
  LogIn(device);
  Launch(device, true);
  Play();
  for (int level = 1; level <= kSent; ++level)
    LogLevel(level);
  EXPECT_TRUE(Contains(log, "the oldest 64 are dropped"));
  const std::vector<std::string> lines = Split(Storage::Files().Read("ImportantMessage").value(), '\n');
  EXPECT_EQ(lines.size(), 256 - 64 + (kSent - 256) + 1);
  EXPECT_EQ(ParseJson(lines.front()).value()["fields"]["level"], Value(65));
  LogIn(device);
  const std::vector<int> logged = LevelsLoggedOnServer();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), kSent);
}

// What a login sends that the server acts on, a notice's answer kept offline and the upload, goes before the
// reports kept offline that it only stores: a long offline run keeps some three hundred, past the server's
// burst, and what came after them waited seconds for its rate, within which a lost connection lost it. The
// reports still all arrive.
TEST_F(SessionTest, ALoginSendsWhatTheServerActsOnBeforeTheReportsKeptOffline) {
  constexpr int kLevels = 200;
  constexpr std::string_view kReports[] = {Events::LEVEL_LOG, Events::RESOURCE_LOG, Events::AD_LOG,
                                           Events::UPDATE_AD_LOG, Events::LOAD_GAME_LOG};
  server.SetSetting("reportsPerAccount=1000");
  LogIn(device);
  Launch(device, true);
  Play();
  for (int level = 1; level <= kLevels; ++level)
    LogLevel(level);
  CSNotifyClick{.id = 7, .ok = 1}.Send(true);
  Wallet::Add(BuyType::Gold, -100, Why_SourceSink::Test, Where_SourceSink::Test);
  Launch(device);
  std::vector<std::string> sent;
  NetManager::Instance().onRequest = [&sent](const CSMessage& request) {
    sent.emplace_back(request.GetEvent());
  };
  Play();
  NetManager::Instance().onRequest = nullptr;
  ASSERT_TRUE(NetManager::Instance().IsOnline());
  const auto placeOf = [&sent](const auto& fits) { return std::ranges::find_if(sent, fits) - sent.begin(); };
  const auto firstReport = placeOf(
      [&](const std::string& event) { return std::ranges::find(kReports, event) != std::end(kReports); });
  for (const std::string_view acted : {Events::NOTIFY_CLICK, Events::UPDATE_PLAYER}) {
    const auto at = placeOf([acted](const std::string& event) { return event == acted; });
    ASSERT_LT(at, std::ssize(sent)) << acted;
    EXPECT_LT(at, firstReport) << acted;
  }
  EXPECT_EQ(std::ssize(LevelsLoggedOnServer()), kLevels);
}

TEST_F(SessionTest, AnUnusableDeviceIdStillOpensAnAccount) {
  const std::string unusable(600, 'x');
  std::ofstream(device.Path() + "/installation-id") << unusable;
  Launch(device);
  CachePvp::SetDeviceId(unusable);
  Play();
  EXPECT_TRUE(NetManager::Instance().IsOnline());
  EXPECT_FALSE(CachePvp::Code().empty());
  EXPECT_TRUE(services::IsUsableDeviceId(CachePvp::deviceId()));
  EXPECT_TRUE(Contains(log, "The saved device id is unusable (600 characters)"));
}

TEST_F(SessionTest, AnotherPlayersCodeYieldsANewAccount) {
  LogIn(device);
  const std::string victim = CachePvp::Code();
  UploadGold(4321);

  for (const char* token : {"not-the-token", ""}) {
    const TemporaryFolder thief;
    Launch(thief);
    CachePvp::SetCode(victim);
    CachePvp::SetToken(token);
    CachePvp::SetSequence(1000);
    Play();
    EXPECT_NE(CachePvp::Code(), victim);
    EXPECT_NE(CacheGame::GetTotalCoin(), 4321);

    CachePvp::SetCode(victim);
    UploadGold(1);
    CSValidateDeviceId{.deviceId = "", .code = victim}.Send();
    CSGetToken{.deviceId = "", .code = victim}.Send();
    Play();
    EXPECT_NE(CachePvp::Code(), victim);
    Launch(otherDevice, true);
  }
  EXPECT_EQ(GoldOnServer(victim), 4321);
}

TEST_F(SessionTest, ALostTokenDoesNotLetAnOlderSaveWin) {
  LogIn(device);
  const std::string code = CachePvp::Code();
  UploadGold(4321);
  Launch(device);
  CachePvp::SetToken("not-the-token");
  CachePvp::SetSequence(0);
  CacheGame::SetTotalCoinVellQO(5);
  Play();
  EXPECT_EQ(CachePvp::Code(), code);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 4321);
  EXPECT_EQ(GoldOnServer(code), 4321);
}

// The rotating event's values that the device made while its upload was lost (a claim, medals since) are kept
// at the next login, which takes the server's copy only where that is of a newer rotation, reset.
TEST_F(SessionTest, ARotatingClaimWhoseUploadWasLostStaysClaimedAtTheNextLogin) {
  using enum RotateEventMissionType;
  LogIn(device);
  const std::string code = CachePvp::Code();
  Sorn::AddRotateEventResourcesCollected(Campaign, 30);
  PvpUtil::SendUpdatePlayer();
  Play();
  LogIn(device);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 30);

  Launch(device, true);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  Sorn::AddRotateEventResourcesCollected(OnlineMode, 10);
  PvpUtil::SendUpdatePlayer();
  LogIn(device);
  EXPECT_TRUE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(Campaign), 30);
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(OnlineMode), 10);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 40);
  PvpUtil::SendUpdatePlayer();
  Play();
  const Value kept = ParseJson(Account(code)["player"]["data"].AsText()).value();
  EXPECT_EQ(kept["rotateEventClaims"].Items().at(0).AsInt(), 1);
  EXPECT_EQ(kept["rotateEventResource"].AsInt(), 40);

  // A new rotation still starts the device's values from nothing, at the login or, begun while the game
  // plays, as the game hears of it; what it collects from there stays.
  server.Operator({"event-start", "wing", "--days", "2"});
  LogIn(device);
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(Campaign), 0);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 0);
  Sorn::AddRotateEventResourcesCollected(Campaign, 20);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  server.Operator({"event-start", "drone", "--days", "2"});
  CSRotateEvent{}.Send();
  Play();
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(Campaign), 0);
  Sorn::AddRotateEventResourcesCollected(OnlineMode, 5);
  PvpUtil::SendUpdatePlayer();
  Play();
  LogIn(device);
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(OnlineMode), 5);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 5);
}

// A new account's first session names its rotating values by the rotation of its login, though the server
// holds no saved game yet: they named none, so that a rotation that began while it played left them as they
// were, and its upload, taken at its word, kept the ended rotation's claims and medals for the new one.
TEST_F(SessionTest, ANewAccountsRotatingValuesStartFromNothingAsARotationBeginsInItsFirstSession) {
  using enum RotateEventMissionType;
  LogIn(device);
  EXPECT_NE(Sorn::GetRotateEventId(), 0);
  Sorn::AddRotateEventResourcesCollected(Campaign, 20);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  PvpUtil::SendUpdatePlayer();
  Play();
  server.Operator({"event-start", "drone", "--days", "2"});
  CSRotateEvent{}.Send();
  Play();
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventMissionProgress(Campaign), 0);
}

// A copy of an older game's, which names no rotation, taken by the device's id in a first level is of the
// rotation that the server last saw the account in: named so, what the level collects stays at the login at
// home, and a rotation that begins meanwhile starts from nothing. Named none, the login took the server's
// values over the level's, and a new rotation kept the ended one's claims.
TEST_F(SessionTest, AnOlderGamesCopyTakenByTheDevicesIdIsOfTheRotationThatTheServerHolds) {
  using enum RotateEventMissionType;
  LogIn(device);
  const int rotation = Sorn::GetRotateEventId();
  ASSERT_NE(rotation, 0);
  Sorn::SetRotateEventId(0);
  Sorn::AddRotateEventResourcesCollected(Campaign, 30);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  PvpUtil::SendUpdatePlayer();
  Play();

  Launch(device, true);
  CachePvp::ClearPlayerPref();
  CachePvp::SetSequence(0);
  Launch(device, false, "LevelTutorial1");
  Play();
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 30);
  EXPECT_EQ(Sorn::GetRotateEventId(), rotation);
  Sorn::AddRotateEventResourcesCollected(Campaign, 5);
  SceneChange::Rename("HomeScene");
  LogIn(device);
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 35);

  server.Operator({"event-start", "drone", "--days", "2"});
  CSRotateEvent{}.Send();
  Play();
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventTotalResources(), 0);
}

// A copy forced on an online game (its upload older than the server's) that names no rotation, as an older
// game's upload, is of the rotation that the server holds: named none, a rotation begun in that session kept
// the ended one's claims and medals until the next login by token.
TEST_F(SessionTest, AnOlderGamesCopyForcedOnTheGameIsOfTheRotationThatTheServerHolds) {
  LogIn(device);
  const int rotation = Sorn::GetRotateEventId();
  ASSERT_NE(rotation, 0);
  Sorn::SetRotateEventId(0);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  PvpUtil::SendUpdatePlayer();
  Play();
  Sorn::SetRotateEventId(rotation);
  CachePvp::SetSequence(CachePvp::sequence() - 1);
  PvpUtil::SendUpdatePlayer();
  Play();
  EXPECT_EQ(Sorn::GetRotateEventId(), rotation);

  server.Operator({"event-start", "drone", "--days", "2"});
  CSRotateEvent{}.Send();
  Play();
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
}

// A social sign-in that takes over the account linked to its social id, with that account's copy, while the
// game is logged in to its own: an older game's copy, which names no rotation, is of the rotation that the
// server holds its values of. Named none, a rotation begun in that session kept the ended one's claims.
TEST_F(SessionTest, AnOlderGamesCopyTakenAtASocialSignInIsOfTheRotationThatTheServerHolds) {
  LogIn(device);
  const std::string code = CachePvp::Code();
  const int rotation = Sorn::GetRotateEventId();
  ASSERT_NE(rotation, 0);
  SignInSocially(CSSocialSignUp{.name = "Ana Vega", .password = "12345678"});
  Login::LinkSocialAccount(kDataSyncLocalWins);
  Play();
  Sorn::SetRotateEventId(0);
  Sorn::SetAlreadyClaimAccumulatedOfRotateEvent(0, true);
  VellCacheGame::SetClaimWelcomeGift();
  CachePvp::SetSequence(40);
  PvpUtil::SendUpdatePlayer();
  Play();

  LogIn(otherDevice);
  ASSERT_NE(CachePvp::Code(), code);
  SceneChange::Rename(SceneNames::kHome);
  VellCacheGame::SetClaimWelcomeGift();
  SignInSocially(CSSocialSignIn{.name = "Ana Vega", .password = "12345678"});
  CSValidateFacebookId{.facebookId = Online().account.idsFacebook}.Send();
  Play();
  EXPECT_EQ(CachePvp::Code(), code);
  EXPECT_TRUE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
  EXPECT_EQ(Sorn::GetRotateEventId(), rotation);

  server.Operator({"event-start", "drone", "--days", "2"});
  CSRotateEvent{}.Send();
  Play();
  EXPECT_FALSE(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent(0));
}

// The answer that tells who holds a social account, come after the pilot signed out of it and in to another
// that asked again, is of no sign-in now: taken, it put the first account's pilot's saved game on this game,
// uploaded it as this pilot's own, and kept the other social account from linking to him.
TEST_F(SessionTest, AnAnswerForASocialAccountSignedOutOfSinceTakesNothing) {
  LogIn(device);
  SignInSocially(CSSocialSignUp{.name = "Ana Vega", .password = "12345678"});
  Login::LinkSocialAccount(kDataSyncLocalWins);
  Play();
  VellCacheGame::SetClaimWelcomeGift();
  CachePvp::SetSequence(40);
  UploadGold(4321);

  LogIn(otherDevice);
  const std::string own = CachePvp::Code();
  UploadGold(1234);
  SceneChange::Rename(SceneNames::kHome);
  VellCacheGame::SetClaimWelcomeGift();
  const SocialAccount other = SignInSocially(CSSocialSignUp{.name = "Bo Lind", .password = "12345678"});
  SignInSocially(CSSocialSignIn{.name = "Ana Vega", .password = "12345678"});
  CSValidateFacebookId{.facebookId = Online().account.idsFacebook}.Send();
  Login::LogOutSocial();
  TakeSocial(other);
  CSValidateFacebookId{.facebookId = Online().account.idsFacebook}.Send();
  Play();
  EXPECT_EQ(CachePvp::Code(), own);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1234);
  EXPECT_EQ(GoldOnServer(own), 1234);
  EXPECT_EQ(Account(own)["player"]["facebookId"].AsText(), other.id);
}

TEST_F(SessionTest, BadRequestsLeaveTheServersSaveAsItWas) {
  LogIn(device);
  UploadGold(4321);
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  for (const std::string& gold : {std::string(R"("much")"), deep, '"' + std::string(2 << 20, 'x') + '"'}) {
    const std::string upload = R"({"sequence":99,"player":{"data":"{}","gold":)" + gold + "}}";
    CSMessage{"Bad", "update_player", ParseJson(upload).value()}.Send();
    Play(2 * Time::kFramesPerSecond);
    EXPECT_TRUE(NetManager::Instance().IsOnline());
  }
  EXPECT_EQ(GoldOnServer(CachePvp::Code()), 4321);
}

TEST_F(SessionTest, TheOperatorCanForceAnUpdate) {
  LogIn(device);
  UploadGold(4321);
  server.Operator({"force-update", "--to", CachePvp::Code(), "--gem", "500"});
  Play();
  EXPECT_EQ(CacheGame::GetTotalGem(), 500);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 4321);
  EXPECT_EQ(Account(CachePvp::Code())["player"]["diamond"], Value(500));
}

// A server that takes a player's requests at its rate still hears the operator after all that the game sent
// before, as a busy one does: a script's line to the server never overtakes the taps before it.
TEST_F(SessionTest, TheOperatorIsHeardAfterWhatTheGameSent) {
  server.SetSetting("messageBurst=1");
  server.SetSetting("messagesPerSecond=10");
  LogIn(device);
  for (const int gold : {100, 200, 300, 400, 500}) {
    CacheGame::SetTotalCoinVellQO(gold);
    PvpUtil::SendUpdatePlayer();
  }
  EXPECT_EQ(GoldOnServer(CachePvp::Code()), 500);
}

// What each action of a test came to: "answered", or the failure's kind and status.
struct Outcomes {
  std::vector<std::string> ends;

  template <class Answer>
  ActionHandlers<Answer> Record() {
    return {
        .answered = [this](const Answer&) { ends.push_back("answered"); },
        .failed =
            [this](const ActionFailure& failure) {
              static constexpr const char* kKinds[] = {"offline", "timed out", "refused"};
              ends.push_back(fmt::format("{} {}", kKinds[static_cast<int>(failure.kind)], failure.status));
            }};
  }
};

TEST_F(SessionTest, AnOfflineActionFailsAtOnceAndSendsNothing) {
  Launch(device, /*offline=*/true);
  Play();
  int sent = 0;
  NetManager::Instance().onRequest = [&](const CSMessage&) { ++sent; };
  Outcomes outcomes;
  EXPECT_EQ(Online::Act(Spawn("{}"), CSMyClan{}, outcomes.Record<SCMyClan>()), ActionStart::Offline);
  EXPECT_EQ(outcomes.ends, std::vector<std::string>({"offline 1"}));
  Play();
  EXPECT_EQ(sent, 0);
  EXPECT_FALSE(Online::IsWaiting(Events::MY_CLAN));
}

// Each answer ends its own action, in the order sent.
TEST_F(SessionTest, AnActionIsAnsweredOrRefusedOnce) {
  LogIn(device);
  Outcomes outcomes;
  const Ref<Object> owner = Spawn("{}");
  Online::Act(owner, CSDonate{.chatId = "no such request"}, outcomes.Record<SCDonate>());
  Online::Act(owner, CSMyClan{}, outcomes.Record<SCMyClan>());
  EXPECT_TRUE(Online::IsWaiting(Events::MY_CLAN));
  Play();
  EXPECT_EQ(outcomes.ends,
            std::vector<std::string>({fmt::format("refused {}", SCDonate::NOT_EXIST), "answered"}));
  EXPECT_FALSE(Online::IsWaiting(Events::MY_CLAN));
}

// A purchase of tickets is answered with the standing: the standing that an earlier plain request asked for
// comes first and ends nothing; the purchase's own, which tells what was bought, ends it.
TEST_F(SessionTest, AnActionAnsweredUnderAnotherEventTakesItsOwnAnswer) {
  LogIn(device);
  server.Operator({"tournament", "open", "--days", "2"});
  std::vector<std::string> ends;
  CSMegaTournamentInfo{}.Send();
  Online::Act(Spawn("{}"), CSMegaTournamentBuyTicket{.ticket = 1},
              ActionHandlers<SCMegaTournamentInfo>{
                  .answered =
                      [&ends](const SCMegaTournamentInfo& answer) {
                        ends.push_back(answer.ticketBought ? "bought" : "the standing alone");
                      },
                  .failed = [&ends](const ActionFailure&) { ends.push_back("failed"); }});
  EXPECT_TRUE(Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET));
  EXPECT_FALSE(Online::IsWaiting(Events::MEGA_TOURNAMENT_INFO));
  Play();
  EXPECT_EQ(ends, std::vector<std::string>({"bought"}));
  EXPECT_FALSE(Online::IsWaiting(Events::MEGA_TOURNAMENT_BUY_TICKET));
}

// A server that answers late: the action times out, and the answer that comes later still does its handler's
// work, but ends nothing. An action whose owner has gone ends unheard.
TEST_F(SessionTest, ALateAnswerEndsNoActionButReachesItsHandler) {
  server.Operator({"answers", "hold"});
  LogIn(device);
  Outcomes outcomes;
  const Ref<Object> gone = Spawn("{}");
  Online::Act(Spawn("{}"), CSMyClan{}, outcomes.Record<SCMyClan>());
  Online::Act(gone, CSMyClan{}, outcomes.Record<SCMyClan>());
  gone->Destroy();
  Play(static_cast<int>(Online::kAnswerSeconds * Time::kFramesPerSecond) + 2);
  EXPECT_EQ(outcomes.ends, std::vector<std::string>({"timed out 1"}));
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::CLAN_LOADING);
  server.Operator({"answers", "release"});
  Play();
  EXPECT_EQ(Online().clan.TypeMemberClan, CachePvp::HAS_NO_CLAN);
  EXPECT_EQ(outcomes.ends.size(), 1);
}

// A purchase asked again before its answer has come goes under the same id, also after the game was killed
// while it waited; the answer settles it, and the next purchase has an id of its own.
TEST_F(SessionTest, APurchaseAskedAgainBeforeItsAnswerKeepsItsId) {
  server.Operator({"answers", "hold"});
  std::vector<std::string> ids;
  Outcomes outcomes;
  const auto buy = [&ids, &outcomes](const Ref<Object>& owner) {
    NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
      if (request.GetEvent() == Events::SHOP_RESET) ids.push_back(request.fields["purchaseId"].AsText());
    };
    Online::Act(owner, CSShopReset{}, outcomes.Record<SCShopReset>());
  };
  LogIn(device);
  buy(Spawn("{}"));
  Play(2);
  Storage::Abandon();
  LogIn(device);
  const Ref<Object> owner = Spawn("{}");
  buy(owner);
  Play(2);
  server.Operator({"answers", "release"});
  Play();
  EXPECT_FALSE(Online::IsWaiting(Events::SHOP_RESET));
  buy(owner);
  // The player is in no clan, whose shop restocks for its members alone: a refusal is the purchase's answer
  // all the same.
  constexpr int kNotInAClan = 10;
  EXPECT_EQ(outcomes.ends, std::vector<std::string>({fmt::format("refused {}", kNotInAClan)}));
  ASSERT_EQ(ids.size(), 3);
  EXPECT_EQ(ids[0].size(), 32);
  EXPECT_EQ(ids[1], ids[0]);
  EXPECT_NE(ids[2], ids[0]);
}

// Purchases tapped offline are never sent, so they take no id: however many, they push out no id of a
// purchase whose answer is still to come, which is asked again under it.
TEST_F(SessionTest, PurchasesTappedOfflineKeepNoId) {
  server.Operator({"answers", "hold"});
  std::vector<std::string> ids;
  Outcomes outcomes;
  const auto restock = [this, &ids, &outcomes] {
    NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
      if (request.GetEvent() == Events::SHOP_RESET) ids.push_back(request.fields["purchaseId"].AsText());
    };
    Online::Act(Spawn("{}"), CSShopReset{}, outcomes.Record<SCShopReset>());
  };
  LogIn(device);
  restock();
  Play(2);
  Storage::Abandon();
  Launch(device, /*offline=*/true);
  Play();
  for (int item = 1; item <= 20; ++item)
    Online::Act(Spawn("{}"), CSShopBuyItem{.itemId = item}, outcomes.Record<SCShopBuyItem>());
  EXPECT_EQ(outcomes.ends, std::vector<std::string>(20, "offline 1"));
  Storage::Abandon();
  LogIn(device);
  restock();
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(ids[1], ids[0]);
}

// Tickets bought as the connection goes: the server charged, and its answer is lost with the game. The next
// login sends the purchase again; the server answers as the first time and charges nothing, and the game
// takes the answer once. Both sides then agree, also after the next whole upload, and the same purchase again
// is a new one.
TEST_F(SessionTest, APurchaseWhoseAnswerWasLostIsTakenOnceAfterTheNextLogin) {
  server.Operator({"tournament", "open", "--days", "2"});
  LogIn(device);
  const std::string code = CachePvp::Code();
  CacheGame::SetTotalGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  PvpUtil::SendUpdatePlayer();
  Play();
  std::vector<std::string> ids;
  NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
    if (request.GetEvent() == Events::MEGA_TOURNAMENT_BUY_TICKET)
      ids.push_back(request.fields["purchaseId"].AsText());
  };
  const auto buy = [this] {
    Online::Act(Spawn("{}"), CSMegaTournamentBuyTicket{.ticket = 1}, ActionHandlers<SCMegaTournamentInfo>{});
    Play();
  };
  server.Operator({"answers", "hold"});
  buy();
  Storage::Abandon();
  server.Operator({"answers", "release"});
  EXPECT_EQ(Account(code)["player"]["diamond"], Value(480));

  Launch(device);
  NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
    if (request.GetEvent() == Events::MEGA_TOURNAMENT_BUY_TICKET)
      ids.push_back(request.fields["purchaseId"].AsText());
  };
  Play();
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(ids[1], ids[0]);
  EXPECT_EQ(CacheGame::GetTotalGem(), 480);
  PvpUtil::SendUpdatePlayer();
  Play();
  EXPECT_EQ(Account(code)["player"]["diamond"], Value(480));
  ASSERT_TRUE(Online().tournament.megaTournamentInfo && Online().tournament.megaTournamentInfo->info);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 6);

  // Settled: neither the next login nor the next Buy asks for it again.
  LogIn(device);
  EXPECT_EQ(CacheGame::GetTotalGem(), 480);
  NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
    if (request.GetEvent() == Events::MEGA_TOURNAMENT_BUY_TICKET)
      ids.push_back(request.fields["purchaseId"].AsText());
  };
  buy();
  ASSERT_EQ(ids.size(), 3);
  EXPECT_NE(ids[2], ids[0]);
  EXPECT_EQ(CacheGame::GetTotalGem(), 460);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 7);
}

// A login may take the server's copy of the saved game while a purchase's answer is still awaited. That copy
// holds the purchase when the game uploaded in the frame that took the answer and was killed before the frame
// ended (a claim's grant uploads so itself), or when another device took the copy that the server had charged
// and uploaded it; it lacks it when another device uploaded a save of its own. Whichever copy the game ends
// with, what was bought is paid once and what was claimed is given once.
TEST_F(SessionTest, APurchaseSentAgainIsTakenOnceWhicheverSaveTheLoginTakes) {
  enum class Loss { KilledAfterItsUpload, OtherDeviceUploadedTheChargedCopy, OtherDeviceUploadedItsOwn };
  const auto buyTicket = [this](std::function<void()> answered) {
    Online::Act(Spawn("{}"), CSMegaTournamentBuyTicket{.ticket = 1},
                ActionHandlers<SCMegaTournamentInfo>{.answered = [answered](const SCMegaTournamentInfo&) {
                  if (!answered) return;
                  PvpUtil::SendUpdatePlayer();
                  answered();
                }});
  };
  const auto claimGems = [this](std::function<void()> answered) {
    // Where the claim's popup opens.
    Spawn("{}")->name = UIUtils::kRootName;
    Online::Act(Spawn("{}"), CSGiftcode{.giftcode = "FIFTYGEMS"},
                ActionHandlers<SCGiftcode>{.answered = [answered](const SCGiftcode&) {
                  if (answered) answered();
                }});
  };
  const struct {
    std::function<void(std::function<void()>)> ask;
    Loss loss;
    int gems;
  } rows[] = {
      {buyTicket, Loss::KilledAfterItsUpload, 480},
      {claimGems, Loss::KilledAfterItsUpload, 550},
      {buyTicket, Loss::OtherDeviceUploadedTheChargedCopy, 480},
      {buyTicket, Loss::OtherDeviceUploadedItsOwn, 480},
  };
  server.Operator({"tournament", "open", "--days", "2"});
  server.Operator({"giftcode", "FIFTYGEMS", "--item", "2:50", "--uses", "10"});
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("row {}", &row - rows));
    const TemporaryFolder phone;
    const TemporaryFolder tablet;
    LogIn(phone);
    const std::string code = CachePvp::Code();
    CacheGame::SetTotalGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
    PvpUtil::SendUpdatePlayer();
    Play();
    Launch(tablet, /*offline=*/true);
    run.reset();
    std::filesystem::copy(
        phone.Path(), tablet.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    run.emplace();
    // The phone moves on, so that the tablet's copy is the older one.
    LogIn(phone);
    UploadGold(1000);

    if (row.loss == Loss::KilledAfterItsUpload) {
      bool isTaken = false;
      row.ask([&isTaken] {
        Storage::Abandon();
        isTaken = true;
      });
      for (int frame = 0; frame < 15 && !isTaken; ++frame) {
        ASSERT_TRUE(Network::Settle(std::chrono::seconds(30)));
        Step();
      }
      ASSERT_TRUE(isTaken);
      ASSERT_TRUE(Network::Settle(std::chrono::seconds(30)));
    } else {
      server.Operator({"answers", "hold"});
      row.ask(nullptr);
      Play(2);
      Storage::Abandon();
      server.Operator({"answers", "release"});
      if (row.loss == Loss::OtherDeviceUploadedTheChargedCopy) {
        LogIn(tablet);
        EXPECT_EQ(CacheGame::GetTotalGem(), 480);
      } else {
        // The tablet played on offline, past what the server holds.
        Launch(tablet, /*offline=*/true);
        CachePvp::SetSequence(Account(code)["sequence"].AsInt() + 1);
        Play();
        LogIn(tablet);
        EXPECT_EQ(CacheGame::GetTotalGem(), 500);
      }
      UploadGold(2000);
    }
    LogIn(phone);
    EXPECT_EQ(CacheGame::GetTotalGem(), row.gems);
    PvpUtil::SendUpdatePlayer();
    Play();
    EXPECT_EQ(Account(code)["player"]["diamond"].AsInt(), row.gems);
  }
}

// Tapped again while the login's resend of it is on its way, an awaited purchase is the same purchase: its
// first answer charges and grants as the tap's, and the tap ends with the second, once.
TEST_F(SessionTest, APurchaseTappedAgainWhileItIsSentAgainIsTakenOnce) {
  server.Operator({"tournament", "open", "--days", "2"});
  LogIn(device);
  CacheGame::SetTotalGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
  PvpUtil::SendUpdatePlayer();
  Play();
  std::vector<std::string> ids;
  const auto note = [&ids] {
    NetManager::Instance().onRequest = [&ids](const CSMessage& request) {
      if (request.GetEvent() == Events::MEGA_TOURNAMENT_BUY_TICKET)
        ids.push_back(request.fields["purchaseId"].AsText());
    };
  };
  Outcomes outcomes;
  const auto buy = [this, &outcomes] {
    Online::Act(Spawn("{}"), CSMegaTournamentBuyTicket{.ticket = 1}, outcomes.Record<SCMegaTournamentInfo>());
  };
  note();
  server.Operator({"answers", "hold"});
  buy();
  Play(2);
  Storage::Abandon();
  server.Operator({"answers", "release"});
  outcomes.ends.clear();

  Launch(device);
  note();
  for (int frame = 0; frame < 15 && ids.size() < 2; ++frame) {
    ASSERT_TRUE(Network::Settle(std::chrono::seconds(30)));
    Step();
  }
  ASSERT_EQ(ids.size(), 2);
  buy();
  Play();
  ASSERT_EQ(ids.size(), 3);
  EXPECT_EQ(ids[2], ids[0]);
  EXPECT_EQ(outcomes.ends, std::vector<std::string>({"answered"}));
  EXPECT_EQ(CacheGame::GetTotalGem(), 480);
  ASSERT_TRUE(Online().tournament.megaTournamentInfo && Online().tournament.megaTournamentInfo->info);
  EXPECT_EQ(Online().tournament.megaTournamentInfo->info->ticket, 6);
}

}  // namespace
}  // namespace korvane
