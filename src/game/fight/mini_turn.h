// One group of a turn's enemies, and the moments at which they run their named actions.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane {

struct PointAndAction {
  // In the order of listType.
  enum class Trigger {
    Point,
    Started,
    DeadByPlayer,
    EveryPoint,
    PointFromIndex,
    PointFromEnd,
    TimeOut,
    AfterMilliseconds
  };
  static constexpr std::array<std::string_view, 8> listType{
      "Point = X",         "Started",
      "Dead by player",    "Point mod X = 0, Point != 0",
      "Point = Index + X", "Point = LastPoint - Index + X",
      "Time Out",          "After X Millisecond"};

  // Any other text is AfterMilliseconds.
  static Trigger TriggerOf(std::string_view type);
  static void Describe(Schema<PointAndAction>& s);

  std::string type;
  int x = 0;
  std::string actionName;
};

struct MiniTurn {
  // Throws ContentError unless the template is an enemy that has every bound action.
  void Check() const;
  static void Describe(Schema<MiniTurn>& s);

  Template enemyPrefab;
  std::vector<float> properties;
  std::vector<PointAndAction> pointAndAction;
};

}  // namespace korvane
