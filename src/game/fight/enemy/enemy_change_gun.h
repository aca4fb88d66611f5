// Gives a standard enemy another set of guns for each round of its shooting loop.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

class UbhShotCtrl;

struct TypeGunEnemy {
  static void Describe(Schema<TypeGunEnemy>& s);

  std::vector<Ref<UbhShotCtrl>> oneTypeGun;
};

class EnemyChangeGun : public Component {
 public:
  // Any set but the last one, unless there is no other.
  void GetTypeGunToShoot();
  static void Describe(Schema<EnemyChangeGun>& s);

 private:
  std::vector<TypeGunEnemy> listTypeGunEnemy;
  int valueChoose = 0;
};

}  // namespace korvane
