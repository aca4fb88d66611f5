// The hit area of a bullet that can be shot down. Its hit points are those of a row of the enemy table in the
// level's world, and the engines' bonus does not count against it.
#include "core/tables/level_sheets.h"
#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/shot/bullet.h"
#include "game/enemies/damageable_part.h"
#include "game/fight/battle.h"
#include "game/fight/level_manager.h"

namespace korvane {

class BulletHealthCollision : public DamageablePart {
 public:
  void HandleContact(Collider& other) override {
    DamageablePart::HandleContact(other);
    if (other.HasTag(Tags::kDeadZone)) Release();
  }

  void LaserOnOnLaserHitTriggeredEnemy(int laserPower) override {
    if (Camera::MainArea().Contains(object->Position2D()))
      DamageablePart::LaserOnOnLaserHitTriggeredEnemy(laserPower);
  }

  void OnEnabled() override {
    DamageablePart::OnEnabled();
    const Ref<LevelManager> level = LevelManager::Current();
    maxHP = DataEnemySheet::Get(fmt::format("{}_{}", level ? level->world : 1, dataID)).hp;
    ResetData();
  }

  static void Describe(Schema<BulletHealthCollision>& s) { s.Base<DamageablePart>().Fields(FIELD(dataID)); }

 private:
  int LossFrom(int damage) const override { return damage; }

  void Break() override {
    DamageablePart::Break();
    Release();
  }

  void Release() {
    if (const Ref<Bullet> bullet = object->GetComponentInParent<Bullet>()) bullet->Release();
  }

  int dataID = 1;
};
REGISTER_COMPONENT(BulletHealthCollision);

}  // namespace korvane
