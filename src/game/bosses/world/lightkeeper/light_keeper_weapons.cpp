/*
 * Carries out what the boss's action orders: the changes of animation, the shield and the weapons.
 * Most attacks are chains of timed steps that show a sign, wait, burn and go out, and several
 * weapons also put themselves out when disabled, so that a shot cut off halfway leaves nothing
 * burning. The shield counts its own hit points and hands control back to the boss when it breaks.
 * The ring and the elimination beams share one rotation tween, which is slowed or halted while
 * they fire and has to be released afterwards.
 */
#include <cmath>

#include "core/sound/sound_manager.h"
#include "core/util/helper_hask.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/collision/collider.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/path/path_mover.h"
#include "engine/render/laser.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "game/bosses/boss_collision.h"
#include "game/bosses/world/lightkeeper/light_keeper.h"
#include "game/enemies/attached_effects.h"
#include "game/enemies/lasers/enemy_beam.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/main_scene.h"
#include "game/fight/ships/aircraft.h"
#include "game/level/enemy/enemy_collision.h"
#include "game/scene/hud/panel_boss_healbar.h"
#include "kit/delay.h"

namespace korvane {
namespace {

// Used twice: as the lag of body and wings behind the hand on the way up, and as the time from
// landing to idle.
constexpr float kGlitchStep = 0.63f;
// How long the hand changes form alone before eyes, wings and body follow.
constexpr float kToOverrideEyes = 1.55f, kToNormalEyes = 1.25f;

// Searches by tag only while the caller's reference is empty, and fills it in place. The result is
// null when no ship is found, so callers have to check it.
Ref<Object> FindPlayer(Ref<Object>& cached) {
  if (!cached) cached = Scenes::FindByTag(Tags::kPlayer);
  return cached;
}

void Stop(const Ref<ParticleSystem>& effect) {
  if (effect) effect->Stop();
}

}  // namespace

// The animation driver.

void BossLightKeeperAnimController::HandYChangeAttack1() {
  // Accepted only from idle: a call in the middle of another attack is dropped and not queued.
  if (!animHand || animHand->CurrentState() != "BossLightKeeper_Hand_FY_Idle") return;
  animHand->SetTrigger("isAttack1FY");
  // An end-of-attack trigger may still be pending, for example from an elimination beam that burnt
  // out; left set, it could end this attack early.
  animHand->ResetTrigger("isAttack3FY");
}

void BossLightKeeperAnimController::HandRChangeAttack1() {
  if (!animHand || animHand->CurrentState() != "BossLightKeeper_Hand_FR_Idle") return;
  animHand->SetTrigger("isAttack1FR");
  animHand->ResetTrigger("isAttack3FR");
}

void BossLightKeeperAnimController::Hand(std::string_view trigger) {
  if (animHand) animHand->SetTrigger(trigger);
}

// The one flag serves both directions: true leads to the R form, false back to Y.
void BossLightKeeperAnimController::Flag(std::initializer_list<Ref<Animator>> animators, bool isR) {
  for (const Ref<Animator>& animator : animators) {
    if (animator) animator->SetBool("isTranYtoR", isR);
  }
}

// Jumps straight to the named states without waiting for a transition. Both wings share one state,
// and so do both eyes.
void BossLightKeeperAnimController::PlayAll(std::string_view body, std::string_view hand,
                                            std::string_view wing, std::string_view eye) {
  if (animBody) animBody->Play(body);
  if (animHand) animHand->Play(hand);
  for (const Ref<Animator>& animator : {animWingLeft, animWingRight}) {
    if (animator) animator->Play(wing);
  }
  for (const Ref<Animator>& animator : {animEyeLeft, animEyeRight}) {
    if (animator) animator->Play(eye);
  }
}

void BossLightKeeperAnimController::AnimIdleFY() {
  PlayAll("BossLightKeeper_FY_Idle", "BossLightKeeper_Hand_FY_Idle", "BossLightKeeper_Wing_FY_Idle",
          "BossLightKeeper_Eye_FY");
}

void BossLightKeeperAnimController::AnimIdleFR() {
  PlayAll("BossLightKeeper_FR_Idle", "BossLightKeeper_Hand_FR_Idle", "BossLightKeeper_Wing_FR_Idle",
          "BossLightKeeper_Eye_FR");
}

void BossLightKeeperAnimController::AnimGlitchUp() {
  // Raised at once, before any movement shows, because the action reads it to refuse attacks that
  // need the hands.
  isGlitch = true;
  if (animHand) {
    // Forced to idle first, so the glitch starts from a known state even if an attack was under
    // way.
    animHand->Play("BossLightKeeper_Hand_FY_Idle");
    animHand->SetTrigger("isGlitchStep1");
  }
  Delay(this, kGlitchStep, [this] {
    for (const Ref<Animator>& animator : {animBody, animWingLeft, animWingRight}) {
      if (animator) animator->SetTrigger("isGlitchStep1");
    }
  });
}

// All parts start together here, unlike on the way up. The flag falls only after the step has
// played, and AnimIdleFY then also resets the eyes, which take no part in the glitch.
void BossLightKeeperAnimController::AnimGlitchDown() {
  for (const Ref<Animator>& animator : {animHand, animBody, animWingLeft, animWingRight}) {
    if (animator) animator->SetTrigger("isGlitchStep2");
  }
  Delay(this, kGlitchStep, [this] {
    isGlitch = false;
    AnimIdleFY();
  });
}

Routine BossLightKeeperAnimController::ChangeAnimToOverride() {
  // Every part is put in the idle pose of the old form first, so that the change starts from the
  // same state whatever attack was running. The same holds for the way back below.
  AnimIdleFY();
  HandTranYtoR();
  co_await Seconds(kToOverrideEyes);
  EyeTranYtoR();
  WingTranYtoR();
  BodyTranYtoR();
  co_await NextFrame();
}

Routine BossLightKeeperAnimController::ChangeAnimToNormal() {
  AnimIdleFR();
  HandTranRtoF();
  co_await Seconds(kToNormalEyes);
  EyeTranRtoY();
  WingTranRtoY();
  BodyTranRtoY();
  co_await NextFrame();
}

void BossLightKeeperAnimController::Describe(Schema<BossLightKeeperAnimController>& s) {
  s.Base<Component>().Fields(FIELD(animBody).Required(), FIELD(animHand).Required(), FIELD(animWingLeft),
                             FIELD(animWingRight), FIELD(animEyeLeft), FIELD(animEyeRight), FIELD(isGlitch));
  s.Operations(OP(HandYChangeAttack1), OP(HandYChangeAttack2), OP(HandYChangeAttack3), OP(HandRChangeAttack1),
               OP(HandRChangeAttack2), OP(HandRChangeAttack3), OP(HandChangeIdle), OP(AnimIdleFY),
               OP(AnimIdleFR));
}
REGISTER_COMPONENT(BossLightKeeperAnimController);

// The shield.

void BossLightKeeperShieldController::OnCreated() {
  EnemyCollisionBase::OnCreated();
  if (!circleCollider) circleCollider = GetComponent<CircleCollider>();
  offsetEffect = Vec3{0};
  // Stays off until ResetData, so an unused shield takes no shots.
  if (circleCollider) circleCollider->SetEnabled(false);
}

void BossLightKeeperShieldController::ResetData() {
  ShowEffect(fx_Shield);
  if (fx_BreakShield) {
    fx_BreakShield->Stop();
    fx_BreakShield->object->SetActive(false);
  }
  const Ref<BossLightKeeperAction> boss = bossLightKeeperAction;
  maxHpShield = boss->maxHP;
  // A negative phase counts as the first. Both percentage lists need an entry for every phase that
  // has a shield, since at() throws beyond their end.
  const int p = std::max(0, boss->GetNumberPhase());
  Log::Error("{}/{}", percentHPBoss.at(p), percentHPShieldByPhase.at(p));
  // The shield is measured on the boss's own scale: with maxHP 1000, 40 percent for the boss and
  // 20 for the shield, it starts at 600 of 1000, and temp keeps that starting fill of 0.6.
  currentHpShield = static_cast<int>((percentHPBoss.at(p) + percentHPShieldByPhase.at(p)) *
                                     static_cast<float>(boss->maxHP) / 100);
  temp = static_cast<float>(currentHpShield) / static_cast<float>(maxHpShield);
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) {
    bar->ShowBossShield(static_cast<float>(boss->currentHP) / static_cast<float>(boss->maxHP),
                        static_cast<float>(currentHpShield), static_cast<float>(maxHpShield));
  }
  // Flag and circle come last, so no hit is counted against the numbers of the previous phase.
  isShieldCoreDie = false;
  if (circleCollider) circleCollider->SetEnabled(true);
}

