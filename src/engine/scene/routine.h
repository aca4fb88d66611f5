// Timed routines: coroutines that a component starts and owns.
//
//   Routine LaserEnemy::Volley() {
//     co_await Seconds(chargeTime);
//     co_await Sweep();   // another routine, run to its end
//   }
//   StartRoutine(Volley());
//
// A routine runs at once up to its first wait, and a wait lasts at least a frame. Deactivating the object
// stops it; disabling the component does not.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/base/time.h"

namespace engine {

class Component;
struct RoutineState;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

  // Harmless on one that has ended. A routine that stops itself runs on to its next wait.
  void Stop() const;
  bool IsRunning() const;

 private:
  std::weak_ptr<RoutineState> state;
};

struct Wait {
  enum class Moment { Frame, EndOfFrame };

  Moment moment = Moment::Frame;
  int frames = 1;
  float seconds = 0;
  TimeKind kind = TimeKind::Scaled;
  std::function<bool()> condition;

  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const {}
};

Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
Wait NextFrame();
Wait Frames(int count);
// The end of this frame.
Wait EndOfFrame();
Wait Until(std::function<bool()> condition);
Wait Finished(RoutineHandle routine);

class [[nodiscard("a routine does nothing until it is started or awaited")]] Routine {
 public:
  struct Promise {
    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) const noexcept {
        return ended.promise().caller;
      }
    };

    // Frames come from memory kept for routines, not from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr exception;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  ~Routine() {
    if (frame) frame.destroy();
  }

  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) const {
    frame.promise().caller = caller;
    return frame;
  }
  void await_resume() const {
    if (frame.promise().exception) std::rethrow_exception(frame.promise().exception);
  }

 private:
  friend struct RoutineState;
  explicit Routine(std::coroutine_handle<Promise> frame) : frame(frame) {}

  std::coroutine_handle<Promise> frame;
};

template <class T>
inline constexpr bool kOutlivesTheCall =
    !std::is_reference_v<T> && !std::is_pointer_v<T> && !std::is_same_v<T, std::string_view>;

template <class... Parameters>
inline constexpr bool kSafeRoutineParameters = true;

// The first parameter of a member function is its object; that of a lambda is its closure.
template <class First, class... Rest>
inline constexpr bool kSafeRoutineParameters<First, Rest...> =
    (kOutlivesTheCall<First> || std::is_convertible_v<First, const Component&>) &&
    (kOutlivesTheCall<Rest> && ...);

}  // namespace engine

template <class... Parameters>
struct std::coroutine_traits<engine::Routine, Parameters...> {
  static_assert(engine::kSafeRoutineParameters<Parameters...>,
                "A routine is a component's member or a free function, never a lambda, and takes its "
                "parameters by value: anything else dangles after the first wait.");
  using promise_type = engine::Routine::Promise;
};
