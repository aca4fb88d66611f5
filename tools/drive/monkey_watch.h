// Looks over the monkey's shoulder: finds debts in the saved game and battles that stand still, and keeps
// a record of where the monkey has been.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"

namespace korvane {
class LevelManagerCore;
}

namespace drive {

class MonkeyWatch {
 public:
  // After each action. Throws Failure.
  void Inspect();
  // After each stretch that the pilot has flown. Throws Failure.
  void InspectFlight(double seconds);

  // The scenes seen, and how the battles ended.
  std::string Tour() const;

 private:
  struct Score {
    int won = 0;
    int lost = 0;
  };

  void FollowBattle();

  std::set<std::string> scenesSeen;
  std::map<std::string, Score> scoreByMode;
  engine::Ref<korvane::LevelManagerCore> battle;
  int lastKills = 0;
  double flownWithoutAKill = 0;
};

// What the saved game holds of each currency, item and card that can be spent, by its name there.
std::map<std::string, std::string> Spendables();

// "Level12/Star3" gives "Level/Star": numbered things are of one kind.
std::string KindOf(std::string_view name);

}  // namespace drive
