// What the events pay. A row's name is its gift type.
#pragma once

#include "core/tables/table.h"

namespace korvane {

// A gift for having collected that much of an event's currency.
struct AccumulatedRewardRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<AccumulatedRewardRow>& s);

  int index = 0;
  std::string name;
  int amount = 0;
  int requirement = 0;
};
using EventAccumulatedSheet = Sheet<AccumulatedRewardRow, "EventAccumulated">;
using RE_Accumulated_ASheet = Sheet<AccumulatedRewardRow, "RE_Accumulated_A">;
using RE_Accumulated_DSheet = Sheet<AccumulatedRewardRow, "RE_Accumulated_D">;
using RE_Accumulated_WSheet = Sheet<AccumulatedRewardRow, "RE_Accumulated_W">;

// A gift that is sold for event currency.
struct EventExchangeRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<EventExchangeRow>& s);

  int index = 0;
  std::string name;
  int amount = 0;
  int quantity = 0;  // How many times it can be bought.
  int requirement = 0;
};
using EventAccumulatedExchangeSheet = Sheet<EventExchangeRow, "EventAccumulatedExchange">;

struct MissionBoxRow {
  int Key() const { return index; }
  static void Describe(engine::Schema<MissionBoxRow>& s);

  int index = 0;
  std::string name;
  int amount = 0;
  float percent = 0;
  float total_percent = 0;  // Running sum up to 100: the draw reads only this.
  int valuable = 0;
  int event_tag = 0;
};
using MissionEvent_Box1Sheet = Sheet<MissionBoxRow, "MissionEvent_Box1">;
using MissionEvent_Box2Sheet = Sheet<MissionBoxRow, "MissionEvent_Box2">;
using MissionEvent_Box3Sheet = Sheet<MissionBoxRow, "MissionEvent_Box3">;

}  // namespace korvane
