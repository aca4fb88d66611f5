/*
 * Fires the weapons that items grant. The missile, wave and laser guns are created from the
 * templates in playerInitScript when first needed and kept on the ship for later use. SuperBoom
 * needs no gun and damages what it finds on screen directly.
 */
#include "engine/collision/physics.h"
#include "game/fight/battle.h"
#include "game/fight/effects/effect_list.h"
#include "game/fight/effects/shake_camera.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"
#include "game/fight/ships/aircraft.h"
#include "game/fight/shots/ubh_shot_ctrl.h"
#include "game/player/weapons/laser_gun_aircraft.h"

namespace korvane {

bool Aircraft::MayFireItems() const {
  return object->IsActiveInScene() && !IsMode(Mode::PVP2vs2) && !IsMode(Mode::ClanWarCollection) &&
         !IsMode(Mode::ClanWarBoss);
}

void Aircraft::FireItemGun(Ref<UbhShotCtrl>& gun, const Template& original) {
  // The gun is passed by reference, so the new one lands in the ship's own field and the next item
  // finds it there. Without a template the field stays empty and the item does nothing.
  if (!gun && original) gun = Instantiate(original, object)->GetComponent<UbhShotCtrl>();
  if (gun && MayFireItems()) gun->StartShotRoutine();
}

void Aircraft::ShotHeatMissileGun() {
  FireItemGun(heatMissileUbhShotCtrl, playerInitScript->heatMissileUbhShotCtrl);
}

void Aircraft::ShotWaveCutterGun() {
  FireItemGun(waveCutterUbhShotCtrl, playerInitScript->waveCutterUbhShotCtrl);
}

void Aircraft::ShotLaserBeam() {
  const Template& original = playerInitScript->laserBeamAirCraft;
  if (!laserBeamAirCraft && original) {
    laserBeamAirCraft = Instantiate(original, object)->GetComponent<LaserGunAirCraft>();
  }
  if (!laserBeamAirCraft || !MayFireItems()) return;
  // Written before every shot, so a change to damageLaserBeam since the last one takes effect.
  laserBeamAirCraft->mainWeaponPower = damageLaserBeam;
  laserBeamAirCraft->StartShootLaser();
}

void Aircraft::SuperBoom() {
  ShakeCamera::DoShake();
  EffectList::Play(&EffectList::effectSuperBoom, Vec3(0));
  const MainScene& scene = *MainScene::Instance();
  // The area runs between two opposite corner anchors of the scene. Bodies on the enemy layer that
  // lack an EnemyCollisionBase are passed over.
  for (const Ref<Collider>& body :
       Physics::OverlapRect(scene.posAnchorTopLeft->LocalPosition2D(),
                            scene.posAnchorBottomRight->LocalPosition2D(), LayerMask::Of({"Enemy"}))) {
    const Ref<EnemyCollisionBase> enemy = body->GetComponent<EnemyCollisionBase>();
    if (enemy) enemy->TakeDamage(damageSuperBoom, false);
  }
}

}  // namespace korvane
