// Local time. A named clock ("Player", "Enemy") has a scale that slow-down effects change; an object that
// carries a LocalClock follows one of them, on top of the game's own time scale.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

// Every clock is at 1 when a scene begins.
namespace Clocks {

float Scale(std::string_view clock);
void SetScale(std::string_view clock, float scale);

}  // namespace Clocks

class LocalClock : public Component {
 public:
  float Scale() const;
  float Delta() const { return Time::Delta() * Scale(); }

  static void Describe(Schema<LocalClock>& s);

 private:
  std::string clock;
  // Looked up once: thousands of bullets ask in every frame.
  mutable const float* scale = nullptr;
};

}  // namespace engine
