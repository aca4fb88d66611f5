/*
 * Checks that a craft's ring fills while the ship is near, empties while it is away, and starts
 * from nothing once the object is switched off and on.
 */
#include "engine/render/sprite_renderer.h"
#include "tests/game/player/player_fixture.h"

namespace korvane {
namespace {

using RescueCraft = PlayerFixture;

TEST_F(RescueCraft, TheRingDrainsOutsideAndAReusedCraftStartsEmpty) {
  Fly();
  const Ref<Object> craft = Spawn("extends: extra_modes/rescue_craft");
  const auto progress = [&] { return craft->Find("Circle/uISpriteFulled")->GetComponent<SpriteRenderer>()->fillAmount; };
  const auto stay = [&](float distance, float seconds) {
    craft->SetPosition(Ship().object->Position() + Vec3{0, distance, 0});
    StepSeconds(seconds);
  };
  // The ring gains and loses a quarter a second here: three seconds near give 0.75, and one away
  // leaves 0.5.
  stay(0, 3);
  stay(5, 1);
  EXPECT_NEAR(progress(), 0.5f, 0.02f);

  craft->SetActive(false);
  craft->SetActive(true);
  stay(0, 1);
  EXPECT_NEAR(progress(), 0.25f, 0.02f);
}

}  // namespace
}  // namespace korvane
