// What the screens at the end of a level share.
#pragma once

#include <string>

#include "core/game_context.h"
#include "core/prelude.h"
#include "engine/tween/tween.h"
#include "online/session/log_server_manager.h"

namespace engine {
class Label;
}

namespace korvane::LevelResult {

struct CountTiming {
  float delay;
  float seconds;
};

bool IsExtraCampaign();
// "Level 12".
std::string Title();
LevelDifficulty Difficulty();
// The current level is the highest of its difficulty, so winning it opens another.
bool IsAtFrontier();
void LogLevel(PassLevelStatus status, std::string where = {});
void LogEndLevel(bool won, std::string_view stars);

// What the player's equipment adds to the score, as a fraction of it.
float ScorePercentBonus();
// Works out the same for the gold, and pays it.
void GrantCoinBonus();

// The amount, and any bonus after it in brackets.
std::string WithBonus(int amount, int bonus);
// Counts from 0 in real time, and then adds the bonus to the text.
Tween CountUp(Ref<Label> label, int amount, int bonus, CountTiming timing);
// Seconds from 10 to 0, in real time.
Tween CountDown(Ref<Label> label, CountTiming timing);

// A row of the rotating event's medals, which is hidden unless the event is of that kind.
void ShowMedals(Ref<Object> row, Ref<Label> count, GameContext::RotateEventEnum kind);
void ShowTopBars();
void OpenUpgradeShop();
// False, with nothing shown, when there is no video or the day's offers are used up.
bool OfferEndGameVideo();
// Whether the saved game has watched fewer end-of-level videos today than a day allows.
bool HasEndGameVideosLeft();

}  // namespace korvane::LevelResult
