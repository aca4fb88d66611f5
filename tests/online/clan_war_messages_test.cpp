// The clan war's answers: what they keep of the state, what they publish, and the runs that they start.
#include "online/protocol/clan_war_messages.h"

#include "app/popups/popup_manager.h"
#include "app/widgets/notification_text.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/clan_war_levels.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "social/clan_war/intro.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Mode = GameContext::ModeGamePlay;

class ClanWarMessagesTest : public support::EngineTest {
 protected:
  ClanWarMessagesTest() {
    LoadScene("Menu");
    realLoader = ClanWarLevels::ReplaceLoader([this](const std::string& scene) { loaded.push_back(scene); });
    NetManager::Instance().onRequest = [this](const CSMessage& request) { sent.push_back(request); };
    Online::Edit().account.isConnectServer = true;
  }
  ~ClanWarMessagesTest() override {
    ClanWarLevels::ReplaceLoader(std::move(realLoader));
    GameContext::modeGamePlay = Mode::Campaign;
    Messages::UnsubscribeAll(Owner{});
  }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }

  // The answer to a start that the game sent, from the start popup that waits for it unless `awaited` is
  // false.
  static void AnswerCollectionStart(std::string_view json, bool awaited = true) {
    Online::Picks().isClanWarStartAwaited = awaited;
    CSClanWarStartCollectionLevel{}.Send();
    Receive("clan_war_start_collection_level", json);
  }
  static void AnswerBossStart(std::string_view json, bool awaited = true) {
    Online::Picks().isClanWarStartAwaited = awaited;
    CSClanWarStartKillBoss::With("").Send();
    Receive("clan_war_start_kill_boss", json);
  }

  // What the toasts showed, once they are up.
  std::string Toasts() {
    StepSeconds(0.3f);
    std::string texts;
    for (const auto& toast : Scenes::FindAllByType<NotificationText>())
      if (toast->object->IsActiveInScene())
        texts += toast->object->GetComponentInChildren<Label>()->PlainText();
    StepSeconds(2);
    return texts;
  }

  static bool GoesToClanWar() { return std::exchange(PopupManager::Instance()->goToClanWar, false); }

  std::function<void(const std::string&)> realLoader;
  std::vector<std::string> loaded;
  std::vector<CSMessage> sent;
};

constexpr std::string_view kState =
    R"({"info": {"levelCode": "GOLD", "levelName": "II", "seasonId": 3, "weekId": 4, "weekIndex": 2,
        "phase": 2, "round": 3, "bosses": [4, 1, 6], "listBossHps": [100, 200, 300],
        "clanWarTeamInfos": [{"clanId": 7, "clanName": "A", "bossDamages": [1, 2, 3], "points": [1]},
                             {"clanId": 8, "clanName": "B", "bossDamages": [4, 5, 6]},
                             {"clanId": 9, "clanName": "C", "bossDamages": [7, 8]}],
        "runeConfigs": [{"name": "might", "value": 10}, {"name": "eternal", "value": 2}]}})";

TEST_F(ClanWarMessagesTest, TheStateIsKeptWithItsLookupsAndAFailureOrAnEmptyAnswerKeepsIt) {
  int published = 0;
  Online().clanWar.info.Add(Owner{}, [&](const SCClanWarInfo&) { ++published; });
  Receive("clan_war_info", kState);
  ASSERT_NE(CachedClanWarInfo(), nullptr);
  EXPECT_EQ(CachedClanWarInfo()->Team(8)->clanName, "B");
  EXPECT_EQ(CachedClanWarInfo()->RuneValue("eternal"), 2);
  EXPECT_EQ(CachedClanWarInfo()->Day(), 5);
  EXPECT_EQ(published, 1);

  const auto kept = Online().clanWar.clanwarInfo;
  Receive("clan_war_info", R"({"status": 1, "message": "Not now"})");
  EXPECT_EQ(Toasts(), "Not now");
  // A refusal without words says the game's own, where the wire's bare "Error" told nothing.
  Receive("clan_war_info", R"({"status": 1, "message": "Error"})");
  EXPECT_EQ(Toasts(), Localize("error"));
  Receive("clan_war_info", R"({})");
  EXPECT_EQ(Online().clanWar.clanwarInfo, kept);
  EXPECT_EQ(published, 1);

  // A repeated key keeps the later entry; the second state replaces the first with its lookups.
  Receive("clan_war_info", R"({"info": {"clanWarTeamInfos": [{"clanId": 5, "clanName": "X"},
      {"clanId": 5, "clanName": "Y"}], "runeConfigs": [{"name": "might", "value": 1},
      {"name": "might", "value": 30}]}})");
  EXPECT_EQ(CachedClanWarInfo()->Team(5)->clanName, "Y");
  EXPECT_EQ(CachedClanWarInfo()->Team(8), nullptr);
  EXPECT_EQ(CachedClanWarInfo()->RuneValue("might"), 30);
  EXPECT_EQ(CachedClanWarInfo()->RuneValue("eternal"), std::nullopt);
  EXPECT_EQ(published, 2);
}

