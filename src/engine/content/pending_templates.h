// A level builds, as it starts, every template that content has named in this run and that is not built yet,
// and those that these name in turn, so that none is first built during a fight.
#pragma once

namespace engine {

void BuildPendingTemplates();

}  // namespace engine
