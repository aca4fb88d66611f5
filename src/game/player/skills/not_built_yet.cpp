// Stand-ins that give way to the wings' own definitions.
#include "game/player/wingmen/wingman.h"
#include "game/player/wings/wing.h"

namespace korvane {

[[gnu::weak]] void Wing::UseActiveSkill() {}
[[gnu::weak]] float Wing::SkillDuration() const {
  return 0;
}
[[gnu::weak]] void Wingman::OverCharge_ChangePowerDrone() {}

}  // namespace korvane
