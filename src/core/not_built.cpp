#include "core/not_built.h"

#include "engine/base/log.h"

namespace korvane {

void NotBuilt(std::string_view feature, AskedBy asker) {
  engine::Log::Info("Not built: {}", feature);
}

}  // namespace korvane
