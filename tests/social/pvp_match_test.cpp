// The duel's own rules: the stakes and medals of a league, the score bar, another pilot's ship, the answers
// that reach a running match, the search's countdown and the match waves that a server publishes.
#include <fstream>
#include <memory>

#include "app/start/download_asset_bundle.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/base/value.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/net/network.h"
#include "engine/storage/storage.h"
#include "engine/text/markup.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/wave_lists/wave_cache_manager.h"
#include "online/cache_pvp.h"
#include "online/protocol/match_messages.h"
#include "online/pvp_rank.h"
#include "online/pvp_screens.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/pvp/in_game_pvp.h"
#include "social/pvp/pvp_faces.h"
#include "support/local_server.h"
#include "tests/engine/net/peer.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class PvpMatchTest : public support::EngineTest {
 protected:
  PvpMatchTest() { CachePvp::SetCode("500"); }

  static void Receive(std::string_view event, std::string_view json) {
    NetManager::Receive(event, ParseJson(json).value());
  }
};

TEST_F(PvpMatchTest, ALeagueChoosesItsThreeStakesAndAnUnknownOneShowsAsNone) {
  std::vector<int> table(24);
  for (int i = 0; i < 24; ++i)
    table[i] = 100 * (i + 1);
  const struct {
    std::vector<int> table;
    int rank;
    PvpRank::Stakes stakes;
  } cases[] = {
      {table, 3, {700, 800, 900}},                        // gold: entries 6, 7 and 8
      {{10, 20, 30, 40, 50, 60}, 5, {40, 50, 60}},        // beyond the table: its last three
      {{}, 2, {100, 300, 500}},                           // no table
      {{10, 20}, 1, {100, 300, 500}},                     // too short
      {table, PvpRank::Of("NEWCOMER"), {100, 200, 300}},  // unknown: the stakes of bronze
  };
  for (const auto& [stakes, rank, expected] : cases) {
    const PvpRank::Stakes chosen = PvpRank::StakesOf(stakes, rank);
    EXPECT_EQ(chosen.low, expected.low) << rank;
    EXPECT_EQ(chosen.middle, expected.middle) << rank;
    EXPECT_EQ(chosen.high, expected.high) << rank;
  }
  const Pvp::PlayerLevel unknown{.code = "NEWCOMER", .name = "II"};
  // The title is the game's own text, which the checks of texts read; the level's name is the server's.
  EXPECT_EQ(StripMarkup(PvpRank::MedalText(unknown)), "unknown II");
  EXPECT_EQ(OwnText(PvpRank::MedalText(unknown)), "unknown |");
  EXPECT_EQ(PvpRank::MedalSprite(unknown), "PVP_rank_0");
  EXPECT_EQ(PvpRank::MedalSprite({.code = "DIAMOND"}), "PVP_rank_5");
  EXPECT_EQ(PvpRank::MedalSlots("BRONZE"), 3);
  EXPECT_EQ(PvpRank::MedalSlots("SILVER"), 4);
  EXPECT_EQ(PvpRank::MedalSlots("NEWCOMER"), 5);
}

TEST_F(PvpMatchTest, TheScoreBarGrowsTheLeadersHalf) {
  const struct {
    int mine, theirs;
    float own, opposing;
    int leader;
  } duel[] = {{0, 0, 337, 337, 0},   {50, 50, 337, 337, 0},   {100, 0, 544, 344, 1},
              {0, 30, 344, 544, -1}, {300, 100, 444, 344, 1}, {1, 3, 344, 444, -1}};
  for (const auto& [mine, theirs, own, opposing, leader] : duel) {
    const InGamePvP::BarHalves halves = InGamePvP::Halves(mine, theirs, 337, 344, 344, 200);
    EXPECT_EQ(halves.own, own) << mine << " to " << theirs;
    EXPECT_EQ(halves.opposing, opposing) << mine << " to " << theirs;
    EXPECT_EQ(halves.leader, leader) << mine << " to " << theirs;
  }
  // The team bar is the same rule with its own widths.
  const InGamePvP::BarHalves team = InGamePvP::Halves(90, 0, 184, 184, 188, 130);
  EXPECT_EQ(team.own, 314);
  EXPECT_EQ(team.opposing, 188);
}

