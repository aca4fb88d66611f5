// The figures of the real game: start-up, scene changes, its heaviest fights, and memory.
#pragma once

namespace bench {

// The worst of each, over every scene and fight measured. A frame's 99th percentile is taken twice: by the
// wall clock, and as the thread's own CPU time (`Cpu`), which a busy machine leaves alone.
struct GameFigures {
  double startupMs;
  double sceneLoadMs;
  double fightP99Ms;
  double fightCpuP99Ms;
  // The worst frame of any of those fights, and its place in their list.
  double fightWorstFrameCpuMs;
  double fightWorstFrameLevel;
  // After each fight's first frame: its share of frames that allocate, their mean, and the most in one.
  double fightAllocatingPercent;
  double fightAllocationsPerFrame;
  double fightAllocationsMost;
  double fightDrawCalls;
  double peakMb;
  double textureMb;
  double growthKb;
  // A clan-war boss round at 60 reported hits a second, each answered.
  double clanWarFrameP99Ms;
  double clanWarFrameCpuP99Ms;
  double clanWarHitUs;
  // A 2v2 fight with both players' packets, and the most enemies alive at once in it.
  double coopFrameP99Ms;
  double coopFrameCpuP99Ms;
  double coopMostEnemies;
};

// Prints them, and fills them in. False if the game logged a fault or could not be played.
bool MeasureGame(GameFigures& figures);

}  // namespace bench
