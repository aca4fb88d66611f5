/*
 * Keeps one event per message name and raises it when a message of that name is sent. Send
 * delivers inside the call, and SendLater through a timer; both end in Deliver, which drops a
 * message whose name nobody has subscribed to.
 */
#include "engine/scene/messages.h"

#include "engine/base/run_wide.h"
#include "engine/base/strings.h"
#include "engine/scene/timers.h"

namespace engine::Messages {
namespace {

StringMap<Event<const Message&>> subscribers;
RUN_WIDE(subscribers);

void Deliver(const std::string& name, Message message) {
  // std::any matches exact types, so a handler asking for std::string would not find a const
  // char*.
  if (const auto* literal = message.TryData<const char*>()) message.data = std::string(*literal);
  const auto found = subscribers.find(name);
  if (found != subscribers.end()) found->second.Raise(message);
}

}  // namespace

void Subscribe(Owner owner, const MessageName& name, std::function<void(const Message&)> handler) {
  // Handlers without an owner all compare as one owner, so replacing here would make them remove
  // each other; they add up instead.
  if (owner != kNoOwner) Unsubscribe(owner, name);
  subscribers[name.text].Add(owner, std::move(handler));
}

void Subscribe(Owner owner, const MessageName& name, std::function<void()> handler) {
  Subscribe(owner, name, [handler = std::move(handler)](const Message&) { handler(); });
}

void Unsubscribe(Owner owner, const MessageName& name) {
  const auto found = subscribers.find(name.text);
  if (found != subscribers.end()) found->second.Remove(owner);
}

void UnsubscribeAll(Owner owner) {
  for (auto& [name, event] : subscribers)
    event.Remove(owner);
}

void Send(const MessageName& name, std::any data, Ref<Entity> sender, std::any recipient) {
  Deliver(name.text, {std::move(data), sender, std::move(recipient)});
}

void SendLater(float seconds, const MessageName& name, Message message) {
  AfterSeconds(kNoOwner, seconds, [name, message = std::move(message)] { Deliver(name.text, message); });
}

}  // namespace engine::Messages
