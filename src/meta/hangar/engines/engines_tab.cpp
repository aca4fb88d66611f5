#include "meta/hangar/engines/engines_tab.h"

#include "engine/content/schema.h"

namespace korvane {

REGISTER_COMPONENT(EnginesTab);

}  // namespace korvane
