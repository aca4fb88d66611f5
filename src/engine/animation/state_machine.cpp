/*
 * Turns a controller written as content into the StateMachine that is played, with names replaced
 * by indices, and samples its tracks at a given time. MachineReader fills one machine in a fixed
 * order: parameters, ignored names, the names of all states, their contents, then skins. The order
 * matters because conditions look up parameters, and transitions look up states, while the
 * contents are read. Channels are found along the way and shared by all states, so the track lists
 * get their common length only after the last state.
 */
#include "engine/animation/state_machine.h"

#include <fmt/core.h>

#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/tween/appearance.h"

namespace engine {
namespace {

using Property = Channel::Property;

// The records as content writes them.
struct StateText {
  static void Describe(Schema<StateText>& s) {
    s.Fields(FIELD(length), FIELD(loop), FIELD(blend), FIELD(ease), FIELD(keys), FIELD(events), FIELD(on),
             FIELD(to), FIELD(next), FIELD(scrub), FIELD(range), FIELD(behaviour));
  }

  float length = 0;
  bool loop = false;
  float blend = 0.08f;
  Ease ease = Ease::InOutSine;
  Value keys;
  OrderedMap<float, Value> events;
  std::vector<Value> on;
  OrderedMap<std::string, std::vector<Value>> to;
  Value next;
  Value scrub;
  Vec2 range{0, 1};
  Value behaviour;
};

struct ControllerText {
  static void Describe(Schema<ControllerText>& s) {
    s.Fields(FIELD(parameters), FIELD(ignores), FIELD(states).Required(), FIELD(skins));
  }

  OrderedMap<std::string, Value> parameters;
  std::vector<std::string> ignores;
  OrderedMap<std::string, Value> states;
  OrderedMap<std::string, Value> skins;
};

struct PropertyName {
  std::string_view name;
  Property property;
};

// A name that stands twice keys both properties.
constexpr PropertyName kPropertyNames[] = {
    {"x", Property::X},           {"y", Property::Y},           {"angle", Property::Angle},
    {"scale", Property::ScaleX},  {"scale", Property::ScaleY},  {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY}, {"color", Property::Color},   {"alpha", Property::Alpha},
    {"active", Property::Active}, {"sprite", Property::Sprite}, {"frames", Property::Sprite},
};

// Gives the place of the first item with that name. Place 0 is a valid answer, so callers test the
// optional and not the number.
template <class Item>
std::optional<int> IndexOfName(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::ranges::find(items, name, &Item::name);
  return found == items.end() ? std::nullopt : std::optional<int>(found - items.begin());
}

// Writes a prefix out as the list of its frames, so ReadTrack treats it like a list of sprites
// typed by hand. No frames is an error here, because a track without keys would pass for a channel
// that the clip leaves alone.
Value FramesOf(const Value& prefix) {
  const std::vector<std::string>& frames = Appearance::Frames(prefix.AsText());
  if (frames.empty()) throw ContentError(prefix, fmt::format("no sprite frames named '{}'", prefix.AsText()));
  return Value::List(frames.begin(), frames.end());
}

class MachineReader {
 public:
  StateMachine Read(const Value& definition) {
    const auto text = FromContent<ControllerText>(definition);
    for (const auto& [name, initial] : text.parameters) {
      // A bool becomes 1 or 0, which lie on either side of the 0.5 that ReadCondition compares
      // with.
      const float value = initial.IsBool() ? initial.AsBool() : FromContent<float>(initial);
      machine.parameters.push_back({name, false, value});
    }
    for (const std::string& name : text.ignores)
      ParameterOrTrigger(name);
    // All names are entered before any state is read, so a state can lead to one further down. It
    // also means that the vector no longer grows while ReadState holds a reference into it.
    for (const auto& [name, state] : text.states)
      machine.states.emplace_back().name = name;
    for (const auto& [name, state] : text.states)
      ReadState(*machine.FindState(name), state);
    // A state read early knows only the channels found up to then. If it has 2 tracks and later
    // states bring the channels to 5, it gets 3 empty ones here. Rig::Show indexes the tracks by
    // channel and relies on this.
    for (AnimatorState& state : machine.states)
      state.tracks.resize(machine.channels.size());
    for (const auto& [name, parts] : text.skins)
      ReadSkin(name, parts);
    // A plain return would copy the member. The move empties it, so a reader is good for one Read.
    return std::move(machine);
  }

