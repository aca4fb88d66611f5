// The wind thrush and the big eye's slashing ultimate.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"
#include "engine/shot/shot_pattern.h"
#include "engine/tween/tween.h"
#include "game/bosses/world/swordsaint/sword_saint.h"
#include "game/enemies/shots/basic_shots.h"
#include "game/fight/battle.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

constexpr Vec3 kBladeScale{7, 7, 1};
constexpr Vec3 kLift{0, 1.5f, 0};
constexpr float kLiftSeconds = 0.15f, kPassSeconds = 1;
constexpr float kRowPause = 0.5f, kBeforeWarnings = 0.1f, kSlashSeconds = 0.3f, kEdgeOffAfter = 0.2f;
constexpr float kEdgeOnAfter = 0.1f;
// The field that the lines cross, a little beyond the screen.
constexpr float kFieldX = 4.5f, kFieldY = 7.5f;

}  // namespace

// Wind thrush.

void BossSwordSaintWindThrushController::OnCreated() {
  if (bossSwordSaintAction) return;
  if (const Ref<Object> boss = Scenes::FindByTag("Boss11"))
    bossSwordSaintAction = boss->GetComponent<BossSwordSaintAction>();
}

// Releases the blades one after another, timeBetween apart. timeDelay is drawn once before the
// loop because each blade reads it in WindThrushStep1, so the blades of one attack hold for the
// same time.
Routine BossSwordSaintWindThrushController::StartWindThrushAction() {
  timeDelay = Random::Range(timeStart, timeEnd);
  for (const Ref<BossSwordSaintWindThrushElement>& blade : bossSwordSaintWindThrushElement) {
    if (!blade) continue;
    // Activated first, since OnEnabled stores the local position to which WindThrushStep1 returns
    // the blade.
    blade->object->SetActive(true);
    blade->WindThrushStep1();
    co_await Seconds(timeBetween);
  }
}

void BossSwordSaintWindThrushController::Describe(Schema<BossSwordSaintWindThrushController>& s) {
  s.Fields(FIELD(bossSwordSaintWindThrushElement).Required(), FIELD(timeStart), FIELD(timeEnd),
           FIELD(timeDelay), FIELD(bossSwordSaintAction), FIELD(timeBetween));
  s.Operations(OP(WindThrushAction));
}
REGISTER_COMPONENT(BossSwordSaintWindThrushController);

void BossSwordSaintWindThrushElement::OnEnabled() {
  localPosition = object->LocalPosition();
}

void BossSwordSaintWindThrushElement::WindThrushStep1() {
  const Ref<BossSwordSaintWindThrushController> row = bossSwordSaintWindThrushController;
  object->SetLocalPosition(localPosition);
  object->SetLocalScale(kBladeScale);
  if (bullet && row && row->bossSwordSaintAction) {
    // The bullet is chosen anew at each attack, so a phase change shows from the next one on; a
    // phase other than 0 to 2 leaves the previous prefab in place.
    switch (row->bossSwordSaintAction->phase) {
      case 0:
        bullet->m_bulletPrefab = bulletBossSwordSaintWindThrush_Phase1;
        break;
      case 1:
        bullet->m_bulletPrefab = bulletBossSwordSaintWindThrush_Phase2;
        break;
      case 2:
        bullet->m_bulletPrefab = bulletBossSwordSaintWindThrush_Phase3;
        break;
      default:
        break;
    }
  }
  // One sweep at a time: an earlier attack's sweep ends here.
  sweep.Kill();
  const Vec3 origin = row ? row->object->Position() : object->Position();
  // The end points are offsets from the row's position. The sweep runs back and forth without end,
  // a second each way, so it lasts until a Kill here or in WindThrushStep3.
  sweep = Tweens::Path(object, {origin + pointStart, origin + pointEnd}, kPassSeconds)
              .SetEase(Ease::Linear)
              .SetLoops(Tween::kForever, LoopType::Yoyo);
  // Firing waits for timeDelay plus the 0.15 second lift: a delay of 2 starts the gun at 2.15
  // seconds.
  Delay(this, row ? row->timeDelay : 0, [this] {
    Tweens::MoveLocal(object, object->LocalPosition() + kLift, kLiftSeconds).OnComplete(this, [this] {
      WindThrushStep2();
    });
  });
}

void BossSwordSaintWindThrushElement::WindThrushStep2() {
  // A blade put away during the delay or the lift is inactive by now and must not start firing.
  if (object->IsActiveSelf() && gun) gun->StartShotRoutine();
}

void BossSwordSaintWindThrushElement::WindThrushStep3() {
  if (gun) gun->StopShotRoutine();
  sweep.Kill();
  object->SetActive(false);
}

