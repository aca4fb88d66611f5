// Measures the game and the engine, and prints `name value` lines. docs/speed.md says what the figures should
// be; with --check, the bounds that a busy machine leaves alone (ratios measured side by side, counts,
// allocations, and frames' costs as the thread's own CPU time) are enforced, and the exit status says whether
// one was crossed. Wall-clock percentiles and the server's answer times are bounds that a busy machine
// crosses: --check reports them, and counts them only with --strict, or when answers were lost.
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/allocations.h"
#include "bench/cpu_time.h"
#include "bench/game.h"
#include "bench/server.h"
#include "bench/swarm.h"
#include "engine/base/log.h"

namespace {

constexpr int kWarmUpFrames = 400;
constexpr int kSmallSwarm = 2000;
constexpr int kLargeSwarm = 5000;
constexpr int kMeasuredFrames = 600;
// Each swarm is built afresh and measured this many times, the three kinds in turn, so that a while in
// which other work takes the machine, or a heap that happens to lay the bullets out badly, falls on one
// round of each rather than on the whole of one kind. A kind counts its least disturbed round.
constexpr int kRounds = 5;
// The frame's share that a fight may take: 2 ms of the 16.7 ms of a frame.
constexpr double kFightBudgetMs = 2;
// What its worst frame may take, a wave's or a boss's arrival included: half of a frame, the other half being
// the drawing's.
constexpr double kWorstFrameBudgetMs = 8;
// After a fight's first frame. Queries, routines, delays, labels, particles, paths, guarded values and a
// finger's touch allocate nothing once warm; what still does is the cloning of a wave's enemies as a pool
// first grows to hold them, a drop's reading of the saved game, a report to the server, and a letter drawn
// for the first time: 24% of the frames and 4.7 allocations a frame in the worst fight, down from 73% and
// 12.6. The fights are played the same way every time, so these move only with the code and the content.
constexpr double kMostAllocatingPercent = 36;
constexpr double kMostAllocationsPerFrame = 5.5;
// The clan-war round's hit, report and answer each frame: 12.9 allocations a frame, since a message's log
// line is made only when someone reads the log (96 while every message was written out as JSON).
constexpr double kMostClanWarAllocationsPerFrame = 20;
// A bullet costs about as much in a crowd of 5,000 as in one of 2,000.
constexpr double kMostGrowthPerBullet = 1.25;
// How many times a crossed bound is measured again before it fails the check.
constexpr int kMeasuresAgain = 2;

struct Figures {
  // The median, which a busy machine disturbs least.
  double milliseconds;
  double allocations;
};

// Builds the swarm, plays it until it is full and warm, then times each frame as the thread's CPU time.
Figures Measure(const std::function<bench::Frame()>& build) {
  const bench::Frame frame = build();
  for (int i = 0; i < kWarmUpFrames; ++i)
    frame();

  std::vector<double> times(kMeasuredFrames);
  const int64_t allocationsBefore = bench::AllocationCount();
  for (double& time : times) {
    const double start = bench::ThreadCpuMs();
    frame();
    time = bench::ThreadCpuMs() - start;
  }
  const double allocations = bench::AllocationCount() - allocationsBefore;
  std::ranges::sort(times);
  return {times[kMeasuredFrames / 2], allocations / kMeasuredFrames};
}

// The quickest round, and the most allocations that any round made.
void Keep(Figures& best, const Figures& round) {
  best = {std::min(best.milliseconds, round.milliseconds), std::max(best.allocations, round.allocations)};
}

struct Swarms {
  Figures bare;
  Figures small;
  Figures large;
};

// One at a time: each engine swarm holds a run of its own, which ends before the next is built.
Swarms MeasureSwarms() {
  constexpr Figures kNone{std::numeric_limits<double>::infinity(), 0};
  Swarms swarms{kNone, kNone, kNone};
  for (int round = 0; round < kRounds; ++round) {
    Keep(swarms.bare, Measure([] { return bench::BareSwarm(kSmallSwarm); }));
    Keep(swarms.small, Measure([] { return bench::EngineSwarm(kSmallSwarm); }));
    Keep(swarms.large, Measure([] { return bench::EngineSwarm(kLargeSwarm); }));
  }
  return swarms;
}

double NanosecondsPerBullet(const Figures& swarm, int bullets) {
  return swarm.milliseconds * 1e6 / bullets;
}

struct Bound {
  std::string what;
  double value;
  double most;
};

// What a busy machine leaves alone.
std::vector<Bound> BoundsOf(const Swarms& swarms, const bench::GameFigures& game) {
  std::vector<Bound> bounds{
      {"swarm_2000_ms / bare_2000_ms", swarms.small.milliseconds / swarms.bare.milliseconds, 2},
      {"swarm_5000_ns_per_bullet / swarm_2000_ns_per_bullet",
       NanosecondsPerBullet(swarms.large, kLargeSwarm) / NanosecondsPerBullet(swarms.small, kSmallSwarm),
       kMostGrowthPerBullet},
      {"swarm_allocations", swarms.small.allocations + swarms.large.allocations, 0},
      {"fight_cpu_p99_ms / its budget", game.fightCpuP99Ms / kFightBudgetMs, 1},
      {"fight_allocating_frames_percent", game.fightAllocatingPercent, kMostAllocatingPercent},
      {"fight_allocations_per_frame", game.fightAllocationsPerFrame, kMostAllocationsPerFrame},
      {"coop_fight_frame_cpu_p99_ms", game.coopFrameCpuP99Ms, kFightBudgetMs},
      {"clan_war_hits_allocations_per_frame", game.clanWarAllocations.perFrame,
       kMostClanWarAllocationsPerFrame},
      // The 2v2 packets are written over in place: 18% of its frames allocate (88% with a new one each).
      {"coop_fight_allocating_frames_percent", game.coopAllocations.allocatingPercent,
       kMostAllocatingPercent},
      {"clan_war_hits_frame_cpu_p99_ms", game.clanWarFrameCpuP99Ms, kFightBudgetMs},
      {"fight_draw_calls", game.fightDrawCalls, 40},
      {"texture_mb", game.textureMb, 96},
      {"peak_mb", game.peakMb, 150},
  };
  for (const bench::FightFigures& fight : std::span(game.fights).first(game.fightCount)) {
    bounds.push_back({fmt::format("{}'s worst_frame_cpu_ms / its budget", fight.Level()),
                      fight.worstFrameCpuMs / kWorstFrameBudgetMs, 1});
  }
  return bounds;
}

// The same frames by the wall clock, in which 1% of the frames of a machine running more threads than it has
// cores include another thread's slice.
std::vector<Bound> WallBoundsOf(const bench::GameFigures& game) {
  return {
      {"fight_p99_ms / its budget", game.fightP99Ms / kFightBudgetMs, 1},
      {"coop_fight_frame_p99_ms", game.coopFrameP99Ms, kFightBudgetMs},
      {"clan_war_hits_frame_p99_ms", game.clanWarFrameP99Ms, kFightBudgetMs},
  };
}

// Within the same run, against a server of its own.
std::vector<Bound> ServerBoundsOf(const bench::ServerFigures& server) {
  return {
      {"server_answer_p99_ms", server.answerP99Ms, 20},
      {"server_busiest_p99_ms", server.busiestP99Ms, 50},
  };
}

// A request waits this long for its answer before it counts as lost, which no busy machine excuses.
constexpr double kLostAnswerMs = 10000;

bool AllHold(const std::vector<Bound>& bounds) {
  return std::ranges::all_of(bounds, [](const Bound& bound) { return bound.value <= bound.most; });
}

bool Report(const std::vector<Bound>& bounds) {
  for (const Bound& bound : bounds) {
    const bool holds = bound.value <= bound.most;
    fmt::print("{} {} {:.2f}, at most {:g}\n", holds ? "within" : "CROSSED", bound.what, bound.value,
               bound.most);
  }
  return AllHold(bounds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> options(argv + 1, argv + argc);
  const auto has = [&](std::string_view option) {
    return std::ranges::find(options, option) != options.end();
  };
  const bool isCheck = has("--check");
  engine::Log::SetTerminalLevel(engine::Log::Level::Fault);
  // Only the swarms: for profiling the engine's bullets.
  if (has("--swarms")) {
    const Swarms swarms = MeasureSwarms();
    fmt::print("bare_2000_ms {:.3f}\nswarm_2000_ms {:.3f}\nswarm_5000_ms {:.3f}\n", swarms.bare.milliseconds,
               swarms.small.milliseconds, swarms.large.milliseconds);
    return 0;
  }
  // First, while this process has loaded nothing: the game's figures are those of a cold start.
  bench::GameFigures game{};
  if (!bench::MeasureGame(game)) return 1;

  Swarms swarms = MeasureSwarms();
  fmt::print("bare_2000_ms {:.3f}\n", swarms.bare.milliseconds);
  fmt::print("swarm_2000_ms {:.3f}\n", swarms.small.milliseconds);
  fmt::print("swarm_5000_ms {:.3f}\n", swarms.large.milliseconds);
  fmt::print("swarm_2000_ns_per_bullet {:.0f}\n", NanosecondsPerBullet(swarms.small, kSmallSwarm));
  fmt::print("swarm_5000_ns_per_bullet {:.0f}\n", NanosecondsPerBullet(swarms.large, kLargeSwarm));
  fmt::print("swarm_allocations {:g}\n", swarms.small.allocations);
  bench::ServerFigures server{};
  if (!bench::MeasureServer(server)) return 1;
  if (!engine::Log::TakeFaults().empty()) return 1;
  if (!isCheck) return 0;
  // A crossing is measured again before it counts, since another process may have taken the machine; a
  // real loss of speed crosses every time.
  for (int again = 1; again <= kMeasuresAgain && !AllHold(BoundsOf(swarms, game)); ++again) {
    fmt::print("a bound was crossed: the game and the swarms are measured again ({} of {})\n", again,
               kMeasuresAgain);
    if (!bench::MeasureGame(game)) return 1;
    swarms = MeasureSwarms();
  }
  if (!AllHold(ServerBoundsOf(server))) {
    fmt::print("a server bound was crossed: the server is measured again\n");
    if (!bench::MeasureServer(server)) return 1;
  }
  const bool steadyHold = Report(BoundsOf(swarms, game));
  const std::vector<Bound> serverBounds = ServerBoundsOf(server);
  const bool gameWallHolds = Report(WallBoundsOf(game));
  const bool wallHolds = Report(serverBounds) && gameWallHolds;
  const bool answersLost =
      std::ranges::any_of(serverBounds, [](const Bound& bound) { return bound.value >= kLostAnswerMs; });
  if (!wallHolds && !answersLost && !has("--strict"))
    fmt::print("the wall-clock bounds are crossed on a busy machine: they count with --strict\n");
  return steadyHold && !answersLost && (wallHolds || !has("--strict")) ? 0 : 1;
}
