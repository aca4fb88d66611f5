// The healer. It flies to the weakest enemy nearby and, unless one of the two dies before its bar has run
// out, gives it all its hit points back.
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/enemy_ability.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_hp_bar.h"

namespace korvane {
namespace {

constexpr float kSearchRadius = 10;
constexpr float kHoverOffset = 1.5f;
// Beside a patient further right or higher than this, it hovers on the other side.
constexpr Vec2 kSwapSidesAt{1.5f, 3.5f};

Vec3 HoverPlaceBy(Vec3 patient) {
  return patient + Vec3{patient.x > kSwapSidesAt.x ? -kHoverOffset : kHoverOffset,
                        patient.y > kSwapSidesAt.y ? -kHoverOffset : kHoverOffset, 0};
}

}  // namespace

class EnemyHealerController : public EnemyAbility {
 public:
  void StartHealerLoop() {
    if (BeginOnce()) GetEnemy();
  }

  void OnFrame() override {
    if (Input::TrialKeyPressed("space")) Log::Error("{}", GetEnemy());
  }
  void OnDisabled() override { ShowHeal(false); }
  static void Describe(Schema<EnemyHealerController>& s);

 private:
  // Gives the number of patients found in reach.
  size_t GetEnemy();
  void SearchLater();
  Routine Heal(Ref<EnemyAction2017> patient);
  void Attend(Vec3 patient, float progress);
  void ShowHeal(bool shown);

  float timeHealer = 4;
  float speedFollow = 4;
  // Between a heal, or a vain search, and the next search.
  float timeDelay = 2;
  Ref<Object> timeHP;
  Ref<SpriteRenderer> sFilledTime;
  Ref<LineRenderer> lineRenderer;
  // Plays on the patient.
  Ref<ParticleSystem> fx_Regen;

  RoutineHandle heal;
  DisposableCoroutine nextSearch;
};

size_t EnemyHealerController::GetEnemy() {
  std::vector<Ref<EnemyAction2017>> candidates = EnemiesWithin(kSearchRadius);
  std::erase_if(candidates, [](const Ref<EnemyAction2017>& other) {
    return !other->enemyInScreen || other->GetComponent<EnemyHealerController>();
  });
  // One heal at a time.
  if (heal.IsRunning()) return candidates.size();
  if (candidates.empty()) {
    SearchLater();
    return 0;
  }
  const auto hitPoints = [](const Ref<EnemyAction2017>& other) { return other->currentHP; };
  heal = StartRoutine(Heal(std::ranges::min(candidates, {}, hitPoints)));
  return candidates.size();
}

void EnemyHealerController::SearchLater() {
  nextSearch.Dispose();
  nextSearch = Delay(this, timeDelay, [this] { GetEnemy(); });
}

Routine EnemyHealerController::Heal(Ref<EnemyAction2017> patient) {
  // The pool may send a dead patient out again as another enemy.
  const auto isAlive = [patient, uid = patient->uid] {
    return patient && patient->IsSpawned() && patient->uid == uid;
  };
  PausePath();
  ShowHeal(true);
  anim->SetBool("isBuff", true);
  for (float elapsed = 0; elapsed < timeHealer && isAlive(); elapsed += Time::Delta()) {
    Attend(patient->object->Position(), elapsed / timeHealer);
    co_await NextFrame();
  }
  if (isAlive()) {
    Log::Error("Done");
    patient->currentHP = patient->maxHP;
    if (patient->enemyHpBarIns) patient->enemyHpBarIns->ChangeHPBar(patient->currentHP, patient->maxHP);
  }
  anim->SetBool("isBuff", false);
  ShowHeal(false);
  enemy->SetNextPath();
  SearchLater();
}

void EnemyHealerController::Attend(Vec3 patient, float progress) {
  object->SetPosition(MoveTowards(object->Position(), HoverPlaceBy(patient), speedFollow * Time::Delta()));
  lineRenderer->SetEnds(object->Position(), patient);
  fx_Regen->object->SetPosition(patient);
  sFilledTime->fillAmount = 1 - progress;
}

void EnemyHealerController::ShowHeal(bool shown) {
  timeHP->SetActive(shown);
  lineRenderer->object->SetActive(shown);
  shown ? ShowEffect(fx_Regen) : HideEffect(fx_Regen);
}

void EnemyHealerController::Describe(Schema<EnemyHealerController>& s) {
  s.Base<EnemyAbility>().Fields(FIELD(timeHealer), FIELD(speedFollow), FIELD(timeDelay),
                                FIELD(timeHP).Required(), FIELD(sFilledTime).Required(),
                                FIELD(lineRenderer).Required(), FIELD(fx_Regen).Required());
  s.Operations(OP(StartHealerLoop));
}
REGISTER_COMPONENT(EnemyHealerController);

}  // namespace korvane