void BossSwordSaintWindThrushElement::Describe(Schema<BossSwordSaintWindThrushElement>& s) {
  s.Fields(FIELD(bossSwordSaintWindThrushController), FIELD(pointStart), FIELD(pointEnd), FIELD(gun),
           FIELD(bullet), FIELD(bulletBossSwordSaintWindThrush_Phase1),
           FIELD(bulletBossSwordSaintWindThrush_Phase2), FIELD(bulletBossSwordSaintWindThrush_Phase3));
  s.Operations(OP(WindThrushStep1), OP(WindThrushStep2), OP(WindThrushStep3));
}
REGISTER_COMPONENT(BossSwordSaintWindThrushElement);

// Slashing ultimate.

void BossSwordSlashingUltimate::OnStarted() {
  if (!player) player = Scenes::FindByTag(Tags::kPlayer);
}

// numberAction and numberSlashing must be set before the call, as they size the table: 2 and 5
// give two rows of five lines. The later steps hold references into it across their waits, so it
// must keep its size until they are done.
void BossSwordSlashingUltimate::StartAction(Ref<AnimBigEyeController> eye) {
  listPoint.assign(std::max(0, numberAction), std::vector<Point>(std::max(0, numberSlashing)));
  StartRoutine(SlashingAction(eye));
}

// Works out all rows before any warning appears. Lines are drawn after the eye's wind-up of
// timeDelay, so the aimed ones, at the same indices in each row, use the player's position at that
// moment.
Routine BossSwordSlashingUltimate::SlashingAction(Ref<AnimBigEyeController> eye) {
  const int aimed = Random::Range(0, std::max(0, numberSlashing - 1));
  for (int row = 0; row < numberAction; ++row) {
    if (eye) eye->Attack_Step1();
    co_await Seconds(timeDelay);
    for (int i = 0; i < numberSlashing; ++i) {
      ++count;
      Generate(i, aimed);
      listPoint.at(row).at(i) = {pointStart, pointEnd};
    }
  }
  co_await Seconds(kBeforeWarnings);
  StartRoutine(SlashingActionStep1());
}

// Leaves one line in pointStart and pointEnd. Without a player an aimed line keeps both as they
// were, so the previous line is used again.
void BossSwordSlashingUltimate::Generate(int index, int aimed) {
  if (!player) player = Scenes::FindByTag(Tags::kPlayer);
  if (index == aimed || index == aimed + 1) {
    if (!player) return;
    const Vec3 p = player->Position();
    if (index == aimed) {
      pointStart =
          p.x > 0 ? Vec3{p.y > 0 ? Random::Range(-kFieldX, 0.f) : Random::Range(0.f, kFieldX), -kFieldY, 0}
                  : Vec3{-kFieldX, p.y > 0 ? Random::Range(0.f, kFieldY) : Random::Range(-kFieldY, 0.f), 0};
    } else {
      pointStart = {p.x > 0 ? -kFieldX : kFieldX,
                    p.y > 0 ? Random::Range(0.f, kFieldY) : Random::Range(-kFieldY, 0.f), 0};
    }
    // Mirrors the start through the player, who is then the line's midpoint: player (1, 2) and
    // start (-2, -7.5) give end (4, 11.5).
    pointEnd = Vec3{2 * p.x, 2 * p.y, 0} - pointStart;
    return;
  }
  // count goes up for aimed lines too and runs on from row to row; odd values give a line from top
  // to bottom, even ones from left to right.
  if (count % 2 == 1) {
    pointStart = {Random::Range(-kFieldX, kFieldX), kFieldY, 0};
    pointEnd = {Random::Range(-kFieldX, kFieldX), -kFieldY, 0};
  } else {
    pointStart = {-kFieldX, Random::Range(-kFieldY, kFieldY), 0};
    pointEnd = {kFieldX, Random::Range(-kFieldY, kFieldY), 0};
  }
}

// The rows share the same slashing elements, so each row's warning replaces the one before it,
// half a second later. With three rows the first is warned at 0 seconds and slashed at 1.5.
Routine BossSwordSlashingUltimate::SlashingActionStep1() {
  for (const std::vector<Point>& row : listPoint) {
    for (int j = 0; j < std::ssize(row) && j < std::ssize(enemySlashingElements); ++j) {
      const Ref<BossSwordSlashingElement>& slash = enemySlashingElements[j];
      if (!slash || !slash->sign) continue;
      slash->sign->SetEnds(row[j].startPoint, row[j].endPoint);
      // The pilot keeps out of a warned line.
      if (const Ref<EdgeCollider> danger = slash->sign->GetComponent<EdgeCollider>())
        danger->points = BossSwordSlashingElement::ConvertArray({row[j].startPoint, row[j].endPoint});
      slash->sign->object->SetActive(true);
    }
    co_await Seconds(kRowPause);
  }
  StartRoutine(SlashingActionStep2());
}

