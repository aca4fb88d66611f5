// How each type of field is read, written and cloned. To add a type, specialise Codec with Read; Write,
// Copy (default: assignment) and IsEmpty (default: never) are optional.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/scene/class_info.h"
#include "engine/scene/object.h"

namespace engine {

// Declared but never defined here, so a field whose type has no specialisation fails to compile
// instead of being skipped at run time.
template <class T>
struct Codec;

template <class T>
void ReadValue(T& target, const Value& value, Reader& reader) {
  Codec<T>::Read(target, value, reader);
}

// A type without Write yields a null Value rather than a compile error. Ref has none, so a vector
// of two Refs is written as [null, null].
template <class T>
Value WriteValue(const T& source) {
  if constexpr (requires { Codec<T>::Write(source); }) {
    return Codec<T>::Write(source);
  } else {
    return {};
  }
}

// A deep copy; inside a clone it also points references at the copies.
template <class T>
void CopyValue(T& target, const T& source) {
  if constexpr (requires { Codec<T>::Copy(target, source); }) {
    Codec<T>::Copy(target, source);
  } else {
    target = source;
  }
}

namespace codec {

int64_t ReadInteger(const Value& value, const Reader& reader, int64_t least, int64_t most);
int ReadEnum(const Value& value, const Reader& reader, const EnumNames& names);
// In content a single item may stand for a list of one.
const Value::List& ListItems(const Value& value, const Reader& reader, Value::List& storage);
const Value::Map& MapMembers(const Value& value, const Reader& reader);
Value KeyAsValue(const Value::Member& member, bool numeric);

// The typed codecs below pass &Object::Is<T> and typeid(T), which keeps the search itself out of
// the templates.
Handle ReadReference(const Value& value, Reader& reader, Object::Test test, const std::type_info& type);
// Also expands "Guns/*" to the children of Guns that fit.
std::vector<Handle> ReadReferences(const Value& value, Reader& reader, Object::Test test,
                                   const std::type_info& type);
// The object itself or its first component that passes the test.
Handle Matching(Object& object, Object::Test test);
std::vector<Handle> MatchingChildren(Object& object, Object::Test test);
Handle Remapped(Handle handle);

}  // namespace codec

// Types declared this way get neither Copy nor IsEmpty, so CopyValue assigns them and they never
// count as empty.
#define ENGINE_DECLARE_CODEC(Type)                                      \
  template <>                                                           \
  struct Codec<Type> {                                                  \
    static void Read(Type& target, const Value& value, Reader& reader); \
    static Value Write(const Type& source);                             \
  }

ENGINE_DECLARE_CODEC(bool);
ENGINE_DECLARE_CODEC(float);
ENGINE_DECLARE_CODEC(double);
// A single number stands for all of a vector's coordinates.
ENGINE_DECLARE_CODEC(Vec2);
ENGINE_DECLARE_CODEC(Vec3);
// Degrees about z, or [x, y, z].
ENGINE_DECLARE_CODEC(Quat);
ENGINE_DECLARE_CODEC(Color);
ENGINE_DECLARE_CODEC(Layer);
// Kept as it was written, for its owner to interpret.
ENGINE_DECLARE_CODEC(Value);

template <>
struct Codec<std::string> {
  static void Read(std::string& target, const Value& value, Reader& reader);
  static Value Write(const std::string& source) { return source; }
  static bool IsEmpty(const std::string& source) { return source.empty(); }
};

// bool is integral as well, but its full specialisation above takes precedence over this one.
template <std::integral T>
struct Codec<T> {
  static void Read(T& target, const Value& value, Reader& reader) {
    // ReadInteger works in int64_t, so the upper limit has to fit it: a uint8_t accepts 0 to 255,
    // a uint64_t 0 to INT64_MAX rather than its own maximum.
    constexpr auto most = std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    target = static_cast<T>(codec::ReadInteger(value, reader, std::numeric_limits<T>::min(), most));
  }
  static Value Write(T source) { return static_cast<int64_t>(source); }
};

// Read by name or number; written as the number.
template <NamedEnum T>
struct Codec<T> {
  static void Read(T& target, const Value& value, Reader& reader) {
    target = static_cast<T>(codec::ReadEnum(value, reader, NamesOf(target)));
  }
  static Value Write(T source) { return ToInt(source); }
};

// Entity and the classes derived from it are excluded even if they have a Describe, so they do not
// match this codec as plain values; fields refer to them through Ref.
template <class T>
concept Described = !std::is_base_of_v<Entity, T> && requires { &T::Describe; };

// A map of its fields or, in content, a list of them in declared order.
template <Described T>
struct Codec<T> {
  static void Read(T& target, const Value& value, Reader& reader) {
    ClassOf<T>().Read(&target, value, reader);
  }
  static Value Write(const T& source) { return ClassOf<T>().Write(&source); }
  // Plain assignment would leave a Ref inside the struct pointing at the source's object, so
  // copying goes through the class description.
  static void Copy(T& target, const T& source) { ClassOf<T>().Copy(&target, &source); }
};

template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& target, const Value& value, Reader& reader) {
    target = Ref<T>(codec::ReadReference(value, reader, &Object::Is<T>, typeid(T)));
  }
  // The handle is taken from `source` before `target` changes, so both may be the same Ref.
  // Codec<EventList>::Copy relies on this.
  static void Copy(Ref<T>& target, const Ref<T>& source) {
    target = Ref<T>(codec::Remapped(source.GetHandle()));
  }
  static bool IsEmpty(const Ref<T>& source) { return !source; }
  static void Bind(Ref<T>& target, Object& child) { target = Ref<T>(codec::Matching(child, &Object::Is<T>)); }
};

