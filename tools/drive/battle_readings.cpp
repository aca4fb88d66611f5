// What scripts can read of a battle and of what it leaves behind, and how they choose its mode.
#include <stdexcept>

#include "core/save/cache_game.h"
#include "drive/script.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager.h"
#include "game/fight/main_scene.h"
#include "game/fight/player_init.h"

namespace drive {
namespace {

using namespace korvane;

READING("lives", [](const std::string&) { return Value(AllPlayerManager::LocalPlayer()->Life()); });
READING("score", [](const std::string&) { return Value(PanelUITop::Instance()->curScore); });
READING("levelGold", [](const std::string&) { return Value(PanelUITop::Instance()->curCoin); });
READING("kills", [](const std::string&) { return Value(MainScene::Instance()->numEnemyKilled); });
READING("levelOver", [](const std::string&) { return Value(MainScene::Instance()->gameFinished); });
// The index of the running wave, -1 before the first.
READING("wave", [](const std::string&) {
  const Ref<LevelManager> level = LevelManager::Current();
  return Value(level ? level->currentWave : -1);
});
READING("achievement",
        [](const std::string& name) { return Value(CacheGame::GetNumberAchievementAchieved(name)); });

// "mode EndLess", before the battle starts.
COMMAND("mode", [](Script&, Words& words) {
  const std::string name = words.Next();
  const auto mode = ParseEnum<GameContext::ModeGamePlay>(name);
  if (!mode) throw std::runtime_error("there is no mode " + name);
  GameContext::modeGamePlay = *mode;
});

// "collect 120": as if the ship had picked up that much gold, one item and one engine.
COMMAND("collect", [](Script&, Words& words) {
  PanelUITop::Instance()->SetTextCoin(std::stoi(words.Next()), /*isCacheInGame=*/true);
  const Ref<MainScene> scene = MainScene::Instance();
  ++scene->collectItemNum;
  scene->listBaseEngines.emplace_back("1", 1, EngineRarity::Common, EngineTypeEnum::MainGunDamage);
});

// The day's backup calls, which only the home screen's daily reset gives.
COMMAND("newDay", [](Script&, Words&) { CacheGame::ResetIfNewDay(); });

}  // namespace
}  // namespace drive
