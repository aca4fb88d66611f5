// The older rig's stock of bullets, sparks and splatters, made when the scene starts. A user places and
// activates what it is handed, and gives it back by deactivating it. The rest of the game uses Pool.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class ObjectPoolManager_Morvik : public Component {
 public:
  NESTED_ENUM(Kind, Bullet1, Bullet2, TurretBullet, Bullet3, Bullet4, Bullet5, Bullet6, Spark, BloodSplatter);

  // The first inactive one, or else a new one. Throws for a kind that the scene does not stock.
  static Ref<Object> GetUsable(Kind kind);

  void OnStarted() override;
  static void Describe(Schema<ObjectPoolManager_Morvik>& s);

 private:
  struct Stock {
    static void Describe(Schema<Stock>& s);

    Kind kind = Kind::Bullet1;
    Template prefab;
    int numToSpawn = 0;
    std::vector<Ref<Object>> copies;
  };

  Ref<Object> AddCopy(Stock& stock) const;

  static inline Ref<ObjectPoolManager_Morvik> instance;
  std::vector<Stock> stocks;
  // Puts turret bullets and bullets 3 to 6 on the turrets' layer.
  bool tagAsTurretBullets = false;
  Ref<Object> pooledObjectFolder;
};

}  // namespace korvane
