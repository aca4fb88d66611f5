// An event that announces a change of shared state, with a name for the log. Declared beside the state that
// it describes, so that its payload is checked by the compiler and its listeners are found by a text search:
//
//   Topic<const SCDonate&> donated{"Clan.Donated"};
//   clan.donated.Add(this, [this](const SCDonate& answer) { ... });
#pragma once

#include "engine/base/log.h"
#include "engine/scene/event.h"

namespace engine {

template <class... Args>
class Topic : public Event<Args...> {
 public:
  explicit Topic(const char* name) : name(name) {}
  Topic(const Topic&) = delete;
  Topic& operator=(const Topic&) = delete;

  void Raise(Args... args) const {
    Log::Debug("topic {}", name);
    Event<Args...>::Raise(std::forward<Args>(args)...);
  }

  const char* Name() const { return name; }

 private:
  const char* name;
};

}  // namespace engine