TEST_F(PvpMatchTest, AScoreAndItsBonusReadWithTheirThousandsGrouped) {
  const struct {
    int score;
    int bonus;
    const char* shown;
  } cases[] = {
      {45000, 0, "45.000"},
      {45000, 4500, "45.000[3BFF00](+4.500)[-]"},
      {2147483647, 214748365, "2.147.483.647[3BFF00](+214.748.365)[-]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PvpFaces::ScoreWithBonus(c.score, c.bonus), c.shown) << c.score << " " << c.bonus;
}

// A pilot of no name, as an older server kept one of blanks, goes by his ID in every list and letter.
TEST_F(PvpMatchTest, APilotOfNoNameGoesByHisId) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"", "1710543794"}, {"   ", "1710543794"}, {" \t\r\n", "1710543794"}, {" Ana ", " Ana "}};
  for (const auto& c : cases)
    EXPECT_EQ(PvpFaces::DisplayName({.code = "1710543794", .name = c.name}), c.shown) << '"' << c.name << '"';
}

TEST_F(PvpMatchTest, AnotherPilotsShipFallsBackToTheFirstAtItsFirstRank) {
  Pvp::Player unreadable{.code = "7", .data = "{not a profile"};
  EXPECT_EQ(PvpFaces::ShipSprite(unreadable, false), "aircraft1_e1_idle_0");
  EXPECT_EQ(PvpFaces::ShipSprite(unreadable, true), "aircraft1_e7_idle_0");
  Pvp::Player noRanks{.code = "8", .data = R"({"selectedShip":2,"listAirCraft":[1,1]})"};
  EXPECT_EQ(PvpFaces::ShipSprite(noRanks, false), "aircraft2_e1_idle_0");
  Pvp::Player ranked{.code = "9",
                     .data = R"({"selectedShip":2,"listAirCraft":[1,1],"listRankPlane":[3,11]})"};
  EXPECT_EQ(PvpFaces::ShipSprite(ranked, false), "aircraft2_e7_idle_0");
}

TEST_F(PvpMatchTest, AMatchHearsOnlyAnswersThatNameAPlayerAndSucceed) {
  const Ref<Object> match = Spawn("{name: Match, Label: {}}");
  PvpScreens::match = Ref<Component>(match->GetComponent<Label>());
  std::vector<std::string> died;
  std::vector<MatchScore> scores;
  int outs = 0;
  Online().match.playerDied.Add(match, [&](const SCPlayerDied& answer) { died.push_back(answer.code); });
  Online().match.score.Add(match, [&](const MatchScore& relayed) { scores.push_back(relayed); });
  Online().match.playerOut.Add(match, [&](const SCPlayerOut&) { ++outs; });

  Receive("player_died", R"({"status":1})");
  Receive("player_died", R"({"status":0,"code":"77"})");
  EXPECT_EQ(died, std::vector<std::string>{"77"});
  Receive("score", R"({"code":"77","score":120,"scoreBonus":6,"datas":"two"})");
  Receive("score", R"({"code":"77","score":120,"scoreBonus":6,"datas":"2"})");
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].lives, 2);
  // A leaver without his record, the player himself, and a leaver before the start are not the match's.
  Receive("player_out", R"({"status":5})");
  Receive("player_out", R"({"status":5,"player":{"code":"500"}})");
  Receive("player_out", R"({"status":4,"player":{"code":"77"}})");
  EXPECT_EQ(outs, 0);
  Receive("player_out", R"({"status":5,"player":{"code":"77"}})");
  EXPECT_EQ(outs, 1);
  // A verdict that names only the opponent is a draw.
  std::vector<int> verdicts;
  Online().match.ended.Add(match, [&](int verdict) { verdicts.push_back(verdict); });
  Receive("end_game", R"({"type":0,"infos":[{"code":"77","result":1}]})");
  Receive("end_game", R"({"type":0,"infos":[{"code":"77","result":1},{"code":"500","result":-1}]})");
  EXPECT_EQ(verdicts, (std::vector<int>{PlayerResult::DRAWN, PlayerResult::LOSE}));
  PvpScreens::match = {};
}

TEST_F(PvpMatchTest, ARefindsWaitReplacesTheCountdownBeforeIt) {
  LoadScene("PVPMain");
  Online::Picks().typePVP = 0;
  SornCacheGame::SetBettingAmountPvP(100);
  const Ref<Object> find = Scenes::FindByName("UI Root/Main");
  ASSERT_TRUE(find);
  find->SetActive(false);
  const Ref<Object> search = Scenes::FindByName("UI Root")->FindDescendant("Find");
  search->SetActive(true);
  Step();
  const Ref<Label> seconds = search->FindDescendant("lConnectSeconds")->GetComponent<Label>();
  Receive("find_opponent", R"({"status":2,"timeout":5,"bet":100})");
  StepSeconds(2.5f);
  EXPECT_EQ(seconds->Text(), "3");
  Receive("find_opponent", R"({"status":3,"bet":100})");
  Receive("find_opponent", R"({"status":2,"timeout":5,"bet":100})");
  // Half-way between two of its seconds, the label shows the new count alone.
  StepSeconds(0.75f);
  for (const char* shown : {"5", "4", "3", "2", "1", "1"}) {
    EXPECT_EQ(seconds->Text(), shown);
    StepSeconds(1);
  }
  // The background, in which the window runs no frames, counts as gone, as the server counts it.
  Receive("find_opponent", R"({"status":2,"timeout":30,"bet":100})");
  Countdown::Skip(20);
  StepSeconds(1.5f);
  EXPECT_EQ(seconds->Text(), "9");
}