// A rune's strength is a percent or a count of lives and skill uses: one below nothing or past a hundred is
// none, since the fight adds it to the ship's lives and uses and to each hit's damage.
TEST_F(ClanWarMessagesTest, ARuneOfAStrengthPastItsBoundsIsNone) {
  Receive("clan_war_info", R"({"info": {"runeConfigs": [{"name": "might", "value": 100},
      {"name": "dimension", "value": 0}, {"name": "eternal", "value": 2147483647},
      {"name": "spirit", "value": -1}, {"name": "reality", "value": 101}]}})");
  const std::pair<std::string_view, std::optional<int>> cases[] = {{"might", 100},
                                                                   {"dimension", 0},
                                                                   {"eternal", std::nullopt},
                                                                   {"spirit", std::nullopt},
                                                                   {"reality", std::nullopt}};
  for (const auto& [rune, value] : cases)
    EXPECT_EQ(CachedClanWarInfo()->RuneValue(rune), value) << rune;
}

// The state's times are the server's 64-bit numbers, counted down from when they came: one at either end of
// the range stays there as the seconds pass.
TEST_F(ClanWarMessagesTest, ATimePastItsBoundsCountsDownWithoutOverflowing) {
  Receive("clan_war_info", R"({"info": {"timeToEndRound": -9223372036854775808,
      "timeToNextWar": 9223372036854775807, "timeToEndWar": 10}})");
  StepSeconds(2.5f);
  const ClanWarInfo& info = *CachedClanWarInfo();
  EXPECT_EQ(info.SecondsLeft(info.timeToEndRound), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(info.SecondsLeft(info.timeToNextWar), std::numeric_limits<int64_t>::max() - 2);
  EXPECT_EQ(info.SecondsLeft(info.timeToEndWar), 8);
}

// The day of the week's fight follows the server's phase and round, which may be any 32-bit numbers.
TEST_F(ClanWarMessagesTest, TheDayOfAPhaseAndRoundPastTheirBoundsStaysWithinAnInt) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  const struct {
    int phase, round, day;
  } cases[] = {{1, 2, 2},           {2, 3, 5},
               {kMost, 1, kMost},   {kMost, kMost, kMost},
               {kLeast, 0, kLeast}, {kLeast, kLeast, kLeast}};
  for (const auto& c : cases) {
    Receive("clan_war_info", fmt::format(R"({{"info": {{"phase": {}, "round": {}}}}})", c.phase, c.round));
    EXPECT_EQ(CachedClanWarInfo()->Day(), c.day) << c.phase << " " << c.round;
  }
}

