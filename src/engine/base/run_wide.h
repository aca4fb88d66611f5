// A run is one start of the game. Tests and the headless player have many in one process, so whatever a
// static remembers must be forgotten when a run ends:
//
//   RUN_WIDE(GameContext::isInGame, cache);   // these go back to their first values
//   ON_RUN_START { OpenTheStore(); }
//   ON_RUN_END { CloseTheStore(); }
//
// The hooks of different files run in no particular order, after every object has been destroyed.
#pragma once

#include <functional>
#include <type_traits>

#define ENGINE_PASTE_(a, b) a##b
#define ENGINE_PASTE(a, b) ENGINE_PASTE_(a, b)
#define ENGINE_UNIQUE(prefix) ENGINE_PASTE(prefix, __COUNTER__)

#define ENGINE_RUN_HOOK(registrar, name)                      \
  static void name();                                         \
  static const bool ENGINE_PASTE(name, _) = registrar(&name); \
  static void name()

#define ON_RUN_START ENGINE_RUN_HOOK(::engine::AtRunStart, ENGINE_UNIQUE(onRunStart))
#define ON_RUN_END ENGINE_RUN_HOOK(::engine::AtRunEnd, ENGINE_UNIQUE(onRunEnd))
#define RUN_WIDE(...) static const bool ENGINE_UNIQUE(runWide) = ::engine::RestoreAtRunEnd(__VA_ARGS__)

namespace engine {

bool AtRunStart(std::function<void()> hook);
bool AtRunEnd(std::function<void()> hook);
void CallRunStartHooks();
void CallRunEndHooks();

template <class... T>
bool RestoreAtRunEnd(T&... variables) {
  return (AtRunEnd([&variables, first = variables] { variables = first; }) && ...);
}

}  // namespace engine
