/*
 * Announces and performs one slash. SlashingBlade starts the Sweep routine, which flies the blade
 * along the line, arms the edge shortly after the start and clears both away at the end. Sheathe
 * is the common way back to rest, used before a new slash, after a finished one and on disabling.
 */
#include "game/enemies/slasher/slashing_element.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "game/enemies/warning_line.h"
#include "kit/delay.h"

namespace korvane {
namespace {

constexpr float kSignSeconds = 0.3f;
constexpr float kFlightSeconds = 0.3f;
constexpr float kArmingSeconds = 0.1f;
// The edge hurts from 0.1 to about 0.55 seconds after the blade starts, the flight's 0.3 and these
// 0.25.
constexpr float kLingerSeconds = 0.25f;

}  // namespace

void EnemySlashingElement::ShowSign(const SlashLine& line) {
  sign->Show(line.startPoint, line.endPoint);
}

void EnemySlashingElement::ShowNext(const SlashLine& line) {
  next->Show(line.startPoint, line.endPoint);
}

void EnemySlashingElement::SlashingBlade(const SlashLine& line) {
  Sheathe();
  sweep = StartRoutine(Sweep(line));
}

void EnemySlashingElement::OnDisabled() {
  Sheathe();
}

// The line is taken by value, since the routine runs on after the caller's reference may be gone.
Routine EnemySlashingElement::Sweep(SlashLine line) {
  const Vec2 along = line.endPoint - line.startPoint;
  // The blade starts a full length before the line and ends half a length beyond: for (0,0) to
  // (4,0) it flies from x = -4 to 6.
  blade->SetPosition2D(line.startPoint - along);
  blade->SetActive(true);
  flight = Tweens::Move(blade, {line.endPoint + along / 2.f, 0}, kFlightSeconds);
  co_await Seconds(kArmingSeconds);
  const Object& edge = *edgeCollider->object;
  // The collider takes its points in its own object's space, and the whole line turns deadly at
  // once.
  edgeCollider->points = {edge.ToLocal({line.startPoint, 0}), edge.ToLocal({line.endPoint, 0})};
  edgeCollider->SetEnabled(true);
  next->Hide();
  co_await Finished(flight);
  co_await Seconds(kLingerSeconds);
  Sheathe();
}

void EnemySlashingElement::Sheathe() {
  sweep.Stop();
  flight.Kill();
  blade->SetActive(false);
  edgeCollider->SetEnabled(false);
}

void EnemySlashingElement::Describe(Schema<EnemySlashingElement>& s) {
  s.Base<Component>().Fields(FIELD(sign).Required(), FIELD(next).Required(), FIELD(blade).Required(),
                             FIELD(edgeCollider).Required());
}
REGISTER_COMPONENT(EnemySlashingElement);

// Makes a warning line a flash.
class EnemySlashingSignElement : public Component {
 public:
  void OnEnabled() override {
    Delay(this, kSignSeconds, [this] { object->SetActive(false); });
  }
};
REGISTER_COMPONENT(EnemySlashingSignElement);

}  // namespace korvane