// A match that ends without its result screen, as a lost connection or a destroyed room does, comes straight
// back to the duel screen, whose menu music takes over from the battle's; the next match has its music again.
TEST_F(PvpMatchTest, AMatchLeftForTheDuelScreenLeavesTheNextOneItsMusic) {
  Instantiate(Template::Named("app/sound_manager"));
  LoadScene("PVPLevel");
  ASSERT_EQ(Audio::VoicesOf("music_battle"), 1);
  LoadScene("PVPMain");
  EXPECT_EQ(Audio::VoicesOf("music_home"), 1);
  LoadScene("PVPLevel");
  EXPECT_EQ(Audio::VoicesOf("music_battle"), 1);
}

TEST_F(PvpMatchTest, AResetStakeBecomesTheLowOneAndLightsOnlyItsButton) {
  CachePvp::SetListGoldBet({100, 500, 1000});
  SornCacheGame::SetBettingAmountPvP(1000);
  LoadScene("PVPMain");
  const Ref<Object> home = Scenes::FindByName("UI Root/Main");
  const auto sprite = [&](std::string_view stake) {
    return home->FindDescendant(stake)->GetComponent<Image>()->Sprite();
  };
  EXPECT_EQ(sprite("Max"), "IAP_btn_dollar");
  // A search without a stake zeroes it; the home screen then falls back to the low one.
  Receive("find_opponent", R"({"status":3,"bet":0})");
  home->SetActive(false);
  home->SetActive(true);
  EXPECT_EQ(SornCacheGame::GetBettingAmountPvP(), 100);
  EXPECT_EQ(sprite("Min"), "IAP_btn_dollar");
  EXPECT_EQ(sprite("Middle"), "IAP_btn_dollar_d");
  EXPECT_EQ(sprite("Max"), "IAP_btn_dollar_d");
}

TEST_F(PvpMatchTest, PublishedWavesAreTakenByNameAndOnlyWhenTheyAreWaveSets) {
  EXPECT_EQ(DownloadAssetBundle::AppNumber("1.2.5"), 125000u);
  EXPECT_EQ(DownloadAssetBundle::AppNumber("1.10.2"), 1102000u);
  EXPECT_EQ(DownloadAssetBundle::Resolve("http://127.0.0.1:7350/config.txt", "pvpdata"),
            "http://127.0.0.1:7350/pvpdata");
  const auto sets =
      DownloadAssetBundle::Load("b: {extends: pvp/waves/duel2}\na: {extends: pvp/waves/duel1}\n");
  ASSERT_TRUE(sets);
  ASSERT_EQ(sets->size(), 2u);
  EXPECT_EQ(sets->at(0).As<WaveCacheManager>()->background,
            Template::Named("pvp/waves/duel1").GetComponent<WaveCacheManager>()->background);
  EXPECT_FALSE(DownloadAssetBundle::Load("a: {extends: ui/button}"));
  EXPECT_FALSE(DownloadAssetBundle::Load("[1, 2]"));
  EXPECT_FALSE(DownloadAssetBundle::Load("a: {extends: no/such/thing}"));
  EXPECT_FALSE(DownloadAssetBundle::Load(""));
  TakeFaults();
}

// What runs the download, as the download scene does.
class Downloader : public Component {};
REGISTER_COMPONENT(Downloader);

// A server that says it has newer waves, but whose bundle cannot be fetched or read: the download asked for
// the bundle, is not done, says why and records no version, so its owner keeps the built-in sets.
TEST_F(PvpMatchTest, ABundleThatCannotBeFetchedOrReadLeavesTheBuiltInWaves) {
  const support::Peer peer;
  Restart({.offline = false});
  const Ref<Component> owner = Object::Create("Downloader")->AddComponent<Downloader>();
  const int version = CachePvp::PvpVersion();
  const struct {
    const char* folder;
    bool fetched;
  } cases[] = {{"/lost/", false}, {"/unreadable/", true}};
  for (const auto& [folder, fetched] : cases) {
    const auto downloader = std::make_shared<DownloadAssetBundle>(peer.Address() + folder);
    const RoutineHandle download = owner->StartRoutine(DownloadAssetBundle::Start(downloader));
    ASSERT_TRUE(StepUntil([&] {
      EXPECT_TRUE(Network::Settle());
      return !download.IsRunning();
    })) << folder;
    EXPECT_GT(downloader->CompleteTime(), 0) << folder;
    EXPECT_FALSE(downloader->IsDone()) << folder;
    EXPECT_FALSE(downloader->UseBuildin()) << folder;
    ASSERT_TRUE(downloader->Error()) << folder;
    EXPECT_EQ(*downloader->Error() == "the bundle holds no wave sets", fetched) << *downloader->Error();
    EXPECT_FALSE(DownloadAssetBundle::isRunning);
    EXPECT_EQ(CachePvp::PvpVersion(), version);
  }
  TakeFaults();
}