// Shared by both vector codecs. The one for Ref replaces Read, so that one item can expand to
// several references, and inherits the rest.
template <class T>
struct ListCodec {
  static void Read(std::vector<T>& target, const Value& value, Reader& reader) {
    // ListItems returns a reference, which may be to this storage when a single item stands for a
    // list, so it has to outlive the loop.
    Value::List storage;
    target.clear();
    for (const Value& item : codec::ListItems(value, reader, storage)) {
      // Reading into a local means that a throw leaves no half-read element in the list, though
      // the elements before it stay. It also lets T be bool, since vector<bool> has no bool& to
      // pass on.
      T element{};
      ReadValue(element, item, reader);
      target.push_back(std::move(element));
    }
  }
  static Value Write(const std::vector<T>& source) {
    Value::List items;
    for (const T& element : source)
      items.push_back(WriteValue(element));
    return items;
  }
  static void Copy(std::vector<T>& target, const std::vector<T>& source) {
    // Elements with a Copy of their own are copied one by one into a fresh vector, so `target` and
    // `source` must not be the same vector: the assignment would discard the elements before they
    // are read. Numbers and strings have no Copy and are assigned as a whole.
    if constexpr (requires(T& element) { Codec<T>::Copy(element, element); }) {
      target = std::vector<T>(source.size());
      for (size_t i = 0; i < source.size(); ++i)
        CopyValue(target[i], source[i]);
    } else {
      target = source;
    }
  }
  static bool IsEmpty(const std::vector<T>& source) { return source.empty(); }
};

template <class T>
struct Codec<std::vector<T>> : ListCodec<T> {};

