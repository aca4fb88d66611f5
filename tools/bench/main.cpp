// Measures the game and the engine, and prints `name value` lines. docs/speed.md says what the figures should
// be; with --check, the bounds that a busy machine leaves alone (ratios measured side by side, counts,
// allocations, and costs in reference frames timed beside them) are enforced, and the exit status says
// whether one was crossed. Wall-clock percentiles and the server's answer times are bounds that a busy
// machine crosses: --check reports them, and counts them only with --strict, or when answers were lost.
#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/allocations.h"
#include "bench/cpu_time.h"
#include "bench/game.h"
#include "bench/server.h"
#include "bench/swarm.h"
#include "engine/base/folders.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace {

constexpr int kWarmUpFrames = 400;
constexpr int kSmallSwarm = 2000;
constexpr int kLargeSwarm = 5000;
constexpr int kMeasuredFrames = 600;
// Each swarm is built afresh and measured this many times, the three kinds in turn, so that a while in
// which other work takes the machine, or a heap that happens to lay the bullets out badly, falls on one
// round of each rather than on the whole of one kind. A kind counts its least disturbed round.
constexpr int kRounds = 5;
// Costs are counted in reference frames: one frame of the bare swarm of 2,000 bullets, timed beside each,
// 0.25-0.30 ms between a fight's frames on a machine of the project's kind when these were set.

// A frame's 99th percentile, in a fight or an online round: about 2 ms of the 16.7 ms of a frame.
constexpr double kFrameReferences = 7.5;
// The worst frame of a fight between its first and its last, a wave's or a boss's arrival included, and its
// last, the level's end with the popup that it opens: half a frame, 8 ms at 0.285 ms a reference frame. The
// first frame meets what the level's load left to do; it is printed apart and bound here by nothing.
constexpr double kWorstFrameReferences = 28;
// From launch to the first picture of the home screen, as the process's CPU time: about 950 ms at 0.19 ms.
constexpr double kStartUpReferences = 5000;
// The frame's share that a fight may take by the wall clock, counted only with --strict.
constexpr double kFightBudgetMs = 2;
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
// Each fight's median frame and each scene's load, in reference frames, against the figure kept for it in
// kFramesKept or kLoadsKept by `bench --keep`, after a change that makes the game do more or less on purpose.
// They are printed, and held only far past what a busy machine gives an unchanged game: the game's memory is
// larger than the reference's, so the machine's other work moves the one more than the other. Beside sixteen
// busy loops one fight's median frame came to 1.66 times its kept figure and the fights together (the
// geometric mean of their growths) to 1.32; LevelAssault's load took 850-1,130 reference frames against 853
// kept. What holds the game's speed is the cost that a simulated CPU counts (tools/bench/counted.sh).
constexpr std::string_view kFramesKept = "tools/bench/frames.txt";
constexpr double kMostFightGrowth = 3;
constexpr double kMostFightsGrowth = 2;
constexpr std::string_view kLoadsKept = "tools/bench/loads.txt";
constexpr double kMostLoadGrowth = 3;
constexpr double kMostLoadsGrowth = 2;
// A load kept below this many reference frames (LoadStart's and ChinaStart's, 0.1-0.2 ms) is held as if kept
// at it, and left out of the loads together: measured in a reference frame or two, it moved by 1.4 to 1.97
// times in unchanged runs, which is the clock's noise and not the game's.
constexpr double kLeastLoadKept = 10;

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

void PrintSwarms(const Swarms& swarms) {
  fmt::print("bare_2000_ms {:.3f}\n", swarms.bare.milliseconds);
  fmt::print("swarm_2000_ms {:.3f}\n", swarms.small.milliseconds);
  fmt::print("swarm_5000_ms {:.3f}\n", swarms.large.milliseconds);
  fmt::print("swarm_2000_ns_per_bullet {:.0f}\n", NanosecondsPerBullet(swarms.small, kSmallSwarm));
  fmt::print("swarm_5000_ns_per_bullet {:.0f}\n", NanosecondsPerBullet(swarms.large, kLargeSwarm));
  fmt::print("swarm_allocations {:g}\n", swarms.small.allocations);
}

constexpr std::string_view kSwarms = "swarms";

struct Bound {
  std::string what;
  double value;
  double most;
  // What is measured again when it is crossed; none for a count that the same play repeats.
  std::string part;
  // Printed only when crossed.
  bool quiet = false;

