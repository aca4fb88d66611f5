#include "drive/flight.h"

#include <fmt/core.h>

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "drive/script.h"
#include "engine/base/strings.h"
#include "engine/collision/physics.h"
#include "engine/content/scenes.h"
#include "engine/render/view.h"
#include "engine/ui/screen_reader.h"
#include "game/fight/all_player_manager.h"
#include "game/fight/hud/panel_ui_top.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/player_init.h"
#include "support/loadout.h"

namespace drive {
namespace {

using namespace korvane;

constexpr float kLongestLevelSeconds = 15 * 60;
constexpr std::string_view kLevelPrefix = "Level";
// The end of a level has its own faults to show: rewards, popups, the victory flight.
constexpr float kAftermathSeconds = 8;

// The event levels are flown in their own mode, by a player who has reached the end of world 6, whose
// enemies they hold.
constexpr std::string_view kEventPrefix = "LevelEvent";
constexpr int kEventLevelReachedBy = 42;
// A clan-war collection level is flown where the par ship first reaches the ship level that it is made for
// (the curve ends at level 126, with a ship of 131, which is too weak for the last level: --ship-level 180).
using CollectionLevel = std::pair<std::string_view, int>;
constexpr CollectionLevel kCollectionLevels[] = {
    {"LevelCollectionLv60", 58}, {"LevelCollectionLv120", 116}, {"LevelCollectionLv180", 126}};

// 0 for a scene that is not one of the campaign's.
int CampaignLevelOf(const std::string& scene) {
  if (scene.starts_with(kEventPrefix)) return kEventLevelReachedBy;
  for (const auto& [name, level] : kCollectionLevels)
    if (scene == name) return level;
  return scene.starts_with(kLevelPrefix) ? std::atoi(scene.c_str() + kLevelPrefix.size()) : 0;
}

// The tutorial stops the game until its prompt is tapped; that is the control in front.
void AnswerPrompt(Session& session) {
  session.Wait(1);
  const std::vector<ScreenReader::Tappable> controls = ScreenReader::Tappables();
  if (Time::Scale() == 0) session.Tap(controls.empty() ? Vec2{0} : controls.back().point);
}

// Over a level, the enemy shots say how hard it is, and the frames without an enemy how dull.
int CountOnScreen(std::string_view layer) {
  return Physics::OverlapRect(view::Area().min, view::Area().max, LayerMask::Of({layer})).size();
}

Outcome Fly(const std::string& scene, const FlightOptions& flight, const SessionOptions& options) {
  std::optional<GameStateType> end;
  Session session(options);
  EnterLevel(session, scene, flight);
  session.pilot.mode = ParseEnum<Pilot::Mode>(flight.pilot).value();
  LevelManagerCore::Instance()->OnGameStateChange.Add(kNoOwner, [&end](GameStateType state) {
    if (!end) end = state;
  });

  const Ref<PlayerInit> player = AllPlayerManager::LocalPlayer();
  int livesLost = 0;
  int shotsSeen = 0;
  int emptyFrames = 0;
  int frames = 0;
  while (!end && Time::Now(TimeKind::Real) < kLongestLevelSeconds) {
    const int lives = player->Life();
    session.Step();
    livesLost += std::clamp(lives - player->Life(), 0, 1);
    shotsSeen += CountOnScreen("EnemyBullet");
    emptyFrames += CountOnScreen("Enemy") == 0;
    ++frames;
    if (!end && Time::Scale() == 0) AnswerPrompt(session);
  }

  const std::string result = !end ? "unending" : end == GameStateType::Victory ? "won" : "lost";
  // An event level pays in its items, the most of them from its boss.
  const std::string eventItems =
      scene.starts_with(kEventPrefix)
          ? fmt::format("  {:>3} event items", PanelUITop::Instance()->numResourcesBonusEvent)
          : "";
  fmt::print(
      "{:<16} {:<8} {:>4.0f} s  {} lives lost  {:>4.1f} shots in the air  {:>2}% empty  {:>4} gold{}\n",
      scene, result, Time::Now(TimeKind::Real), livesLost, static_cast<float>(shotsSeen) / frames,
      100 * emptyFrames / frames, PanelUITop::Instance()->curCoin, eventItems);
  session.Wait(kAftermathSeconds);
  Outcome outcome{scene};
  if (!end || (!flight.expected.empty() && result != flight.expected))
    outcome.failures.push_back("it was " + result);
  outcome.TakeFaults();
  return outcome;
}

COMMAND("level", [](Script& script, Words& words) {
  const std::string scene = words.Next();
  FlightOptions flight;
  if (!words.AtEnd()) flight.loadout = words.Next();
  if (!words.AtEnd()) flight.difficulty = words.Next();
  EnterLevel(script.session, scene, flight);
});

}  // namespace

void EnterLevel(Session& session, const std::string& scene, const FlightOptions& flight) {
  const int level = std::max(CampaignLevelOf(scene), flight.level);
  session.Launch();
  support::Loadout loadout = support::Loadout::Named(flight.loadout, std::max(level, 1));
  if (flight.ship > 0) loadout.ship.device = Device(DeviceKind::Aircraft, flight.ship);
  if (flight.shipLevel > 0) loadout.ship = support::Loadout::AtLevel(loadout.ship.device, flight.shipLevel);
  loadout.Equip();
  session.ApplySave(Value::Map{{"tutorialDone", scene != "LevelTutorial1"},
                               {"difficulty", flight.difficulty},
                               {"currentLevel", std::max(level, 1)}});
  for (const std::string_view difficulty :
       {std::string_view("Normal"), std::string_view(flight.difficulty)}) {
    if (CacheGame::GetMaxLevel(difficulty) < level) {
      session.ApplySave(Value::Map{{fmt::format("level.{}", difficulty), level}});
    }
  }
  if (level > 0 && scene.ends_with("Ex"))
    GameContext::levelCampaignMode = GameContext::LevelCampaignMode::Extra;
  // As the clan war's start does, which counts the level's waves to its end.
  if (std::ranges::find(kCollectionLevels, scene, &CollectionLevel::first) != std::end(kCollectionLevels))
    GameContext::modeGamePlay = GameContext::ModeGamePlay::ClanWarCollection;
  // As while the level event runs, whose items its enemies drop.
  if (scene.starts_with(kEventPrefix)) {
    GameContext::modeGamePlay = GameContext::ModeGamePlay::Events;
    SornCacheGame::SetInEvent(EnumName(EventItemType::Accumulated_2_2020), true);
  }
  Scenes::Load(scene);
  session.Step();
}

std::vector<Job> FlightJobs(const std::vector<std::string>& scenes, const FlightOptions& flight,
                            const SessionOptions& options) {
  std::vector<std::string> names;
  for (const std::string& scene : scenes) {
    if (scene != "all") {
      std::ranges::copy(ExpandBraces(scene), std::back_inserter(names));
      continue;
    }
    for (int level = 1; level <= GameContext::TOTAL_LEVEL; ++level) {
      names.push_back(fmt::format("Level{}", level));
      if (Scenes::Exists(names.back() + "Ex")) names.push_back(names.back() + "Ex");
    }
  }
  std::vector<Job> jobs;
  for (const std::string& name : names)
    jobs.push_back({name, [=] { return Fly(name, flight, options); }});
  return jobs;
}

}  // namespace drive
