// The figures of the real game: start-up, scene changes, its heaviest fights, and memory.
#pragma once

namespace bench {

// Prints them. False if the game logged a fault or could not be played.
bool MeasureGame();

}  // namespace bench
