/*
 * Converts content values into typed fields and back, with one Codec for each type. Numbers pass
 * through AsNumeric and, where the target is narrower, a range check before the cast. The reader's
 * format sets how lenient this is: JSON may write numbers and flags in each other's form or as
 * texts, while for other formats the value's own accessors mostly decide. Mistakes are thrown as
 * ContentError with the value concerned.
 */
#include "engine/content/codec.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/folders.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

// JSON may spell a number as a text or a flag.
Value AsNumeric(const Value& value, const Reader& reader) {
  // Outside JSON the value goes back untouched, whatever its kind, and the caller's AsNumber or
  // AsInt deals with it.
  if (!reader.IsJson() || value.IsNumber()) return value;
  if (value.IsBool()) return value.AsBool() ? 1 : 0;
  const std::string_view text = Trim(value.AsText());
  const char* end = text.data() + text.size();
  const auto spells = [&](auto& number) {
    const auto result = std::from_chars(text.data(), end, number);
    // The whole text must be used up: "12px" stops at the p and is refused, as is an empty text.
    return result.ec == std::errc{} && result.ptr == end;
  };
  // Whole numbers come first, because a double cannot hold every large int64_t exactly. "1.5"
  // stops at the point here and is read as a double next.
  if (int64_t whole = 0; spells(whole)) return whole;
  // std::from_chars also accepts "inf" and "nan", which are turned away here.
  if (double real = 0; spells(real) && std::isfinite(real)) return real;
  throw ContentError(value, "expected a number");
}

float ReadFloat(const Value& value, const Reader& reader) {
  const double number = AsNumeric(value, reader).AsNumber();
  // Checked before the cast, which is undefined for a double beyond float's range, such as 1e39.
  if (std::abs(number) > std::numeric_limits<float>::max()) throw ContentError(value, "number out of range");
  return static_cast<float>(number);
}

}  // namespace

int64_t codec::ReadInteger(const Value& value, const Reader& reader, int64_t least, int64_t most) {
  Value number = AsNumeric(value, reader);
  if (reader.IsJson() && !number.IsInt()) {
    // With the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double rounded = std::nearbyint(number.AsNumber());
    // 2^63 is the first double above int64_t's range, and casting it would be undefined.
    if (std::abs(rounded) >= 0x1p63) throw ContentError(value, "number out of range");
    number = static_cast<int64_t>(rounded);
  }
  // Both limits are allowed values.
  if (number.AsInt() < least || number.AsInt() > most) throw ContentError(value, "number out of range");
  return number.AsInt();
}

int codec::ReadEnum(const Value& value, const Reader& reader, const EnumNames& names) {
  if (value.IsText()) {
    // A text has to be one of the names; it is not tried as a number, even in JSON.
    if (const std::optional<int> named = names.ValueOf(value.AsText())) return *named;
  } else {
    const int number = static_cast<int>(ReadInteger(value, reader, INT32_MIN, INT32_MAX));
    // JSON may carry a number that has no name, so callers can receive a value outside the enum's
    // list.
    if (reader.IsJson() || names.Contains(number)) return number;
  }
  throw ContentError(value, fmt::format("'{}' is no {}", value.ToText(), names.typeName));
}

// The result refers either into `value` or into `storage`, so both must outlive its use. Outside
// JSON a single value counts as a list of one, and null as an empty list. `storage` should arrive
// empty, because it is only added to.
const Value::List& codec::ListItems(const Value& value, const Reader& reader, Value::List& storage) {
  if (value.IsList()) return value.Items();
  if (reader.IsJson()) throw ContentError(value, "expected a list");
  if (!value.IsNull()) storage.push_back(value);
  return storage;
}

const Value::Map& codec::MapMembers(const Value& value, const Reader& reader) {
  if (reader.IsJson() && !value.IsMap()) throw ContentError(value, "expected an object");
  return value.Members();
}

Value codec::KeyAsValue(const Value::Member& member, bool numeric) {
  Value key = member.key;
  // The key takes over its member's origin, so that an error about the key can point to a place in
  // the content.
  key.CopyOrigin(member.value);
  // The JSON reader is passed whatever the real format, because only then does AsNumeric parse
  // text: the key "12" becomes the number 12.
  return numeric ? AsNumeric(key, Reader{Reader::Format::Json}) : key;
}

void Codec<bool>::Read(bool& target, const Value& value, Reader& reader) {
  if (reader.IsJson() && value.IsNumber()) {
    target = value.AsNumber() != 0;
  } else if (reader.IsJson() && value.IsText()) {
    // Only these four spellings are accepted, without trimming; "TRUE" or "1" as a text throws.
    target = value == Value("true") || value == Value("True");
    if (!target && value != Value("false") && value != Value("False"))
      throw ContentError(value, "expected a flag");
  } else {
    target = value.AsBool();
  }
}

