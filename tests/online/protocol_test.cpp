// Records and their handlers, fed by hand.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>

#include "core/event_name.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/player_data_util.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/content/scene_change.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/event_messages.h"
#include "online/protocol/friend_messages.h"
#include "online/protocol/log_messages.h"
#include "online/protocol/login_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/protocol/shop_messages.h"
#include "online/protocol/sync_messages.h"
#include "online/pvp_data_helper.h"
#include "online/session/log_server_manager.h"
#include "online/session/login.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/purchases.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "services/platform.h"
#include "tests/support/engine_test.h"
#include "tests/support/toasts.h"

namespace korvane {
namespace {

using Names = std::vector<std::string>;

class ProtocolTest : public support::EngineTest {
 protected:
  ProtocolTest() {
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    CachePvp::SetCode("100001");
    Online::Edit().account.isConnectServer = true;
  }

  ~ProtocolTest() override { run.reset(); }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  // As the server's answer to a request of the same event.
  void Answer(std::string_view event, std::string_view json) {
    CSMessage{"Asked", std::string(event), Value::Map{}}.Send();
    sent.pop_back();
    Receive(event, json);
  }

  Names TakeEvents() {
    Names events;
    for (const CSMessage& request : std::exchange(sent, {}))
      events.push_back(request.event);
    return events;
  }

