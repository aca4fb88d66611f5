// What each kind of standard enemy does at the four steps of its attack.
#pragma once

#include <array>
#include <string_view>

namespace korvane {

struct AttackStep {
  enum class Guns { Leave, StartAll, StartFirst, StartSecond, StopAll, StopFirst };
  enum class Then {
    Nothing,
    Resume,
    ResumeSoon,
    StrikeSoon,
    Shake,
    StopShaking,
    Frenzy,
    CalmDown,
    SecondAttack,
    // Writes the body's name and "Shoot" to the debug log when it has guns.
    Announce
  };

  // Of the animator; may be empty.
  std::string_view trigger;
  Guns guns = Guns::Leave;
  Then then = Then::Nothing;
  // Seconds before the guns and what follows them.
  float delay = 0;
};

// Steps 1, 2 and 3, and the return to idle.
using AttackSteps = std::array<AttackStep, 4>;

// By the enemy's ID. A kind that is not known never attacks.
const AttackSteps& AttackStepsOf(std::string_view kind);
// The big bugs follow their attack with this one.
const AttackSteps& BigBugSecondAttack();

}  // namespace korvane
