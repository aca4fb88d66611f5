// The game server's figures under load: 2,000 players on a server of its own, measured by
// server/bench/load.js.
#pragma once

namespace bench {

struct ServerFigures {
  // The 99th percentile of every answer, and of the answers to the 500 players who browse.
  double answerP99Ms;
  double busiestP99Ms;
};

// Prints them, and fills them in. False if the load could not be run.
bool MeasureServer(ServerFigures& figures);

}  // namespace bench