 private:
  void ReadState(int index, const Value& definition) {
    // A state may be named without a body. It then has the defaults: no length, no keys and a
    // blend of 0.08.
    const auto text = definition.IsNull() ? StateText() : FromContent<StateText>(definition);
    AnimatorState& state = machine.states[index];
    // The length has to be set before events and keys are read, since CheckWithinClip and
    // ReadTrack measure against it.
    state.length = text.length;
    state.loop = text.loop;
    state.blend = text.blend;
    state.behaviour = text.behaviour;
    if (text.loop && text.length <= 0) throw ContentError(definition, "a looping state needs a length");
    if (!text.next.IsNull()) state.next = StateNamed(text.next.AsText(), text.next);
    if (!text.scrub.IsNull()) state.scrub = {DeclaredParameter(text.scrub.AsText(), text.scrub), text.range};

    // Conditions under "on" lead into this state from any other, those under "to" lead out of it.
    // Each entry becomes a transition of its own, while terms joined by "and" share one.
    for (const Value& condition : text.on)
      machine.fromAnyState.push_back(ReadTransition(index, condition));
    for (const auto& [target, conditions] : text.to) {
      for (const Value& condition : conditions) {
        state.transitions.push_back(ReadTransition(StateNamed(target, condition), condition));
      }
    }
    for (const auto& [time, calls] : text.events) {
      CheckWithinClip(time, state, calls);
      state.events.push_back({time, calls});
    }
    std::ranges::sort(state.events, {}, &AnimatorState::Event::time);
    for (const Value::Member& part : text.keys.Members()) {
      for (const std::string& path : ExpandBraces(part.key))
        ReadPart(state, path, part.value, text.ease);
    }
  }

  void ReadPart(AnimatorState& state, const std::string& path, const Value& properties, Ease ease) {
    // A part's own ease replaces the state's for all the properties of that part.
    if (const Value* own = properties.Find("ease")) ease = FromContent<Ease>(*own);
    for (const auto& [name, keys] : properties.Members()) {
      bool isKnown = name == "ease";
      for (const PropertyName& row : kPropertyNames) {
        // The loop runs on after a match, so "scale" reads its keys twice, into two channels.
        // "sprite" and "frames" share a channel, and where a part has both, the one read last
        // stays.
        if (row.name != name) continue;
        isKnown = true;
        const size_t channel = ChannelFor(path, row.property, keys);
        // ChannelFor may just have added a channel, so the list has to grow before it is indexed.
        // Channels are never removed, so this cannot cut tracks off.
        state.tracks.resize(machine.channels.size());
        state.tracks[channel] =
            ReadTrack(state, machine.channels[channel], name == "frames" ? FramesOf(keys) : keys);
        state.tracks[channel].ease = ease;
      }
      if (!isKnown) throw ContentError(keys, fmt::format("a clip cannot key '{}'", name));
    }
  }

  // One value, a list spread evenly over the clip, or a map from seconds to value.
  Track ReadTrack(const AnimatorState& state, const Channel& channel, const Value& keys) {
    Track track{.stepped = channel.IsStepped()};
    if (keys.IsMap()) {
      for (const auto& [time, value] : FromContent<OrderedMap<float, Value>>(keys)) {
        CheckWithinClip(time, state, value);
        track.keys.push_back({time, ReadSample(channel.property, value)});
      }
      std::ranges::sort(track.keys, {}, &Track::Key::time);
      return track;
    }

    const auto values = FromContent<std::vector<Value>>(keys);
    if (values.size() > 1 && state.length <= 0) throw ContentError(keys, "several keys need a length");
    // Each step is held for its share of the clip, while a smooth line reaches its last key at the end.
    const int spans = std::max<int>(1, values.size() - (track.stepped ? 0 : 1));
    // The number of keys so far gives the next key's time. In a clip of 1 s, four sprites have 4
    // spans and start at 0, 0.25, 0.5 and 0.75; four angles have 3 spans and stand at 0, 0.33,
    // 0.67 and 1. A single value stands at 0.
    for (const Value& value : values) {
      track.keys.push_back({state.length * track.keys.size() / spans, ReadSample(channel.property, value)});
    }
    return track;
  }

  Channel::Sample ReadSample(Property property, const Value& value) {
    switch (property) {
      case Property::Color: {
        const auto color = FromContent<Color>(value);
        return {color.r, color.g, color.b, color.a};
      }
      case Property::Active:
        return Channel::Sample(value.AsBool() ? 1 : 0);
      case Property::Sprite:
        // A sample holds only numbers, so the name goes into the shared list and the sample
        // carries its place there. A sprite keyed three times is listed three times.
        machine.sprites.push_back(FromContent<SpriteName>(value));
        return Channel::Sample(machine.sprites.size() - 1);
      default:
        return Channel::Sample(FromContent<float>(value));
    }
  }