template <class T>
struct Codec<std::vector<Ref<T>>> : ListCodec<Ref<T>> {
  static void Read(std::vector<Ref<T>>& target, const Value& value, Reader& reader) {
    target = Object::AsRefs<T>(codec::ReadReferences(value, reader, &Object::Is<T>, typeid(T)));
  }
  static void Bind(std::vector<Ref<T>>& target, Object& child) {
    target = Object::AsRefs<T>(codec::MatchingChildren(child, &Object::Is<T>));
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Read(std::array<T, N>& target, const Value& value, Reader& reader) {
    // The length must match exactly and is checked before any element changes. If a later element
    // throws, those before it already hold their new values.
    if (value.Items().size() != N) throw ContentError(value, "expected a list of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i)
      ReadValue(target[i], value.Items()[i], reader);
  }
  static Value Write(const std::array<T, N>& source) {
    return ListCodec<T>::Write({source.begin(), source.end()});
  }
  static void Copy(std::array<T, N>& target, const std::array<T, N>& source) {
    for (size_t i = 0; i < N; ++i)
      CopyValue(target[i], source[i]);
  }
};

// What optional and shared_ptr have in common. In JSON only a text may be null.
template <class Holder, class T>
struct MaybeCodec {
  // For optional<int>, a null in content means empty, but a null in JSON is handed to the Read of
  // int. For optional<std::string> it means empty in both.
  static constexpr bool kWritesNull = std::is_same_v<T, std::string>;

  static void Read(Holder& target, const Value& value, Reader& reader) {
    target.reset();
    if (value.IsNull() && (kWritesNull || !reader.IsJson())) return;
    // Make is found in the derived Codec<Holder>. It puts a new T into the holder first, so Read
    // fills that T and not an object that another shared_ptr still holds.
    ReadValue(Codec<Holder>::Make(target), value, reader);
  }
  static Value Write(const Holder& source) { return source ? WriteValue(*source) : Value(); }
  static void Copy(Holder& target, const Holder& source) {
    // Resetting first means that `target` must not be `source`. The copy owns a new object, so two
    // shared_ptrs that shared one object no longer share it once each has been copied.
    target.reset();
    if (source) CopyValue(Codec<Holder>::Make(target), *source);
  }
  static bool IsEmpty(const Holder& source) { return !source; }
};

template <class T>
struct Codec<std::optional<T>> : MaybeCodec<std::optional<T>, T> {
  static T& Make(std::optional<T>& target) { return target.emplace(T{}); }
};

template <class T>
struct Codec<std::shared_ptr<T>> : MaybeCodec<std::shared_ptr<T>, T> {
  static T& Make(std::shared_ptr<T>& target) { return *(target = std::make_shared<T>()); }
};

// A map in the order in which it was written.
template <class Key, class T>
using OrderedMap = std::vector<std::pair<Key, T>>;

template <class Map, class Key, class T>
struct MapCodec {
  static void Read(Map& target, const Value& value, Reader& reader) {
    target.clear();
    for (const Value::Member& member : codec::MapMembers(value, reader)) {
      std::pair<Key, T> entry{};
      // Keys are text in a map, so numeric keys are flagged for conversion. Enum keys are not
      // arithmetic and are passed with false.
      ReadValue(entry.first, codec::KeyAsValue(member, std::is_arithmetic_v<Key>), reader);
      ReadValue(entry.second, member.value, reader);
      // For a repeated key std::map keeps the first entry, while OrderedMap, being a vector, keeps
      // both. The hint at the end makes insertion cheap when keys arrive in order.
      target.insert(target.end(), std::move(entry));
    }
  }
  static Value Write(const Map& source) {
    Value::Map members;
    for (const auto& [key, element] : source)
      members.push_back({WriteValue(key).ToText(), WriteValue(element)});
    return members;
  }
  static void Copy(Map& target, const Map& source) {
    target.clear();
    for (const auto& [key, element] : source) {
      std::pair<Key, T> entry{};
      // Keys are copied like values, so a Ref used as a key is remapped too. Inserting anew lets
      // std::map sort by the remapped keys.
      CopyValue(entry.first, key);
      CopyValue(entry.second, element);
      target.insert(target.end(), std::move(entry));
    }
  }
  static bool IsEmpty(const Map& source) { return source.empty(); }
};

// More specialised than the codec for vector<T>, so any vector of pairs is read and written as a
// map, not as a list.
template <class Key, class T>
struct Codec<OrderedMap<Key, T>> : MapCodec<OrderedMap<Key, T>, Key, T> {};

template <class Key, class T, class Less>
struct Codec<std::map<Key, T, Less>> : MapCodec<std::map<Key, T, Less>, Key, T> {};

// Throws ContentError, with file and line.
template <class T>
T FromContent(const Value& value) {
  T result{};
  Reader reader;
  ReadValue(result, value, reader);
  return result;
}

// Nothing, where a value does not fit its field.
template <class T>
std::optional<T> FromJsonValue(const Value& value) {
  // Filled locally and returned only when complete, so a caller never sees a half-read value.
  // Exceptions other than ContentError pass through.
  T result{};
  Reader reader{Reader::Format::Json};
  try {
    ReadValue(result, value, reader);
  } catch (const ContentError&) {
    return std::nullopt;
  }
  return result;
}

// Text that does not parse and a value that does not fit both give nothing; the caller cannot tell
// them apart.
template <class T>
std::optional<T> FromJson(std::string_view text) {
  const std::optional<Value> value = ParseJson(text);
  return value ? FromJsonValue<T>(*value) : std::nullopt;
}

// A type without Write comes out as the text null.
template <class T>
std::string ToJson(const T& source) {
  return WriteJson(WriteValue(source));
}

}  // namespace engine