void BossLightKeeperShieldController::TakeDamage(int damage, bool fromServer) {
  const Ref<BossLightKeeperAction> boss = bossLightKeeperAction;
  if (!isShieldCoreDie && boss && maxHpShield > 0) {
    currentHpShield -= DamageToBoss(damage);
    const float fill = static_cast<float>(currentHpShield) / static_cast<float>(maxHpShield);
    // The threshold is the middle between the starting fill and the boss's own fill. Starting at
    // 0.6 with the boss at 0.4, the cracks show from 0.5 down, when half of the shield's own share
    // is gone.
    if (fill <= (temp + static_cast<float>(boss->currentHP) / static_cast<float>(boss->maxHP)) * 0.5f)
      ShowEffect(fx_BreakShield);
    // The bar gets Break as a callback, and the test below may call it as well; its guard lets
    // only the first call through.
    if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance())
      bar->ChangeBossShield(currentHpShield, maxHpShield, [this] { Break(); });
  }
  // A shield that is already broken, or held to the end, only makes the sound of a hit.
  if (currentHpShield > 0 || isShieldCoreDie) {
    SoundManager::SoundBullet_Enemy();
  } else {
    Break();
  }
  // The base class gets the damage as it came in, not the value reduced from the shield, and gets
  // it even when this hit broke the shield.
  EnemyCollisionBase::TakeDamage(damage, fromServer);
}

