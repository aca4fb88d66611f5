// The kit's sample turns: one spawns each group's enemies by count, one at a list of offsets, one with a
// destination each. Their records are consumed as they spawn.
#include <numeric>

#include "engine/content/schema.h"
#include "engine/pool/pool.h"
#include "game/fight/base_enemy.h"
#include "game/level/turns/free_turn.h"
#include "kit/const.h"
#include "kit/samples/sample_turns.h"

namespace korvane {

template <class Group>
class SampleTurn : public TurnManager {
 protected:
  void BeginTurn() override {
    i = 0;
    // The base counts the enemies first, since one may die as soon as it is spawned.
    TurnManager::BeginTurn();
    DoActionEveryTime(this, timeToNextEnemy, [this] { Spawn(); }, {.count = totalEnemy, .doOnStart = true});
  }

  virtual void Spawn() = 0;

  void SpawnAt(Vec3 position) {
    if (i >= std::ssize(listMiniTurn)) return;
    const Group& group = listMiniTurn[i];
    const Ref<BaseEnemy> enemy = Pool::Named(Const::enemyPoolName)
                                     .Spawn(group.enemyPrefab, position, object->Rotation(), object)
                                     ->template GetComponent<BaseEnemy>();
    if (enemy) InitEnemy(enemy, group);
  }

  std::vector<Group> listMiniTurn;
  int i = 0;
};

class TurnManagerEx1 : public SampleTurn<MiniTurnEx1> {
 public:
  static void Describe(Schema<TurnManagerEx1>& s) { s.Base<TurnManager>().Fields(FIELD(listMiniTurn)); }

  // Before the wave asks for the count.
  void OnCreated() override {
    totalEnemy = 0;
    for (MiniTurnEx1& group : listMiniTurn) {
      group.number = std::max(group.number, 1);
      totalEnemy += group.number;
    }
  }

 private:
  void Spawn() override {
    if (i >= std::ssize(listMiniTurn)) return;
    SpawnAt(object->Position());
    if (--listMiniTurn[i].number < 1) ++i;
  }
};
REGISTER_COMPONENT(TurnManagerEx1);

class TurnManagerEx2 : public SampleTurn<MiniTurnEx2> {
 public:
  static void Describe(Schema<TurnManagerEx2>& s) { s.Base<TurnManager>().Fields(FIELD(listMiniTurn)); }

  void OnCreated() override { totalEnemy = FillAndCountPlaces(listMiniTurn, &MiniTurnEx2::startPosition); }

 private:
  void Spawn() override {
    if (i >= std::ssize(listMiniTurn)) return;
    std::vector<Vec2>& offsets = listMiniTurn[i].startPosition;
    SpawnAt(object->Position() + Vec3(offsets.front(), 0));
    offsets.erase(offsets.begin());
    if (offsets.empty()) ++i;
  }
};
REGISTER_COMPONENT(TurnManagerEx2);

struct MiniTurnEx3 : MiniTurn {
  static void Describe(Schema<MiniTurnEx3>& s) { s.Base<MiniTurn>().Fields(FIELD(endPosition)); }

  std::vector<Vec2> endPosition;
};

// Hands each enemy a destination in place of a path: the enemy finds its own way there.
class TurnManagerEx3 : public SampleTurn<MiniTurnEx3> {
 public:
  static void Describe(Schema<TurnManagerEx3>& s) { s.Base<TurnManager>().Fields(FIELD(listMiniTurn)); }

  void OnCreated() override { totalEnemy = FillAndCountPlaces(listMiniTurn, &MiniTurnEx3::endPosition); }

 protected:
  void BeginTurn() override {
    enemyCount = 0;
    SampleTurn::BeginTurn();
  }

 private:
  void Spawn() override {
    if (i >= std::ssize(listMiniTurn)) return;
    std::vector<Vec2>& ends = listMiniTurn[i].endPosition;
    const Ref<BaseEnemy> enemy =
        Pool::Named(Const::enemyPoolName)
            .Spawn(listMiniTurn[i].enemyPrefab, object->Position(), object->Rotation(), object)
            ->GetComponent<BaseEnemy>();
    if (enemy) {
      enemy->properties = {ends.front().x, ends.front().y};
      enemy->Restart();
      enemy->index = enemyCount++;
      enemyList.push_back(enemy);
    }
    ends.erase(ends.begin());
    if (ends.empty()) ++i;
  }

  int enemyCount = 0;
};
REGISTER_COMPONENT(TurnManagerEx3);

}  // namespace korvane