  // "isAttack1", "not isForm2", "charge > 0.5 and isForm2"
  Transition ReadTransition(int target, const Value& text) {
    // " and " becomes "&" because Split cuts at a single character. "charge > 0.5 and isForm2"
    // gives one term of three words and one of a single word.
    Transition transition{target, {}};
    for (const std::string& term : Split(ReplaceAll(text.AsText(), " and ", "&"), '&')) {
      transition.conditions.push_back(ReadCondition(Split(Trim(term), ' '), text));
    }
    return transition;
  }

  Transition::Condition ReadCondition(const std::vector<std::string>& words, const Value& origin) {
    constexpr float kBetweenOffAndOn = 0.5f;
    // A lone word that is not declared becomes a trigger and raises no error. The other forms
    // insist on a declared parameter.
    if (words.size() == 1) return {ParameterOrTrigger(words[0]), true, kBetweenOffAndOn};
    if (words.size() == 2 && words[0] == "not") {
      return {DeclaredParameter(words[1], origin), false, kBetweenOffAndOn};
    }
    if (words.size() == 3 && (words[1] == ">" || words[1] == "<")) {
      // Text that does not parse as a number falls through to the error below.
      const std::optional<Value> number = ParseJson(words[2]);
      if (number && number->IsNumber()) {
        return {DeclaredParameter(words[0], origin), words[1] == ">", static_cast<float>(number->AsNumber())};
      }
    }
    throw ContentError(origin, "expected NAME, not NAME, NAME > NUMBER or NAME < NUMBER");
  }

  // Paths are not checked here, as no objects are known yet; the Rig constructor does that and
  // uses the origin kept with each part for its message.
  void ReadSkin(const std::string& name, const Value& parts) {
    Skin& skin = machine.skins.emplace_back(name);
    for (const auto& [pattern, sprite] : parts.Members()) {
      for (const std::string& path : ExpandBraces(pattern)) {
        skin.parts.push_back({path, FromContent<SpriteName>(sprite), sprite});
      }
    }
  }

  // Both ends count as inside, so a state without a length accepts only time 0.
  static void CheckWithinClip(float time, const AnimatorState& state, const Value& origin) {
    if (time >= 0 && time <= state.length) return;
    throw ContentError(origin, fmt::format("{} s is outside the state's length of {} s", time, state.length));
  }

  int StateNamed(const std::string& name, const Value& origin) const {
    if (const std::optional<int> state = machine.FindState(name)) return *state;
    throw ContentError(origin, fmt::format("unknown state '{}'", name));
  }

  // Triggers are refused as well: "not isAttack1" throws if isAttack1 is known only as a trigger.
  int DeclaredParameter(const std::string& name, const Value& origin) const {
    const std::optional<int> index = machine.FindParameter(name);
    if (index && !machine.parameters[*index].isTrigger) return *index;
    throw ContentError(origin, fmt::format("'{}' is not among the parameters", name));
  }

  int ParameterOrTrigger(const std::string& name) {
    if (!machine.FindParameter(name)) machine.parameters.push_back({name, true});
    return *machine.FindParameter(name);
  }

  // There is one channel for each pair of path and property, whichever states key it. New ones go
  // to the end, so places handed out earlier stay valid.
  size_t ChannelFor(const std::string& path, Property property, const Value& origin) {
    for (size_t i = 0; i < machine.channels.size(); ++i) {
      if (machine.channels[i].path == path && machine.channels[i].property == property) return i;
    }
    machine.channels.push_back({path, property, origin});
    return machine.channels.size() - 1;
  }

  StateMachine machine;
};

}  // namespace

// Needs at least one key, sorted by time; Rig::Show checks for empty tracks first. Before the
// first key its value holds, and after the last key the last value holds. Linear keys of 0 at 0 s
// and 10 at 1 s give 2.5 at 0.25 s. The tolerance counts a key as reached when rounding leaves the
// time a hair short of it, so a stepped value does not change a frame late.
Channel::Sample Track::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time + Time::kTolerance, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& before = *std::prev(next);
  if (stepped || next == keys.end()) return before.value;
  return glm::mix(before.value, next->value, Eased(ease, InverseLerp(before.time, next->time, time)));
}

StateMachine StateMachine::Read(const Value& definition) {
  return MachineReader().Read(definition);
}

std::optional<int> StateMachine::FindState(std::string_view name) const {
  return IndexOfName(states, name);
}

std::optional<int> StateMachine::FindParameter(std::string_view name) const {
  return IndexOfName(parameters, name);
}

}  // namespace engine
