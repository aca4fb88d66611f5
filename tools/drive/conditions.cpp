#include "drive/conditions.h"

#include <fmt/core.h>

#include <cctype>
#include <limits>

#include "drive/saved_games.h"
#include "drive/selector.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/content/scenes.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"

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
  // The label shows its text whole: a server's or another player's too, which a label may cut short or break.
  if (words.Accept("whole")) {
    const std::vector<Ref<Object>> found = Select(words.Next());
    const Ref<Label> label = found.empty() ? nullptr : found.front()->GetComponent<Label>();
    const bool whole = label && !label->Layout().cutShort && !label->Layout().brokeWord;
    return {whole, label ? fmt::format("\"{}\" at {} pixels", label->PlainText(), label->Layout().size)
                         : "no label"};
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
  if (!component) throw Failure("no such component there");
  const FieldInfo* field = component->Class().FindField(detail.substr(dot + 1));
  if (!field) throw Failure("no such described field");
  return field->type->write(field->In(dynamic_cast<const void*>(component)));
}

Value TextEdge(const std::string& selector, Vec2 Rect::* corner, int axis) {
  const std::vector<Ref<Object>> found = Select(selector);
  if (found.empty()) return {};
  for (const ScreenReader::Text& text : ScreenReader::Texts()) {
    if (text.object == found.front()) return Value(static_cast<double>((text.area.*corner)[axis]));
  }
  throw Failure("it shows no text");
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
READING("term", [](const std::string& detail) { return Value(TermText(detail)); });
// The language that the game shows now, by its name ("English"): a line may hold for one alone.
READING("language", [](const std::string&) { return Value(Localization::Language()); });
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A separator and three digits, and no fourth, begin at `at`.
bool GroupFollows(std::string_view text, size_t at) {
  if (at + 3 >= text.size() || (text[at] != ',' && text[at] != '.')) return false;
  for (size_t digit = at + 1; digit <= at + 3; ++digit) {
    if (!IsDigit(text[digit])) return false;
  }
  return at + 4 == text.size() || !IsDigit(text[at + 4]);
}

// The numbers that a text shows, each with the commas or points that group its thousands ("1,250", "1.250"),
// and a minus sign unless it follows a digit or a letter: "30-150" shows two.
std::vector<int64_t> NumbersIn(std::string_view text) {
  std::vector<int64_t> numbers;
  for (size_t at = 0; at < text.size();) {
    if (!IsDigit(text[at])) {
      ++at;
      continue;
    }
    const bool negative =
        at > 0 && text[at - 1] == '-' && (at < 2 || !std::isalnum(static_cast<unsigned char>(text[at - 2])));
    int64_t value = 0;
    for (;;) {
      for (; at < text.size() && IsDigit(text[at]); ++at) {
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10)
          throw Failure(fmt::format("too long a number in \"{}\"", text));
        value = value * 10 + (text[at] - '0');
      }
      if (!GroupFollows(text, at)) break;
      ++at;
    }
    numbers.push_back(negative ? -value : value);
  }
  return numbers;
}

// "number:SELECTOR": the one number that a label shows. A label that is not there, or shows no number, reads
// as nothing; one that shows more than one ("30-150") is refused, since none of them is the label's number.
READING("number", [](const std::string& selector) {
  const std::optional<std::string> text = TextOf(selector);
  const std::vector<int64_t> numbers = NumbersIn(text.value_or(""));
  if (numbers.size() > 1)
    throw Failure(fmt::format("number:{} reads \"{}\", which is not one number", selector, *text));
  return numbers.empty() ? Value() : Value(numbers.front());
});
// "firstNumber:SELECTOR": the first of the numbers that a label shows, for a score and its bonus ("123(+7)")
// or a row of figures ("Damage: 5/0/0").
READING("firstNumber", [](const std::string& selector) {
  const std::vector<int64_t> numbers = NumbersIn(TextOf(selector).value_or(""));
  return numbers.empty() ? Value() : Value(numbers.front());
});
READING("count",
        [](const std::string& selector) { return Value(static_cast<int>(Select(selector).size())); });
READING("field", ReadField);
READING("x", [](const std::string& selector) { return Coordinate(selector, 0); });
READING("y", [](const std::string& selector) { return Coordinate(selector, 1); });
// Where a label's letters end on the screen, in pixels from the centre, y upwards: two texts can stand clear
// of each other and yet too near, which no overlap judges.
READING("textLeft", [](const std::string& selector) { return TextEdge(selector, &Rect::min, 0); });
READING("textRight", [](const std::string& selector) { return TextEdge(selector, &Rect::max, 0); });
READING("textBottom", [](const std::string& selector) { return TextEdge(selector, &Rect::min, 1); });
READING("textTop", [](const std::string& selector) { return TextEdge(selector, &Rect::max, 1); });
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
