// The dispatcher that joins screens and battle objects. A message is a name and a payload; it reaches
// every subscriber of that name, inside the call that sends it. An enumeration member stands for its name.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/scene/event.h"

namespace engine {

struct MessageName {
  MessageName(std::string text) : text(std::move(text)) {}
  MessageName(std::string_view text) : text(text) {}
  MessageName(const char* text) : text(text) {}
  template <NamedEnum E>
  MessageName(E member) : text(EnumName(member)) {}

  std::string text;
};

struct Message {
  std::any data;
  Ref<Entity> sender;
  // Only more payload: it filters nothing.
  std::any recipient;

  // Throws where the data is of another type. A string literal is sent as a std::string.
  template <class T>
  const T& Data() const {
    return std::any_cast<const T&>(data);
  }

  template <class T>
  const T* TryData() const {
    return std::any_cast<T>(&data);
  }
};

namespace Messages {

// An owner listens to a name once: subscribing again replaces its handler.
void Subscribe(Owner owner, const MessageName& name, std::function<void(const Message&)> handler);
void Subscribe(Owner owner, const MessageName& name, std::function<void()> handler);
void Unsubscribe(Owner owner, const MessageName& name);
void UnsubscribeAll(Owner owner);

void Send(const MessageName& name, std::any data = {}, Ref<Entity> sender = {}, std::any recipient = {});
// After that much scaled time, and at the earliest in the next frame.
void SendLater(float seconds, const MessageName& name, Message message = {});

}  // namespace Messages
}  // namespace engine
