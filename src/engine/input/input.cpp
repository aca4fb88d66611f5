/*
 * Collects input events as they arrive and turns them into one steady state per frame. The
 * InputFeed methods only append to the waiting queue. The Input phase first clears what belonged
 * to the last frame, then applies events from the front until one has to wait, and the Input
 * methods read the result. An event that waits holds back all those behind it, so their order is
 * kept.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "engine/scene/run.h"

namespace engine {
namespace {

// No trial key can have this name.
constexpr std::string_view kBackKey = "<back>";

// Which fields count depends on the kind; the others keep their defaults.
struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, CancelFingers, Wheel, KeyDown, KeyUp, Text };

  Kind kind;
  int fingerId = 0;
  Vec2 position{0};
  float notches = 0;
  std::string text{};  // a key's name, or what was typed
};
using Kind = InputEvent::Kind;

struct InputState {
  std::deque<InputEvent> waiting;
  std::vector<Touch> touches;
  std::set<std::string, std::less<>> heldKeys;
  std::set<std::string, std::less<>> pressedKeys;
  std::string typed;
  WheelTurn wheel;
  bool wantsText = false;
};

InputState state;
RUN_WIDE(state);

// The pointer goes stale as soon as a touch is added or erased.
Touch* TouchOf(int fingerId) {
  const auto found = std::ranges::find(state.touches, fingerId, &Touch::fingerId);
  return found == state.touches.end() ? nullptr : &*found;
}

bool HasJustBegun(const Touch& touch) {
  return touch.phase == TouchPhase::Began;
}

// Keeps a quick change visible for a frame. If a finger's down and up arrive together, the down is
// applied now and the touch shows as Began; the up stays in the queue and shows as Ended in the
// next frame.
bool MustWaitAFrame(const InputEvent& event) {
  const Touch* touch = TouchOf(event.fingerId);
  switch (event.kind) {
    case Kind::FingerDown:
      // The lifted touch is still listed under this finger, and Apply would ignore the new one as
      // a repeat.
      return touch && touch->IsLifted();
    case Kind::FingerMove:
    case Kind::FingerUp:
      return touch && HasJustBegun(*touch);
    case Kind::CancelFingers:
      return std::ranges::any_of(state.touches, HasJustBegun);
    case Kind::KeyUp:
      return state.pressedKeys.contains(event.text);
    default:
      return false;
  }
}

void MoveFinger(const InputEvent& event) {
  Touch* touch = TouchOf(event.fingerId);
  // A finger may still report after its touch was cancelled, or without one; both are ignored.
  if (!touch || touch->IsLifted()) return;
  if (event.position != touch->position) touch->phase = TouchPhase::Moved;
  // Set after Moved, so a finger that lifts at a new place counts as Ended, and its last step
  // still goes into the delta.
  if (event.kind == Kind::FingerUp) touch->phase = TouchPhase::Ended;
  // Several moves in a frame add up: from x 10 to 14 and then to 20 gives a delta of 10.
  touch->delta += event.position - touch->position;
  touch->position = event.position;
}

void Apply(const InputEvent& event) {
  switch (event.kind) {
    case Kind::FingerDown:
      if (!TouchOf(event.fingerId))
        state.touches.push_back({event.fingerId, TouchPhase::Began, event.position});
      break;
    case Kind::FingerMove:
    case Kind::FingerUp:
      MoveFinger(event);
      break;
    case Kind::CancelFingers:
      for (Touch& touch : state.touches) {
        if (!touch.IsLifted()) touch.phase = TouchPhase::Canceled;
      }
      break;
    case Kind::Wheel:
      // Notches add up over the frame, while the position is that of the last turn.
      state.wheel = {event.position, state.wheel.notches + event.notches};
      break;
    case Kind::KeyDown:
      // A repeated down of a key that is already held does not count as another press.
      if (state.heldKeys.insert(event.text).second) state.pressedKeys.insert(event.text);
      break;
    case Kind::KeyUp:
      state.heldKeys.erase(event.text);
      break;
    case Kind::Text:
      state.typed += event.text;
      break;
  }
}

void FeedText(Kind kind, std::string_view text) {
  state.waiting.push_back({.kind = kind, .text = std::string(text)});
}

}  // namespace

std::span<const Touch> Input::Touches() {
  // A view of the live list, so it should not be kept beyond the frame; FindTouch gives a copy.
  return state.touches;
}

std::optional<Touch> Input::FindTouch(int fingerId) {
  const Touch* touch = TouchOf(fingerId);
  return touch ? std::optional(*touch) : std::nullopt;
}

bool Input::BackPressed() {
  return state.pressedKeys.contains(kBackKey);
}
bool Input::BackHeld() {
  return state.heldKeys.contains(kBackKey);
}
bool Input::TrialKeyPressed(std::string_view name) {
  return state.pressedKeys.contains(name);
}
bool Input::TrialKeyHeld(std::string_view name) {
  return state.heldKeys.contains(name);
}
const std::string& Input::TypedText() {
  return state.typed;
}
WheelTurn Input::Wheel() {
  return state.wheel;
}
bool Input::WantsText() {
  return state.wantsText;
}
void Input::SetWantsText(bool wanted) {
  state.wantsText = wanted;
}

void InputFeed::FingerDown(int fingerId, Vec2 position) {
  state.waiting.push_back({Kind::FingerDown, fingerId, position});
}

void InputFeed::FingerMove(int fingerId, Vec2 position) {
  state.waiting.push_back({Kind::FingerMove, fingerId, position});
}

void InputFeed::FingerUp(int fingerId, Vec2 position) {
  state.waiting.push_back({Kind::FingerUp, fingerId, position});
}

void InputFeed::CancelFingers() {
  state.waiting.push_back({Kind::CancelFingers});
}

void InputFeed::Wheel(Vec2 position, float notches) {
  state.waiting.push_back({.kind = Kind::Wheel, .position = position, .notches = notches});
}

void InputFeed::BackDown() {
  FeedText(Kind::KeyDown, kBackKey);
}
void InputFeed::BackUp() {
  FeedText(Kind::KeyUp, kBackKey);
}
void InputFeed::TrialKeyDown(std::string_view name) {
  FeedText(Kind::KeyDown, name);
}
void InputFeed::TrialKeyUp(std::string_view name) {
  FeedText(Kind::KeyUp, name);
}
void InputFeed::Type(std::string_view text) {
  FeedText(Kind::Text, text);
}

ON_PHASE(Input) {
  // A lifted touch has been shown for its one frame by now. It must go before the loop below,
  // which would turn it into a resting finger.
  std::erase_if(state.touches, [](const Touch& touch) { return touch.IsLifted(); });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = Vec2{0};
  }
  state.pressedKeys.clear();
  state.typed.clear();
  state.wheel = {};

  // The resets above remove every reason to wait, so the first event in the queue is applied in
  // any case. The test is repeated for each event because the one before may have changed the
  // state.
  while (!state.waiting.empty() && !MustWaitAFrame(state.waiting.front())) {
    Apply(state.waiting.front());
    state.waiting.pop_front();
  }
}

}  // namespace engine
