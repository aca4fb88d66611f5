// The spinner. Time and hits fill its charge bar; then it rages: it dashes at the ship and runs round the rim
// of the screen, two or three times over, before it returns to its loop path.
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/collision/body.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/enemies/hunter.h"
#include "game/enemies/warning_line.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/level/enemy/enemy_collision.h"

namespace korvane {
namespace {

constexpr float kRageDelay = 0.25f;
constexpr float kFirstWindUpSeconds = 0.7f;
constexpr float kLaterWindUpSeconds = 0.35f;
constexpr float kEdgeTestDelay = 0.25f;
constexpr float kEdgeMargin = 0.75f;
constexpr float kAimLineLength = 16;
constexpr int kCorners = 4;

// Anticlockwise, each before the corner of the same index in GetPointPath.
enum Side { kRight, kTop, kLeft, kBottom };

// Only an edge that it is heading for counts, since a repeated dash starts on the rim.
std::optional<Side> SideReached(Vec2 position, Vec2 heading) {
  const Rect screen = Camera::MainArea();
  if (heading.x > 0 && position.x > screen.max.x - kEdgeMargin) return kRight;
  if (heading.x < 0 && position.x < screen.min.x + kEdgeMargin) return kLeft;
  if (heading.y < 0 && position.y < screen.min.y + kEdgeMargin) return kBottom;
  if (heading.y > 0 && position.y > screen.max.y - kEdgeMargin) return kTop;
  return std::nullopt;
}

Vec2 SnappedTo(Side side, Vec2 position) {
  const Rect screen = Camera::MainArea();
  const Vec2 inside = glm::clamp(position, screen.min, screen.max);
  if (side == kRight || side == kLeft) return {side == kRight ? screen.max.x : screen.min.x, inside.y};
  return {inside.x, side == kTop ? screen.max.y : screen.min.y};
}

// Round the four corners and back to the start.
std::vector<Vec3> GetPointPath(Side side, Vec2 start, bool clockwise) {
  const Rect screen = Camera::MainArea();
  const Vec2 corners[] = {screen.max, {screen.min.x, screen.max.y}, screen.min, {screen.max.x, screen.min.y}};
  std::vector<Vec3> points;
  for (int i = 0; i < kCorners; ++i)
    points.emplace_back(corners[(side + i) % kCorners], 0);
  if (clockwise) std::ranges::reverse(points);
  points.emplace_back(start, 0);
  return points;
}

}  // namespace

class EnemySpinnerController : public Hunter {
 public:
  // Rages now and every so many seconds, whatever the charge.
  void AttPlayerStep1(float timeLoop) {
    BeginLoop(timeLoop, [this] { AttackPlayer_Step2(); });
  }

  void AddCharge(float points) {
    if (isForm2) return;
    numBarCurrent += points;
    if (numBarCurrent <= numBarMax) return;
    isForm2 = true;
    Delay(this, kRageDelay, [this] { AttackPlayer_Step2(); });
  }

  float ChargeShare() const { return numBarCurrent / numBarMax; }
  bool StaysLinkedOffScreen() const override { return true; }

  void OnEnabled() override {
    Hunter::OnEnabled();
    numBarCurrent = 0;
    spriteChange->SetActive(true);
    StartCharging();
  }

  void OnDisabled() override { tween.Kill(); }

  static void Describe(Schema<EnemySpinnerController>& s) {
    s.Base<EnemyAbility>().Fields(FIELD(speed), FIELD(speedAdd), FIELD(speedMax), FIELD(numBarMax),
                                  FIELD(numBarAddEachTime), FIELD(spriteChange).Required(),
                                  FIELD(aimLine).Required(), FIELD(rimLines));
    s.Operations(OP(AttPlayerStep1));
  }

 private:
  void StartCharging() {
    isForm2 = false;
    if (!charging.IsRunning()) charging = StartRoutine(IncreaseNumBar());
  }

  Routine IncreaseNumBar() {
    while (!isForm2) {
      AddCharge(numBarAddEachTime);
      co_await Seconds(1);
    }
  }

  void AttackPlayer_Step2() {
    if (!rage.IsRunning()) rage = StartRoutine(Rage());
  }