void BossLightKeeperShieldController::Break() {
  if (isShieldCoreDie) return;
  Log::Error("Break Shield ============================ ");
  // Set before anything else happens, so a second call during the steps below returns at the
  // guard.
  isShieldCoreDie = true;
  if (circleCollider) circleCollider->SetEnabled(false);
  Stop(fx_Shield);
  HideEffect(fx_Shield);
  HideEffect(fx_BreakShield);
  ShowEffect(fx_ExpShield);
  if (const Ref<PanelBossHealbar> bar = PanelBossHealbar::Instance()) bar->HideBossShield();
  // Ends the phase: the boss stops its attacks, changes form and goes back to its normal list
  // after a rest.
  bossLightKeeperAction->BreakShield();
  Pool_EffectDie();
}

void BossLightKeeperShieldController::LaserOnOnLaserHitTriggeredEnemy(int laserPower) {
  if (IsLevelPlaying()) TakeDamage(laserPower, false);
}

// Plays the common death effect at the shield; the object itself stays, to be filled again in the
// next shield phase.
void BossLightKeeperShieldController::Pool_EffectDie() {
  EffectList::Play(&EffectList::enemyDie, object->Position() + offsetEffect);
}

void BossLightKeeperShieldController::Describe(Schema<BossLightKeeperShieldController>& s) {
  s.Base<EnemyCollisionBase>().Fields(
      FIELD(fx_Shield), FIELD(fx_BreakShield), FIELD(fx_ExpShield), FIELD(percentHPShieldByPhase).Required(),
      FIELD(percentHPBoss).Required(), FIELD(currentHpShield), FIELD(isShieldCoreDie));
}
REGISTER_COMPONENT(BossLightKeeperShieldController);

// The beams.

REGISTER_COMPONENT(BossLightKeeperDivineLight);

void BossLightKeeperElimination::Elimination_Step1() {
  const Vec2 corner = ScreenAnchor(&MainScene::posAnchorBottom);
  const float minX = ScreenAnchor(&MainScene::posAnchorLeft).x;
  // The target is any point on the screen. Mirroring the left and bottom edges relies on the
  // screen being centred on the origin: edges at -3.6 and -6.4 give x from -3.6 to 3.6 and y from
  // -6.4 to 6.4.
  Warn({Random::Range(minX, -minX), Random::Range(corner.y, -corner.y)});
}

// Has to come before Elimination_Step1, so that the warning already runs on the new times.
void BossLightKeeperElimination::SetData(float warning, float active) {
  timeWarning = warning;
  timeActiveLaser = active;
}

// Undoes what the attack changed: the hand leaves its attack pose and the ring turns again. Each
// beam does this at its own end; switching the tween on repeatedly changes nothing.
void BossLightKeeperElimination::OnBurntOut() {
  if (bossLightKeeperAnimController) bossLightKeeperAnimController->HandYChangeAttack3();
  if (bossLightKeeperSurpriseAttackController) bossLightKeeperSurpriseAttackController->ResumeTurning();
}

