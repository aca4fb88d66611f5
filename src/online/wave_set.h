// A family of wave lists from which a player's proposal for a match is drawn. The battle's wave runner is
// one; the session keeps them by this, below the battle.
#pragma once

#include <string>

namespace korvane {

class WaveSet {
 public:
  // A new random sequence of waves, as "1,1,2,3".
  virtual std::string GetRandomZigZag() const = 0;

 protected:
  ~WaveSet() = default;
};

}  // namespace korvane