  bool Holds() const { return value <= most; }
};

// The value with enough digits that a crossing shows as one.
std::string Shown(double value, double most) {
  for (int digits = 2; digits <= 6; ++digits) {
    const std::string shown = fmt::format("{:.{}f}", value, digits);
    if ((std::stod(shown) > most) == (value > most)) return shown;
  }
  return fmt::format("{}", value);
}

std::string Line(const Bound& bound) {
  return fmt::format("{} {}, at most {:g}", bound.what, Shown(bound.value, bound.most), bound.most);
}

void AddRound(std::vector<Bound>& bounds, const bench::RoundFigures& round, bool isFight) {
  const std::string name(round.name.View());
  if (isFight) {
    bounds.push_back(
        {fmt::format(
             "{}: the worst frame between the first and the last, in reference frames ({:.3f} ms of CPU "
             "time, a reference frame {:.3f} ms):",
             name, round.worstFrameCpuMs, round.referenceMs),
         round.InReferences(round.worstFrameCpuMs), kWorstFrameReferences, name});
    bounds.push_back(
        {fmt::format("{}: the last frame, in reference frames ({:.3f} ms of CPU time, a reference "
                     "frame {:.3f} ms):",
                     name, round.lastFrameCpuMs, round.referenceMs),
         round.InReferences(round.lastFrameCpuMs), kWorstFrameReferences, name});
  }
  bounds.push_back(
      {fmt::format("{}: the frames' 99th percentile, in reference frames ({:.3f} ms of CPU time, a "
                   "reference frame {:.3f} ms):",
                   name, round.cpuP99Ms, round.referenceMs),
       round.InReferences(round.cpuP99Ms), kFrameReferences, name});
}

// A popup or a screen opens within a fight's bound: what it reads, builds and draws is done before.
void AddOpenings(std::vector<Bound>& bounds, const bench::GameFigures& game) {
  for (const bench::OpeningFigures& opening : std::span(game.openings).first(game.openingCount)) {
    const std::string name(opening.name.View());
    if (!opening.isBound) continue;
    bounds.push_back({fmt::format("{}: files read in its first frames", name), opening.filesRead, 0});
    bounds.push_back(
        {fmt::format("{}: the worst of its first frames, in reference frames ({:.3f} ms of CPU time, a "
                     "reference frame {:.3f} ms):",
                     name, opening.worstFrameCpuMs, opening.referenceMs),
         opening.InReferences(), kWorstFrameReferences, name});
  }
}

Bound WorkBound(const std::string& what, const bench::WorkFigures& work, double most, std::string part) {
  return {fmt::format("{}, in reference frames ({:.0f} ms of CPU time, a reference frame {:.3f} ms):", what,
                      work.cpuMs, work.referenceMs),
          work.InReferences(), most, std::move(part)};
}

// Each fight's kept median frame, or each scene's kept load, in reference frames, by its name.
using Kept = std::map<std::string, double, std::less<>>;

std::string KeptPath(std::string_view file) {
  return fmt::format("{}/{}", engine::Folders::Project(), file);
}

// `NAME FIGURE` lines; a line that is not one keeps nothing, so its fight or load is shown as having none
// kept.
Kept ReadKept(std::string_view file) {
  Kept kept;
  const std::optional<std::string> text = engine::ReadFile(KeptPath(file));
  for (const std::string& line : engine::Split(text.value_or(""), '\n')) {
    const size_t space = line.find(' ');
    double figure = 0;
    if (space == std::string::npos ||
        std::from_chars(line.data() + space + 1, line.data() + line.size(), figure).ec != std::errc{})
      continue;
    kept[line.substr(0, space)] = figure;
  }
  return kept;
}

// The fights and the loads are measured as the check measures them, this many times over, and each keeps the
// median of its median measures, so that a kept figure is not one run's luck.
constexpr int kKeptRuns = 3;

using Runs = std::map<std::string, std::vector<double>>;

bool WriteKept(std::string_view name, Runs& runs, std::string_view what) {
  std::ofstream file(KeptPath(name));
  for (auto& [part, figures] : runs) {
    std::ranges::sort(figures);
    file << fmt::format("{} {:.4f}\n", part, figures[figures.size() / 2]);
  }
  if (!file.flush()) {
    fmt::print("could not write {}\n", KeptPath(name));
    return false;
  }
  fmt::print("kept the figures of {} {} in {}\n", runs.size(), what, name);
  return true;
}