void BossLightKeeperElimination::Describe(Schema<BossLightKeeperElimination>& s) {
  s.Base<RayCastReflection>();
  s.Operations(OP(Elimination_Step1), OP(Elimination_Step2), OP(Elimination_Step3));
}
REGISTER_COMPONENT(BossLightKeeperElimination);

// The ring.

void BossLightKeeperSurpriseAttackElement::OnCreated() {
  if (spriteBasedLaser) spriteBasedLaser->Extinguish();
}

void BossLightKeeperSurpriseAttackElement::OnDisabled() {
  if (spriteBasedLaser) spriteBasedLaser->Extinguish();
}

void BossLightKeeperSurpriseAttackElement::StartShootLaserStep1() {
  // A ring cut short in an earlier phase may fire again.
  isCut = false;
  if (sign) sign->SetActive(true);
  if (spriteBasedLaser) spriteBasedLaser->Charge();
  Delay(this, 0.5f, [this] { StartShootLaserStep2(); });
}

// A laser cut during its charge does not burn, but still goes on to the last step, because that
// step brings the boss back to its path.
void BossLightKeeperSurpriseAttackElement::StartShootLaserStep2() {
  if (sign) sign->SetActive(false);
  if (!isCut) {
    if (spriteBasedLaser) spriteBasedLaser->Burn();
    // While the ring burns, the turn lasts 45 s, nine times the 5 s set when it goes out. All
    // lasers set the same shared tween to the same value.
    if (bossLightKeeperSurpriseAttackController) bossLightKeeperSurpriseAttackController->SetTurnSeconds(45);
  }
  StartShootLaserStep3();
}

void BossLightKeeperSurpriseAttackElement::CutShort() {
  isCut = true;
  if (sign) sign->SetActive(false);
  if (spriteBasedLaser) spriteBasedLaser->Extinguish();
}

void BossLightKeeperSurpriseAttackElement::StartShootLaserStep3() {
  Delay(this, timeShoot, [this] {
    if (spriteBasedLaser) spriteBasedLaser->Extinguish();
    const Ref<BossLightKeeperSurpriseAttackController> group = bossLightKeeperSurpriseAttackController;
    if (!group) return;
    group->SetTurnSeconds(5);
    // The boss flies back 0.65 s after the lasers are out and resumes its path on arrival 2 s
    // later. In a shield phase it must stay on its stage, so the return is skipped there.
    Delay(this, 0.65f, [group] {
      const Ref<BossLightKeeperAction> boss = group->bossLightKeeperAction;
      if (!boss || boss->isOverride || boss->bossFx) return;
      Tweens::Move(boss->object, boss->positionBoss, 2).OnComplete(boss, [boss] {
        boss->M_SplineMove()->Resume();
      });
    });
  });
}

void BossLightKeeperSurpriseAttackElement::Describe(Schema<BossLightKeeperSurpriseAttackElement>& s) {
  s.Base<Component>().Fields(FIELD(timeShoot), FIELD(spriteBasedLaser).Required(), FIELD(sign));
}
REGISTER_COMPONENT(BossLightKeeperSurpriseAttackElement);

void BossLightKeeperSurpriseAttackController::OnStarted() {
  // Every elimination beam is linked, also one beyond the number of ring lasers.
  for (const Ref<BossLightKeeperSurpriseAttackElement>& element : bossLightKeeperSurpriseAttackElements)
    element->bossLightKeeperSurpriseAttackController = this;
  // These links are not schema fields; without them a beam that burns out could neither release
  // the hand nor restart the ring.
  for (const Ref<BossLightKeeperElimination>& beam : bossLightKeeperElimination) {
    beam->bossLightKeeperSurpriseAttackController = this;
    beam->bossLightKeeperAnimController = bossLightKeeperAnimController;
  }
}

void BossLightKeeperSurpriseAttackController::StartShootLaserSurpriseAttack() {
  for (const Ref<BossLightKeeperSurpriseAttackElement>& element : bossLightKeeperSurpriseAttackElements)
    element->StartShootLaserStep1();
}

void BossLightKeeperSurpriseAttackController::StartShootLaserElimination(float timeWarning,
                                                                         float timeActiveLaser) {
  // The beams are aimed once, so the ring must not turn them while they warn and burn. OnBurntOut
  // or CutShort switches the tween on again.
  if (tweenRotation) tweenRotation->SetEnabled(false);
  for (const Ref<BossLightKeeperElimination>& beam : bossLightKeeperElimination)
    beam->SetData(timeWarning, timeActiveLaser);
  for (const Ref<BossLightKeeperElimination>& beam : bossLightKeeperElimination)
    beam->Elimination_Step1();
}

