// The screen as a player would find it, for the headless player and for tests, and for a toast that keeps
// clear of what can be tapped: what can be tapped, what can be read, and what is badly laid out. Needs no
// renderer. Points are logical pixels from the centre.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace engine {

class Object;

class ScreenReader {
 public:
  struct Tappable {
    Ref<Object> object;
    Vec2 point{0};
    Rect area;  // what of it shows
  };

  struct Text {
    Ref<Object> object;
    std::string text;  // without markup, and in the case in which it was written
    Rect area;
    bool covered = false;  // by a popup, or anything else in front that catches touches
  };

  // Where a touch reaches the object, something inside it, or the button that it is a part of. Nothing
  // while it is hidden, covered or scrolled out of view.
  static std::optional<Vec2> TapPoint(Ref<Object> object);
  // The widgets that a touch can reach and that would answer it, from back to front.
  static std::vector<Tappable> Tappables();
  // From back to front.
  static std::vector<Text> Texts();
  // A line for each uncovered label that is cut short, spills out, overlaps another label, runs into a
  // button, an icon or a frame beside it, or shows a placeholder. Turned widgets count by what they cover.
  static std::vector<std::string> AuditLayout();
  // A line for each flaw of what an uncovered label of our own says (see WordingFlaws).
  static std::vector<std::string> AuditWording();
};

}  // namespace engine
