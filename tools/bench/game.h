// The figures of the real game: start-up, scene changes, its heaviest fights, and memory.
#pragma once

namespace bench {

// The worst of each, over every scene and fight measured.
struct GameFigures {
  double startupMs;
  double sceneLoadMs;
  double fightP99Ms;
  double fightDrawCalls;
  double peakMb;
  double textureMb;
  double growthKb;
  // A clan-war boss round at 60 reported hits a second, each answered.
  double clanWarFrameP99Ms;
  double clanWarHitUs;
  // A 2v2 fight with both players' packets.
  double coopFrameP99Ms;
};

// Prints them, and fills them in. False if the game logged a fault or could not be played.
bool MeasureGame(GameFigures& figures);

}  // namespace bench