bool KeepFigures() {
  Runs frames, loads;
  for (int run = 0; run < kKeptRuns; ++run) {
    bench::GameFigures fights{}, scenes{};
    if (!bench::MeasureFights(fights) || !bench::MeasureLoads(scenes) || !engine::Log::TakeFaults().empty())
      return false;
    for (const bench::RoundFigures& fight : std::span(fights.fights).first(fights.fightCount))
      frames[std::string(fight.name.View())].push_back(fight.MedianInReferences());
    for (const bench::WorkFigures& load : std::span(scenes.sceneLoads).first(scenes.sceneCount))
      loads[std::string(load.name.View())].push_back(load.InReferences());
  }
  return WriteKept(kFramesKept, frames, "fights") && WriteKept(kLoadsKept, loads, "scenes' loads");
}

// What is held to a kept figure: a fight's median frame or a scene's load, in reference frames.
struct Grown {
  // As kept.
  std::string name;
  double figure;
  // The figure as measured, for the line.
  std::string shown;
  // What is measured again when it crosses, which names it in the line.
  std::string part;
};

// How a kind of figure is held to its kept ones.
struct Growth {
  // After the part's name in its line.
  std::string_view figure;
  std::string_view plural;
  std::string_view together;
  double most;
  double mostTogether;
  std::string part;
  // Only the most grown one's line is printed while it holds.
  bool quiet;
  // A figure kept below this is held as if kept at it, and is not counted together.
  double leastKept = 0;
};

const Growth kFightsGrowth{.figure = ": its median frame",
                           .plural = "fights",
                           .together = "median frames",
                           .most = kMostFightGrowth,
                           .mostTogether = kMostFightsGrowth,
                           .part = std::string(bench::kAllFights),
                           .quiet = false};
const Growth kLoadsGrowth{.figure = "",
                          .plural = "loads",
                          .together = "reference frames",
                          .most = kMostLoadGrowth,
                          .mostTogether = kMostLoadsGrowth,
                          .part = std::string(bench::kAllLoads),
                          .quiet = true,
                          .leastKept = kLeastLoadKept};
// The line of those together names at most this many of the most grown.
constexpr size_t kMostNamed = 12;

// Each figure against the one kept for it, and all of them together: their geometric mean, which names the
// most grown of those past its bound.
void AddGrowth(std::vector<Bound>& bounds, std::span<const Grown> measured, const Kept& kept,
               const Growth& growth) {
  double logs = 0;
  int counted = 0;
  std::vector<std::pair<double, std::string>> grown;
  const size_t first = bounds.size();
  for (const Grown& one : measured) {
    const auto found = kept.find(one.name);
    if (found == kept.end()) {
      bounds.push_back({fmt::format("{}{}, {}, has none kept (run build/bin/bench --keep):", one.part,
                                    growth.figure, one.shown),
                        std::numeric_limits<double>::infinity(), growth.most});
      continue;
    }
    const double ratio = one.figure / std::max(found->second, growth.leastKept);
    bounds.push_back({fmt::format("{}{} over the one kept ({}, kept {:.3f}):", one.part, growth.figure,
                                  one.shown, found->second),
                      ratio, growth.most, one.part, growth.quiet});
    if (found->second < growth.leastKept) continue;
    logs += std::log(ratio);
    ++counted;
    if (ratio > growth.mostTogether) grown.emplace_back(ratio, one.name);
  }
  const auto ones = std::span(bounds).subspan(first);
  if (growth.quiet && !ones.empty()) std::ranges::max_element(ones, {}, &Bound::value)->quiet = false;
  if (counted == 0) return;
  std::ranges::sort(grown, std::greater{}, &std::pair<double, std::string>::first);
  std::vector<std::string> named;
  for (const auto& [ratio, name] : grown | std::views::take(kMostNamed))
    named.push_back(fmt::format("{} {:.2f}", name, ratio));
  if (grown.size() > kMostNamed) named.push_back(fmt::format("and {} more", grown.size() - kMostNamed));
  const std::string past =
      named.empty() ? "" : fmt::format(", those past {:g}: {}", growth.mostTogether, fmt::join(named, ", "));
  bounds.push_back({fmt::format("the {} {} together, the geometric mean of their {} over the kept ones{}:",
                                counted, growth.plural, growth.together, past),
                    std::exp(logs / counted), growth.mostTogether, growth.part});
}

