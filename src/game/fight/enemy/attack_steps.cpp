/*
 * Keeps the attack of each enemy kind as constant data, so kinds differ by table row and not by
 * code. A row gives its steps in order, and whatever it omits takes the defaults of AttackStep: no
 * trigger, guns left alone, nothing after, no delay. The big bugs have a second table, which their
 * last step leads to.
 */
#include "game/fight/enemy/attack_steps.h"

#include <map>

namespace korvane {
namespace {

using enum AttackStep::Guns;
using enum AttackStep::Then;

constexpr std::string_view k1 = "isAttack1";
constexpr std::string_view k2 = "isAttack2";
constexpr std::string_view k3 = "isAttack3";
constexpr std::string_view kIdle = "isIdle";
constexpr AttackStep kFlyOn{kIdle, Leave, Resume};

// Differs from kVolley only in step 3, where this one stops the guns and kVolley leaves them as
// they are.
constexpr AttackSteps kBurst{{{k1}, {k2, StartAll}, {k3, StopAll}, kFlyOn}};
constexpr AttackSteps kVolley{{{k1}, {k2, StartAll}, {k3}, kFlyOn}};
// The last step asks for the second attack instead of Resume; the Resume comes at the end of that
// one.
constexpr AttackSteps kBigBug{{{k1}, {k2}, {k3, StartFirst}, {kIdle, Leave, SecondAttack}}};

}  // namespace

const AttackSteps& AttackStepsOf(std::string_view kind) {
  static constexpr AttackSteps kNone{};
  // An empty {} inside a row holds its place, so that the fourth entry stays the return to idle.
  // The map is built on the first call and never changed, so the returned references stay valid.
  static const std::map<std::string_view, AttackSteps> kinds{
      {"Enemy2Normal_Ruoi", {{{k1}, {k2, StartFirst}, {}, {kIdle, StopFirst, ResumeSoon}}}},
      {"Enemy1Elite_BoSungMay", kBurst},
      {"Enemy2Elite_OcXoay", kBurst},
      {"Enemy4Elite_BoTamNhiet", {{{k1}, {k2, StartAll, StrikeSoon, 0.1f}, {k3, StopAll}, kFlyOn}}},
      {"Enemy5Elite_MuiTenXanh",
       {{{k1}, {k2, Leave, Shake}, {k3, StartAll, StopShaking}, {kIdle, StopAll, Resume}}}},
      {"EnemyBigBug1", kBigBug},
      {"EnemyBigBug2", kBigBug},
      {"EnemySeahorseCrabAlien", kVolley},
      {"EnemyOverTake", kVolley},
      {"EnemyWaveShooter", {{{k1}, {k2}, {k3, StartAll, Nothing, 0.2f}, kFlyOn}}},
      {"EnemyBlastBug", {{{k1}, {k2}, {k3, StartAll}, kFlyOn}}},
      {"EnemyStatellite", {{{k1}, {k2, StartAll, Nothing, 0.75f}, {k3}, {kIdle}}}},
      {"EnemySpiderBlue", {{{k1}, {k2}, {k3, StartFirst, Nothing, 0.35f}, kFlyOn}}},
      {"EnemyVirus", {{{k1}, {k2, StartAll, Frenzy}, {k3, Leave, CalmDown}, kFlyOn}}},
      {"EnemyCrab", {{{k1}, {k2, StartAll, Nothing, 0.2f}, {k3}, kFlyOn}}},
      {"EnemyMeteor", {{{"", StartAll}}}},
      {"EnemyNhenBabyClanWar", {{{"", StartAll, Announce}, {}, {}, {"", Leave, Resume}}}},
  };
  const auto found = kinds.find(kind);
  return found != kinds.end() ? found->second : kNone;
}

const AttackSteps& BigBugSecondAttack() {
  // Ends in kFlyOn and not in SecondAttack, so the big bugs' sequence does not loop into itself.
  static constexpr AttackSteps kSteps{
      {{"isAttack2.1"}, {"isAttack2.2", StartSecond}, {"isAttack2.3"}, kFlyOn}};
  return kSteps;
}

}  // namespace korvane
