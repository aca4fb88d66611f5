/*
 * Marks the home screen's royal pack flag as run-wide state.
 */
#include "core/home_init_data.h"

#include "engine/base/run_wide.h"

namespace korvane {

RUN_WIDE(HomeInitData::isRoyalPackSubscribed);

}  // namespace korvane
