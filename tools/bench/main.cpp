// Measures the game and the engine, and prints `name value` lines. docs/speed.md says what the figures should
// be.
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/allocations.h"
#include "bench/game.h"
#include "bench/swarm.h"
#include "engine/base/log.h"

namespace {

constexpr int kWarmUpFrames = 400;
constexpr int kMeasuredFrames = 600;

struct Figures {
  // The median, which a busy machine disturbs least.
  double milliseconds;
  double allocations;
};

Figures Measure(const bench::Frame& frame) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < kWarmUpFrames; ++i)
    frame();

  std::vector<double> times(kMeasuredFrames);
  const int64_t allocationsBefore = bench::AllocationCount();
  for (double& time : times) {
    const Clock::time_point start = Clock::now();
    frame();
    time = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  const double allocations = bench::AllocationCount() - allocationsBefore;
  std::ranges::sort(times);
  return {times[kMeasuredFrames / 2], allocations / kMeasuredFrames};
}

}  // namespace

int main() {
  engine::Log::SetTerminalLevel(engine::Log::Level::Fault);
  // First, while this process has loaded nothing: the game's figures are those of a cold start.
  if (!bench::MeasureGame()) return 1;

  const Figures bare = Measure(bench::BareSwarm(2000));
  const Figures swarm = Measure(bench::EngineSwarm(2000));
  const Figures larger = Measure(bench::EngineSwarm(5000));
  fmt::print("bare_2000_ms {:.3f}\n", bare.milliseconds);
  fmt::print("swarm_2000_ms {:.3f}\n", swarm.milliseconds);
  fmt::print("swarm_5000_ms {:.3f}\n", larger.milliseconds);
  fmt::print("swarm_allocations {:g}\n", swarm.allocations);
  return engine::Log::TakeFaults().empty() ? 0 : 1;
}
