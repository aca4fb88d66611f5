// The figures of the real game: start-up, scene changes, its heaviest fights, and memory.
#pragma once

#include <array>
#include <string_view>

namespace bench {

// A fight's allocations after its first frame, which meets whatever the level's load left to do.
struct Allocations {
  double allocatingPercent;
  double perFrame;
  double most;
};

// One of the fights measured: its worst frame as the thread's CPU time, and its allocations.
struct FightFigures {
  // The figures are filled in by other processes, so the level's name is held in place.
  std::array<char, 32> level;
  bool endsWithBoss;
  double worstFrameCpuMs;
  Allocations allocations;

  std::string_view Level() const { return level.data(); }
};

// The worst of each, over every scene and fight measured. A frame's 99th percentile is taken twice: by the
// wall clock, and as the thread's own CPU time (`Cpu`), which a busy machine leaves alone.
struct GameFigures {
  double startupMs;
  double sceneLoadMs;
  double fightP99Ms;
  double fightCpuP99Ms;
  // The worst of the fights below.
  double fightWorstFrameCpuMs;
  double fightAllocatingPercent;
  double fightAllocationsPerFrame;
  double fightAllocationsMost;
  std::array<FightFigures, 40> fights;
  int fightCount;
  double fightDrawCalls;
  double peakMb;
  double textureMb;
  double growthKb;
  // A clan-war boss round at 60 reported hits a second, each answered.
  double clanWarFrameP99Ms;
  double clanWarFrameCpuP99Ms;
  double clanWarHitUs;
  Allocations clanWarAllocations;
  // A 2v2 fight with both players' packets, and the most enemies alive at once in it.
  double coopFrameP99Ms;
  double coopFrameCpuP99Ms;
  double coopMostEnemies;
  Allocations coopAllocations;
};

// Prints them, and fills them in. False if the game logged a fault or could not be played.
bool MeasureGame(GameFigures& figures);

}  // namespace bench
