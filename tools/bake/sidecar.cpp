/*
 * Turns each drawing or sidecar in a group folder into recipes. A Sidecar loads its settings as
 * layers, the borrowed ones first, and makes a family of sprites from them, then one family for
 * each variant. A family takes every combination of its axes, adding the chosen options as further
 * layers. Apply then writes the layers into a copy of `blank`, and AddSprites appends the parts
 * and the whole to the shared list. Later layers win throughout, so their order must be kept.
 */
#include "sidecar.h"

#include <algorithm>
#include <set>
#include <span>

#include "drawing.h"
#include "settings.h"

namespace bake {
namespace {

using engine::ContentError;
using engine::Value;

// Maps of settings; a later one overrides an earlier one.
using Layers = std::vector<Value>;

const std::set<std::string> kFileKeys = {"like", "drawing", "sheet", "variants"};
const std::set<std::string> kLayerKeys = {"each", "vars", "parts", "whole", "aliases"};
// A variant is another picture, so these do not pass down to it.
const std::array kNotInherited = {"name", "parts", "whole", "aliases"};

// The result points into `layers` or to a shared null, so it must not outlive the layers.
const Value& Last(const Layers& layers, std::string_view key) {
  static const Value kNothing;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (const Value* value = layer->Find(key)) return *value;
  }
  return kNothing;
}

// One entry of `each`, or a sheet's cells: a variable, and the settings that go with each of its values.
struct Axis {
  std::string variable;
  Value::Map options;
};

Axis ReadAxis(const Value::Member& entry) {
  Axis axis{entry.key};
  if (entry.value.IsMap()) {
    axis.options = entry.value.Members();
  } else {
    // Options in a list bring no settings. They are read with an empty recipe, so no variable is
    // filled in here.
    for (Mention& option : ReadMentions(entry.value, {})) {
      axis.options.push_back({std::move(option.text), {}});
    }
  }
  // An axis without options would leave no combinations, and the whole family would vanish without
  // a word.
  if (axis.options.empty()) throw ContentError(entry.value, "'" + entry.key + "' has no values");
  return axis;
}

class Sidecar {
 public:
  Sidecar(const fs::path& artFolder, const fs::path& file, std::vector<Recipe>& recipes)
      : artFolder(artFolder), recipes(recipes) {
    const fs::path yaml = fs::path(file).replace_extension(".yaml");
    // The file may be a bare drawing, which then has no layers. Loading comes first because
    // `drawing` may itself be borrowed through `like`.
    if (fs::exists(yaml)) Load(yaml);

    const Value& borrowed = Last(own, "drawing");
    blank.drawing = borrowed.IsNull() ? fs::path(file).replace_extension(".svg") : Locate(borrowed, ".svg");
    if (!fs::exists(blank.drawing)) throw BakeError(file.string() + ":1", "there is no drawing of this name");
    blank.name = {file.stem(), file.string() + ":1"};
    // The group is the first folder below the art folder: ui/buttons/ok.yaml is in ui.
    blank.group = *file.lexically_relative(artFolder).begin();
    blank.variables["name"] = file.stem();
  }

  void AddRecipes() {
    AddFamily(own, /*isVariant=*/false);

    Layers inherited = own;
    for (const char* key : kNotInherited) {
      for (Value& layer : inherited) {
        if (layer.Find(key)) layer.Erase(key);
      }
    }
    for (const Value& layer : own) {
      // Variants may come from a borrowed file too, so all layers are searched. Each variant
      // starts from a new copy of the inherited layers and never sees another variant.
      for (const auto& [name, settings] : layer["variants"].Members()) {
        Value variant = settings.Members();
        // The key of the variant is its name, and replaces any `name` among its settings.
        variant.Set("name", name).CopyOrigin(settings);
        Layers layers = inherited;
        layers.push_back(std::move(variant));
        AddFamily(layers, /*isVariant=*/true);
      }
    }
  }

 private:
  fs::path Locate(const Value& name, const char* extension) const {
    const fs::path file = artFolder / (name.AsText() + extension);
    if (!fs::exists(file)) throw ContentError(name, "there is no " + file.string());
    return file;
  }

  void Load(const fs::path& file, int depth = 0) {
    constexpr int kDeepestLike = 8;
    Value settings = engine::LoadYaml(file);
    if (const Value* like = settings.Find("like")) {
      if (depth == kDeepestLike) throw ContentError(*like, "'like' goes in a circle");
      // The borrowed file is stored before this one, so that this one overrides it. If a borrows
      // from b and b from c, `own` holds c, b, a.
      Load(Locate(*like, ".yaml"), depth + 1);
    }
    own.push_back(std::move(settings));
  }

  // The drawing decides which cells there are and in what order; a map under `sheet` only adds
  // settings to them. The axis is called `id`, which Apply uses for the sprite's name.
  Axis SheetAxis(const Value& sheet) const {
    Axis axis{"id"};
    for (const Mention& cell : SheetCells(blank.drawing)) {
      Value settings = sheet.IsMap() ? sheet[cell.text].Members() : Value::Map{};
      settings.Set("cell", cell.text).CopyOrigin(sheet);
      axis.options.push_back({cell.text, std::move(settings)});
    }
    if (!sheet.IsMap()) return axis;
    // A misspelt id matches no cell, and its settings would otherwise be dropped silently.
    for (const auto& [id, settings] : sheet.Members()) {
      if (std::ranges::find(axis.options, id, &Value::Member::key) == axis.options.end()) {
        throw ContentError(settings, "the sheet has no group '" + id + "'");
      }
    }
    return axis;
  }