Value Codec<bool>::Write(const bool& source) {
  return source;
}

void Codec<float>::Read(float& target, const Value& value, Reader& reader) {
  target = ReadFloat(value, reader);
}

// Through its shortest text, so that 0.1f is not written as 0.10000000149.
Value Codec<float>::Write(const float& source) {
  const std::string text = fmt::format("{}", source);
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return widened;
}

void Codec<double>::Read(double& target, const Value& value, Reader& reader) {
  target = AsNumeric(value, reader).AsNumber();
}

Value Codec<double>::Write(const double& source) {
  return source;
}

void Codec<std::string>::Read(std::string& target, const Value& value, Reader& reader) {
  // An unquoted 1.10 has already become a real number, and its text could come out as 1.1. Whole
  // numbers are let through.
  const bool wouldChange = value.GetKind() == Value::Kind::Real && !reader.IsJson();
  if (wouldChange) throw ContentError(value, "expected a text: put it in quotes");
  target = value.ToText();
}

void Codec<Vec2>::Read(Vec2& target, const Value& value, Reader& reader) {
  if (value.IsNumber()) {
    // One number fills both axes: 2 gives (2, 2).
    target = Vec2{ReadFloat(value, reader)};
  } else if (value.IsList() && value.Items().size() == 2) {
    target = {ReadFloat(value.Items()[0], reader), ReadFloat(value.Items()[1], reader)};
  } else {
    throw ContentError(value, "expected [x, y]");
  }
}

Value Codec<Vec2>::Write(const Vec2& source) {
  return Value::List{WriteValue(source.x), WriteValue(source.y)};
}

// [x, y] leaves z as it is.
void Codec<Vec3>::Read(Vec3& target, const Value& value, Reader& reader) {
  if (value.IsNumber()) {
    target = Vec3{ReadFloat(value, reader)};
    return;
  }
  // Anything but a list counts as 0 items, so one check covers both a wrong kind and a wrong
  // length.
  const int count = value.IsList() ? static_cast<int>(value.Items().size()) : 0;
  if (count != 2 && count != 3) throw ContentError(value, "expected [x, y] or [x, y, z]");
  for (int axis = 0; axis < count; ++axis)
    target[axis] = ReadFloat(value.Items()[axis], reader);
}

Value Codec<Vec3>::Write(const Vec3& source) {
  return Value::List{WriteValue(source.x), WriteValue(source.y), WriteValue(source.z)};
}

void Codec<Quat>::Read(Quat& target, const Value& value, Reader& reader) {
  // One number is a turn about z alone; anything else is read as a Vec3 of Euler angles. Write
  // gives the Euler form, so a single number comes back as three.
  target = value.IsNumber() ? RotationZ(ReadFloat(value, reader)) : FromEuler(FromContent<Vec3>(value));
}

Value Codec<Quat>::Write(const Quat& source) {
  return WriteValue(ToEuler(source));
}

void Codec<Color>::Read(Color& target, const Value& value, Reader&) {
  // ToText instead of AsText, so that an unquoted colour made of digits, such as 112233, can be
  // parsed even if it arrives as a number.
  const std::optional<Color> color = Color::Parse(value.ToText());
  if (!color) throw ContentError(value, "expected a colour, rrggbb or rrggbbaa");
  target = *color;
}

Value Codec<Color>::Write(const Color& source) {
  return source.ToHex();
}

namespace {

std::vector<std::string> ReadLayerNames() {
  const Value list = LoadYaml(Folders::Content() + "/settings/layers.yaml")["layers"];
  // Each layer needs a bit of its own in a LayerMask, which limits how many there can be.
  if (list.Items().size() > Layer::kMost) throw ContentError(list, "too many layers");
  return FromContent<std::vector<std::string>>(list);
}

// The comma expression yields true; the flag exists so that the function is handed to Layer during
// static initialisation.
const bool layersNamed = (Layer::ReadNamesWith(&ReadLayerNames), true);

}  // namespace

void Codec<Layer>::Read(Layer& target, const Value& value, Reader&) {
  const std::optional<Layer> layer = Layer::Find(value.AsText());
  if (!layer) throw ContentError(value, fmt::format("unknown layer '{}'", value.AsText()));
  target = *layer;
}

Value Codec<Layer>::Write(const Layer& source) {
  return source.Name();
}

// Copies the value unconverted, for fields that keep raw content.
void Codec<Value>::Read(Value& target, const Value& value, Reader&) {
  target = value;
}

Value Codec<Value>::Write(const Value& source) {
  return source;
}

}  // namespace engine
