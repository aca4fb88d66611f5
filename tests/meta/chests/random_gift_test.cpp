/*
 * Draws 400 gifts from a spawned list of three entries and tells what was granted by how far the
 * saved item totals moved.
 */
#include "app/popups/popup_cache.h"
#include "core/save/cache_game.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using RandomGiftTest = support::EngineTest;

TEST_F(RandomGiftTest, AnEntryWithoutAChanceIsNeverDrawnAndEveryDrawGrantsOne) {
  LoadScene("SelectLevel");
  const Ref<Object> gift =
      Spawn(R"(RandomGiftNoel: {listGiftNoel: [[50, "Power-Up", 1], [0, "Life", 1], [50, "EMP", 1]]})");
  const int powerUps = CacheGame::GetTotalItemPowerUp();
  const int lives = CacheGame::GetTotalItemLife();
  const int skills = CacheGame::GetTotalItemActiveSkill();
  constexpr int kDraws = 400;
  for (int draw = 0; draw < kDraws; ++draw)
    CallPopup(gift, "RandomTypeGiftNoel");
  const int gainedPowerUps = CacheGame::GetTotalItemPowerUp() - powerUps;
  EXPECT_EQ(CacheGame::GetTotalItemLife(), lives);
  // An "EMP" gift raises the active skill total, so the two gains together must match the draws
  // one for one.
  EXPECT_EQ(gainedPowerUps + CacheGame::GetTotalItemActiveSkill() - skills, kDraws);
  // Even chances give 200 power-ups; the 50 allowed either way is five standard deviations.
  EXPECT_NEAR(gainedPowerUps, kDraws / 2, kDraws / 8);
  EXPECT_EQ(TakeFaults(), "");
}

}  // namespace
}  // namespace korvane
