#include "core/save/cache_game.h"
#include "engine/ui/label.h"
#include "meta/events/popup_rank_rewards_event.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using EventClaimRow = support::EngineTest;

TEST_F(EventClaimRow, GrantsOnceByItsConditionsAndWithoutThem) {
  LoadScene("Home");
  const auto spawnRow = [&] {
    return Spawn("{extends: events/claim_row, with: {gift: PowerUp, amount: 2, icon: icon_powerup}}")
        ->GetComponent<ElementClaimRewards>();
  };
  const int start = CacheGame::GetTotalItemPowerUp();

  // A row without conditions grants at once, and has no condition to mark.
  spawnRow()->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 2);

  // Drawn with "go", then cleared: it grants, and calls no callback, since none was kept.
  const auto cleared = spawnRow();
  int callbacks = 0;
  cleared->AddCondition({false, "claimed"});
  cleared->AddCondition({true, "not yet"});
  cleared->InitElement(false, [&] { ++callbacks; });
  cleared->ClearListConditions();
  cleared->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 4);
  EXPECT_EQ(callbacks, 0);

  // An open row grants once: its condition 0 is set, and a second press only tells.
  const auto open = spawnRow();
  open->AddCondition({false, "claimed"});
  open->AddCondition({false, "not yet"});
  open->InitElement(false, [&] { ++callbacks; });
  open->OnClickBtnClaim();
  open->OnClickBtnClaim();
  EXPECT_EQ(CacheGame::GetTotalItemPowerUp(), start + 6);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace korvane
