/*
 * Lists the columns of the event tables for the schema, once per row type, so a change to a list
 * affects each sheet that uses the row.
 */
#include "core/tables/event_sheets.h"

#include "core/prelude.h"
#include "engine/content/schema.h"

namespace korvane {

void AccumulatedRewardRow::Describe(Schema<AccumulatedRewardRow>& s) {
  s.Fields(FIELD(index), FIELD(name), FIELD(amount), FIELD(requirement));
}

void EventExchangeRow::Describe(Schema<EventExchangeRow>& s) {
  s.Fields(FIELD(index), FIELD(name), FIELD(amount), FIELD(quantity), FIELD(requirement));
}

// Boxes 1 to 3 share this list.
void MissionBoxRow::Describe(Schema<MissionBoxRow>& s) {
  s.Fields(FIELD(index), FIELD(name), FIELD(amount), FIELD(percent), FIELD(total_percent), FIELD(valuable),
           FIELD(event_tag));
}

}  // namespace korvane
