/*
 * Checks the campaign's content as data, without flying a level: each level's runner is read from
 * the library and its waves are reduced to the names they are based on. Those name lists are then
 * compared between levels, against the library's special waves and against the division into
 * worlds.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/content/library.h"

namespace korvane {
namespace {

using namespace engine;

constexpr int kLevels = 126;
constexpr int kLevelsPerWorld = 7;

Value RunnerOf(const std::string& level) {
  return Library::Resolve("levels/" + level)["children"]["Level"]["LevelManager"];
}

// Without their arguments, so that other enemies on the same paths do not count as another level.
std::vector<std::string> WavesOf(const std::string& level) {
  std::vector<std::string> names;
  const Value runner = RunnerOf(level);
  for (const Value& wave : runner["waves"].Items()) {
    // A wave is a bare name or a map that extends one. Where it extends a list, the first entry
    // names it, so [a, b] counts as a.
    const Value& base = wave.IsText() ? wave : wave["extends"];
    names.push_back((base.IsList() ? base.Items().front() : base).AsText());
  }
  return names;
}

TEST(CampaignTest, NoTwoLevelsAreTheSameSequence) {
  std::map<std::vector<std::string>, std::string> seen;
  std::set<std::string> library;
  for (int number = 1; number <= kLevels; ++number) {
    for (const std::string& level : {fmt::format("Level{}", number), fmt::format("Level{}Ex", number)}) {
      if (!Library::Exists("levels/" + level)) continue;
      // A repeated sequence leaves the map as it was, so the entry returned names the earlier
      // level for the message.
      const auto [first, isNew] = seen.emplace(WavesOf(level), level);
      EXPECT_TRUE(isNew) << level << " repeats " << first->second;
      library.insert(first->first.begin(), first->first.end());
    }
  }
  EXPECT_GE(library.size(), 100u);
}

TEST(CampaignTest, EverySpecialWaveIsFlown) {
  std::set<std::string> flown;
  for (int number = 1; number <= kLevels; ++number) {
    for (const std::string& wave : WavesOf(fmt::format("Level{}", number)))
      flown.insert(wave);
  }
  for (const std::string& name : Library::Names())
    EXPECT_TRUE(!name.starts_with("waves/special/") || flown.contains(name)) << name;
}

TEST(CampaignTest, EachWorldIsSevenLevelsAndEndsWithABoss) {
  for (int number = 1; number <= kLevels; ++number) {
    const std::string level = fmt::format("Level{}", number);
    // Whole division: level 7 gives 6 / 7 + 1 = 1, level 8 gives 2.
    EXPECT_EQ(RunnerOf(level)["world"], Value((number - 1) / kLevelsPerWorld + 1)) << level;
    // Comparing two truths also forbids a boss as the last wave of a world's other six levels.
    EXPECT_EQ(WavesOf(level).back().starts_with("waves/bosses/"), number % kLevelsPerWorld == 0) << level;
  }
}

}  // namespace
}  // namespace korvane