Routine BossSwordSlashingUltimate::SlashingActionStep2() {
  for (const std::vector<Point>& row : listPoint) {
    for (int i = 0; i < std::ssize(row) && i < std::ssize(enemySlashingElements); ++i) {
      const Ref<BossSwordSlashingElement>& slash = enemySlashingElements[i];
      if (!slash) continue;
      // The lines are held in world space but the blades move in the ultimate's local space, so
      // its position is taken off.
      slash->startPoint = row[i].startPoint - object->Position();
      slash->endPoint = row[i].endPoint - object->Position();
      slash->SlashingBlade();
    }
    co_await Seconds(kRowPause);
  }
  // The last row's warnings go with its slashes.
  HideSigns();
}

void BossSwordSlashingUltimate::HideSigns() {
  for (const Ref<BossSwordSlashingElement>& slash : enemySlashingElements) {
    if (slash && slash->sign) slash->sign->object->SetActive(false);
  }
}

void BossSwordSlashingUltimate::Describe(Schema<BossSwordSlashingUltimate>& s) {
  s.Fields(FIELD(timeDelay), FIELD(numberSlashing), FIELD(numberAction),
           FIELD(enemySlashingElements).Required(), FIELD(count));
  s.Check([](BossSwordSlashingUltimate& ultimate) {
    // Line i is warned and slashed by element i, so a line past the last element would never
    // appear; such content is refused.
    if (ultimate.numberSlashing > std::ssize(ultimate.enemySlashingElements))
      throw std::runtime_error("numberSlashing is more than there are slashing elements");
  });
}
REGISTER_COMPONENT(BossSwordSlashingUltimate);

void BossSwordSlashingElement::OnStarted() {
  if (!trail) trail = GetComponent<TrailRenderer>();
}

void BossSwordSlashingElement::SlashingBlade() {
  const Vec3 d{endPoint.x - startPoint.x, endPoint.y - startPoint.y, 0};
  // The blade starts a full line length before the line and ends half a length past it. For a line
  // from x = -4 to 4 it runs from -12 to 8 in 0.3 seconds, reaching the line after 0.12.
  object->SetLocalPosition({startPoint.x - d.x, startPoint.y - d.y, 0});
  object->SetActive(true);
  if (trail) {
    // Cleared after the jump to the new start, or the trail could draw a streak from the last
    // slash.
    trail->Clear();
    trail->SetEnabled(true);
  }
  // The old edge routine must end before the new one begins; stopping after StartRoutine would end
  // the new one as well.
  StopAllRoutines();
  StartRoutine(StartActiveBlade());
  Tweens::Kill(object);
  Tweens::MoveLocal(object, startPoint + 1.5f * d, kSlashSeconds)
      .SetEase(Ease::Linear)
      .OnComplete(this, [this] {
        Delay(this, kEdgeOffAfter, [this] {
          if (edgeCollider) edgeCollider->SetEnabled(false);
        });
      });
}

// The edge lies on the line in the ultimate's space; the blade carries it along, so it is laid out against
// the blade's own position each frame until the slash is over.
Routine BossSwordSlashingElement::StartActiveBlade() {
  temp = {startPoint, Vec3{0}};
  co_await Seconds(kEdgeOnAfter);
  temp[1] = endPoint;
  if (!edgeCollider) co_return;
  edgeCollider->SetEnabled(true);
  // Ends when SlashingBlade's last step disables the collider. With the blade at x = 2, a line
  // from -4 to 4 becomes an edge from -6 to 2.
  while (edgeCollider->IsEnabled()) {
    const Vec3 at = object->LocalPosition();
    edgeCollider->points = ConvertArray({temp[0] - at, temp[1] - at});
    co_await NextFrame();
  }
}

std::vector<Vec2> BossSwordSlashingElement::ConvertArray(const std::vector<Vec3>& points) {
  std::vector<Vec2> flat;
  flat.reserve(points.size());
  for (const Vec3& point : points)
    flat.emplace_back(point.x, point.y);
  return flat;
}

void BossSwordSlashingElement::Describe(Schema<BossSwordSlashingElement>& s) {
  s.Fields(FIELD(sign).Required(), FIELD(edgeCollider).Required(), FIELD(trail));
  s.Operations(OP(SlashingBlade));
}
REGISTER_COMPONENT(BossSwordSlashingElement);

}  // namespace korvane
