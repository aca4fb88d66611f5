// The 2v2 match's side of the link: what the teammate's packets do to this copy of the level, and what the
// match screen is given to show.
#include <map>
#include <random>

#include "core/game_context.h"
#include "engine/base/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/fight/coop/coop_packets.h"
#include "game/player/coop/coop_match_state.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

// Runs the match state without a connection, from the seat of player 100, whose teammate is 200
// and whose team index is 1. Tests that need another team index change it in the shared online
// state.
class CoopMatchTest : public support::EngineTest {
 protected:
  CoopMatchTest() {
    CachePvp::SetCode("100");
    Online::Edit().coop.myTeammateCode = 200;
    Online::Edit().coop.myTeamIndex = 1;
    for (const char* code : {"100", "200", "300", "400"}) {
      auto player = std::make_shared<Pvp::Player>();
      player->code = code;
      Online::Edit().coop.listPlayers2v2.push_back(player);
    }
  }
  // The list belongs to the shared online state and the constructor only appends, so players left
  // in it would stand beside those of the next test.
  ~CoopMatchTest() override { Online::Edit().coop.listPlayers2v2.clear(); }

  CoopMatchState state;
};

TEST_F(CoopMatchTest, LivesGoToThePlayersRowAndAStrangersChangeNothing) {
  // The own player has row 0 and the teammate row 1, with the opponents after them. The lives
  // below are in this same order.
  const struct {
    const char* code;
    int row;
  } rows[] = {{"100", 0}, {"200", 1}, {"300", 2}, {"400", 3}};
  for (const auto& [code, row] : rows)
    EXPECT_EQ(CoopMatchState::RowOf(code), row) << code;
  EXPECT_EQ(CoopMatchState::RowOf("999"), std::nullopt);

  // A stranger's loss must not even mark the lives as changed, so the frame carries none instead
  // of an unchanged set.
  state.PlayerDie("999", 0);
  EXPECT_FALSE(state.TakeFrame().lives);
  // The number is the lives left, not the lives lost: 400 ends at 1 in row 3 and 200 at 2 in row
  // 1, while the untouched rows keep 3.
  state.PlayerDie("400", 1);
  state.PlayerDie("200", 2);
  const CoopMatchState::Frame frame = state.TakeFrame();
  EXPECT_EQ(frame.lives, (std::array{3, 2, 3, 1}));
  EXPECT_TRUE(frame.isTeammateHit);
  // Taking a frame uses up its changes, so a second one right after it has nothing to show.
  EXPECT_FALSE(state.TakeFrame().lives);
}

TEST_F(CoopMatchTest, TheScoresAreSeenFromTheOwnTeamAndAnUnknownTeamLeavesThem) {
  // The arguments are in the order of the teams and the result starts with the own one. As team 1,
  // 10 and 30 become 30 and 10; as team 0, 50 and 40 stay as they are.
  state.UpdateScore(10, 30);
  EXPECT_EQ(state.TakeFrame().teamScores, (std::array{30, 10}));
  Online::Edit().coop.myTeamIndex = 0;
  state.UpdateScore(50, 40);
  EXPECT_EQ(state.TakeFrame().teamScores, (std::array{50, 40}));
  Online::Edit().coop.myTeamIndex = 5;
  state.UpdateScore(1, 2);
  EXPECT_FALSE(state.TakeFrame().teamScores);
  EXPECT_EQ(state.scoreMyTeam, 50);
}

TEST_F(CoopMatchTest, TheTeammatesEventsComeInTheirOrderOnce) {
  // Three different kinds of event share one queue, so the order of the calls must survive, and
  // the argument of AddPowerUp travels as the id of its event.
  state.TurnOnOffShield(1);
  state.ActiveSkill(0);
  state.AddPowerUp(2);
  const std::vector<ObjectDataUDP> events = state.TakeFrame().events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ((std::array{events[0].type, events[1].type, events[2].type}), (std::array{9, 4, 7}));
  EXPECT_EQ(events[2].id, 2);
  EXPECT_TRUE(state.TakeFrame().events.empty());
}