void BossLightKeeperSurpriseAttackController::CutShort() {
  for (const Ref<BossLightKeeperSurpriseAttackElement>& element : bossLightKeeperSurpriseAttackElements)
    element->CutShort();
  for (const Ref<BossLightKeeperElimination>& beam : bossLightKeeperElimination) {
    // Only for beams in use, since the last step also triggers the hand, which an idle beam has no
    // reason to do.
    if (beam->IsBusy()) beam->Elimination_Step3();
  }
  // Called directly as well, since there may have been no busy beam to do it.
  ResumeTurning();
}

void BossLightKeeperSurpriseAttackController::SetTurnSeconds(float seconds) {
  if (tweenRotation) tweenRotation->duration = seconds;
}

void BossLightKeeperSurpriseAttackController::ResumeTurning() {
  if (tweenRotation) tweenRotation->SetEnabled(true);
}

void BossLightKeeperSurpriseAttackController::Describe(Schema<BossLightKeeperSurpriseAttackController>& s) {
  s.Base<Component>().Fields(FIELD(bossLightKeeperAnimController).Required(),
                             FIELD(bossLightKeeperSurpriseAttackElements).Required(),
                             FIELD(bossLightKeeperElimination).Required(), FIELD(tweenRotation));
}
REGISTER_COMPONENT(BossLightKeeperSurpriseAttackController);

// The zones of divine punishment.

void BossLightKeeperDivinePunishment::SetTime(float /*timeLife*/, float delay) {
  timeDelay = delay;
}

void BossLightKeeperDivinePunishment::Announce(int zone) {
  FindPlayer(player);
  // OnFrame judges the ship by this one index, so a zone may be announced only after the previous
  // one has closed. Both callers space their calls for that.
  index = zone;
  if (const Ref<Object> sign = circleParticle.at(zone)) {
    // Off and on again, so that the sign starts from its beginning even if it was still showing.
    sign->SetActive(false);
    sign->SetActive(true);
  }
  StartRoutine(PhaseCharge_Step2());
}

// Announces that many zones, never the same one twice running. The last zone is kept in temp
// between calls, so the rule also holds from one punishment to the next; as temp starts at 0, the
// very first zone is never the disc. There must be at least two zones, or the draw would not end;
// Describe demands three.
Routine BossLightKeeperDivinePunishment::PhaseCharge_Step1(int time) {
  const int zones = static_cast<int>(radiusValues.size());
  for (int i = 0; i < time; ++i) {
    int zone = temp;
    while (zone == temp)
      zone = Random::Range(0, zones);
    temp = zone;
    Announce(zone);
    // With a delay of 2 s and 0.4 s open, a zone opens at 2 s, closes at 2.4 s and the next is
    // announced at 2.5 s.
    co_await Seconds(timeDelay + 0.5f);
  }
}

// Goes through all zones in order, so no place on the screen is spared for long. The warning time
// is the one the last punishment set, or the field's own value if there was none; with 2.5 s and
// 0.4 s a zone comes every 2.9 s.
Routine BossLightKeeperDivinePunishment::PhaseCharge_Step1_EndOverride() {
  SetTime(timeDelay, timeDelay);
  co_await Seconds(1.5f);
  for (int zone = 0; zone < std::ssize(radiusValues); ++zone) {
    Announce(zone);
    co_await Seconds(timeDelay + timeActiveCircle);
  }
}

Routine BossLightKeeperDivinePunishment::PhaseCharge_Step2() {
  // A copy of its own, so that this run closes the same objects it opened even if index has moved
  // on.
  const int zone = index;
  co_await Seconds(timeDelay);
  if (const Ref<Object> sign = circleParticle.at(zone)) sign->SetActive(false);
  if (const Ref<Object> open = openCircle.at(zone)) open->SetActive(true);
  isOpenCircle = true;
  // Waiting for the deadly time to end keeps the open circle visible for as long as it can kill.
  co_await PhaseCharge_Step3();
  if (const Ref<Object> open = openCircle.at(zone)) open->SetActive(false);
}

Routine BossLightKeeperDivinePunishment::PhaseCharge_Step3() {
  co_await Seconds(timeActiveCircle);
  isOpenCircle = false;
}

