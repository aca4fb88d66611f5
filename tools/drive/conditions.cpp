#include "drive/conditions.h"

#include <fmt/core.h>

#include "drive/saved_games.h"
#include "drive/selector.h"
#include "engine/base/strings.h"
#include "engine/content/class_info.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/text/localization.h"
#include "engine/time/time.h"

namespace drive {
namespace {

using namespace engine;

// A label's "1,250" counts as a number too.
std::optional<double> NumberIn(const Value& value) {
  if (value.IsNumber()) return value.AsNumber();
  if (!value.IsText()) return std::nullopt;
  const std::optional<Value> parsed = ParseJson(ReplaceAll(value.AsText(), ",", ""));
  return parsed && parsed->IsNumber() ? std::optional(parsed->AsNumber()) : std::nullopt;
}

Value Term(const Script& script, Words& words) {
  if (words.NextIsQuoted()) return words.Next();
  const std::string word = words.Next();
  if (word.starts_with('$')) {
    const auto found = script.remembered.find(word.substr(1));
    if (found == script.remembered.end()) throw Failure("nothing is remembered as " + word);
    return found->second;
  }
  const size_t colon = word.find(':');
  if (const Reading reading = FindReading(word.substr(0, colon))) {
    return reading(colon == word.npos ? "" : word.substr(colon + 1));
  }
  if (const std::optional<Value> literal = ParseJson(word)) return *literal;
  throw Failure(fmt::format("unknown value '{}'; a text needs quotes", word));
}

bool Compare(const Value& left, std::string_view relation, const Value& right) {
  if (relation == "contains") return Contains(left.ToText(), right.ToText());
  const std::optional<double> a = NumberIn(left);
  const std::optional<double> b = NumberIn(right);
  const bool equal = a && b ? *a == *b : left.IsNull() == right.IsNull() && left.ToText() == right.ToText();
  if (relation == "==") return equal;
  if (relation == "!=") return !equal;
  if (relation == "<") return a && b && *a < *b;
  if (relation == "<=") return a && b && *a <= *b;
  if (relation == ">") return a && b && *a > *b;
  if (relation == ">=") return a && b && *a >= *b;
  throw Failure(fmt::format("unknown relation '{}'", relation));
}

Verdict JudgeOne(const Script& script, Words& words) {
  if (words.Accept("not")) {
    const Verdict inner = JudgeOne(script, words);
    return {!inner.holds, inner.found};
  }
  if (words.Accept("scene")) return {Scenes::Current() == words.Next(), "the scene is " + Scenes::Current()};
  if (words.Accept("active")) {
    const size_t count = Select(words.Next()).size();
    return {count > 0, fmt::format("{} active", count)};
  }
  if (words.Accept("tappable")) {
    const std::string selector = words.Next();
    return {TapPointOf(selector).has_value(), fmt::format("{} active", Select(selector).size())};
  }
  const Value left = Evaluate(script, words);
  const std::string relation = words.Next();
  const Value right = Evaluate(script, words);
  return {Compare(left, relation, right), fmt::format("{} against {}", WriteJson(left), WriteJson(right))};
}

// "@Boss1Action.currentHP", or "Wave/@WaveManager.uid"
Value ReadField(const std::string& detail) {
  const size_t dot = detail.rfind('.');
  const size_t at = detail.rfind('@');
  if (dot == detail.npos || at > dot) throw Failure("expected field:@Class.name");
  // "Header@Image.sprite" reads a component of that very object.
  const bool onItself = at > 0 && detail[at - 1] != '/';
  const std::vector<Ref<Object>> found = Select(detail.substr(0, onItself ? at : dot));
  if (found.empty()) return {};
  const Component* component = ComponentNamed(*found.front(), detail.substr(at + 1, dot - at - 1));
  const FieldInfo* field = component->Class().FindField(detail.substr(dot + 1));
  if (!field) throw Failure("no such described field");
  return field->type->write(field->In(dynamic_cast<const void*>(component)));
}

Value OrNothing(const std::optional<std::string>& text) {
  return text ? Value(*text) : Value();
}

Value Coordinate(const std::string& selector, int axis) {
  const std::vector<Ref<Object>> found = Select(selector);
  return found.empty() ? Value() : Value(static_cast<double>(found.front()->Position()[axis]));
}

READING("saved", [](const std::string& name) { return OrNothing(ReadSavedValue(name)); });
READING("text", [](const std::string& selector) { return OrNothing(TextOf(selector)); });
READING("term", [](const std::string& term) { return Value(Localize(term)); });
// "number:SELECTOR": a label's digits, without what groups them.
READING("number", [](const std::string& selector) {
  std::string digits = TextOf(selector).value_or("");
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  return digits.empty() ? Value() : Value(std::stoi(digits));
});
READING("count",
        [](const std::string& selector) { return Value(static_cast<int>(Select(selector).size())); });
READING("field", ReadField);
READING("x", [](const std::string& selector) { return Coordinate(selector, 0); });
READING("y", [](const std::string& selector) { return Coordinate(selector, 1); });
READING("timeScale", [](const std::string&) { return Value(static_cast<double>(Time::Scale())); });
READING("seconds", [](const std::string&) { return Value(Time::Now(TimeKind::Real)); });

}  // namespace

// From left to right.
Value Evaluate(const Script& script, Words& words) {
  Value value = Term(script, words);
  for (;;) {
    const bool multiplies = words.Accept("*");
    const bool subtracts = !multiplies && words.Accept("-");
    if (!multiplies && !subtracts && !words.Accept("+")) return value;
    const std::optional<double> a = NumberIn(value);
    const std::optional<double> b = NumberIn(Term(script, words));
    value = !a || !b ? Value() : Value(multiplies ? *a * *b : subtracts ? *a - *b : *a + *b);
  }
}

Verdict Judge(const Script& script, Words& words) {
  const Verdict first = JudgeOne(script, words);
  const bool needsBoth = words.Accept("and");
  if (!needsBoth && !words.Accept("or")) return first;
  const Verdict rest = Judge(script, words);
  return {needsBoth ? first.holds && rest.holds : first.holds || rest.holds, first.found + "; " + rest.found};
}

}  // namespace drive
