/*
 * Keeps a list of copies for each kind of object and hands out inactive ones. OnStarted fills the
 * lists and sets the shared instance that GetUsable relies on, so it has to run first. A copy's
 * active flag is the only record of its being in use.
 */
#include "game/player/older_rig/object_pool_manager_morvik.h"

#include "engine/base/log.h"
#include "engine/base/lookup.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"

namespace korvane {
namespace {

// What the warning of a dry stock calls its objects; the turret's own and bullets 3 to 5 are turret bullets.
std::string_view ObjectsOf(ObjectPoolManager_Morvik::Kind kind) {
  using Kind = ObjectPoolManager_Morvik::Kind;
  static constexpr std::pair<Kind, std::string_view> kObjects[] = {
      {Kind::Bullet1, "std horizontal bullet"}, {Kind::Bullet2, "sphere bullet"},
      {Kind::Bullet6, "turret beam4"},          {Kind::Spark, "spark"},
      {Kind::BloodSplatter, "blood particle"},
  };
  return engine::Lookup(kObjects, kind, std::string_view("turret bullet"));
}

}  // namespace

Ref<Object> ObjectPoolManager_Morvik::GetUsable(Kind kind) {
  const auto stock = std::ranges::find(instance->stocks, kind, &Stock::kind);
  if (stock == instance->stocks.end()) throw std::runtime_error("no stock of " + EnumName(kind));
  // Handing out a copy does not mark it: until the user activates it, the next call returns the
  // same one.
  for (const Ref<Object>& copy : stock->copies) {
    if (copy && !copy->IsActiveSelf()) return copy;
  }
  Log::Warning("<color=orange>WARNING: Ran out of reusable {} objects! Now instantiating a new one</color>",
               ObjectsOf(kind));
  // The new copy joins the stock, which therefore grows to the peak demand and does not shrink.
  return instance->AddCopy(*stock);
}

void ObjectPoolManager_Morvik::OnStarted() {
  instance = this;
  // Found before the loop, because AddCopy puts each copy under this folder.
  pooledObjectFolder = Scenes::FindByName("[-BulletPlayer_PoolManager-]");
  for (Stock& stock : stocks) {
    for (int i = 0; i < stock.numToSpawn; ++i)
      AddCopy(stock);
  }
}

Ref<Object> ObjectPoolManager_Morvik::AddCopy(Stock& stock) const {
  const Ref<Object> copy = InstantiateInactive(stock.prefab.Root(), pooledObjectFolder);
  // A range test on the order of Kind: TurretBullet, then Bullet3 to Bullet6. A kind inserted
  // between them would be put on the turrets' layer too.
  const bool suitsTurrets = stock.kind >= Kind::TurretBullet && stock.kind <= Kind::Bullet6;
  if (tagAsTurretBullets && suitsTurrets) copy->layer = Layer::Named("TurretWeaponSystemBullets");
  stock.copies.push_back(copy);
  return copy;
}

void ObjectPoolManager_Morvik::Stock::Describe(Schema<Stock>& s) {
  s.Fields(FIELD(kind), FIELD(prefab).Required(), FIELD(numToSpawn));
}

void ObjectPoolManager_Morvik::Describe(Schema<ObjectPoolManager_Morvik>& s) {
  s.Base<Component>().Fields(FIELD(stocks), FIELD(tagAsTurretBullets));
}
REGISTER_COMPONENT(ObjectPoolManager_Morvik);

}  // namespace korvane
