// The store of the saved game that holds the boss-assault run and the counters of the endless quests, the
// extra modes and the campaign's level starts. All its values are plain.
#pragma once

#include "core/save/hask/boss_assault_run.h"
#include "core/save/hask/mode_counters.h"

namespace korvane {

struct HaskCacheGame : save::BossAssaultRun, save::ModeCounters {};

}  // namespace korvane
