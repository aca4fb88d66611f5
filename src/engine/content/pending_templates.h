// A level builds, as it starts, every template that content has named in this run and that is not built yet,
// and those that these name in turn, so that none is first built during a fight.
#pragma once

#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Object;

void BuildPendingTemplates();
// The roots of the templates built since the scene began, those that its level names among them: what the
// level prepares the texts of its fight from.
const std::vector<Ref<Object>>& TemplatesBuiltInScene();

}  // namespace engine
