// What an animator plays: named states, each with a clip, and the transitions between them. It is content,
// written in place or shared as a file of content/animations; docs/motion.md has the format.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Value;
struct Reader;
struct StateMachine;
template <class T>
struct Codec;

class AnimatorController {
 public:
  // Throws on an unknown name.
  static AnimatorController Named(std::string_view name);

  explicit operator bool() const { return machine != nullptr; }
  bool operator==(const AnimatorController&) const = default;

 private:
  friend class Animator;
  friend struct Codec<AnimatorController>;

  std::shared_ptr<const StateMachine> machine;
};

template <>
struct Codec<AnimatorController> {
  static void Read(AnimatorController& target, const Value& value, Reader& reader);
  static bool IsEmpty(const AnimatorController& source) { return !source; }
};

}  // namespace engine
