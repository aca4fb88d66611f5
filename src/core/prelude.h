// What every game header may take for granted: objects, components, handles, routines, the kinds of field
// that content fills in, and the engine's names without their namespace.
#pragma once

#include "engine/base/color.h"
#include "engine/base/enum_names.h"
#include "engine/content/assets.h"
#include "engine/content/event_list.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace korvane {

using namespace engine;

}  // namespace korvane
