#include "engine/collision/physics.h"
#include "engine/pool/pool.h"
#include "game/enemies/shots/ubh_shot_ctrl.h"
#include "game/level/enemy_collision_base.h"
#include "game/player/battle_mode.h"
#include "game/player/effects/effect_list.h"
#include "game/player/effects/shake_camera.h"
#include "game/player/item_weapons/laser_gun_air_craft.h"
#include "game/player/player_init.h"
#include "game/player/ships/aircraft.h"
#include "game/scene/main_scene.h"

namespace korvane {

bool Aircraft::MayFireItems() const {
  return object->IsActiveInScene() && !IsMode(PlayMode::PVP2vs2) && !IsMode(PlayMode::ClanWarCollection) &&
         !IsMode(PlayMode::ClanWarBoss);
}

void Aircraft::FireItemGun(Ref<UbhShotCtrl>& gun, const Template& original) {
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
  laserBeamAirCraft->mainWeaponPower = damageLaserBeam;
  laserBeamAirCraft->StartShootLaser();
}

void Aircraft::SuperBoom() {
  if (const Ref<ShakeCamera> shaker = ShakeCamera::Instance()) shaker->DoShake();
  if (const Ref<EffectList> effects = EffectList::Instance()) {
    Pool::Named("ExplosionPool").SpawnEffect(effects->effectSuperBoom, Vec3(0));
  }
  const MainScene& scene = *MainScene::Instance();
  for (const Ref<Collider>& body :
       Physics::OverlapRect(scene.posAnchorTopLeft->LocalPosition2D(),
                            scene.posAnchorBottomRight->LocalPosition2D(), LayerMask::Of({"Enemy"}))) {
    const Ref<EnemyCollisionBase> enemy = body->GetComponent<EnemyCollisionBase>();
    if (enemy) enemy->TakeDamage(damageSuperBoom, false);
  }
}

}  // namespace korvane
