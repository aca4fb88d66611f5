// A level without a player, with short ways to write its waves.
#pragma once

#include <fmt/core.h>

#include "engine/content/schema.h"
#include "game/fight/enemy/enemy_action_2017.h"
#include "game/fight/enemy/enemy_collision_base.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "tests/support/engine_test.h"

namespace korvane {

class LevelFixture : public support::EngineTest {
 protected:
  static constexpr std::string_view kOneGrub = "enemy: enemies/grub, path: paths/descend";

  // Each text is the fields of one wave's only squad. The first wave has begun when this returns.
  void StartLevel(std::initializer_list<std::string_view> squads) {
    std::string waves;
    for (std::string_view squad : squads)
      waves += fmt::format("{{WaveManager: {{}}, children: {{Turn: {{Squad: {{{}}}}}}}}}, ", squad);
    Spawn("{DataRemoteEnemy: {}, EffectList: {}}");
    Spawn("extends: battle/borders");
    level =
        Spawn(fmt::format("LevelManager: {{world: 2, waves: [{}]}}", waves))->GetComponent<LevelManager>();
    level->OnGameStateChange.Add(
        kNoOwner, [this](GameStateType state) { victories += state == GameStateType::Victory; });
    ASSERT_TRUE(StepUntil([this] { return level->currentWave == 0; }));
  }

  static Ref<EnemyAction2017> Enemy(int index = 0) {
    return LevelManager::aliveEnemy.at(index).As<EnemyAction2017>();
  }
  static void Kill(Ref<BaseEnemy> enemy) { enemy->enemyCollisionBase->TakeDamage(enemy->currentHP, false); }

  // Only its flags and counters: it is never started.
  Ref<MainScene> scene = [] {
    const Ref<MainScene> hub = Object::Create("Hub")->AddComponent<MainScene>();
    hub->SetEnabled(false);
    return hub;
  }();
  Ref<LevelManager> level;
  int victories = 0;
};

}  // namespace korvane
