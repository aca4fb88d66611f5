// The link between the two devices of a 2v2 match, and what each knows of the enemies that both fly against.
#pragma once

#include <map>
#include <set>

#include "core/prelude.h"

namespace korvane {

class BaseEnemy;

class ConnectManager {
 public:
  enum class Packet {
    Position = 1,
    EnemyDie = 2,
    EnemyHp = 3,
    ActiveSkill = 4,
    PlayerDie = 6,
    AddPowerUp = 7,
    Shield = 9
  };

  // EnemyDie: the uid, its score and the score bonus. EnemyHp: the uid, the hit points left and the damage.
  static void SendData(Packet type, Vec3 position, int id = 0, int score = 0, int hp = 0);
  static void ForgetEnemies();

  // All by uid, which names the same enemy on both devices.
  static inline std::map<int, Ref<BaseEnemy>> dictionaryEnemy;
  // As the partner has reported them.
  static inline std::map<int, int> dictionaryCurrentHPEnemy;
  static inline std::set<int> hashSetIdDieEnemey;
};

}  // namespace korvane
