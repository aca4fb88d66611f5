/*
 * Converts between JSON text and Value. For reading, the parser's events drive a builder that
 * keeps the containers still open on a stack and moves each into its parent when it closes; an
 * event that returns false ends the parse, and the caller gets nothing. Writing walks the Value
 * recursively and appends to one string.
 */
#include <nlohmann/json.hpp>

#include "engine/base/value.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Counts containers open at once: the 64th is accepted, the 65th stops the parse.
constexpr size_t kDeepestNesting = 64;

// Builds the Value straight from the parser's events. Of a repeated key, lookups find the first.
class ValueBuilder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Add({}); }
  bool boolean(bool flag) override { return Add(flag); }
  bool number_integer(int64_t number) override { return Add(number); }
  bool number_unsigned(uint64_t number) override {
    // 9223372036854775807 stays an integer; one more no longer fits int64_t and becomes a double,
    // which may lose digits.
    return std::in_range<int64_t>(number) ? Add(static_cast<int64_t>(number))
                                          : Add(static_cast<double>(number));
  }
  bool number_float(double number, const std::string&) override { return Add(number); }
  bool string(std::string& text) override { return Add(std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Value::Map{}); }
  bool start_array(size_t) override { return Open(Value::List{}); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const Json::exception&) override { return false; }

  bool key(std::string& name) override {
    // The member is added with a null value at once; the next Add at this level fills in the last
    // member.
    open.back().Members().push_back({std::move(name), {}});
    return true;
  }

  Value result;

 private:
  bool Add(Value value) {
    if (open.empty()) {
      result = std::move(value);
    } else if (open.back().IsList()) {
      open.back().Items().push_back(std::move(value));
    } else {
      open.back().Members().back().value = std::move(value);
    }
    return true;
  }

  bool Open(Value container) {
    open.push_back(std::move(container));
    return open.size() <= kDeepestNesting;
  }

  bool Close() {
    Value container = std::move(open.back());
    open.pop_back();
    return Add(std::move(container));
  }

  std::vector<Value> open;
};

std::string Quoted(const std::string& text) {
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Append(const Value& value, std::string& out) {
  const char* separator = "";
  if (value.IsList()) {
    out += '[';
    for (const Value& item : value.Items()) {
      // The first item gets the empty separator and each later one a comma.
      out += std::exchange(separator, ",");
      Append(item, out);
    }
    out += ']';
  } else if (value.IsMap()) {
    out += '{';
    for (const auto& [key, member] : value.Members()) {
      out += std::exchange(separator, ",") + Quoted(key) + ':';
      Append(member, out);
    }
    out += '}';
  } else if (value.IsText()) {
    out += Quoted(value.AsText());
  } else if (value.GetKind() == Value::Kind::Real) {
    // The library's dump keeps 2.0 recognisable as a real number and writes NaN and infinity as
    // null.
    out += Json(value.AsNumber()).dump();
  } else {
    out += value.IsNull() ? "null" : value.ToText();
  }
}

}  // namespace

std::optional<Value> ParseJson(std::string_view text) {
  ValueBuilder builder;
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  return std::move(builder.result);
}

std::string WriteJson(const Value& value) {
  std::string text;
  Append(value, text);
  return text;
}

}  // namespace engine