std::vector<Grown> FightsGrown(std::span<const bench::RoundFigures> fights) {
  std::vector<Grown> grown;
  for (const bench::RoundFigures& fight : fights) {
    const std::string name(fight.name.View());
    grown.push_back(
        {name, fight.MedianInReferences(),
         fmt::format("{:.3f} reference frames of {:.3f} ms", fight.MedianInReferences(), fight.referenceMs),
         name});
  }
  return grown;
}

std::vector<Grown> LoadsGrown(std::span<const bench::WorkFigures> loads) {
  std::vector<Grown> grown;
  for (const bench::WorkFigures& load : loads) {
    const std::string scene(load.name.View());
    grown.push_back(
        {scene, load.InReferences(),
         fmt::format("{:.0f} reference frames, {:.0f} ms of CPU time, a reference frame {:.3f} ms",
                     load.InReferences(), load.cpuMs, load.referenceMs),
         fmt::format("{}{}", bench::kLoadOf, scene)});
  }
  return grown;
}

// What a busy machine leaves alone.
std::vector<Bound> BoundsOf(const Swarms& swarms, const bench::GameFigures& game, const Kept& frames,
                            const Kept& loads) {
  const std::string swarmsPart(kSwarms);
  std::vector<Bound> bounds{
      {"swarm_2000_ms / bare_2000_ms", swarms.small.milliseconds / swarms.bare.milliseconds, 2, swarmsPart},
      {"swarm_5000_ns_per_bullet / swarm_2000_ns_per_bullet",
       NanosecondsPerBullet(swarms.large, kLargeSwarm) / NanosecondsPerBullet(swarms.small, kSmallSwarm),
       kMostGrowthPerBullet, swarmsPart},
      {"swarm_allocations", swarms.small.allocations + swarms.large.allocations, 0},
  };
  double allocatingPercent = 0, allocationsPerFrame = 0, drawCalls = 0, peakMb = 0, lettersDrawn = 0;
  for (const bench::RoundFigures& fight : std::span(game.fights).first(game.fightCount)) {
    AddRound(bounds, fight, true);
    allocatingPercent = std::max(allocatingPercent, fight.allocations.allocatingPercent);
    allocationsPerFrame = std::max(allocationsPerFrame, fight.allocations.perFrame);
    drawCalls = std::max(drawCalls, fight.drawCalls);
    lettersDrawn = std::max(lettersDrawn, fight.lettersDrawn);
    peakMb = std::max(peakMb, fight.peakMb);
  }
  AddGrowth(bounds, FightsGrown(std::span(game.fights).first(game.fightCount)), frames, kFightsGrowth);
  AddOpenings(bounds, game);
  AddRound(bounds, game.clanWar, false);
  AddRound(bounds, game.coop, false);
  bounds.push_back({"fight_allocating_frames_percent", allocatingPercent, kMostAllocatingPercent});
  bounds.push_back({"fight_allocations_per_frame", allocationsPerFrame, kMostAllocationsPerFrame});
  bounds.push_back({"clan_war_hits_allocations_per_frame", game.clanWar.allocations.perFrame,
                    kMostClanWarAllocationsPerFrame});
  // The 2v2 packets are written over in place: 18% of its frames allocate (88% with a new one each).
  bounds.push_back({"coop_fight_allocating_frames_percent", game.coop.allocations.allocatingPercent,
                    kMostAllocatingPercent});
  bounds.push_back({"fight_draw_calls", drawCalls, 40});
  // A level draws, as it loads, the letters of every text that its fight shows.
  bounds.push_back({"fight_letters_drawn", lettersDrawn, 0});
  bounds.push_back({"texture_mb", bench::TextureMbOf(game), 96});
  bounds.push_back({"peak_mb", peakMb, 150});
  bounds.push_back(WorkBound("the start-up", game.startup, kStartUpReferences, std::string(bench::kStartUp)));
  AddGrowth(bounds, LoadsGrown(std::span(game.sceneLoads).first(game.sceneCount)), loads, kLoadsGrowth);
  return bounds;
}

