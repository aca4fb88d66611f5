/*
 * Builds dated stored texts whose fallback is the day on which Day runs.
 */
#include "core/save/profile/profile_counts.h"

#include "core/prelude.h"
#include "engine/time/calendar.h"

namespace korvane {

save::StoredText ProfileCounts::Day(save::Key key) {
  return save::Text(std::move(key), Calendar::Now().Format("dd-MM-yyyy"));
}

}  // namespace korvane