// The bounds are strict, so a ship exactly on a radius is in no zone. With radii 2, 4 and 5, a
// distance of 1 is in zone 0, 3 in zone 1 and 6 in zone 2, while 4.5 is in none.
bool InPunishmentZone(const std::vector<float>& radii, int zone, float distance) {
  switch (zone) {
    case 0:
      return distance < radii.at(0);
    case 1:
      return radii.at(0) < distance && distance < radii.at(1);
    default:
      return distance > radii.at(2);
  }
}

// Tests every frame while a zone is open, so flying into it late is as deadly as standing there
// when it opens. Only the ship's centre counts, not its size.
void BossLightKeeperDivinePunishment::OnFrame() {
  if (!isOpenCircle || !FindPlayer(player)) return;
  if (InPunishmentZone(radiusValues, index, glm::distance(object->Position2D(), player->Position2D())))
    PlayerDie();
}

void BossLightKeeperDivinePunishment::PlayerDie() {
  if (!player) return;
  // The tagged object need not be the ship itself, so the component is also looked for above it.
  if (const Ref<Aircraft> ship = player->GetComponentInParent<Aircraft>()) ship->HitByBeam();
}

void BossLightKeeperDivinePunishment::OnDisabled() {
  // Disabled while open, the zone would otherwise still be deadly when the object is switched on
  // again.
  isOpenCircle = false;
  for (const std::vector<Ref<Object>>* list : {&circleParticle, &openCircle}) {
    for (const Ref<Object>& shown : *list) {
      if (shown) shown->SetActive(false);
    }
  }
}

void BossLightKeeperDivinePunishment::Describe(Schema<BossLightKeeperDivinePunishment>& s) {
  s.Base<Component>().Fields(FIELD(radiusValues).Required(), FIELD(timeActiveCircle),
                             FIELD(circleParticle).Required(), FIELD(openCircle).Required(), FIELD(timeDelay),
                             FIELD(isOpenCircle), FIELD(index));
  s.Check([](BossLightKeeperDivinePunishment& self) {
    if (self.radiusValues.size() < 3) throw std::runtime_error("radiusValues needs the three radii");
    if (self.circleParticle.size() != self.radiusValues.size() ||
        self.openCircle.size() != self.radiusValues.size())
      throw std::runtime_error("every zone needs its announcement and its open circle");
    // Longer, and the next zone's announcement would come while this one is still deadly.
    if (self.timeActiveCircle > 0.5f) throw std::runtime_error("timeActiveCircle must be at most 0.5 s");
  });
}
REGISTER_COMPONENT(BossLightKeeperDivinePunishment);

// The announcements.

void BossLightKeeperEffectDivinePunishControll::SetActiveDivinePunish() {
  if (textDivinePunish) textDivinePunish->SetActive(true);
  if (textTooWeak) textTooWeak->SetActive(false);
}

void BossLightKeeperEffectDivinePunishControll::SetActiveTooWeak() {
  if (textDivinePunish) textDivinePunish->SetActive(false);
  if (textTooWeak) textTooWeak->SetActive(true);
}

void BossLightKeeperEffectDivinePunishControll::PlayDivinePunish() {
  SetActiveDivinePunish();
  Play();
}

void BossLightKeeperEffectDivinePunishControll::PlayTooWeak() {
  SetActiveTooWeak();
  Play();
}

// The word is already showing when this starts; the effect joins it at 0.75 s. Both words are
// hidden at 2.5 s, so it need not know which one was shown.
void BossLightKeeperEffectDivinePunishControll::Play() {
  Delay(this, 0.75f, [this] { ShowEffect(fx_DivinePunish); });
  Delay(this, 2.5f, [this] {
    if (textDivinePunish) textDivinePunish->SetActive(false);
    if (textTooWeak) textTooWeak->SetActive(false);
  });
}

void BossLightKeeperEffectDivinePunishControll::Describe(
    Schema<BossLightKeeperEffectDivinePunishControll>& s) {
  s.Base<Component>().Fields(FIELD(fx_DivinePunish), FIELD(textDivinePunish).Required(),
                             FIELD(textTooWeak).Required());
}
REGISTER_COMPONENT(BossLightKeeperEffectDivinePunishControll);

// The god eyes.

void BossLightKeeperGodEyesLaser::OnCreated() {
  if (lineBasedLaser) lineBasedLaser->Extinguish();
}

Vec2 BossLightKeeperGodEyesLaser::ToPlayer() {
  const Ref<Object> ship = FindPlayer(playerTransform);
  // Without a ship the eye looks straight down.
  return ship ? ship->Position2D() - object->Position2D() : Vec2{0, -1};
}

