/*
 * A raise works on the list of listeners as it stood when the raise began. It holds that list by a
 * shared pointer, so AddErased sees a second holder and puts a changed copy in its place, while
 * removal marks the shared listeners as cancelled. The rest of the raise therefore skips removed
 * listeners and misses added ones.
 */
#include "engine/scene/event.h"

#include <algorithm>

namespace engine {

void Subscription::Cancel() {
  if (const auto held = state.lock()) held->cancelled = true;
}

bool Subscription::IsActive() const {
  const auto held = state.lock();
  return held && !held->IsOver();
}

void ListenerList::Remove(Owner owner) {
  if (!listeners) return;
  for (const auto& listener : *listeners) {
    if (listener->owner == owner) listener->cancelled = true;
  }
}

void ListenerList::Clear() {
  if (!listeners) return;
  for (const auto& listener : *listeners)
    listener->cancelled = true;
  listeners.reset();
}

bool ListenerList::HasListeners() const {
  return listeners && !std::ranges::all_of(*listeners, &Listener::IsOver);
}

Subscription ListenerList::AddErased(Owner owner, std::function<void(void*)> call) {
  // A count of 0 means no list yet, and 2 or more that it is also held elsewhere, as by a raise.
  if (listeners.use_count() != 1)
    listeners = std::make_shared<Listeners>(listeners ? *listeners : Listeners{});
  std::erase_if(*listeners, [](const auto& listener) { return listener->IsOver(); });
  listeners->push_back(std::make_shared<Listener>(Listener{{owner}, std::move(call)}));
  return Subscription(listeners->back());
}

void ListenerList::RaiseErased(void* arguments) const {
  const std::shared_ptr<const Listeners> held = listeners;
  if (!held) return;
  for (const auto& listener : *held) {
    if (!listener->IsOver()) Guarded(listener->owner.Get(), [&] { listener->call(arguments); });
  }
}

}  // namespace engine
