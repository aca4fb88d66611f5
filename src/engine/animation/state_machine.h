// A controller in the form in which it is played. It knows objects only by their paths, so every animator
// that uses it shares one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/tween/ease.h"

namespace engine {

// One thing that clips change on one part.
struct Channel {
  enum class Property { X, Y, Angle, ScaleX, ScaleY, Color, Alpha, Active, Sprite };
  // A colour, or a number in x; for a sprite, its place in StateMachine::sprites.
  using Sample = glm::vec4;

  bool IsStepped() const { return property == Property::Active || property == Property::Sprite; }

  std::string path;
  Property property;
  Value origin;
};

struct Track {
  struct Key {
    float time;
    Channel::Sample value;
  };

  Channel::Sample At(float time) const;

  std::vector<Key> keys;
  Ease ease = Ease::Linear;
  bool stepped = false;
};

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  float initial = 0;
};

struct Transition {
  struct Condition {
    bool Holds(float value) const { return above ? value > threshold : value < threshold; }

    int parameter;
    bool above;
    float threshold;
  };

  int target;
  std::vector<Condition> conditions;
};

struct AnimatorState {
  struct Event {
    float time;
    Value calls;
  };
  // The clip's time follows a parameter, from its start at range.x to its end at range.y.
  struct Scrub {
    int parameter;
    Vec2 range;
  };

  std::string name;
  float length = 0;
  float blend = 0;
  bool loop = false;
  std::optional<int> next;
  std::optional<Scrub> scrub;
  // By channel; without keys where the clip leaves a channel alone.
  std::vector<Track> tracks;
  std::vector<Event> events;
  std::vector<Transition> transitions;
  // A component's class name, or nothing.
  Value behaviour;
};

struct Skin {
  struct Part {
    std::string path;
    std::string sprite;
    Value origin;
  };

  std::string name;
  std::vector<Part> parts;
};

struct StateMachine {
  // Throws ContentError.
  static StateMachine Read(const Value& definition);

  std::optional<int> FindState(std::string_view name) const;
  std::optional<int> FindParameter(std::string_view name) const;

  // The first is where it starts.
  std::vector<AnimatorState> states;
  std::vector<Transition> fromAnyState;
  std::vector<AnimatorParameter> parameters;
  std::vector<Channel> channels;
  std::vector<std::string> sprites;
  std::vector<Skin> skins;
};

}  // namespace engine