void BossLightKeeperGodEyesLaser::StartShootLaser_Step1() {
  // The large speed turns the eye to the ship practically at once; from then on it follows at the
  // much lower speedFollowPlayer.
  HelperHask::LookAtToDirection(ToPlayer(), object, 5000);
  if (sign) sign->SetActive(true);
  if (lineBasedLaser) lineBasedLaser->Charge();
  isFollowPlayer = true;
  StartRoutine(StartShootLaser_Step2());
}

void BossLightKeeperGodEyesLaser::OnFrame() {
  if (isFollowPlayer) HelperHask::LookAtToDirection(ToPlayer(), object, speedFollowPlayer);
}

Routine BossLightKeeperGodEyesLaser::StartShootLaser_Step2() {
  co_await Seconds(0.75f);
  if (sign) sign->SetActive(false);
  // The aim is frozen before the beam burns, so the ship can escape by leaving the line it was on
  // at 0.75 s.
  isFollowPlayer = false;
  if (lineBasedLaser) lineBasedLaser->Burn();
  co_await StartShootLaser_Step3();
}

Routine BossLightKeeperGodEyesLaser::StartShootLaser_Step3() {
  co_await Seconds(timeShootLaser);
  if (lineBasedLaser) lineBasedLaser->Extinguish();
  // Returns the eye to its resting angle, as the next shot may be a long way off.
  object->SetLocalRotation(kNoRotation);
}

void BossLightKeeperGodEyesLaser::OnDisabled() {
  isFollowPlayer = false;
  if (sign) sign->SetActive(false);
  if (lineBasedLaser) lineBasedLaser->Extinguish();
}

void BossLightKeeperGodEyesLaser::Describe(Schema<BossLightKeeperGodEyesLaser>& s) {
  s.Base<Component>().Fields(FIELD(lineBasedLaser).Required(), FIELD(timeShootLaser),
                             FIELD(speedFollowPlayer), FIELD(sign));
}
REGISTER_COMPONENT(BossLightKeeperGodEyesLaser);

void BossLightKeeperGodEyeLaserController::StartLaser(int index) {
  StartRoutine(ShootLaser(index));
}

Routine BossLightKeeperGodEyeLaserController::ShootLaser(int index) {
  if (bossLightKeeperGodEyesLasers.empty()) co_return;
  // The eyes fire one after another: a shot takes 0.75 + 1.5 = 2.25 s and the wait is 2.5 s, so
  // each is out before the next begins. The first eye's time is used for all, so they should share
  // one value.
  const float wait = bossLightKeeperGodEyesLasers.front()->timeShootLaser + 1;
  // With two eyes and the default times, pattern 3 lasts 3 * (2 * 2.5 + 0.5) = 16.5 s, and any
  // other 5 s.
  const int passes = index == 3 ? 3 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (const Ref<BossLightKeeperGodEyesLaser>& eye : bossLightKeeperGodEyesLasers) {
      eye->StartShootLaser_Step1();
      co_await Seconds(wait);
    }
    if (index == 3) co_await Seconds(0.5f);
  }
}

void BossLightKeeperGodEyeLaserController::Describe(Schema<BossLightKeeperGodEyeLaserController>& s) {
  s.Base<Component>().Fields(FIELD(bossLightKeeperGodEyesLasers).Required());
}
REGISTER_COMPONENT(BossLightKeeperGodEyeLaserController);

// The cannon.

void BossLightKeeperLaserCanon::OnStarted() {
  if (!edgeCollider2D) edgeCollider2D = GetComponent<EdgeCollider>();
  // The real edges of the screen replace the default values of these fields.
  anchorLeft = ScreenAnchor(&MainScene::posAnchorLeft).x;
  anchorRight = ScreenAnchor(&MainScene::posAnchorRight).x;
  minY = ScreenAnchor(&MainScene::posAnchorBottom).y;
  maxY = ScreenAnchor(&MainScene::posAnchorTop).y;
}

void BossLightKeeperLaserCanon::OnFrame() {
  const float x = object->Position().x;
  // The direction turns a quarter unit inside each edge. It is kept up to date also while the
  // cannon stands still, so a sweep that starts near an edge heads inwards.
  if (x < anchorLeft + 0.25f) {
    isMoveLeft = false;
  } else if (x > anchorRight - 0.25f) {
    isMoveLeft = true;
  }
  if (isMove) object->Move({isMoveLeft ? -speed : speed, 0, 0});
  // Cancels the object's own height, which keeps the effect at the middle of the screen.
  if (isLookPosition && fx_Laser) fx_Laser->object->SetLocalPosition({0, -object->Position().y, 0});
}