  std::vector<CSMessage> sent;
};

TEST_F(ProtocolTest, ARequestCarriesItsFieldsItsConstantsAndTheLocalTime) {
  CachePvp::SetSequence(6);
  CSUpdateResources{CSUpdateResources::TYPE_GEM, 40, "Video", "Home"}.Send();
  EXPECT_EQ(WriteJson(sent.at(0).fields),
            R"({"type":1,"value":40,"sequence":7,"why":"Video","where":"Home","TYPE_GOLD":0,"TYPE_GEM":1,)"
            R"("TYPE_ENERGY":2,"clientTime":)" +
                std::to_string(ClientTime()) + "}");
}

TEST_F(ProtocolTest, NoTwoResponsesShareAnEvent) {
  std::set<std::string> events;
  for (const ResponseType& type : ResponseType::All())
    EXPECT_TRUE(events.insert(type.event).second) << type.event;
}

// The server checks what the game sends against this file, so it must say what the game says now.
TEST_F(ProtocolTest, TheServersCopyOfTheWireIsTheGames) {
  const std::optional<std::string> file = ReadFile(Folders::Project() + "/server/wire.json");
  ASSERT_TRUE(file);
  const std::optional<Value> stored = ParseJson(*file);
  ASSERT_TRUE(stored);
  EXPECT_EQ(WriteJson(*stored), WriteJson(DescribeWire()))
      << "server/wire.json is out of date: build/bin/drive wire | python3 -m json.tool --indent 1 > "
         "server/wire.json";
}

TEST_F(ProtocolTest, ValuesAreCoercedAndLongsStayExact) {
  const auto player = FromJson<Pvp::Player>(
      R"({"win":3.6,"lose":2.5,"gold":"12","code":77,"name":null,"levelValue":127486127486127487,"new":[]})");
  ASSERT_TRUE(player);
  EXPECT_EQ(std::tie(player->win, player->lose, player->gold, player->code, player->name),
            std::tuple(4, 2, 12, "77", ""));
  EXPECT_EQ(PvpUtil::LevelValueDecode(player->levelValue), (std::array{127, 486, 127, 486, 127, 487}));
  EXPECT_EQ(player->GetWinrateText(), "66.67%");
}

TEST_F(ProtocolTest, AnswersThatDoNotFitChangeNothing) {
  const std::string before = PlayerDataUtil::GetPlayerProfileData().ToString();
  const int gold = CacheGame::GetTotalCoin();
  const std::pair<const char*, const char*> answers[] = {
      {"force_update", "[]"},
      {"force_update", "null"},
      {"force_update", R"({"gem":"many"})"},
      {"force_update", R"({"gem":null})"},
      {"force_update", R"({"gem":2147483648})"},
      {"force_update", R"({"status":1})"},
      {"force_update", R"({"sequence":9,"data":"this is no saved game"})"},
      {"force_update", R"({"sequence":9,"data":"{\"spinTickets\":5}"})"},
      {"update_player", R"({"forceUpdate":true,"sequence":9})"},
      {"update_player", R"({"forceUpdate":true,"sequence":9,"player":{"data":"{"}})"},
      {"update_player", R"({"player":{"code":"555","playerClan":{"STATE_KICKED":4}}})"},
      {"update_player", R"({"player":{"code":"555","playerLevel":[]}})"},
      {"validate_token", R"({"status":3,"TOKEN_INVALID":2})"},
      {"validate_device_id", R"({"sequence":9,"player":{"code":"555","data":"{}"}})"},
      {"facebook_connect", "{}"},
      {"no such event", "{}"},
  };
  for (const auto& [event, json] : answers) {
    SCOPED_TRACE(json);
    Receive(event, json);
    EXPECT_EQ(PlayerDataUtil::GetPlayerProfileData().ToString(), before);
    EXPECT_EQ(CacheGame::GetTotalCoin(), gold);
    EXPECT_EQ(CachePvp::Code(), "100001");
    EXPECT_EQ(CachePvp::sequence(), 0);
    EXPECT_FALSE(Online::Picks().isForceUpdate);
  }
}

// The server's factor of a level's enemies' hit points is kept only for a campaign level and a factor that
// leaves them some: a level outside the campaign would add a stored value per number that it names, and a
// factor of 0 or less enemies that die at their first hit or never.
TEST_F(ProtocolTest, ALevelsFactorIsKeptOnlyForACampaignLevelAndAFactorAboveNothing) {
  const struct {
    std::string_view json;
    int level;
    float kept;
  } cases[] = {
      {R"({"level":12,"coeff":1.5})", 12, 1.5f}, {R"({"level":126,"coeff":0.75})", 126, 0.75f},
      {R"({"level":12,"coeff":0})", 12, 1},      {R"({"level":12,"coeff":-2})", 12, 1},
      {R"({"level":12,"coeff":1e300})", 12, 1},  {R"({"level":0,"coeff":2})", 0, 1},
      {R"({"level":127,"coeff":2})", 127, 1},    {R"({"level":-1,"coeff":2})", -1, 1},
  };
  for (const auto& c : cases) {
    Receive("level_modify", c.json);
    EXPECT_EQ(CacheGame::GetValueLevelModifiServer(c.level), c.kept) << c.json;
    CacheGame::SetValueLevelModifiServer(c.level, 1);
  }
}

TEST_F(ProtocolTest, AForcedUpdateIsNotEchoedButUploadedOnce) {
  CacheGame::SetMaxLevel("Normal", 9);
  const int gold = CacheGame::GetTotalCoin();
  Receive("force_update", R"({"vipPoint":-2,"gold":-50,"gem":500})");
  EXPECT_EQ(sent.at(0).fields["player"]["diamond"], Value(500));
  EXPECT_EQ(CacheGame::GetTotalCoin(), gold);
  EXPECT_EQ(TakeEvents(), Names{"update_player"});
}

TEST_F(ProtocolTest, GoldIsReportedByBlocksOfFifty) {
  const auto change = [](int from, int to) {
    PvpUtil::OnSetTotalCoin(from, to, Why_SourceSink::LuckyBox, Where_SourceSink::Home);
  };
  change(151, 199);
  change(200, 149);
  EXPECT_TRUE(
      WriteJson(sent.at(0).fields)
          .starts_with(
              R"({"flowType":"sink","itemType":"luckybox","itemId":"home","currency":"gold","amount":51,)"));
  EXPECT_EQ(TakeEvents(), Names{"resource_log"});

  CacheGame::SetMaxLevel("Hard", 4);
  change(149, 151);
  EXPECT_EQ(TakeEvents(), (Names{"resource_log", "update_resources"}));
  GameContext::isInGameCampaign = true;
  change(0, 500);
  EXPECT_EQ(TakeEvents(), Names{});
}

// A total asked below nothing is stored as nothing, and reported as what is stored: the gold and the energy
// were reported as asked, so the server was told -5, which it drops, and the log a sink of five too many.
TEST_F(ProtocolTest, ACurrencyAskedBelowNothingIsReportedAsTheNothingStored) {
  using Why = Why_SourceSink;
  using Where = Where_SourceSink;
  const struct {
    const char* currency;
    std::function<void(int)> set;
  } cases[] = {
      {"gold",
       [](int gold) { CacheGame::SetTotalCoin(gold, Why::Server, Where::Force, /*sendToServer=*/true); }},
      {"gem", [](int gems) { CacheGame::SetTotalGem(gems, Why::Server, Where::Force); }},
      {"energy", [](int energy) { CacheGame::SetTotalEnergy(energy, Why::Server, Where::Force); }},
  };
  CacheGame::SetMaxLevel("Hard", 4);
  for (const auto& [currency, set] : cases) {
    set(200);
    sent.clear();
    set(-5);
    ASSERT_EQ(sent.size(), 2u) << currency;
    EXPECT_EQ(sent.at(0).fields["amount"], Value(200)) << currency;
    EXPECT_EQ(sent.at(1).fields["value"], Value(0)) << currency;
  }
}

TEST_F(ProtocolTest, TheLevelValueSumsUpTheCampaign) {
  using Mode = GameContext::LevelCampaignMode;
  CacheGame::SetNumStarLevelVellQO(11, 1, 1, "Normal", Mode::Normal);
  CacheGame::SetNumStarLevelVellQO(14, 2, 1, "Normal", Mode::Extra);
  EXPECT_EQ(PvpUtil::LevelValue(), 12'002'001'000'001'000);
  EXPECT_EQ(PvpUtil::MaxStar(), 486);
}

// They go in order after the login's own requests, which the server's burst would otherwise leave waiting
// behind them.
TEST_F(ProtocolTest, WaitingReportsGoOutInOrderAfterATokenLogin) {
  LogServerManager::LogAds(AdsType::RewardedVideo, "Test");
  LogServerManager::UpdateLogAds(AdsStatus::Open);
  CSLogAds{}.Send();
  CSHack{}.Send();
  sent.clear();
  Answer("validate_token", "{}");
  EXPECT_EQ(sent.at(2).fields["sessionId"], sent.at(3).fields["sessionId"]);
  EXPECT_EQ(TakeEvents(), (Names{"cs_client_info", "log_ads", "ad_log", "update_ad_log"}));
}

// The events' ids are seconds of the server's calendar, which outgrow 32 bits in 2038: the rotation's answer
// and the login's still arrive, and the login takes the server's rotating values, as an older server's.
TEST_F(ProtocolTest, AnEventIdPastThirtyTwoBitsFailsNoAnswer) {
  int64_t heard = 0;
  const Ref<Object> listener = Spawn("{}");
  Online().offers.rotateEvent.Add(listener,
                                  [&heard](const SCRotateEvent& answer) { heard = answer.rotateId; });
  Answer("get_rotate_event_info", R"({"type":2,"rotateId":2200000000})");
  EXPECT_EQ(heard, 2'200'000'000);
  Answer("validate_token",
         R"({"rotateId":2200000000,"player":{"code":"100001","data":"{\"rotateEventResource\":7}"}})");
  EXPECT_TRUE(Online().account.tokenAccepted);
  EXPECT_EQ(SornCacheGame::GetRotateEventTotalResources(), 7);
}

TEST_F(ProtocolTest, AnOutdatedDeviceForgetsWhoItWas) {
  CachePvp::SetDeviceId("device");
  Answer("validate_token", R"({"status":3})");
  EXPECT_TRUE(WriteJson(sent.at(0).fields).starts_with(R"({"deviceId":"","facebookId":"","code":"",)"));
}

TEST_F(ProtocolTest, AnOldPlayerInALevelDecidesOnHisSaveLater) {
  CacheGame::SetMaxLevel("Normal", 5);
  SceneChange::Rename("Level5");
  Answer("validate_device_id", R"({"sequence":9,"token":"t","player":{"code":"555"}})");
  EXPECT_TRUE(Online().account.needSync);
  EXPECT_EQ(CachePvp::Code(), "100001");
}

TEST_F(ProtocolTest, ASocialAccountIsLinkedWhenTheServerKnowsNoPlayerForIt) {
  save::SocialFlags::FBSetUserID("fb");
  Answer("validate_facebook_id", "{}");
  EXPECT_EQ(TakeEvents(), Names{"facebook_connect"});
  Receive("facebook_connect", R"({"token":"new","player":{"code":"12","facebookId":"fb"}})");
  EXPECT_EQ(CachePvp::Code(), "100001");
  EXPECT_EQ(CachePvp::FacebookId(), "fb");
  EXPECT_EQ(CachePvp::Token(), "new");
}

// A social sign-in may move the connection to the account that holds the social identity: a purchase tapped
// before its answer would be charged there and stay awaited for this one, which would be charged for it again
// after its next login. It fails as if offline and takes no id; once the answer has come, it goes for the
// account that it names.
TEST_F(ProtocolTest, APurchaseTappedWhileASignInMayChangeTheAccountIsNotSent) {
  NetManager::Instance().UseTestPeer();
  save::SocialFlags::FBSetUserID("fb");
  Login::LinkSocialAccount(2);
  EXPECT_EQ(TakeEvents(), Names{"facebook_connect"});
  std::vector<std::string> ends;
  const auto buy = [this, &ends] {
    return Online::Act(Spawn("{}"), CSShopReset{}, {.failed = [&ends](const ActionFailure& failure) {
                         ends.push_back(failure.kind == ActionFailure::Kind::Offline ? "offline" : "other");
                       }});
  };
  EXPECT_EQ(buy(), ActionStart::Offline);
  EXPECT_EQ(ends, Names{"offline"});
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_TRUE(Purchases::TakeForResending().empty());
  Receive("facebook_connect", R"({"token":"new","player":{"code":"100012","facebookId":"fb"}})");
  ASSERT_EQ(CachePvp::Code(), "100012");
  EXPECT_EQ(buy(), ActionStart::Started);
  EXPECT_EQ(TakeEvents(), Names{"shop_reset"});
  EXPECT_EQ(Purchases::TakeForResending().size(), 1);
}

// The answer to a social sign-in's question takes the saved game of the account that holds the identity: a
// purchase tapped before it comes would be charged to this account and paid into that one's copy.
TEST_F(ProtocolTest, APurchaseTappedWhileASignInsQuestionWaitsIsNotSent) {
  NetManager::Instance().UseTestPeer();
  Online::Act(kNoOwner, CSValidateFacebookId{.facebookId = "fb"}, {.failed = [](const ActionFailure&) {}});
  EXPECT_EQ(TakeEvents(), Names{"validate_facebook_id"});
  bool offline = false;
  EXPECT_EQ(Online::Act(Spawn("{}"), CSShopReset{},
                        {.failed =
                             [&offline](const ActionFailure& failure) {
                               offline = failure.kind == ActionFailure::Kind::Offline;
                             }}),
            ActionStart::Offline);
  EXPECT_TRUE(offline);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_TRUE(Purchases::TakeForResending().empty());
}

// A hostile server repeats answers, sends some that were never asked for, and names no social account.
TEST_F(ProtocolTest, AnAnswerDrawsOneRequestForEachThatWasSentAndNoPlaceholderId) {
  const std::pair<const char*, const char*> answers[] = {
      {"session_information", R"({"state":1})"},
      {"validate_token", "{}"},
      {"validate_token", R"({"status":2})"},
      {"get_token", R"({"token":"t","code":"200"})"},
      {"validate_device_id", "{}"},
      {"validate_facebook_id", "{}"},
      {"validate_facebook_id", R"({"player":{"code":"555","facebookId":"Unknown"}})"},
      {"validate_app_center_id", "{}"},
  };
  for (const auto& [event, json] : answers) {
    SCOPED_TRACE(event);
    for (int i = 0; i < 3; ++i)
      Receive(event, json);
    EXPECT_EQ(TakeEvents(), Names{});
  }
  EXPECT_EQ(CachePvp::Token(), "");

  Answer("validate_facebook_id", "{}");
  Answer("validate_app_center_id", "{}");
  Answer("validate_facebook_id", R"({"player":{"code":"555","facebookId":"Unknown"}})");
  EXPECT_EQ(TakeEvents(), Names{});
  Answer("validate_device_id", "{}");
  Receive("validate_device_id", "{}");
  EXPECT_EQ(TakeEvents(), Names{"get_token"});
}

TEST_F(ProtocolTest, OnlyThisApplicationsVersionEntriesCount) {
  const auto entry = [](const char* at, const char* version, int type, const char* os = "android") {
    return WriteValue(VersionConfig{os, services::Platform::kAppIdentifier, at, version, type});
  };
  const Value::List entries = {entry("pvp", "999.5", 0), entry("mail", "soon", 1), entry("CLAN", "999", 1),
                               entry("rank", "999", 1, "ios")};
  NetManager::Receive("version_config", Value::Map{{"configs", entries}});
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  EXPECT_FALSE(config.canPVP);
  EXPECT_TRUE(config.canMail && config.isMaintainMail);
  EXPECT_TRUE(config.canClan && config.canRank);
}

TEST_F(ProtocolTest, TheLeaguePicksTheWaveSet) {
  for (const auto& [league, index] : {std::pair{"BRONZE", 0}, {"LEGEND", 7}, {"WOOD", 0}}) {
    Online::Edit().account.league.code = league;
    EXPECT_EQ(PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne), index);
  }
}

TEST_F(ProtocolTest, AnAbsentTextIsSentAsNullAndAnAbsentRecordNotAtAll) {
  LogServerManager::UpdateLogAds(AdsStatus::Fail);
  CSUpdatePlayer{}.Send();
  EXPECT_TRUE(WriteJson(sent.at(0).fields).starts_with(R"({"sessionId":null,"status":"Fail",)"));
  EXPECT_TRUE(WriteJson(sent.at(1).fields).starts_with(R"({"deviceId":"",)"));
}

TEST_F(ProtocolTest, AStarUploadsTheProfileUnlessALevelIsBeingPlayed) {
  const auto earn = [](int star) {
    CacheGame::SetNumStarLevel(1, star, 1, "Normal", GameContext::LevelCampaignMode::Normal);
  };
  GameContext::isInGameCampaign = true;
  earn(1);
  GameContext::isInGameCampaign = false;
  earn(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields["why"], Value("SetNumStarLevel"));
  EXPECT_EQ(PlayerDataUtil::StringToObject(sent[0].fields["player"]["data"].AsText())->starsNormal,
            (std::vector{1, 0, 1}));
}

TEST_F(ProtocolTest, OnlyTheCampaignReportsTheEndOfALevel) {
  CachePvp::LogEndLevel(4, 1, 60, 0, "101");
  GameContext::modeGamePlay = GameContext::ModeGamePlay::EndLess;
  CachePvp::LogEndLevel(4, 1, 60, 0, "101");
  EXPECT_EQ(TakeEvents(), Names{"end_level"});
}

TEST_F(ProtocolTest, OnlyTheOwnFriendshipCountersAreKeptAndAnnounced) {
  int announced = 0;
  const Ref<Object> listener = Spawn("{}");
  Online().friends.stats.Add(listener, [&] { ++announced; });
  CachePvp::SetCountFriendsSorn(4);
  Receive("stats_friendship", R"({"code":"100002","friendshipStats":{"numRequested":3}})");
  EXPECT_EQ(CachePvp::FriendshipStats().numRequested, 0);
  Receive("stats_friendship", R"({"code":"100001","friendshipStats":{"numRequested":3,"numFriendFb":2}})");
  EXPECT_EQ(CachePvp::FriendshipStats().numRequested, 3);
  EXPECT_EQ(CachePvp::CountFriendsSorn(), 2);
  // Without counters they start again from zero, and the social count stays.
  Receive("stats_friendship", R"({"code":"100001"})");
  EXPECT_EQ(CachePvp::FriendshipStats().numRequested, 0);
  EXPECT_EQ(CachePvp::CountFriendsSorn(), 2);
  EXPECT_EQ(announced, 2);
}

// A failed answer that tells the player nothing says in the debug log which record failed, with its status
// and the server's words, each once.
TEST_F(ProtocolTest, AFailedAnswerIsLoggedByItsRecordAndStatus) {
  std::vector<std::string> lines;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Warning) lines.emplace_back(line);
  });
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"clan_info", "SCClanInfo ----- status : 1 - Error"},
      {"donate_log", "SCDonateLog ----- status : 1 - Error"},
      {"donate_notify", "SCDonateNotify ----- status : 1 - Error"},
      {"clan_chat", "SCClanChat ----- status : 1 - Error"},
      {"clan_war_get_rune", "SCClanWarGetRunes ----- status : 1 - Error"},
      {"clan_war_history", "SCClanWarHistory ----- status : 1 - Error"},
      {"stats_friendship", "SCFriendshipStats ------- status : 1 - Error"},
      {"facebook_friends", "SCFacebookFriends ------- status : 1 - Error"},
      {"update_player", "SCUpdatePlayer ----- status : 1 - Error"},
      {"force_update", "SCForceUpdate ------- status : 1 - Error"},
      {"client_config", "SCClientConfig ----- status : 1 - Error"},
  };
  for (const auto& [event, notice] : cases) {
    lines.clear();
    Receive(event, R"({"status":1,"message":"Error"})");
    EXPECT_THAT(lines, testing::Contains(std::string(notice))) << event;
  }
  Log::SetObserver(nullptr);
}

