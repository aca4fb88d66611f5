// Flies the ship with one finger. It sees what a player sees (where things are, and how they have just
// moved), looks half a second ahead, and goes to the safe place that best lines up a target or a pickup.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/collision/geometry.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
}

namespace drive {

class Pilot {
 public:
  // `casual` has the reflexes of a newcomer: it acts a quarter of a second after it sees, and not quite where
  // it meant to. `ram` seeks danger, for scripts that need to lose.
  NESTED_ENUM(Mode, off, on, casual, ram);

  // Before each frame.
  void Steer();

  bool IsFlying() const { return framesGrounded < kFramesToRegrip; }

  Mode mode = Mode::off;

 private:
  static constexpr int kFramesToRegrip = 30;

  struct Sighting {
    engine::Convex shape;
    // Of each corner, so that a sweeping beam is foreseen too.
    std::array<engine::Vec2, 4> velocity{};
    float danger = 1;

    engine::Convex At(float seconds) const;
  };

  struct View {
    engine::Vec2 ship{0};
    float shipRadius = 0;
    std::vector<Sighting> threats;
    std::vector<Sighting> targets;
    std::vector<Sighting> pickups;
    // Things to be pushed with shots, which it gets a little to one side of: keys into their locks.
    std::vector<engine::Vec2> pushed;
    // Where locks still wait for keys.
    bool sealsLeft = false;
    bool sealsRight = false;

    engine::Vec2 Wish() const;
  };

  struct Warning {
    engine::Convex shape;
    int64_t frame = 0;
  };

  View Look(const engine::Collider& ship);
  void RecallWarnings(View& view);
  Sighting Track(const engine::Entity& thing, size_t piece, const engine::Convex& shape);
  engine::Vec2 ChooseGoal(const View& view) const;
  void MoveFinger(engine::Vec2 ship);
  void LiftFinger();

  std::unordered_map<uint64_t, engine::Convex> seenBefore;
  std::unordered_map<uint64_t, engine::Convex> seenNow;
  std::map<uint32_t, Warning> lastWarnings;
  int64_t lastLook = 0;
  int framesGrounded = kFramesToRegrip;
  engine::Vec2 goal{0};
  // Decisions not yet acted on, with the frame on which they were made.
  std::deque<std::pair<int64_t, engine::Vec2>> pending;
  // Its own, so that the game's random draws stay as they are.
  std::minstd_rand hand{7};
  std::optional<engine::Vec2> finger;
};

}  // namespace drive
