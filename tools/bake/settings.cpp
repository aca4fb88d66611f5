/*
 * Reads the settings of a sprite from parsed values into a Recipe. ApplySetting looks the key up
 * in a table of readers, and each reader checks its value and writes its part of the recipe. Text
 * mostly passes through ReadMention, which fills in the variables that the recipe holds at that
 * moment, so they must be set before the settings are applied. Errors carry the value they came
 * from.
 */
#include "settings.h"

#include <algorithm>
#include <sstream>

#include "support.h"

namespace bake {
namespace {

using engine::ContentError;
using engine::Value;

// Lets a setting be written as one value or as a list. A null is not wrapped, or it would count as
// an item.
Value::List AsList(const Value& value) {
  return value.IsList() || value.IsNull() ? value.Items() : Value::List{value};
}

// `counts` lists the lengths that are allowed, so callers may index the result without checking it
// again.
std::vector<float> ReadNumbers(const Value& value, const Recipe& recipe,
                               std::initializer_list<size_t> counts) {
  std::vector<float> numbers;
  for (const Value& item : AsList(value)) {
    std::istringstream in(ReadMention(item, recipe).text);
    // The number must run to the end of the text: 12 passes, 12px does not.
    if (!(in >> numbers.emplace_back()) || !in.eof()) throw ContentError(item, "expected a number");
  }
  if (std::ranges::find(counts, numbers.size()) == counts.end()) {
    throw ContentError(value, "this is the wrong count of numbers");
  }
  return numbers;
}

float Positive(float number, const Value& at) {
  if (number <= 0) throw ContentError(at, "expected a number above 0");
  return number;
}

float ReadPositive(const Value& value, const Recipe& recipe) {
  return Positive(ReadNumbers(value, recipe, {1})[0], value);
}

void ReadSlice(const Value& value, Recipe& recipe) {
  const std::vector<float> insets = ReadNumbers(value, recipe, {1, 2, 4});
  // The insets repeat around the four sides: 8 gives 8 8 8 8, and 8 4 gives 8 4 8 4.
  for (size_t side = 0; side < recipe.slice.size(); ++side) {
    recipe.slice[side] = insets[side % insets.size()];
  }
}

void ReadCrop(const Value& value, Recipe& recipe) {
  const std::vector<float> box = ReadNumbers(value, recipe, {4});
  // The corner may be zero or negative, but both sides of the box must be above 0.
  recipe.crop = Box{{box[0], box[1]}, {Positive(box[2], value), Positive(box[3], value)}};
}

void ReadRamps(const Value& value, Recipe& recipe) {
  for (const auto& [id, with] : value.Members()) {
    Recipe::Ramp ramp{.gradient = {id, with.Where()}};
    for (const Value& item : AsList(with)) {
      // Items are split into words too, so one string of three colours is the same as a list of
      // three.
      std::ranges::move(Words(ReadMention(item, recipe).text), std::back_inserter(ramp.with));
    }
    recipe.ramps[id] = std::move(ramp);
  }
}

void ReadReplacements(const Value& value, Recipe& recipe) {
  for (const auto& [from, to] : value.Members()) {
    // A later replacement of the same text takes the place of the earlier one and moves to the end
    // of the order.
    std::erase_if(recipe.replacements, [&](const auto& earlier) { return earlier.from.text == from; });
    recipe.replacements.push_back({{from, to.Where()}, to.ToText()});
  }
}

// Both `show` and `hide` add to one list, so their order across layers is kept. `only` is
// different: a later one replaces the whole list.
void ReadShown(const Value& value, Recipe& recipe, bool shown) {
  for (Mention& id : ReadMentions(value, recipe)) {
    recipe.shown.emplace_back(std::move(id), shown);
  }
}

void ReadGroup(const Value& value, Recipe& recipe) {
  recipe.group = ReadMention(value, recipe).text;
  // A $ that is still here belongs to a variable that was not filled in. A slash would blur the
  // line between group and name in paths such as group/name.
  if (recipe.group.empty() || recipe.group.find_first_of("$/ ") != std::string::npos) {
    throw ContentError(value, "'" + recipe.group + "' cannot name a group");
  }
}

// When a key comes again the later value replaces the earlier one, except that `show` and `hide`
// add up, and `ramps` and `replace` do so for each entry.
const std::map<std::string, void (*)(const Value&, Recipe&)> kSettings = {
    {"name", [](const Value& v, Recipe& r) { r.name = ReadMention(v, r); }},
    {"group", ReadGroup},
    {"ramps", ReadRamps},
    {"replace", ReadReplacements},
    {"show", [](const Value& v, Recipe& r) { ReadShown(v, r, true); }},
    {"hide", [](const Value& v, Recipe& r) { ReadShown(v, r, false); }},
    {"only", [](const Value& v, Recipe& r) { r.only = ReadMentions(v, r); }},
    {"cell", [](const Value& v, Recipe& r) { r.cell = ReadMention(v, r); }},
    {"crop", ReadCrop},
    {"pivot", [](const Value& v, Recipe& r) { r.pivot = ReadPoint(v, r); }},
    {"size", [](const Value& v, Recipe& r) { r.size = ReadNumbers(v, r, {1, 2}); }},
    {"scale", [](const Value& v, Recipe& r) { r.scale = ReadPositive(v, r); }},
    {"stored", [](const Value& v, Recipe& r) { r.stored = ReadPositive(v, r); }},
    {"oversample", [](const Value& v, Recipe& r) { r.oversample = Positive(v.AsInt(), v); }},
    {"slice", ReadSlice},
    {"tile", [](const Value& v, Recipe& r) { r.trim = !v.AsBool(); }},
    {"flash", [](const Value& v, Recipe& r) { r.flash = v.AsBool(); }},
};

}  // namespace

bool ApplySetting(const Value::Member& setting, Recipe& recipe) {
  const auto reader = kSettings.find(setting.key);
  if (reader == kSettings.end()) return false;
  reader->second(setting.value, recipe);
  return true;
}

Mention ReadMention(const Value& value, const Recipe& recipe) {
  return {Substitute(value.ToText(), recipe.variables), value.Where()};
}

std::vector<Mention> ReadMentions(const Value& value, const Recipe& recipe) {
  std::vector<Mention> mentions;
  for (const Value& item : AsList(value)) {
    // Variables are filled in before braces are expanded, so a variable may itself hold braces.
    // All names from one item share its place in the file.
    for (std::string& name : ExpandBraces(ReadMention(item, recipe).text)) {
      mentions.push_back({std::move(name), item.Where()});
    }
  }
  return mentions;
}

glm::vec2 ReadPoint(const Value& value, const Recipe& recipe) {
  const std::vector<float> point = ReadNumbers(value, recipe, {2});
  return {point[0], point[1]};
}

}  // namespace bake
