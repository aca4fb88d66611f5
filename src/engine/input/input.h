// What the player does, as a phone reports it: touches, the back key and typed text. The window and the
// headless player put events into InputFeed; at the start of a frame they become the state that Input
// shows for that whole frame. Positions are logical pixels from the screen's centre, y up.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 delta{0};  // since the last frame

  bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

struct WheelTurn {
  Vec2 position{0};
  float notches = 0;  // positive away from the player
};

class Input {
 public:
  // In the order in which the fingers came down. A touch lasts at least two frames.
  static std::span<const Touch> Touches();
  static std::optional<Touch> FindTouch(int fingerId);

  static bool BackPressed();  // in this frame
  static bool BackHeld();

  // Switches for trying things out, such as "space" or "b". Only the headless player can press them.
  static bool TrialKeyPressed(std::string_view name);
  static bool TrialKeyHeld(std::string_view name);

  // This frame's characters, with '\b' for backspace and '\n' for enter.
  static const std::string& TypedText();
  static WheelTurn Wheel();

  // Whether a text field has the focus, so that the window should offer a keyboard.
  static bool WantsText();
  static void SetWantsText(bool wanted);
};

// A finger or key changes between up and down at most once a frame; faster events wait their turn.
class InputFeed {
 public:
  static void FingerDown(int fingerId, Vec2 position);
  static void FingerMove(int fingerId, Vec2 position);
  static void FingerUp(int fingerId, Vec2 position);
  // Ends every touch without a click, as when the window loses the focus.
  static void CancelFingers();
  static void Wheel(Vec2 position, float notches);
  static void BackDown();
  static void BackUp();
  static void TrialKeyDown(std::string_view name);
  static void TrialKeyUp(std::string_view name);
  static void Type(std::string_view text);
};

}  // namespace engine