// The same frames by the wall clock, in which 1% of the frames of a machine running more threads than it has
// cores include another thread's slice.
std::vector<Bound> WallBoundsOf(const bench::GameFigures& game) {
  double fightP99Ms = 0;
  for (const bench::RoundFigures& fight : std::span(game.fights).first(game.fightCount))
    fightP99Ms = std::max(fightP99Ms, fight.wallP99Ms);
  return {
      {"fight_p99_ms", fightP99Ms, kFightBudgetMs},
      {"coop_fight_frame_p99_ms", game.coop.wallP99Ms, kFightBudgetMs},
      {"clan_war_hits_frame_p99_ms", game.clanWar.wallP99Ms, kFightBudgetMs},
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

std::vector<Bound> Crossed(const std::vector<Bound>& bounds) {
  std::vector<Bound> crossed;
  std::ranges::copy_if(bounds, std::back_inserter(crossed),
                       [](const Bound& bound) { return !bound.Holds(); });
  return crossed;
}

// The bounds that hold first, then those crossed; true if none is.
bool Report(const std::vector<Bound>& bounds) {
  for (const Bound& bound : bounds) {
    if (bound.Holds() && !bound.quiet) fmt::print("within {}\n", Line(bound));
  }
  const std::vector<Bound> crossed = Crossed(bounds);
  for (const Bound& bound : crossed)
    fmt::print("CROSSED {}\n", Line(bound));
  return crossed.empty();
}

void PrintUsage(std::FILE* to) {
  fmt::print(
      to,
      "Usage: bench [--check [--strict] | --swarms | --openings | --keep | --parts |\n"
      "              --count fight|load NAME | --help]\n\n"
      "  (none)    measure the game, the engine's swarms and the server, and print the figures\n"
      "  --check   also enforce the bounds that a busy machine leaves alone; the exit status says\n"
      "            whether one was crossed\n"
      "  --strict  with --check, count the wall-clock and the server's bounds too\n"
      "  --swarms  measure only the swarms, for a profiler\n"
      "  --openings  measure only the first frames of the popups and screens that a player opens\n"
      "  --keep    measure only the fights and the scenes' loads, and keep their figures in\n"
      "            {} and {}, after a change that makes the game\n"
      "            do more or less on purpose\n"
      "  --parts   list the fights and the scenes' loads that tools/bench/counted.sh counts\n"
      "  --count   play that fight or load that scene once, as measured, for a simulated CPU to count\n"
      "  --help    show this\n",
      kFramesKept, kLoadsKept);
}

enum class Mode { Measure, Check, CheckStrictly, Swarms, Openings, Keep, Parts, Help };

// Each option at most once, and only in these sets.
std::optional<Mode> ModeOf(std::span<char*> arguments) {
  static const std::map<std::set<std::string_view>, Mode> kModes{
      {{}, Mode::Measure},
      {{"--check"}, Mode::Check},
      {{"--check", "--strict"}, Mode::CheckStrictly},
      {{"--swarms"}, Mode::Swarms},
      {{"--openings"}, Mode::Openings},
      {{"--keep"}, Mode::Keep},
      {{"--parts"}, Mode::Parts},
      {{"--help"}, Mode::Help},
      {{"-h"}, Mode::Help},
  };
  std::set<std::string_view> options;
  for (const std::string_view option : arguments) {
    if (!options.insert(option).second) return std::nullopt;
  }
  const auto found = kModes.find(options);
  if (found == kModes.end()) return std::nullopt;
  return found->second;
}

// Measures again, up to twice, the parts whose bounds were crossed, since another process may have taken the
// machine; a loss of speed well past a bound crosses every time. Each measure names what it crossed, kept in
// `earlier`.
bool MeasureCrossingsAgain(Swarms& swarms, bench::GameFigures& game, const Kept& frames, const Kept& loads,
                           std::vector<std::string>& earlier) {
  for (int measure = 1; measure <= kMeasuresAgain; ++measure) {
    const std::vector<Bound> crossed = Crossed(BoundsOf(swarms, game, frames, loads));
    std::set<std::string> parts;
    for (const Bound& bound : crossed) {
      if (!bound.part.empty()) parts.insert(bound.part);
    }
    // Every fight, or every load, measured again holds each one that crossed.
    if (parts.contains(std::string(bench::kAllFights))) {
      for (const Grown& fight : FightsGrown(std::span(game.fights).first(game.fightCount)))
        parts.erase(fight.part);
    }
    if (parts.contains(std::string(bench::kAllLoads))) {
      for (const Grown& load : LoadsGrown(std::span(game.sceneLoads).first(game.sceneCount)))
        parts.erase(load.part);
    }
    if (parts.empty()) return true;
    for (const Bound& bound : crossed) {
      fmt::print("crossed in measure {} of {}: {}\n", measure, kMeasuresAgain + 1, Line(bound));
      earlier.push_back(fmt::format("measure {}: {}", measure, Line(bound)));
    }
    fmt::print("measured again: {}\n", fmt::join(parts, ", "));
    for (const std::string& part : parts) {
      if (part == kSwarms) {
        swarms = MeasureSwarms();
        PrintSwarms(swarms);
      } else if (!bench::MeasureAgain(game, part)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && arguments[0] == std::string_view("--count")) {
    engine::Log::SetTerminalLevel(engine::Log::Level::Fault);
    return bench::CountPart(arguments[1], arguments[2]) ? 0 : 1;
  }
  const std::optional<Mode> mode = ModeOf(arguments);
  if (!mode) {
    PrintUsage(stderr);
    return 2;
  }
  if (*mode == Mode::Help) {
    PrintUsage(stdout);
    return 0;
  }
  const bool isCheck = *mode == Mode::Check || *mode == Mode::CheckStrictly;
  const bool isStrict = *mode == Mode::CheckStrictly;
  engine::Log::SetTerminalLevel(engine::Log::Level::Fault);
  // Only the swarms: for profiling the engine's bullets.
  if (*mode == Mode::Swarms) {
    PrintSwarms(MeasureSwarms());
    return 0;
  }
  if (*mode == Mode::Keep) return KeepFigures() ? 0 : 1;
  if (*mode == Mode::Openings) {
    bench::GameFigures openings{};
    return bench::MeasureOpenings(openings) && engine::Log::TakeFaults().empty() ? 0 : 1;
  }
  if (*mode == Mode::Parts) {
    for (const std::string& part : bench::CountedParts())
      fmt::print("{}\n", part);
    return 0;
  }
  // First, while this process has loaded nothing: the game's figures are those of a cold start.
  bench::GameFigures game{};
  if (!bench::MeasureGame(game)) return 1;
  Swarms swarms = MeasureSwarms();
  PrintSwarms(swarms);
  bench::ServerFigures server{};
  if (!bench::MeasureServer(server)) return 1;
  if (!engine::Log::TakeFaults().empty()) return 1;
  if (!isCheck) return 0;

  const Kept frames = ReadKept(kFramesKept);
  const Kept loads = ReadKept(kLoadsKept);
  std::vector<std::string> earlier;
  if (!MeasureCrossingsAgain(swarms, game, frames, loads, earlier)) return 1;
  if (!Crossed(ServerBoundsOf(server)).empty()) {
    fmt::print("a server bound was crossed: the server is measured again\n");
    if (!bench::MeasureServer(server)) return 1;
  }
  const std::vector<Bound> serverBounds = ServerBoundsOf(server);
  const bool answersLost =
      std::ranges::any_of(serverBounds, [](const Bound& bound) { return bound.value >= kLostAnswerMs; });
  fmt::print(
      "\nThe wall clock's and the server's bounds, which a busy machine crosses (they count with "
      "--strict):\n");
  const bool gameWallHolds = Report(WallBoundsOf(game));
  const bool wallHolds = Report(serverBounds) && gameWallHolds;
  fmt::print("\nThe bounds that a busy machine leaves alone:\n");
  const std::vector<Bound> steady = BoundsOf(swarms, game, frames, loads);
  const std::vector<Bound> crossed = Crossed(steady);
  Report(steady);
  const bool passes = crossed.empty() && !answersLost && (wallHolds || !isStrict);
  if (!earlier.empty()) {
    fmt::print("\nCrossed in an earlier measure{}:\n", passes ? ", and within in the last" : "");
    for (const std::string& what : earlier)
      fmt::print("  {}\n", what);
  }
  if (passes) return 0;
  fmt::print("\nFAIL speed: crossed in the last measure:\n");
  for (const Bound& bound : crossed)
    fmt::print("  {}\n", Line(bound));
  if (answersLost) fmt::print("  the server lost answers (none within {:g} ms)\n", kLostAnswerMs);
  if (isStrict) {
    for (const Bound& bound : Crossed(WallBoundsOf(game)))
      fmt::print("  {} (--strict)\n", Line(bound));
    for (const Bound& bound : Crossed(serverBounds))
      fmt::print("  {} (--strict)\n", Line(bound));
  }
  return 1;
}
