/*
 * Queues callbacks and runs them in order during the Network phase; one that throws a standard
 * exception is logged, and the rest still run.
 */
#include "services/service.h"

#include "engine/base/log.h"
#include "engine/scene/run.h"

namespace services {
namespace {

std::vector<std::function<void()>> waiting;
RUN_WIDE(waiting);

}  // namespace

void Later(std::function<void()> work) {
  waiting.push_back(std::move(work));
}

ON_PHASE(Network) {
  // The queue is emptied before the loop, so work that calls Later is put off to the next pass and
  // cannot disturb this iteration.
  for (const std::function<void()>& work : std::exchange(waiting, {})) {
    try {
      work();
    } catch (const std::exception& error) {
      engine::Log::Fault("The answer of a service failed: {}", error.what());
    }
  }
}

}  // namespace services
