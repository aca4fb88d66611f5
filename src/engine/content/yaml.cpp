/*
 * Turns YAML text into a Value by recursive descent over libyaml's events. Document unwraps the
 * stream and document events, Node chooses a reader by the kind of event, and Sequence and Mapping
 * call Node for what they contain. All of them share one current event: a reader starts with its
 * first event already current and returns with its last one still current, so the caller advances.
 * Problems are thrown as ContentError with the file's name and line.
 */
#include <fmt/core.h>
#include <yaml.h>

#include <charconv>

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/base/value.h"

namespace engine {
namespace {

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text and fit its type: "12px" and a whole number too large for
  // the type both give nothing.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Only what reads back the same becomes a number, so that colours such as 000000 and 12e456 stay texts.
Value PlainScalar(std::string_view text) {
  if (text.empty() || text == "~" || text == "null") return {};
  if (text == "true" || text == "false") return text == "true";
  // "7" becomes a number, but "007" parses to 7, prints as "7" and so stays a text.
  if (const auto whole = ParseWhole<int64_t>(text); whole && std::to_string(*whole) == text) return *whole;
  // The point is required: "1.50" becomes 1.5, while "1e5", "inf" and "nan" stay texts.
  if (const auto real = ParseWhole<double>(text); real && Contains(text, ".")) return *real;
  return std::string(text);
}

class YamlParser {
 public:
  YamlParser(std::string_view text, std::string_view fileName)
      : fileName(fileName), fileId(Value::FileId(fileName)) {
    yaml_parser_initialize(&parser);
    // An empty view may hold a null pointer, which libyaml does not accept as input.
    const char* bytes = text.empty() ? "" : text.data();
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(bytes), text.size());
  }

  ~YamlParser() {
    yaml_event_delete(&event);
    yaml_parser_delete(&parser);
  }

  Value Document() {
    Advance();  // the stream's start
    // A file with no document goes straight from the stream's start to its end, and gives null.
    if (Advance() == YAML_STREAM_END_EVENT) return {};
    Advance();
    Value document = Node();
    Advance();  // the document's end
    if (Advance() != YAML_STREAM_END_EVENT) Fail(event.start_mark, "a file holds one document");
    return document;
  }

 private:
  yaml_event_type_t Advance() {
    // This frees the strings of the last event, so whatever is still needed from it must be copied
    // before advancing.
    yaml_event_delete(&event);
    if (!yaml_parser_parse(&parser, &event)) Fail(parser.problem_mark, parser.problem);
    return event.type;
  }

  Value Node() {
    // An alias has to leave first, since AnchorName would read the wrong member of the event's
    // union.
    if (event.type == YAML_ALIAS_EVENT) return Aliased();
    const int line = static_cast<int>(event.start_mark.line) + 1;
    const std::string anchor = AnchorName();
    Value value = event.type == YAML_SCALAR_EVENT           ? Scalar()
                  : event.type == YAML_SEQUENCE_START_EVENT ? Sequence()
                                                            : Mapping();
    value.SetOrigin(fileId, line);
    // Stored only once the node is complete, so an alias inside its own anchor does not find it. A
    // later anchor of the same name replaces this one for the aliases that follow.
    if (!anchor.empty()) anchors[anchor] = value;
    return value;
  }

  std::string AnchorName() const {
    const yaml_char_t* name = event.type == YAML_SCALAR_EVENT           ? event.data.scalar.anchor
                              : event.type == YAML_SEQUENCE_START_EVENT ? event.data.sequence_start.anchor
                                                                        : event.data.mapping_start.anchor;
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  Value Aliased() const {
    const auto anchor = anchors.find(reinterpret_cast<const char*>(event.data.alias.anchor));
    if (anchor == anchors.end()) Fail(event.start_mark, "unknown anchor");
    return anchor->second;
  }

  std::string_view ScalarText() const {
    return {reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length};
  }

  Value Scalar() const {
    // Only plain scalars are interpreted: a quoted "12" or "true" stays a text.
    if (event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE) return PlainScalar(ScalarText());
    return std::string(ScalarText());
  }

  Value Sequence() {
    Value::List items;
    while (Advance() != YAML_SEQUENCE_END_EVENT)
      items.push_back(Node());
    return items;
  }

  Value Mapping() {
    Value map = Value::Map{};
    while (Advance() != YAML_MAPPING_END_EVENT) {
      if (event.type != YAML_SCALAR_EVENT) Fail(event.start_mark, "a key must be a plain name");
      std::string key(ScalarText());
      if (map.Find(key)) Fail(event.start_mark, fmt::format("duplicate key '{}'", key));
      Advance();
      map.Members().push_back({std::move(key), Node()});
    }
    return map;
  }

  [[noreturn]] void Fail(const yaml_mark_t& mark, std::string_view problem) const {
    throw ContentError(fmt::format("{}:{}: {}", fileName, mark.line + 1, problem));
  }

  std::string_view fileName;
  uint32_t fileId;
  yaml_parser_t parser{};
  yaml_event_t event{};
  StringMap<Value> anchors;
};

}  // namespace

Value ParseYaml(std::string_view text, std::string_view fileName) {
  return YamlParser(text, fileName).Document();
}

Value LoadYaml(const std::string& path) {
  std::string_view shown = path;
  // With the project at /work/game, /work/game/a.yaml is shown as a.yaml; the extra 1 takes off
  // the slash.
  if (shown.starts_with(Folders::Project() + "/")) shown.remove_prefix(Folders::Project().size() + 1);
  const std::optional<std::string> text = ReadFile(path);
  if (!text) throw ContentError(fmt::format("{}: cannot be read", shown));
  return ParseYaml(*text, shown);
}

}  // namespace engine
