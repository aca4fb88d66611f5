/*
 * Checks a randomly played game for debts and stalled battles, and records where play has been.
 * After an action, the saved amounts are read first, then the scene is noted and a running battle
 * is hooked, so a debt throws before either is recorded. Battle results arrive later through that
 * hook, while flight time is judged separately by whether the kill count moves.
 */
#include "drive/monkey_watch.h"

#include <fmt/core.h>

#include "core/game_context.h"
#include "drive/saved_games.h"
#include "drive/session.h"
#include "engine/base/strings.h"
#include "game/fight/level_manager_core.h"
#include "game/fight/main_scene.h"

namespace drive {
namespace {

using namespace korvane;

// Longer than a weak ship needs to beat a boss or to die of it.
constexpr double kLongestLullSeconds = 420;

constexpr const char* kSpendables[] = {
    "{gold,gems,energy,spinTickets,vipPoints}",
    "items.{life,powerUp,skill}",
    "generalCards.{ships,wingmen,wings}",
    "ships.{1..12}.cards",
    "wingmen.{1..9}.cards",
    "wings.{1..5}.cards",
};

}  // namespace

std::map<std::string, std::string> Spendables() {
  std::map<std::string, std::string> amounts;
  for (const char* family : kSpendables) {
    for (const std::string& name : ExpandBraces(family))
      amounts[name] = ReadSavedValue(name).value();
  }
  return amounts;
}

std::string KindOf(std::string_view name) {
  std::string kind(name);
  std::erase_if(kind, [](char letter) { return letter >= '0' && letter <= '9'; });
  return kind;
}

void MonkeyWatch::Inspect() {
  for (const auto& [name, amount] : Spendables()) {
    // Amounts are text, so a debt shows as a leading minus: "-5" throws, "0" passes.
    if (amount.starts_with('-')) throw Failure(fmt::format("{} is {}", name, amount));
  }
  scenesSeen.insert(KindOf(Scenes::Current()));
  FollowBattle();
}

void MonkeyWatch::FollowBattle() {
  if (battle) return;
  battle = LevelManagerCore::Instance();
  if (!battle) return;
  flownWithoutAKill = 0;
  // The early return above keeps this to one handler for a battle that is held; a second would
  // count its result twice.
  battle->OnGameStateChange.Add(kNoOwner, [this](GameStateType state) {
    Score& score = scoreByMode[EnumName(GameContext::modeGamePlay)];
    ++(state == GameStateType::Victory ? score.won : score.lost);
  });
}

void MonkeyWatch::InspectFlight(double seconds) {
  const Ref<MainScene> scene = MainScene::Instance();
  // A trial flight goes on until it is left.
  if (!scene || GameContext::modeGamePlay == GameContext::ModeGamePlay::TryPlane) return;
  const int kills = scene->numEnemyKilled + scene->numberEnemyEndLessKilled;
  // With 7 kills before, 7 now adds the seconds and 8 starts again from 0. A lower count, as in a
  // new scene, also resets it.
  flownWithoutAKill = kills == std::exchange(lastKills, kills) ? flownWithoutAKill + seconds : 0;
  if (flownWithoutAKill > kLongestLullSeconds) throw Failure("the battle stands still");
}

std::string MonkeyWatch::Tour() const {
  std::string tour = Join({scenesSeen.begin(), scenesSeen.end()}, " ");
  for (const auto& [mode, score] : scoreByMode)
    tour += fmt::format("; {} {} won, {} lost", mode, score.won, score.lost);
  return tour;
}

}  // namespace drive