  Routine Rage() {
    PausePath();
    ShowRage(true);
    co_await Seconds(1);
    const bool clockwise = Random::Range(0, 2) == 1;
    const int dashes = Random::Range(2, 4);
    for (int dash = 0; dash < dashes; ++dash) {
      co_await WindUp(dash == 0 ? kFirstWindUpSeconds : kLaterWindUpSeconds);
      co_await Dash();
      co_await RunRoundRim(clockwise);
    }
    ShowRage(false);
    enemy->SetNextPath();
    numBarCurrent = 0;
    Delay(this, 1, [this] { StartCharging(); });
  }

  Routine WindUp(float seconds) {
    const Vec2 start = object->Position2D();
    dir = Prey() - start;
    // Its speed grows with this distance, so from on top of the ship it would never reach an edge.
    if (glm::length(dir) < 1) dir = {0, -1};
    aimLine->Show(start, start + Normalized(dir) * kAimLineLength);
    tween = Tweens::Move(object, {start - Normalized(dir), 0}, seconds).SetEase(Ease::InBack);
    co_await Finished(tween);
  }

  Routine Dash() {
    const Ref<Body> rigid = GetComponent<Body>();
    const double armedAt = Time::Now() + kEdgeTestDelay;
    float factor = speed;
    while (Time::Now() < armedAt || !SideReached(object->Position2D(), dir)) {
      if (Time::Delta() > 0) factor = std::min(factor + speedAdd, speedMax);
      rigid->velocity = dir * factor;
      co_await NextFrame();
    }
    rigid->velocity = Vec2(0);
    aimLine->Hide();
  }

  // Breaks off a moment after the last corner.
  Routine RunRoundRim(bool clockwise) {
    const Side side = SideReached(object->Position2D(), dir).value();
    object->SetPosition2D(SnappedTo(side, object->Position2D()));
    const std::vector<Vec3> points = GetPointPath(side, object->Position2D(), clockwise);
    const Vec2 size = Camera::MainArea().Size();
    const float lap = 2 * (size.x + size.y);
    const float lastStretch = glm::distance(points[kCorners - 1], points[kCorners]);
    for (size_t i = 0; i < rimLines.size(); ++i)
      rimLines[i]->Show(points[i % kCorners], points[(i + 1) % kCorners]);
    tween = Tweens::Path(object, points, lap / speedMax).SetEase(Ease::Linear);
    co_await Seconds((lap - lastStretch) / speedMax + Random::Range(0.35f, 0.75f));
    tween.Kill();
    for (const Ref<WarningLine>& line : rimLines)
      line->Hide();
  }

  void ShowRage(bool raging) {
    spriteChange->SetActive(!raging);
    anim->SetBool("isAttack", raging);
  }

  // A dash covers its distance to the ship `speed` times a second, and gains speedAdd in each frame.
  float speed = 2;
  float speedAdd = 0.5f;
  // Also the units a second on the rim.
  float speedMax = 10;
  float numBarMax = 100;
  float numBarAddEachTime = 20;
  // Shown while it is calm.
  Ref<Object> spriteChange;
  Ref<WarningLine> aimLine;
  // One for each edge of the screen.
  std::vector<Ref<WarningLine>> rimLines;

  float numBarCurrent = 0;
  // The bar is full, and frozen until the rage is over.
  bool isForm2 = false;
  Vec2 dir{0};
  Tween tween;
  RoutineHandle charging;
  RoutineHandle rage;
};
REGISTER_COMPONENT(EnemySpinnerController);

class EnemySpinnerCollision : public HalfSharingCollision {
 public:
  void TakeDamage(int damage, bool fromServer) override {
    GetComponent<EnemySpinnerController>()->AddCharge(1);
    HalfSharingCollision::TakeDamage(damage, fromServer);
  }
};
REGISTER_COMPONENT(EnemySpinnerCollision);

// Hands the bar's fill to the animator.
class EnemySpinnerChargeState : public StateBehaviour {
 public:
  void OnStateUpdate(Animator& animator) override {
    animator.SetFloat("ChargeState", object->GetComponentInParent<EnemySpinnerController>()->ChargeShare());
  }
};
REGISTER_COMPONENT(EnemySpinnerChargeState);

}  // namespace korvane
