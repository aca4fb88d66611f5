// Operations that content binds to a moment: a click, a waypoint, the end of a tween.
//
//   onClick: [PopupPause.Resume]                    # on this object, else above it, else below it
//   action: [Gun/UbhShotCtrl.StartShotRoutine, Boss.Shoot(3), Beam/Object.SetActive(true)]
//
// Code may add listeners of its own; they run after the bound calls.
#pragma once

#include <vector>

#include "engine/scene/class_info.h"
#include "engine/scene/event.h"

namespace engine {

template <class T>
struct Codec;

class EventList : public Event<> {
 public:
  void Raise() const;
  // Neither bound calls nor listeners. Clear() removes only the listeners.
  bool IsEmpty() const { return calls.empty() && !HasListeners(); }

 private:
  friend struct Codec<EventList>;

  struct Call {
    Ref<Entity> target;
    const OperationInfo* operation;
    Argument argument;
  };

  static Call ReadCall(const Value& value, Reader& reader);

  std::vector<Call> calls;
};

template <>
struct Codec<EventList> {
  static void Read(EventList& target, const Value& value, Reader& reader);
  static void Copy(EventList& target, const EventList& source);
  static bool IsEmpty(const EventList& source) { return source.calls.empty(); }
};

}  // namespace engine
