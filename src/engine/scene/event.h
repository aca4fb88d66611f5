// A list of listeners that code subscribes to. Listeners are called in the order they were added, and may
// add and remove listeners, or raise the event again, while it is being raised.
#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

// Ends one listener or timer early. Dropping the handle ends nothing.
class Subscription {
 public:
  struct State {
    Owner owner;
    bool cancelled = false;

    bool IsOver() const { return cancelled || owner.IsGone(); }
  };

  Subscription() = default;
  explicit Subscription(std::weak_ptr<State> state) : state(std::move(state)) {}

  void Cancel();
  bool IsActive() const;

 private:
  std::weak_ptr<State> state;
};

// The part of Event that does not depend on the argument types.
class ListenerList {
 public:
  // Removes every listener of that owner.
  void Remove(Owner owner);
  void Clear();
  bool HasListeners() const;

 protected:
  Subscription AddErased(Owner owner, std::function<void(void*)> call);
  void RaiseErased(void* arguments) const;

 private:
  struct Listener : Subscription::State {
    std::function<void(void*)> call;
  };
  using Listeners = std::vector<std::shared_ptr<Listener>>;

  // Replaced, never changed, while an event is being raised from it.
  std::shared_ptr<Listeners> listeners;
};

template <class... Args>
class Event : public ListenerList {
 public:
  template <class Callback>
  Subscription Add(Owner owner, Callback callback) {
    return AddErased(owner, [callback = std::move(callback)](void* arguments) mutable {
      std::apply(callback, *static_cast<std::tuple<Args&...>*>(arguments));
    });
  }

  void Raise(Args... args) const {
    std::tuple<Args&...> arguments(args...);
    RaiseErased(&arguments);
  }
};

}  // namespace engine
