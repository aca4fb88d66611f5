// The work that a simulated CPU counts when the bench runs on one (tools/bench/counted.sh): each frame of a
// fight and a scene's load, and none of what lies between them (the start-up, the pilot, the reference
// frames). Run natively, these cost a few instructions and do nothing.
#pragma once

namespace bench {

// Counts what runs on this thread while it lives. The simulator starts at the first one, with empty caches,
// so that what ran before it cannot move its counts.
class Counted {
 public:
  Counted();
  ~Counted();
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

}  // namespace bench