TEST_F(ClanWarMessagesTest, LiveInformationCopiesOnlyTheDamagesThatBothSidesHold) {
  Receive("clan_war_info", kState);
  int published = 0;
  Online().clanWar.liveInfo.Add(Owner{}, [&](const SCClanWarGetLiveInfo&) { ++published; });
  // Clan 6 is not in the state, clan 9 holds two rounds, and a fourth clan is passed over.
  Receive("clan_war_get_live_info", R"({"totalBossHp": 300, "clanWarTeamInfos": [
      {"clanId": 6, "bossDamages": [50, 50, 50]}, {"clanId": 9, "bossDamages": [70, 80, 90, 99]},
      {"clanId": 7, "bossDamages": [10]}, {"clanId": 8, "bossDamages": [40, 50, 60]}]})");
  ClanWarInfo& state = *CachedClanWarInfo();
  EXPECT_EQ(state.Team(7)->bossDamages, (std::vector<int64_t>{10, 2, 3}));
  EXPECT_EQ(state.Team(8)->bossDamages, (std::vector<int64_t>{4, 5, 6}));
  EXPECT_EQ(state.Team(9)->bossDamages, (std::vector<int64_t>{70, 80}));
  EXPECT_EQ(state.Team(7)->points, std::vector<int>{1});
  EXPECT_EQ(published, 1);
  Receive("clan_war_get_live_info",
          R"({"status": 1, "clanWarTeamInfos": [{"clanId": 7, "bossDamages": [0]}]})");
  EXPECT_EQ(state.Team(7)->bossDamages.at(0), 10);
  EXPECT_EQ(published, 1);
}

// A refusal's reason is the start popup's to give (clan_war_start_test).
TEST_F(ClanWarMessagesTest, ACollectionStartEntersTheChosenLevelAndARefusalNone) {
  Receive("clan_war_info", kState);
  Online::Picks().levelChoose = 2;
  AnswerCollectionStart(R"({})");
  EXPECT_EQ(loaded, std::vector<std::string>{"LevelCollectionLv120"});
  EXPECT_EQ(GameContext::modeGamePlay, Mode::ClanWarCollection);
  EXPECT_TRUE(GoesToClanWar());

  // Another level sets the mode and enters nothing.
  GameContext::modeGamePlay = Mode::Campaign;
  Online::Picks().levelChoose = 4;
  AnswerCollectionStart(R"({})");
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(GameContext::modeGamePlay, Mode::ClanWarCollection);
  EXPECT_TRUE(GoesToClanWar());

  GameContext::modeGamePlay = Mode::Campaign;
  AnswerCollectionStart(R"({"status": 8})");
  AnswerCollectionStart(R"({"status": 1, "message": "no"})");
  EXPECT_EQ(Toasts(), "");
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(GameContext::modeGamePlay, Mode::Campaign);
  EXPECT_FALSE(GoesToClanWar());
}

TEST_F(ClanWarMessagesTest, ABossStartIsAlwaysKeptAndEntersTheRoundsBoss) {
  Receive("clan_war_info", kState);
  Online::Picks().damageAmount = 500;
  AnswerBossStart(R"({"startTime": 77, "reward": {"gold": 300, "medal": 5}})");
  EXPECT_EQ(loaded, std::vector<std::string>{"LevelBoss10"});
  EXPECT_EQ(GameContext::modeGamePlay, Mode::ClanWarBoss);
  EXPECT_TRUE(GoesToClanWar());
  EXPECT_EQ(Online::Picks().damageAmount, 0);

  for (const auto refusal : {R"({"status": 9, "startTime": 5})", R"({"status": 11, "message": "Odd"})"}) {
    Online::Picks().damageAmount = 500;
    AnswerBossStart(refusal);
    EXPECT_EQ(Online::Picks().damageAmount, 0);
  }
  EXPECT_EQ(Toasts(), "");
  EXPECT_FALSE(GoesToClanWar());
  EXPECT_EQ(Online().clanWar.bossRun->status, 11);
  EXPECT_EQ(loaded.size(), 1);

  // A round that names no boss starts nothing at all.
  GameContext::modeGamePlay = Mode::Campaign;
  Receive("clan_war_info", R"({"info": {"phase": 2, "round": 4, "bosses": [1, 2, 3]}})");
  AnswerBossStart(R"({"startTime": 78})");
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(GameContext::modeGamePlay, Mode::Campaign);
  EXPECT_FALSE(GoesToClanWar());
  EXPECT_EQ(Online().clanWar.bossRun->startTime, 78);
}