void BossLightKeeperLaserCanon::SetBeamEnds(float top, float bottom) {
  const float x = object->Position().x;
  for (const Ref<LineRenderer>& line : lineRenderers) {
    // The points are in world space, so the lines do not follow the object and need its x each
    // time they are set.
    line->local = false;
    line->points = {{x, top}, {x, bottom}};
  }
}

// TypeA warns and fires where it stands. TypeB first sweeps for one to two seconds and warns only
// when it stops.
Routine BossLightKeeperLaserCanon::StartLaser_Step1() {
  if (fx_Charge) fx_Charge->object->SetLocalPosition({0, -object->Position().y, 0});
  if (typeLaser == TypeLaser::TypeA) {
    ShowEffect(fx_Charge);
    if (warning) warning->SetActive(true);
    StartRoutine(StartLaser_Step2());
  } else {
    isMove = true;
    co_await Seconds(Random::Range(1.f, 2.f));
    StartRoutine(StartLaser_Step2());
  }
  // Both ends at the same point leave nothing to see. Step2 is still waiting out its warning here,
  // so this cannot wipe a beam that is already growing.
  SetBeamEnds(10, 10);
}

Routine BossLightKeeperLaserCanon::StartLaser_Step2() {
  if (typeLaser == TypeLaser::TypeB) {
    // Stops before the warning appears, so the beam comes down exactly where it was announced.
    isMove = false;
    ShowEffect(fx_Charge);
    if (warning) warning->SetActive(true);
  }
  co_await Seconds(1.75f);
  if (warning) warning->SetActive(false);
  HideEffect(fx_Charge);
  if (fx_Laser) fx_Laser->object->SetActive(true);
  StartRoutine(IncreasePoint(-10.2f));
  ShowEffect(fx_Laser);
  ShakeCamera::DoShakeCamera();
  const float y = object->Position().y;
  if (edgeCollider2D) {
    // Collider points are relative to the object, so its height is taken off: with edges at -6.4
    // and 6.4 and the object at y 1 they become -7.4 and 5.4. The whole height is deadly at once,
    // while the drawn beam is still growing.
    edgeCollider2D->points = {{0, minY - y}, {0, maxY - y}};
    edgeCollider2D->SetEnabled(true);
  }
  co_await Seconds(timeShootLaser);
  co_await StartLaser_Step3();
}

// Draws the beam from the top down. With a step of 2 it goes from 10 to -12 in eleven steps, about
// a tenth of a second, passing the given end by less than one step. The step must be positive, or
// the loop never ends.
Routine BossLightKeeperLaserCanon::IncreasePoint(float point) {
  for (float v = 10; v > point;) {
    v -= speedPointLine;
    SetBeamEnds(10, v);
    co_await Seconds(0.01f);
  }
}

Routine BossLightKeeperLaserCanon::StartLaser_Step3() {
  HideEffect(fx_Laser);
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
  for (const Ref<LineRenderer>& line : lineRenderers)
    line->points.clear();
  co_await Seconds(0.5f);
  // Switching itself off ends the shot; the boss switches the same cannon on again for the next
  // one.
  object->SetActive(false);
}

// Also covers a shot broken off halfway, as when the boss falls: sweep, collider, warning and
// lines are all reset, so the next activation does not start with remains of this one.
void BossLightKeeperLaserCanon::OnDisabled() {
  isMove = false;
  if (edgeCollider2D) edgeCollider2D->SetEnabled(false);
  if (warning) warning->SetActive(false);
  HideEffect(fx_Charge);
  HideEffect(fx_Laser);
  for (const Ref<LineRenderer>& line : lineRenderers)
    line->points.clear();
}

void BossLightKeeperLaserCanon::Describe(Schema<BossLightKeeperLaserCanon>& s) {
  s.Base<Component>().Fields(FIELD(typeLaser), FIELD(isLookPosition), FIELD(speed), FIELD(timeShootLaser),
                             FIELD(edgeCollider2D), FIELD(warning), FIELD(fx_Charge), FIELD(fx_Laser),
                             FIELD(lineRenderers).Required(), FIELD(speedPointLine));
}
REGISTER_COMPONENT(BossLightKeeperLaserCanon);

}  // namespace korvane
