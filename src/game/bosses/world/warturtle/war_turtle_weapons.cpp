// War Turtle's ice spirits, mirrors, lasers and arc lines.
#include "core/sound/sound_manager.h"
#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/bosses/world/warturtle/war_turtle.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/enemy/detonator.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/shots/ubh_shot_ctrl.h"

namespace korvane {
namespace {

// One row of spirits per phase, so valid indices are 0 to 2 for the phase and 0 to 4 for the
// spirit.
constexpr int kPhases = 3, kSpiritsPerPhase = 5;
// The arcs wait at y 12, far above the screen's top edge at 6.4, until DrawLineParent::Place puts
// them under their laser.
constexpr Vec3 kMirrorsMadeAt{0, 5, 0}, kArcsMadeAt{0, 12, 0};
constexpr float kSpiritArms = 0.75f, kMirrorPoints = 0.5f, kLaserCharge = 1, kLaserEnds = 0.1f;

// Gives an empty reference when no object carries the tag or the tagged object has no such
// component, so callers test the result.
Ref<BossWarTurtleAction> Turtle() {
  const Ref<Object> boss = Scenes::FindByTag("Boss7");
  return boss ? boss->GetComponent<BossWarTurtleAction>() : Ref<BossWarTurtleAction>();
}

}  // namespace

// Ice spirits.

void IceSpiritController::OnStarted() {
  // All three rows exist even when fewer prefabs are listed. A phase without a prefab keeps an
  // empty row, which ActiveBullet then refuses by its spirit number.
  arrIcySpiritBullet.assign(kPhases, {});
  for (int i = 0; i < kPhases && i < std::ssize(icySpiritBullet); ++i) {
    for (int j = 0; j < kSpiritsPerPhase; ++j) {
      const Ref<Object> spirit = Instantiate(icySpiritBullet[i], object->Position(), kNoRotation);
      // Spirits are made once, kept inactive and used again; ActiveBullet places and wakes them.
      spirit->SetActive(false);
      arrIcySpiritBullet[i].push_back(spirit);
    }
  }
  // Without the prefab the list stays empty and ActiveBulletInOverride does nothing.
  for (int j = 0; j < kSpiritsPerPhase && bulletInOverridePrefab; ++j)
    arrBulletInOverride.push_back(Instantiate(bulletInOverridePrefab, object->Position(), kNoRotation));
  // The boss gets its mirror sets from here. Until then its own references may be empty, which is
  // why it tests them before each use.
  if (!bossObj) return;
  if (mirrorParentOverridePrefab) {
    bossObj->mirrorControllerOverride = Instantiate(mirrorParentOverridePrefab, kMirrorsMadeAt, kNoRotation)
                                            ->GetComponent<MirrorController>();
  }
  if (mirrorParentPrefab) {
    bossObj->mirrorController =
        Instantiate(mirrorParentPrefab, kMirrorsMadeAt, kNoRotation)->GetComponent<MirrorController>();
  }
}

void IceSpiritController::ActiveBullet(int phase, int number, Vec3 position) {
  if (phase < 0 || phase >= std::ssize(arrIcySpiritBullet) || number < 0 ||
      number >= std::ssize(arrIcySpiritBullet[phase])) {
    Log::Error("No ice spirit {} of phase {}", number, phase);
    return;
  }
  const Ref<Object> spirit = arrIcySpiritBullet[phase][number];
  // A filled position list replaces the point the boss has chosen. Each spirit draws on its own,
  // so two of them can get the same place.
  if (!listPositionIce.empty()) position = listPositionIce.at(Random::Range(0, std::ssize(listPositionIce)));
  // Moved before it is switched on, so it does not show up at its old place first.
  spirit->SetPosition(position);
  spirit->SetActive(true);
}

void IceSpiritController::ActiveBulletInOverride(int number, Vec3 position) {
  // A number outside the list is ignored without a log entry, unlike in ActiveBullet.
  if (number < 0 || number >= std::ssize(arrBulletInOverride)) return;
  arrBulletInOverride[number]->SetPosition(position);
  arrBulletInOverride[number]->SetActive(true);
}

void IceSpiritController::Describe(Schema<IceSpiritController>& s) {
  s.Fields(FIELD(icySpiritBullet).Required(), FIELD(bulletInOverridePrefab),
           FIELD(mirrorParentOverridePrefab), FIELD(mirrorParentPrefab), FIELD(bossObj),
           FIELD(listPositionIce));
}
REGISTER_COMPONENT(IceSpiritController);

// Resets a reused spirit and starts its timers. It appears harmless to touch, with the danger sign
// on, and after 0.75 seconds the collider replaces the sign. Shooting starts at once with its own
// delay, and timeHide limits the whole stay.
void IceSpiritBullet::OnEnabled() {
  if (!enemyIns) enemyIns = GetComponent<EnemyAction2017>();
  if (!collider) collider = GetComponent<Collider>();
  if (collider) collider->SetEnabled(false);
  // A spirit shot down earlier comes back with no hit points left; without the refill OnFrame
  // would hide it again at once.
  if (enemyIns) enemyIns->currentHP = enemyIns->maxHP;
  if (effect) {
    effect->object->SetActive(true);
    effect->Play();
  }
  if (danger) danger->SetActive(true);
  Delay(this, kSpiritArms, [this] {
    if (collider) collider->SetEnabled(true);
    if (danger) danger->SetActive(false);
  });
  StartShoot(0);
  Delay(this, timeHide, [this] { HideBullet(); });
}

// StartShoot and Shoot call each other in turn, so the spirit fires every timeDelayShoot seconds
// until it is inactive. With a delay of 2 and a timeHide of 5 it fires at 2 and 4 seconds. The
// float argument is not used.
void IceSpiritBullet::StartShoot(float) {
  if (effectShoot) effectShoot->Play();
  Delay(this, timeDelayShoot, [this] { Shoot(); });
}

void IceSpiritBullet::Shoot() {
  if (gun) gun->StartShotRoutine();
  if (object->IsActiveInScene()) StartShoot(0);
}

void IceSpiritBullet::OnFrame() {
  if (!player) player = Scenes::FindByTag(Tags::kPlayer);
  if (player && child && child->IsActiveInScene())
    HelperHask::LookAtToDirection(player->Position2D() - child->Position2D(), child, 1000);
  if (enemyIns && enemyIns->currentHP <= 0) HideBullet();
}

void IceSpiritBullet::Describe(Schema<IceSpiritBullet>& s) {
  s.Fields(FIELD(gun), FIELD(effect), FIELD(child), FIELD(effectShoot), FIELD(timeHide),
           FIELD(timeDelayShoot), FIELD(danger));
  s.Operations(OP(Shoot), OP(HideBullet));
}
REGISTER_COMPONENT(IceSpiritBullet);

// Mirrors.

void MirrorController::ShowMirror(int number) {
  Delay(this, 1.f / 60, [this, number] {
    // A number larger than the set shows what there is, and empty slots are skipped. Switching a
    // mirror on runs its OnEnabled, which does the rest.
    for (int i = 0; i < number && i < std::ssize(mirrorElement); ++i) {
      if (mirrorElement[i]) mirrorElement[i]->object->SetActive(true);
    }
  });
}

void MirrorController::HideAllMirror() {
  // Three is the number the boss shows in an override, and the schema check makes sure a set has
  // that many.
  for (int i = 0; i < 3 && i < std::ssize(mirrorElement); ++i) {
    const Ref<MirrorElementControll> mirror = mirrorElement[i];
    if (!mirror || !mirror->object->IsActiveSelf()) continue;
    // On the next frame.
    Delay(mirror, 1.f / 60, [mirror] {
      // This only starts the closing animation; the object stays active until DeActiveShield
      // switches it off.
      if (mirror && mirror->anim) mirror->anim->SetTrigger("isDeActive");
    });
  }
}

void MirrorController::Describe(Schema<MirrorController>& s) {
  s.Fields(FIELD(mirrorElement).Required(), FIELD(timeHideMirror));
  s.Check([](MirrorController& set) {
    if (set.mirrorElement.size() < 3) throw std::runtime_error("a mirror set needs at least three mirrors");
  });
}
REGISTER_COMPONENT(MirrorController);

void MirrorElementControll::Trigger(std::string_view name) {
  if (anim) anim->SetTrigger(name);
}

// Stores the charge and sets the matching animation trigger, testing from the highest band down. A
// count of 95 sets isRed; 10 more make 105 and set isShoot.
void MirrorElementControll::SetCount(float value) {
  count = value;
  if (value > 100) return Trigger("isShoot");
  if (value > 70 && value < 100) return Trigger("isRed");
  if (value > 40 && value < 70) return Trigger("isYellow");
  if (value < 40) Trigger("isBlue");
}

void MirrorElementControll::OnStarted() {
  startPosition = object->LocalPosition();
  started = true;
}

void MirrorElementControll::OnEnabled() {
  // OnEnabled can come before OnStarted, so the place is recorded here too. Once started is set it
  // is kept, because a later enabling must not take a point on the path for the start.
  if (!started) startPosition = object->LocalPosition();
  if (!splineMove) splineMove = GetComponent<PathMover>();
  if (!anim) anim = GetComponent<Animator>();
  if (!bossObj) bossObj = Turtle();
  SetCount(0);
  // Override mirrors stand still and get no timer; the boss hides them when its normal actions
  // start. The others run along their path and close after timeHideMirror seconds, or after 6
  // without a controller.
  if (bossObj && bossObj->isOverride) {
    if (splineMove) splineMove->Pause();
  } else {
    if (splineMove) {
      splineMove->moveToPath = true;
      splineMove->Resume();
      splineMove->StartMove();
    }
    const float stays = mirrorController ? mirrorController->timeHideMirror : 6;
    Delay(this, stays, [this] {
      // The mirror may have been switched off before its time is up.
      if (object->IsActiveSelf()) Trigger("isDeActive");
    });
  }
  if (anim) anim->Play("Mirror_Point");
  Delay(this, kMirrorPoints, [this] { Trigger("isPos"); });
}

void MirrorElementControll::Shoot() {
  if (object->IsActiveInScene() && gun) gun->StartShotRoutine();
  // The charge returns to zero even if the gun did not fire, so the mirror has to be filled again
  // from the start.
  SetCount(0);
}

void MirrorElementControll::DeActiveShield() {
  // The path stops first; otherwise it could move the mirror away from the start position set
  // next.
  if (splineMove) splineMove->Stop();
  object->SetLocalPosition(startPosition);
  object->SetActive(false);
}

void MirrorElementControll::Describe(Schema<MirrorElementControll>& s) {
  s.Fields(FIELD(gun), FIELD(mirrorController), FIELD(effect), FIELD(count));
  s.Operations(OP(Mirror_Step1), OP(Shoot), OP(DeActiveShield), OP(ChangeAnimToBlue));
}
REGISTER_COMPONENT(MirrorElementControll);

// A mirror soaks up the shots that charge it, where other hazards let a homing shot or a wind slash fly on;
// the small bird flies on. A wind slash charges it without a flash.
void MirrorCollision::HandleContact(Collider& other) {
  static constexpr std::string_view kSoaked[] = {"PlayerBullet",          "PlayerBulletHoming",
                                                 "PlayerBulletBurstShot", "PlayerMissile",
                                                 "PlayerBulletStarbomb",  "PlayerBulletWindSlash"};
  const bool soaked = std::ranges::count(kSoaked, other.Tag()) > 0;
  // The small bird is let through this test although it is not in the list: it charges the mirror
  // like a shot but is not despawned below.
  if (!IsLevelPlaying() || (!soaked && !other.HasTag("Wing2SmallBird"))) return;
  if (const Ref<Detonator> bomb =
          other.HasTag("PlayerBulletStarbomb") ? other.GetComponent<Detonator>() : nullptr)
    bomb->Detonate();
  HitValue::Pool_EffectTriggerBullet(other.object);
  SoundManager::SoundBullet_Enemy();
  if (const Ref<HitValue> shot = soaked ? other.GetComponent<HitValue>() : nullptr) shot->Despawn();
  if (!mirrorObj) return;
  if (!other.HasTag("PlayerBulletWindSlash") && mirrorObj->effect) mirrorObj->effect->Play();
  // Each contact adds index. If that is 10, the eleventh contact after a reset brings 110, the
  // first count above 100, and sets isShoot.
  mirrorObj->SetCount(mirrorObj->Count() + index);
}

void MirrorCollision::Describe(Schema<MirrorCollision>& s) {
  s.Base<EnemyCollisionBase>().Fields(FIELD(mirrorObj).Required(), FIELD(index));
}
REGISTER_COMPONENT(MirrorCollision);

// Lasers.

void VortexLaser::OnStarted() {
  // An ice beam gets no arc lines, so drawLine stays empty for it.
  if (!isIceBeam && drawLinePrefabs) {
    drawLine = Instantiate(drawLinePrefabs, kArcsMadeAt, kNoRotation)->GetComponent<DrawLineParent>();
    // The set is placed from the laser that makes it.
    if (drawLine) drawLine->vortexParent = object;
  }
  Lasers(false);
}

void VortexLaser::Lasers(bool on) const {
  for (const Ref<EnemyBeam>& beam : spriteBasedLaserList) {
    if (!beam) continue;
    on ? beam->Burn() : beam->Extinguish();
  }
}

void VortexLaser::ShootLaserStep1() {
  if (!isIceBeam) {
    for (const Ref<Object>& arc : blueLaserArc)
      if (arc) arc->SetActive(true);
  }
  // A second call during the charge starts it over; two copies of the routine would otherwise both
  // light the beams.
  StopRoutine("ShootLaserStep2");
  StartRoutine("ShootLaserStep2", ShootLaserStep2());
}

Routine VortexLaser::ShootLaserStep2() {
  for (const Ref<EnemyBeam>& beam : spriteBasedLaserList)
    if (beam) beam->Charge();
  co_await Seconds(kLaserCharge);
  // The arcs only warn of the laser. They go off before the activity test, so they are not left on
  // when the routine gives up.
  for (const Ref<Object>& arc : blueLaserArc)
    if (arc) arc->SetActive(false);
  if (!object->IsActiveInScene()) {
    StopAllRoutines();
    co_return;
  }
  Lasers(true);
  // The beams burn for timeLaser seconds, counted from the end of the one-second charge.
  Delay(this, timeLaser, [this] { FinishTweenShootLaser(); });
}

Routine VortexLaser::StopShootLaser() {
  co_await Seconds(kLaserEnds);
  if (!object->IsActiveInScene()) {
    StopAllRoutines();
    co_return;
  }
  Lasers(false);
  if (isIceBeam) {
    // The ice beam's holder was turned while aiming, so it is set straight; no arc lines follow.
    if (const Ref<Object> holder = object->Parent()) holder->SetLocalRotation(kNoRotation);
    co_return;
  }
  if (drawLine) {
    drawLine->vortexParent = object;
    drawLine->StartSraw();
  }
}

// Ends the laser at once, without the short wait and the arc lines of StopShootLaser, and stops a
// charge that is still running.
void VortexLaser::StopShootLaserWhenDie() {
  Lasers(false);
  for (const Ref<Object>& arc : blueLaserArc)
    if (arc) arc->SetActive(false);
  StopAllRoutines();
  // The cast is unchecked: isIceBeam may be true only on a SuperIceBeamController.
  if (isIceBeam) static_cast<SuperIceBeamController*>(this)->isShotLaserLoop = false;
}

void VortexLaser::Describe(Schema<VortexLaser>& s) {
  s.Fields(FIELD(timeLaser), FIELD(spriteBasedLaserList).Required(), FIELD(blueLaserArc),
           FIELD(drawLinePrefabs));
  s.Operations(OP(ShootLaserStep1), OP(FinishTweenShootLaser), OP(StopShootLaserWhenDie));
}
REGISTER_COMPONENT(VortexLaser);

void SuperIceBeamController::Describe(Schema<SuperIceBeamController>& s) {
  s.Base<VortexLaser>();
}
REGISTER_COMPONENT(SuperIceBeamController);

// Arc lines.

// Vortex bolts.

namespace {
constexpr int kBoltPoints = 16;
constexpr float kBoltStep = 0.04f, kBoltEdge = 0.2f, kHighRow = 2, kRowWhenHigh = -4;
}  // namespace

std::vector<Vec2> VortexLaserBullet::ConvertArray(const std::vector<Vec3>& source) {
  std::vector<Vec2> flat;
  for (const Vec3& point : source)
    flat.emplace_back(point.x, point.y);
  return flat;
}

void VortexLaserBullet::OnEnabled() {
  player = Scenes::FindByTag(Tags::kPlayer);
  if (!collider) collider = GetComponent<EdgeCollider>();
  if (collider) collider->SetEnabled(true);
  StartRoutine(Draw());
}

void VortexLaserBullet::OnDisabled() {
  endPos = Vec3{0};
  arrPoint.clear();
  player = {};
}

// The line and the edge take the points that are left, in the holder's space.
void VortexLaserBullet::Show() {
  Place();
  if (line) line->points = ConvertArray(arrPoint);
  // An edge needs two points, so with fewer left the collider gets an empty list.
  if (collider) collider->points = arrPoint.size() >= 2 ? ConvertArray(arrPoint) : std::vector<Vec2>{};
}

// The holder stands upright below the bolt, whichever way the bolt flies.
void VortexLaserBullet::Place() {
  if (!lineParent) return;
  const Vec3 at = object->Position();
  lineParent->SetRotation(kNoRotation);
  lineParent->SetPosition({at.x, at.y + endPos.y, 0});
}

Routine VortexLaserBullet::Draw() {
  if (!player) player = Scenes::FindByTag(Tags::kPlayer);
  arrPoint.assign(kBoltPoints, Vec3{0});
  if (collider) collider->radius = kBoltEdge;
  startPos = Vec3{0};
  // A player above 2, or none at all, gives the fixed row -4.
  const float row = player && player->Position().y <= kHighRow ? player->Position().y : kRowWhenHigh;
  endPos = {0, row, 0};
  Place();
  if (effect && lineParent) effect->object->SetPosition(lineParent->Position());
  // The points run from the holder back towards the bolt. With a row of -4, point 0 lies at the
  // holder, point 8 at 2 above it and point 15 at 3.75.
  for (int k = 1; k < kBoltPoints; ++k)
    arrPoint[k] = startPos + (startPos - endPos) * (static_cast<float>(k) / kBoltPoints);
  if (line) line->points = {Vec2{arrPoint[0].x, 0}};
  // The hiding eats the list from its start while the drawing grows it, so each step reads what is left.
  for (int i = 1; i + 1 < std::ssize(arrPoint) - 1; ++i) {
    co_await Seconds(kBoltStep);
    // The list may have shrunk during the wait, and the copy below reads up to element i.
    if (i >= std::ssize(arrPoint)) break;
    Place();
    if (line) line->points = ConvertArray({arrPoint.begin(), arrPoint.begin() + i + 1});
    // From here one point is drawn and one removed per 0.04 seconds. As i rises and the size
    // falls, the loop ends with i near 10 and not after all sixteen points.
    if (i == 4) StartRoutine(HideLine());
  }
  if (effect) effect->Play();
  for (const Ref<DrawLine>& arc : drawLines)
    if (arc) arc->StartDrawLine();
  if (collider) collider->points = arrPoint.size() >= 2 ? ConvertArray(arrPoint) : std::vector<Vec2>{};
}

Routine VortexLaserBullet::HideLine() {
  // Sixteen points at 0.04 seconds each take about 0.64 seconds. The end at the holder goes first,
  // and the collider is switched off once none are left.
  while (!arrPoint.empty()) {
    co_await Seconds(kBoltStep);
    arrPoint.erase(arrPoint.begin());
    Show();
  }
  if (collider) collider->SetEnabled(false);
}

void VortexLaserBullet::Describe(Schema<VortexLaserBullet>& s) {
  s.Fields(FIELD(line).Required(), FIELD(lineParent).Required(), FIELD(effect), FIELD(drawLines),
           FIELD(collider));
}
REGISTER_COMPONENT(VortexLaserBullet);

void DrawLine::OnRunOut(Ref<Object> holder) {
  if (holder) holder->Destroy();
}

void DrawLine::Describe(Schema<DrawLine>& s) {
  s.Base<GrowingLine>();
  s.Check([](DrawLine& line) {
    if (line.controlPoints.size() % 3 == 0)
      throw std::runtime_error("an arc of c curves has 3c + 1 control points");
  });
}
REGISTER_COMPONENT(DrawLine);

void DrawLineParent::Place() {
  if (!vortexParent) return;
  const Ref<Object> boss = Scenes::FindByTag("Boss7");
  const Ref<Object> player = Scenes::FindByTag(Tags::kPlayer);
  // With the boss or the player gone, the arcs stay where they were.
  if (!boss || !player) return;
  // Under the laser: the boss's x and the laser's offset from it.
  const float offset = vortexParent->Position().x - boss->Position().x;
  // A boss at x 1 with a laser at 2.5 gives an offset of 1.5 and puts the arcs at 2.5, at the
  // player's height.
  object->SetPosition({boss->Position().x + offset, player->Position().y, 0});
}

void DrawLineParent::StartSraw() {
  for (const Ref<DrawLine>& line : drawLines)
    if (line) line->StartDrawLine();
}

void DrawLineParent::Describe(Schema<DrawLineParent>& s) {
  s.Fields(FIELD(drawLines).Required());
  s.Operations(OP(StartSraw));
}
REGISTER_COMPONENT(DrawLineParent);

}  // namespace korvane