// A start's answer names the round and week that the server started the run in, which the state kept may
// have moved on from: the run flies the boss of its own round, and the state is asked for again. One of
// another week flies nothing, whose bosses the state does not hold, but pays the round's gold that an
// accepted start owes. An older server's, which names none, flies the kept round's boss.
TEST_F(ClanWarMessagesTest, ABossStartFliesTheBossOfTheRoundThatItsAnswerNames) {
  const struct {
    std::string_view ids;
    std::vector<std::string> flown;
    bool asksState;
  } cases[] = {
      {R"("seasonId": 3, "weekId": 4, "phase": 2, "round": 2,)", {"LevelBoss4"}, true},
      {R"("seasonId": 3, "weekId": 4, "phase": 2, "round": 3,)", {"LevelBoss10"}, false},
      {R"("seasonId": 3, "weekId": 5, "phase": 2, "round": 1,)", {}, true},
      {"", {"LevelBoss10"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids);
    Receive("clan_war_info", kState);
    CacheGame::SetTotalCoin(1000, Why_SourceSink::Test, Where_SourceSink::Test, false);
    loaded.clear();
    sent.clear();
    GameContext::modeGamePlay = Mode::Campaign;
    AnswerBossStart(fmt::format(R"({{{} "startTime": 77, "reward": {{"gold": 300, "medal": 5}}}})", c.ids));
    EXPECT_EQ(loaded, c.flown);
    EXPECT_EQ(CacheGame::GetTotalCoin(), c.flown.empty() ? 1300 : 1000);
    const bool asked = std::ranges::any_of(
        sent, [](const CSMessage& request) { return request.GetEvent() == "clan_war_info"; });
    EXPECT_EQ(asked, c.asksState);
    GoesToClanWar();
  }
}

// A won level's answer names the level, the ship and the week that its report named, which the level and ship
// chosen since, or a state of another week, may no longer be: they are done and flown in the week's state,
// and in none of another week. An older server's names none, and marks the level and ship chosen.
TEST_F(ClanWarMessagesTest, AWonLevelsAnswerMarksTheLevelAndShipThatItNames) {
  const struct {
    std::string_view ids;
    std::vector<int> levels, ships;
  } cases[] = {
      {R"(, "seasonId": 3, "weekId": 4, "level": 3, "airCraft": 6)", {3}, {6}},
      {R"(, "seasonId": 3, "weekId": 5, "level": 3, "airCraft": 6)", {}, {}},
      {"", {1}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids);
    Receive("clan_war_info", kState);
    Online::Picks().levelChoose = 3;
    Online::Picks().airCraftChoose = 6;
    CSClanWarLevelComplete::OfThisRun().Send();
    Online::Picks().levelChoose = 1;
    Online::Picks().airCraftChoose = 2;
    Receive("clan_war_level_complete", fmt::format(R"({{"gold": 100, "medal": 1{}}})", c.ids));
    EXPECT_EQ(CachedClanWarInfo()->levelCompleted, c.levels);
    EXPECT_EQ(CachedClanWarInfo()->airCraftUsed, c.ships);
  }
}

// A start that nobody asked for, even a successful one, enters no level and leaves the run as it was.
TEST_F(ClanWarMessagesTest, AnUnaskedStartEntersNothing) {
  Receive("clan_war_info", kState);
  AnswerBossStart(R"({"startTime": 77})");
  loaded.clear();
  GoesToClanWar();
  GameContext::modeGamePlay = Mode::Campaign;
  Online::Picks().damageAmount = 500;
  Receive("clan_war_start_kill_boss", R"({"startTime": 0})");
  Receive("clan_war_start_collection_level", R"({})");
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(GameContext::modeGamePlay, Mode::Campaign);
  EXPECT_FALSE(GoesToClanWar());
  EXPECT_EQ(Online::Picks().damageAmount, 500);
  EXPECT_EQ(Online().clanWar.bossRun->startTime, 77);
}

// A start whose answer came after its popup closed flies nothing; a boss run's, which the server took, pays
// the round's gold that an accepted start owes.
TEST_F(ClanWarMessagesTest, AStartThatNoPopupAwaitsFliesNothing) {
  Receive("clan_war_info", kState);
  CacheGame::SetTotalCoin(1000, Why_SourceSink::Test, Where_SourceSink::Test, false);
  Online::Picks().levelChoose = 2;
  AnswerCollectionStart(R"({})", false);
  AnswerBossStart(R"({"startTime": 77, "reward": {"gold": 300, "medal": 5}})", false);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(GameContext::modeGamePlay, Mode::Campaign);
  EXPECT_FALSE(GoesToClanWar());
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1300);
}