// A download whose owner goes mid-way, with the scene that ran it, lets the next one run: it stopped every
// later download of the run, which ended at once as though another were running.
TEST_F(PvpMatchTest, ADownloadCutShortLetsTheNextOneRun) {
  const support::Peer peer;
  Restart({.offline = false});
  const Ref<Object> gone = Object::Create("Downloader");
  gone->AddComponent<Downloader>()->StartRoutine(
      DownloadAssetBundle::Start(std::make_shared<DownloadAssetBundle>(peer.Address() + "/lost/")));
  ASSERT_TRUE(DownloadAssetBundle::isRunning);
  gone->Destroy();
  Step();
  EXPECT_FALSE(DownloadAssetBundle::isRunning);

  const Ref<Component> owner = Object::Create("Downloader")->AddComponent<Downloader>();
  const auto downloader = std::make_shared<DownloadAssetBundle>(peer.Address() + "/lost/");
  const RoutineHandle download = owner->StartRoutine(DownloadAssetBundle::Start(downloader));
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_TRUE(Network::Settle());
    return !download.IsRunning();
  }));
  EXPECT_TRUE(downloader->Error());
  TakeFaults();
}

// The game keeps the bundle with its ETag, and names the ETag in its next request: the server's 304 makes
// it fly the bundle that it keeps, and one published since comes whole. A kept bundle that is lost comes
// whole again; one that cannot be read leaves the built-in waves, and is then fetched whole.
TEST_F(PvpMatchTest, ABundleThatTheGameHasComesOnlyOnce) {
  Restart({.offline = false});
  support::LocalServer server({"practicePilots=0"});
  const support::TemporaryFolder folder;
  const auto publish = [&](const std::string& bundle) {
    const std::string file = folder.Path() + "/pvpdata.yaml";
    std::ofstream(file) << bundle;
    server.Operator({"pvp-waves", file, "--version", "4000000000"});
  };
  const Ref<Component> owner = Object::Create("Downloader")->AddComponent<Downloader>();
  // The backgrounds of the sets that a download brings, or none.
  const auto backgroundsOfDownload = [&] {
    const auto downloader = std::make_shared<DownloadAssetBundle>(server.Address() + "/");
    const RoutineHandle download = owner->StartRoutine(DownloadAssetBundle::Start(downloader));
    EXPECT_TRUE(StepUntil([&] {
      EXPECT_TRUE(Network::Settle());
      return !download.IsRunning();
    }));
    std::vector<Template> backgrounds;
    for (const Ref<WaveSet>& set : downloader->Result().value_or(std::vector<Ref<WaveSet>>{}))
      backgrounds.push_back(set.As<WaveCacheManager>()->background);
    return backgrounds;
  };
  const auto backgroundOf = [](const char* name) {
    return Template::Named(name).GetComponent<WaveCacheManager>()->background;
  };
  const Template one = backgroundOf("pvp/waves/duel1");
  const Template two = backgroundOf("pvp/waves/duel2");
  ASSERT_NE(one, two);
  const auto keep = [](const std::string& bundle) { Storage::Values().SetString("pvp_data_bundle", bundle); };

  publish("a: {extends: pvp/waves/duel1}\n");
  EXPECT_EQ(backgroundsOfDownload(), std::vector{one});
  // What the game keeps, and not the server's body, is what a 304 flies.
  keep("a: {extends: pvp/waves/duel2}\n");
  EXPECT_EQ(backgroundsOfDownload(), std::vector{two});
  keep("");
  EXPECT_EQ(backgroundsOfDownload(), std::vector{one});
  keep("[1, 2]");
  EXPECT_EQ(backgroundsOfDownload(), std::vector<Template>{});
  EXPECT_EQ(backgroundsOfDownload(), std::vector{one});

  const std::string published = "a: {extends: pvp/waves/duel2}\nb: {extends: pvp/waves/duel1}\n";
  publish(published);
  EXPECT_EQ(backgroundsOfDownload(), (std::vector{two, one}));
  EXPECT_EQ(Storage::Values().GetString("pvp_data_bundle"), published);
  TakeFaults();
}

}  // namespace
}  // namespace korvane