  std::vector<Axis> AxesOf(const Layers& layers) const {
    std::vector<Axis> axes;
    if (const Value& sheet = Last(own, "sheet"); sheet.IsMap() || (!sheet.IsNull() && sheet.AsBool())) {
      axes.push_back(SheetAxis(sheet));
    }
    for (const Value& layer : layers) {
      for (const Value::Member& entry : layer["each"].Members()) {
        // A later axis of the same variable replaces the earlier one with all its options and
        // moves to the end: [small, large] followed by [medium] leaves only medium.
        std::erase_if(axes, [&](const Axis& axis) { return axis.variable == entry.key; });
        axes.push_back(ReadAxis(entry));
      }
    }
    return axes;
  }

  void AddFamily(Layers layers, bool isVariant) {
    // This comes before the variant is taken off the layers, so the variant's own `each` counts
    // too.
    std::vector<Axis> axes = AxesOf(layers);
    std::optional<Value> variant;
    if (isVariant) {
      // A variant runs only through the variables in its name, and has the last word.
      variant = std::move(layers.back());
      layers.pop_back();
      for (Axis& axis : axes) {
        // Other axes stay at their first option. With colour [red, blue] and size [s, l], a
        // variant named big_$size gives two sprites, both red.
        if (!engine::Contains((*variant)["name"].AsText(), "$" + axis.variable)) axis.options.resize(1);
        for (auto& [option, settings] : axis.options) {
          for (const char* key : kNotInherited) {
            if (settings.Find(key)) settings.Erase(key);
          }
        }
      }
    }
    AddCombinations(axes, layers, variant, blank);
  }

  // Each call settles one axis and leaves the rest to the next, so axes of 2 and 3 options give 6
  // sprites. Layers and recipe are passed by value, so that branches cannot disturb each other.
  void AddCombinations(std::span<const Axis> axes, Layers layers, const std::optional<Value>& variant,
                       Recipe recipe) {
    if (axes.empty()) {
      if (variant) layers.push_back(*variant);
      AddSprites(layers, std::move(recipe));
      return;
    }
    // One slot is added for this axis and overwritten for each option. The variant goes on top
    // only when all axes are settled, and so overrides the options.
    layers.emplace_back();
    for (const auto& [option, settings] : axes.front().options) {
      layers.back() = settings;
      recipe.variables[axes.front().variable] = option;
      AddCombinations(axes.subspan(1), layers, variant, recipe);
    }
  }

  void Apply(const Layers& layers, Recipe& recipe) const {
    // Variables of all layers come before any setting, so a borrowed setting can use a variable
    // that the sidecar changes. Each value is filled in at once: if b is $a while a is red, a
    // later layer that makes a blue leaves b red.
    for (const Value& layer : layers) {
      for (const auto& [variable, value] : layer["vars"].Members()) {
        recipe.variables[variable] = ReadMention(value, recipe).text;
      }
    }
    // This stands before the settings, so that a `name` among them still wins over the id.
    if (const auto cell = recipe.variables.find("id"); cell != recipe.variables.end()) {
      recipe.name.text = cell->second;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
      for (const Value::Member& setting : layers[i].Members()) {
        // The first own.size() layers are those of the files, also for a variant, which loses keys
        // but no layers. Only there are the file keys allowed; in an option or a variant they
        // count as unknown.
        const bool isStructure =
            kLayerKeys.contains(setting.key) || (i < own.size() && kFileKeys.contains(setting.key));
        if (!isStructure && !ApplySetting(setting, recipe)) {
          throw ContentError(setting.value, "unknown key '" + setting.key + "'");
        }
      }
    }
  }

  void AddSprites(const Layers& layers, Recipe recipe) {
    Apply(layers, recipe);
    // Parts are copied before the aliases are read, so the aliases belong to the whole alone.
    AddParts(Last(layers, "parts"), recipe);
    if (const Value& whole = Last(layers, "whole"); !whole.IsNull() && !whole.AsBool()) return;
    recipe.aliases = ReadMentions(Last(layers, "aliases"), recipe);
    recipes.push_back(std::move(recipe));
  }

  // The part "rest" is whatever no other part has taken.
  void AddParts(const Value& parts, const Recipe& whole) {
    for (const auto& [id, pivot] : parts.Members()) {
      Recipe& part = recipes.emplace_back(whole);
      part.name = {whole.name.text + "_" + id, pivot.Where()};
      // A part without a pivot keeps that of the whole.
      if (!pivot.IsNull()) part.pivot = ReadPoint(pivot, whole);
      if (id != "rest") part.only = {{id, pivot.Where()}};
      for (const auto& [other, otherPivot] : parts.Members()) {
        if (other != id && other != "rest") part.without.push_back({other, otherPivot.Where()});
      }
    }
  }

  const fs::path& artFolder;
  std::vector<Recipe>& recipes;
  Layers own;
  Recipe blank;
};

}  // namespace

std::vector<Recipe> ReadRecipes(const fs::path& artFolder) {
  std::vector<Recipe> recipes;
  for (const fs::path& file : FilesUnder(artFolder)) {
    // The top folder holds the prelude, and settings that sidecars take with `like`.
    const bool isInGroup = file.lexically_relative(artFolder).has_parent_path();
    const bool isSidecar = file.extension() == ".yaml";
    // A drawing with a sidecar beside it is left to the sidecar, or its sprites would be made
    // twice.
    const bool isBareDrawing =
        file.extension() == ".svg" && !fs::exists(fs::path(file).replace_extension(".yaml"));
    if (isInGroup && (isSidecar || isBareDrawing)) Sidecar(artFolder, file, recipes).AddRecipes();
  }
  return recipes;
}

}  // namespace bake