// A start whose answer was lost, sent again after the login, flies nothing, but the server took it: the
// round's gold that an accepted start owes is paid as its answer comes, once, and the saved game goes up
// with it, naming the start as settled, so that the server tells it to no other device of the account.
TEST_F(ClanWarMessagesTest, AStartSentAgainAfterALoginFliesNothingAndPaysTheRoundsGoldOnce) {
  Receive("clan_war_info", kState);
  NetManager::Instance().UseTestPeer();
  CachePvp::SetCode("100001");
  CacheGame::SetTotalCoin(1000, Why_SourceSink::Test, Where_SourceSink::Test, false);
  Online::Act(kNoOwner, CSClanWarStartKillBoss::With(""), ActionHandlers<SCClanWarStartKillBoss>{});
  NetManager::Instance().SendPurchasesAgain();
  ASSERT_EQ(sent.back().GetEvent(), "clan_war_start_kill_boss");
  const std::string id = sent.back().fields["purchaseId"].AsText();
  const std::string answer =
      fmt::format(R"({{"startTime": 77, "reward": {{"gold": 300, "medal": 5}}, "purchaseId": "{}"}})", id);
  sent.clear();
  Receive("clan_war_start_kill_boss", answer);
  Receive("clan_war_start_kill_boss", answer);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(GameContext::modeGamePlay, Mode::Campaign);
  EXPECT_EQ(CacheGame::GetTotalCoin(), 1300);
  const auto isUpload = [](const CSMessage& request) { return request.GetEvent() == "update_player"; };
  ASSERT_EQ(std::ranges::count_if(sent, isUpload), 1);
  EXPECT_NE(WriteJson(std::ranges::find_if(sent, isUpload)->fields).find(id), std::string::npos);
}

// A season's claim names its season in its reward: one of another season, late or sent again after a login
// once a newer season's reward stands, pays but leaves that one to claim. One of the season shown, or an
// older server's, which names none, shows it claimed.
TEST_F(ClanWarMessagesTest, ASeasonClaimOfAnotherSeasonLeavesTheRewardShownToClaim) {
  const Ref<Object> intro = Spawn("extends: clan_war/intro");
  const Ref<Object> toClaim = intro->FindDescendant("canClaim");
  for (const auto& [named, isClaimed] : {std::pair{4, false}, {5, true}, {0, true}}) {
    SCOPED_TRACE(named);
    Receive("clan_war_info", R"({"info": {"seasonReward": {"seasonId": 5, "gold": 100, "gem": 5}}})");
    ASSERT_TRUE(toClaim->IsActiveSelf());
    CSClanWarClaimSeasonReward{}.Send();
    Receive("clan_war_claim_season_reward",
            fmt::format(R"({{"seasonReward": {{"seasonId": {}, "gold": 100, "gem": 5}}}})", named));
    EXPECT_EQ(toClaim->IsActiveSelf(), !isClaimed);
  }
}

