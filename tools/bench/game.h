// The figures of the real game: start-up, scene changes, its heaviest fights, two online rounds, and memory.
// Each is measured in a process of its own, so that nothing is cached from an earlier one. Costs are taken as
// the thread's CPU time, and each also in reference frames: the CPU time of one frame of the bare swarm,
// timed in the same process while the game is measured, which a busy machine stretches as it stretches the
// game's.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Each fight and each scene's load is measured this many times, in a fresh process each time and all of them
// in turn, so that a while in which other work takes the machine falls on one measure of each; each counts
// its median measure.
inline constexpr int kMeasures = 3;

// Names are short; one that is not is cut rather than overrun. The figures are filled in by other processes,
// so a name is held in place.
struct Name {
  std::array<char, 32> text{};

  void Set(std::string_view name);
  std::string_view View() const { return text.data(); }
};

// Allocations after a round's first frame, which meets whatever the scene's load left to do.
struct Allocations {
  double allocatingPercent;
  double perFrame;
  double most;
};

// A round of play: a fight, or an online round.
struct RoundFigures {
  Name name;
  bool endsWithBoss;
  // The reference frame's median CPU time, beside this round.
  double referenceMs;
  // Its first frame, which meets what the load left, and its last, which meets the level's end: counted apart
  // from the others.
  double firstFrameCpuMs;
  double lastFrameCpuMs;
  // The worst frame between them.
  double worstFrameCpuMs;
  // The median frame, which the kept figures hold, and the 99th percentile, over every frame.
  double cpuMedianMs;
  double cpuP99Ms;
  double wallP99Ms;
  // The share of its frames' CPU time that building the draw list takes, in a fight.
  double drawPercent;
  // Letters drawn for the first time after its first frame, in a fight.
  double lettersDrawn;
  Allocations allocations;
  double drawCalls;
  double textureMb;
  double peakMb;

  double InReferences(double ms) const { return ms / referenceMs; }
  double MedianInReferences() const { return InReferences(cpuMedianMs); }
};

// A piece of work done once: the start-up, or a scene's load.
struct WorkFigures {
  Name name;
  double referenceMs;
  // The process's CPU time, all of its threads.
  double cpuMs;
  // By the wall clock, each frame waited counted as 1/60 s.
  double wallMs;

  double InReferences() const { return cpuMs / referenceMs; }
};

// A popup or a screen as a player opens it: its first frames, from the tap or the moment that opens it, each
// timed as a fight's are (the logic and the draw list, in CPU time). A frame that changes the scene is that
// scene's load, which is measured as one, and is left out.
struct OpeningFigures {
  Name name;
  // Held to the fights' bound. Endless's screen and the hangar are not yet: the one draws its quests' texts
  // as it opens, the other reads its files then.
  bool isBound;
  double referenceMs;
  double worstFrameCpuMs;
  double frames;
  // Drawn for the first time in those frames: the letters of texts that are filled in as it opens.
  double lettersDrawn;
  // Read in those frames, a scene's load left out: none.
  double filesRead;
  // In its worst frame.
  double allocations;

  double InReferences() const { return worstFrameCpuMs / referenceMs; }
};

struct GameFigures {
  WorkFigures startup;
  // Each scene's median measure, of those in loadMeasures.
  std::array<WorkFigures, 256> sceneLoads;
  std::array<std::array<WorkFigures, kMeasures>, 256> loadMeasures;
  int sceneCount;
  // Each fight's median measure by its median frame, of those in fightMeasures.
  std::array<RoundFigures, 40> fights;
  std::array<std::array<RoundFigures, kMeasures>, 40> fightMeasures;
  int fightCount;
  // A clan-war boss round at 60 reported hits a second, each answered.
  RoundFigures clanWar;
  double clanWarHitUs;
  // A 2v2 fight with both players' packets, and the most enemies alive at once in it.
  RoundFigures coop;
  double coopMostEnemies;
  std::array<OpeningFigures, 16> openings;
  int openingCount;
  // The pages drawn for the whole map and the hangar.
  double menuTextureMb;
  double growthKb;
};

// Measures every figure, and prints them. False if the game logged a fault or could not be played.
bool MeasureGame(GameFigures& figures);

// Measures only the fights, and prints them: for keeping their figures.
bool MeasureFights(GameFigures& figures);

// Measures only the scenes' loads: for keeping their figures.
bool MeasureLoads(GameFigures& figures);

// Measures only the popups' and the screens' first frames.
bool MeasureOpenings(GameFigures& figures);

// Measures one part again: a fight, by its level's name, every fight (kAllFights), a scene's load, by
// kLoadOf and the scene's name, or every scene's load (kAllLoads), each as many times as at first; or the
// start-up, the clan-war round, the 2v2 round or an opening, by its name. False if the game logged a fault,
// could not be played, or there is no such part.
bool MeasureAgain(GameFigures& figures, std::string_view part);

// Each fight and each scene's load that a simulated CPU counts, as `fight LEVEL` and `load SCENE`.
std::vector<std::string> CountedParts();

// Plays the fight `name` (kind "fight"), or loads the scene `name` (kind "load"), once in this process as it
// is measured, for a simulated CPU to count its frames or its load (bench/counted.h). False if the game
// logged a fault, or there is no such part.
bool CountPart(std::string_view kind, std::string_view name);

inline constexpr std::string_view kStartUp = "start-up";
inline constexpr std::string_view kAllFights = "the fights";
inline constexpr std::string_view kLoadOf = "the load of ";
inline constexpr std::string_view kAllLoads = "the loads";
inline constexpr std::string_view kClanWarRound = "clan-war round";
inline constexpr std::string_view kCoopRound = "2v2 round";

// The most memory that the pages drawn in one scene take: a fight, the whole map or the hangar.
double TextureMbOf(const GameFigures& game);

}  // namespace bench