TEST_F(CoopMatchTest, AnEnemyNotYetSpawnedIsOnlyRememberedAndOnlyWhileAMatchRuns) {
  GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
  const Ref<Object> screen = Spawn("name: Match\nSpriteRenderer: {}");
  CoopPackets::Attach(screen->GetComponent<SpriteRenderer>(), state);
  // No enemy is spawned in this test, so the packets have nothing to act on and leave their trace
  // in the two containers: 40 hit points for enemy 9, and enemy 8 among the dead.
  ConnectManager::Receive(
      std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 200, 0, 0, 0, 9, 0, 0, 0, 40, 0, 0, 0, 5});
  ConnectManager::Receive(std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 200, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(ConnectManager::dictionaryCurrentHPEnemy(), (std::map<int, int>{{9, 40}}));
  EXPECT_EQ(ConnectManager::hashSetIdDieEnemey(), (std::set<int>{8}));
  EXPECT_EQ(CoopPackets::Screen(), &state);

  // The state is attached through the screen's renderer, so the link ends with the screen. The
  // packet for enemy 7 that follows must leave the set as it was.
  screen->Destroy();
  Step();
  EXPECT_EQ(CoopPackets::Screen(), nullptr);
  ConnectManager::Receive(std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 200, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(ConnectManager::hashSetIdDieEnemey(), (std::set<int>{8}));

  Restart();
  EXPECT_TRUE(ConnectManager::hashSetIdDieEnemey().empty()) << "a new run knows no enemy of the last";
  EXPECT_TRUE(ConnectManager::dictionaryCurrentHPEnemy().empty());
}

// The relay's bad network: each move late by 50 to 150 ms, a tenth lost, so that moves overtake each other.
// A quick drag sends one a frame; the still ship then repeats where it stopped. The partner's copy, told the
// last move to arrive before each frame, never steps back along the way and ends where the ship stopped.
TEST(CoopFollowTest, AMoveThatArrivesAfterANewerOneNeverPullsThePartnerBack) {
  constexpr float kFrame = Time::kRealDelta;
  constexpr int kDragFrames = 90;
  constexpr float kSpeed = 4;
  // Fixed seeds make a failure repeatable, and the messages below name the seed to run again.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    // The delays differ by up to 0.1 seconds, so a move sent up to that much later than another
    // can still land before it.
    std::uniform_real_distribution<float> late(0.05f, 0.15f);
    std::bernoulli_distribution lost(0.1);
    // The key is the time of arrival, so iteration gives the order in which moves land and not the
    // order of sending. A multimap keeps both of two moves that land at the same instant.
    std::multimap<float, Vec2> arriving;
    const auto send = [&](float at, Vec2 position) {
      if (!lost(random)) arriving.emplace(at + late(random), position);
    };
    for (int frame = 0; frame < kDragFrames; ++frame)
      send(frame * kFrame, {frame * kFrame * kSpeed, 0.5f * frame * kFrame});
    const Vec2 stop{(kDragFrames - 1) * kFrame * kSpeed, 0.5f * (kDragFrames - 1) * kFrame};
    // The last frame of the drag already sends the stop, so with the repeats it goes out five
    // times. At a loss of one in ten, the chance that none arrives is 0.1 to the fifth, or
    // 0.00001.
    for (int repeat = 1; repeat <= 4; ++repeat)
      send((kDragFrames - 1) * kFrame + repeat * CoopPackets::kRepeatMoveSeconds, stop);

    std::optional<Vec2> reported;
    PartnerFollow follow;
    Vec2 shown{0};
    // How far the copy has come back from the furthest it has been.
    Vec2 furthest{0};
    float mostBack = 0;
    for (int frame = 0; frame < 4 * kDragFrames; ++frame) {
      // Of several moves due by this frame, the last to land wins, even if it was sent earlier
      // than the others. That is the stale position that the follower has to cope with.
      while (!arriving.empty() && arriving.begin()->first <= frame * kFrame) {
        reported = arriving.begin()->second;
        arriving.erase(arriving.begin());
      }
      if (!reported) continue;
      shown = follow.Step(shown, *reported);
      // Both coordinates grow throughout the drag, so the furthest point can be kept for each axis
      // by itself, and any shortfall against it is a step back.
      furthest = glm::max(furthest, shown);
      mostBack = std::max({mostBack, furthest.x - shown.x, furthest.y - shown.y});
    }
    EXPECT_LT(mostBack, 0.001f) << "seed " << seed;
    EXPECT_NEAR(shown.x, stop.x, 0.001f) << "seed " << seed;
  }
}

}  // namespace
}  // namespace korvane