TEST_F(ClanWarMessagesTest, RequestsTakeTheirIdsFromTheStateAndAnswersArePublished) {
  Receive("clan_war_info", kState);
  AnswerBossStart(R"({"startTime": 77})");
  sent.clear();
  Online::Picks().levelChoose = 3;
  Online::Picks().airCraftChoose = 6;
  CSClanWarTakeDamage::ForHit(40).Send();
  CSClanWarLevelComplete::OfThisRun().Send();
  CSClanWarGetLiveInfo::Of(CSClanWarGetLiveInfo::FULL_LOG).Send();
  CSClanWarStartKillBoss::With("might").Send();
  ASSERT_EQ(sent.size(), 4);
  for (const auto& [key, value] : {std::pair{"seasonId", 3},
                                   {"weekId", 4},
                                   {"phase", 2},
                                   {"round", 3},
                                   {"damageAmount", 40},
                                   {"startTime", 77}})
    EXPECT_EQ(sent[0].fields[key].AsInt(), value) << key;
  EXPECT_EQ(sent[1].fields["level"].AsInt(), 3);
  EXPECT_EQ(sent[1].fields["airCraft"].AsInt(), 6);
  EXPECT_EQ(sent[1].fields["weekIndex"].AsInt(), 2);
  EXPECT_EQ(sent[2].fields["type"].AsInt(), 1);
  EXPECT_EQ(sent[2].fields["round"].AsInt(), 3);
  EXPECT_EQ(sent[3].fields["rune"].AsText(), "might");
  EXPECT_EQ(sent[3].fields["airCraft"].AsInt(), 6);

  // The paying answers reach their screens only when accepted; a hit's and the contributors' whatever
  // their status, for the fight and the armory's wait.
  std::vector<std::string> heard;
  const ClanWarView& war = Online().clanWar;
  war.seasonReward.Add(Owner{}, [&](const SCClanWarClaimSeasonReward&) { heard.push_back("season"); });
  war.weekReward.Add(Owner{}, [&](const SCClanWarClaimWeekReward&) { heard.push_back("week"); });
  war.levelComplete.Add(Owner{}, [&](const SCClanWarLevelComplete&) { heard.push_back("level"); });
  war.tookDamage.Add(Owner{}, [&](const SCClanWarTakeDamage& answer) {
    heard.push_back(fmt::format("hit {}", answer.status));
  });
  war.contributors.Add(Owner{}, [&](const SCClanWarGetContributor& answer) {
    heard.push_back(fmt::format("contributors {}", answer.status));
  });
  for (const auto event : {"clan_war_claim_season_reward", "clan_war_claim_week_reward",
                           "clan_war_get_contributor", "clan_war_level_complete", "clan_war_take_damage"})
    Receive(event, R"({"status": 3})");
  EXPECT_EQ(heard, (std::vector<std::string>{"contributors 3", "hit 3"}));
  heard.clear();
  // Only answers to claims that were sent pay.
  CSClanWarLevelComplete::OfThisRun().Send();
  CSClanWarClaimSeasonReward{}.Send();
  CSClanWarClaimWeekReward{}.Send();
  for (const auto event : {"clan_war_claim_season_reward", "clan_war_claim_week_reward",
                           "clan_war_level_complete", "clan_war_level_complete"})
    Receive(event, R"({})");
  EXPECT_EQ(heard, (std::vector<std::string>{"season", "week", "level"}));
  // The accepted report's level and ship are done and flown, once.
  EXPECT_EQ(CachedClanWarInfo()->levelCompleted, std::vector<int>{3});
  EXPECT_EQ(CachedClanWarInfo()->airCraftUsed, std::vector<int>{6});

  std::vector<int> boards;
  war.ranking.Add(Owner{}, [&](const SCClanWarRanking& answer) { boards.push_back(answer.type); });
  Receive("clan_war_ranking", R"({"type": 1, "clans": [{"id": 4}]})");
  Receive("clan_war_ranking", R"({"type": 0})");
  Receive("clan_war_ranking", R"({"status": 1, "type": 0})");
  EXPECT_EQ(boards, (std::vector<int>{1, 0}));
}

// Each chest is drawn one at a time, so the server's count is held to what a season pays.
TEST_F(ClanWarMessagesTest, ASeasonRewardDrawsNoChestsPastWhatASeasonPays) {
  const std::pair<int, size_t> cases[] = {{10, 12}, {11, 12}, {1000, 12}, {-3, 2}};
  for (const auto& [chests, items] : cases) {
    SCOPED_TRACE(chests);
    EXPECT_EQ(IntroSeasonReward::SeasonRewardItems(100, 5, chests, 0).size(), items);
    EXPECT_EQ(IntroSeasonReward::SeasonRewardItems(100, 5, 0, chests).size(), items);
  }
}

}  // namespace
}  // namespace korvane
