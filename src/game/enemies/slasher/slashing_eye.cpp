// The slashing eye stops and cuts the screen, in rounds of straight lines of which two pass through the ship.
// It shows every round's lines before the first blade flies.
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_components.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/hunter.h"
#include "game/enemies/slasher/slashing_element.h"
#include "game/fight/enemy/enemy_action_2017.h"

namespace korvane {
namespace {

// Lines begin this far out, just off the screen.
constexpr int kSide = 4;
constexpr int kEnd = 7;
constexpr float kPlanningSeconds = 1;
constexpr float kPoseSeconds = 0.5f;
// A round's lines have turned deadly by then, and give way to those of the next.
constexpr float kCutSeconds = 0.15f;
constexpr float kDyingSeconds = 0.5f;

int DrawHalf(int reach, bool positive) {
  return positive ? Random::Range(0, reach) : Random::Range(-reach, 0);
}

SlashLine Through(Vec2 ship, Vec2 start) {
  return {start, 2.f * ship - start};
}

SlashLine FirstAimedSlash(Vec2 ship) {
  const bool isHigh = ship.y > 0;
  return Through(ship,
                 ship.x > 0 ? Vec2(DrawHalf(kSide, !isHigh), -kEnd) : Vec2(-kSide, DrawHalf(kEnd, isHigh)));
}

SlashLine SecondAimedSlash(Vec2 ship) {
  return Through(ship, Vec2(ship.x > 0 ? -kSide : kSide, DrawHalf(kEnd, ship.y > 0)));
}

SlashLine RandomSlash(bool across) {
  if (across) return {Vec2(-kSide, Random::Range(-kEnd, kEnd)), Vec2(kSide, Random::Range(-kEnd, kEnd))};
  return {Vec2(Random::Range(-kSide, kSide), kEnd), Vec2(Random::Range(-kSide, kSide), -kEnd)};
}

}  // namespace

class EnemySlashingEyeController : public Hunter {
 public:
  void StartActionLoop(float timeLoop) {
    DoActionEveryTime(this, timeLoop, [this] { StartRoutine(SlashingAction()); }, {.doOnStart = true});
  }

  void ScaleEnemy() { ShowEffect(effectEye); }

  // It folds up and dies.
  void Dead() {
    for (const Ref<ScaleTween>& tween : tweenScaleChild)
      tween->Restart();
    Delay(this, kDyingSeconds, [this] { enemy->Die(EnemyKilledBy::Player); });
  }

  void OnEnabled() override {
    HideEffect(effectEye);
    for (const Ref<ScaleTween>& tween : tweenScaleChild) {
      tween->SetEnabled(false);
      tween->object->SetLocalScale(tween->from);
    }
  }

  static void Describe(Schema<EnemySlashingEyeController>& s) {
    s.Base<EnemyAbility>().Fields(FIELD(timeDelay), FIELD(numberAction),
                                  FIELD(enemySlashingElements).Required(), FIELD(effectEye),
                                  FIELD(tweenScaleChild));
    s.Operations(OP(StartActionLoop), OP(ScaleEnemy), OP(Dead));
  }

 private:
  // A line for each blade.
  using Round = std::vector<SlashLine>;

  Routine SlashingAction() {
    PausePath();
    const std::vector<Round> rounds = Plan();
    co_await Seconds(kPlanningSeconds);
    SetTrigger("isAttack1");
    co_await Seconds(kPoseSeconds);
    for (const Round& round : rounds) {
      Perform(round, &EnemySlashingElement::ShowSign);
      co_await Seconds(timeDelay);
    }
    SetTrigger("isAttack2");
    float wait = kPoseSeconds;
    for (const Round& round : rounds) {
      Perform(round, &EnemySlashingElement::ShowNext);
      co_await Seconds(std::exchange(wait, timeDelay - kCutSeconds));
      Perform(round, &EnemySlashingElement::SlashingBlade);
      co_await Seconds(kCutSeconds);
    }
  }

  std::vector<Round> Plan() {
    const int numberSlashing = std::ssize(enemySlashingElements);
    const int aimed = Random::Range(0, numberSlashing - 1);
    std::vector<Round> rounds(numberAction);
    for (Round& round : rounds) {
      for (int slash = 0; slash < numberSlashing; ++slash)
        round.push_back(PlanSlash(slash - aimed));
    }
    return rounds;
  }

  SlashLine PlanSlash(int afterFirstAimed) {
    ++count;
    if (afterFirstAimed == 0) return FirstAimedSlash(Prey());
    if (afterFirstAimed == 1) return SecondAimedSlash(Prey());
    return RandomSlash(count % 2 == 0);
  }

  void Perform(const Round& round, void (EnemySlashingElement::*step)(const SlashLine&)) {
    for (size_t i = 0; i < round.size(); ++i)
      std::invoke(step, *enemySlashingElements.at(i), round[i]);
  }

  // Between two rounds.
  float timeDelay = 0.5f;
  // Rounds in an attack.
  int numberAction = 1;
  std::vector<Ref<EnemySlashingElement>> enemySlashingElements;
  Ref<ParticleSystem> effectEye;
  std::vector<Ref<ScaleTween>> tweenScaleChild;

  // Of all slashes planned; those left to chance run across and down by turns.
  int count = 0;
};
REGISTER_COMPONENT(EnemySlashingEyeController);

}  // namespace korvane
