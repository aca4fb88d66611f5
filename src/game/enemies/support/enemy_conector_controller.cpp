// The connector. It links itself by deadly beams to two other enemies and drifts to the middle between them;
// while the link lasts, it takes a share of every hit on either.
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"

namespace korvane {
namespace {

constexpr float kSearchRadius = 20;

bool AnyPart(const EnemyAction2017& enemy, bool (EnemyPart::*says)() const) {
  return enemy.object->AnyComponentInChildren<EnemyPart>(
      Inactive::Include, [says](const EnemyPart& part) { return std::invoke(says, part); });
}

bool IsInReach(const EnemyAction2017& enemy) {
  return enemy.enemyInScreen || AnyPart(enemy, &EnemyPart::StaysLinkedOffScreen);
}

}  // namespace

class EnemyConectorController : public EnemyAbility {
 public:
  // Each call starts a cycle of its own: a second one beside a running one searches at once.
  void StartActionConnectLoop() { StartFindEnemy(); }

  // Two linked connectors would pass one hit back and forth without end.
  bool RefusesLinks() const override { return true; }
  void OnLateFrame() override;
  void OnDisabled() override { LetGo(); }
  static void Describe(Schema<EnemyConectorController>& s);

 private:
  struct Tether {
    static void Describe(Schema<Tether>& s) { s.Fields(FIELD(beam).Required(), FIELD(fx_client).Required()); }

    Ref<EnemyBeam> beam;
    // Plays on the linked enemy.
    Ref<ParticleSystem> fx_client;
    Ref<EnemyAction2017> end;
  };

  void StartFindEnemy();
  void FindAgainLater();
  Routine Link();
  void FollowEnds();
  bool HasLostAnEnd() const;
  void StopConnect();
  void LetGo();

  std::vector<Tether> tethers;
  Ref<ParticleSystem> fx_base;
  float speed = 2;
  float timeConnect = 5;
  float timeActionNext = 12;

  RoutineHandle link;
};

void EnemyConectorController::OnLateFrame() {
  if (Input::TrialKeyPressed("space")) StartFindEnemy();
  if (!link.IsRunning()) return;
  if (HasLostAnEnd()) return StopConnect();
  FollowEnds();
}

void EnemyConectorController::StartFindEnemy() {
  std::vector<Ref<EnemyAction2017>> candidates = EnemiesWithin(kSearchRadius);
  std::erase_if(candidates, [](const Ref<EnemyAction2017>& other) {
    return !IsInReach(*other) || AnyPart(*other, &EnemyPart::RefusesLinks);
  });
  if (candidates.size() < tethers.size()) return FindAgainLater();
  // A search while linked moves the link to the new pair.
  LetGo();
  for (Tether& tether : tethers) {
    tether.end = Random::Pick(candidates);
    std::erase(candidates, tether.end);
  }
  link = StartRoutine(Link());
}

void EnemyConectorController::FindAgainLater() {
  Delay(this, timeActionNext, [this] { StartFindEnemy(); });
}

Routine EnemyConectorController::Link() {
  PausePath();
  anim->SetBool("isConected", true);
  ShowEffect(fx_base);
  for (const Tether& tether : tethers) {
    tether.end->isConnect = true;
    tether.end->enemyConnector = enemy->enemyCollisionBase;
    tether.beam->Burn();
    ShowEffect(tether.fx_client);
  }
  FollowEnds();
  co_await Seconds(timeConnect);
  StopConnect();
}

void EnemyConectorController::FollowEnds() {
  Vec3 middle{0};
  for (const Tether& tether : tethers)
    middle += tether.end->object->Position() / float(tethers.size());
  object->SetPosition(MoveTowards(object->Position(), middle, speed * Time::Delta()));
  for (const Tether& tether : tethers) {
    tether.beam->Span(object->Position2D(), tether.end->object->Position2D());
    tether.fx_client->object->SetPosition(tether.end->object->Position());
  }
}

bool EnemyConectorController::HasLostAnEnd() const {
  // The end of its life clears isConnect, even if the pool has sent it out again since.
  return std::ranges::any_of(tethers, [](const Tether& tether) {
    return !tether.end || !tether.end->isConnect || !IsInReach(*tether.end);
  });
}

void EnemyConectorController::StopConnect() {
  LetGo();
  anim->SetBool("isConected", false);
  enemy->SetNextPath();
  FindAgainLater();
}

void EnemyConectorController::LetGo() {
  link.Stop();
  HideEffect(fx_base);
  for (Tether& tether : tethers) {
    tether.beam->Extinguish();
    HideEffect(tether.fx_client);
    const Ref<EnemyAction2017> end = std::exchange(tether.end, {});
    // Another connector may have taken it over.
    if (!end || end->enemyConnector != enemy->enemyCollisionBase) continue;
    end->isConnect = false;
    end->enemyConnector = {};
  }
}

void EnemyConectorController::Describe(Schema<EnemyConectorController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(tethers).Required(), FIELD(fx_base), FIELD(speed), FIELD(timeConnect),
                                FIELD(timeActionNext));
  s.Operations(OP(StartActionConnectLoop));
}
REGISTER_COMPONENT(EnemyConectorController);

}  // namespace korvane