// A failed answer's notice of the debug log shows the server's words as another's, whichever record tells it:
// markup in them is drawn as it stands.
TEST_F(ProtocolTest, AFailedAnswersDebugNoticeShowsTheServersWordsAsTheyStand) {
  LoadScene("Home");
  const bool wasEnabled = Log::IsEnabled();
  Log::SetEnabled(true);
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"end_game", "SCEndGame -----"},
      {"mega_tournament_info", "SCMegaTournamentInfo -------"},
  };
  for (const auto& [event, prefix] : cases) {
    Receive(event, R"({"status":1,"message":"[b]Refused"})");
    StepSeconds(0.3f);
    EXPECT_EQ(support::ToastsOnScreen(), fmt::format("{} status : 1 - [b]Refused", prefix)) << event;
    StepSeconds(5);
  }
  Log::SetEnabled(wasEnabled);
}

// A player's answer to a link offer is told by an error line of the debug log, which his report carries.
TEST_F(ProtocolTest, AnAnswerToALinkOfferIsLoggedAsItIsBuilt) {
  std::vector<std::string> errors;
  Log::SetObserver([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  const CSRatingApp yes = CSRatingApp::Of(CSRatingApp::OK, 7);
  const CSRatingApp no = CSRatingApp::Of(CSRatingApp::CANCEL, 8);
  Log::SetObserver(nullptr);
  EXPECT_EQ(errors, Names({"type=============1", "type=============0"}));
  EXPECT_EQ(yes.type, CSRatingApp::OK);
  EXPECT_EQ(no.type, CSRatingApp::CANCEL);
  EXPECT_EQ(yes.id, 7);
}

}  // namespace
}  // namespace korvane
