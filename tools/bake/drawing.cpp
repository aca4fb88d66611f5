/*
 * Makes one standalone SVG from a recipe, its drawing and the shared prelude, together with the
 * measures and the key of the sprite. Compose builds a Drawing, whose constructor edits the text,
 * parses it and reshapes the tree step by step, each step working on what the last one left.
 * Compose then derives size, texels, pivot and slice, and has Print write the tree for exactly
 * that pixel size. The key is a hash of the printed text, so whatever changes the SVG also changes
 * the name of its bitmap.
 */
#include "drawing.h"

#include <fmt/core.h>
#include <algorithm>
#include <glm/common.hpp>
#include <regex>
#include <sstream>

#include "support.h"

namespace bake {
namespace {

bool Lists(const std::vector<Mention>& ids, const std::string& id) {
  return std::ranges::find(ids, id, &Mention::text) != ids.end();
}

// Keeps an element from being drawn while <use> can still refer to it.
void SetAside(Element& element) {
  // These draw nothing by themselves and can stay where they are.
  if (element.tag == "defs" || element.tag == "style") return;
  Element defs{.tag = "defs"};
  defs.children.push_back(std::move(element));
  element = std::move(defs);
}

// A listed child stays whole, a child that contains a listed one is searched further, and the
// others are set aside. The ancestors of a kept element remain in place, so their transforms and
// inherited attributes still apply to it.
void KeepOnly(Element& parent, const std::vector<Mention>& ids) {
  for (Element& child : parent.children) {
    if (Lists(ids, child.Id())) {
      // A cell that is hidden in its sheet has to show once it is chosen.
      child.attributes.erase("display");
    } else if (std::ranges::any_of(ids, [&](const Mention& id) { return child.Find(id.text); })) {
      KeepOnly(child, ids);
    } else {
      SetAside(child);
    }
  }
}

// A group of the class "mirror" holds a right half and gains the left one.
void AddMirrorImages(Element& root) {
  int count = 0;
  root.Visit([&](Element& group) {
    if (group.tag != "g" || group.Attribute("class") != "mirror") return;
    const std::string id = fmt::format("mirrored{}", count++);
    // The children move into an inner group with an id of its own, which the <use> then draws
    // flipped. What lies at x = 10 appears again at x = -10, so the axis is x = 0 in the group's
    // own coordinates.
    Element half{.tag = "g", .attributes = {{"id", id}}, .children = std::move(group.children)};
    Element image{.tag = "use", .attributes = {{"href", "#" + id}, {"transform", "scale(-1 1)"}}};
    group.children = {std::move(half), std::move(image)};
  });
}

// Collects the ids behind "#id" in href attributes, xlink:href included, and behind each
// "url(#id)" in an attribute's value. Text inside an element, such as a style sheet, is not
// searched.
std::vector<std::string> ReferredIds(const Element& element) {
  constexpr std::string_view kUrl = "url(#";
  std::vector<std::string> ids;
  for (const auto& [name, value] : element.attributes) {
    if (name.ends_with("href") && value.starts_with('#')) ids.push_back(value.substr(1));
    for (size_t at = value.find(kUrl); at != std::string::npos; at = value.find(kUrl, at)) {
      at += kUrl.size();
      ids.push_back(value.substr(at, value.find(')', at) - at));
    }
  }
  return ids;
}

// Works on the raw text before it is parsed. Replacements run in turn, each on the result of those
// before it, and one that finds nothing is an error. Substitute comes last and so sees the
// replaced text too.
std::string SourceText(const Recipe& recipe) {
  std::string text = ReadFile(recipe.drawing);
  for (const auto& [from, to] : recipe.replacements) {
    if (from.text.empty() || text.find(from.text) == std::string::npos) {
      throw BakeError(from.where, fmt::format("the drawing has no '{}' to replace", from.text));
    }
    text = ReplaceAll(text, from.text, to);
  }
  return Substitute(std::move(text), recipe.variables);
}

// Keeps references to the recipe and the prelude, so both must outlive it. Compose moves the
// recipe away only after Print.
class Drawing {
 public:
  Drawing(const Recipe& recipe, const Element& prelude)
      : recipe(recipe), prelude(prelude), root(ParseXml(SourceText(recipe), recipe.drawing)) {
    // The canvas is read before the steps below move elements about, after which this pointer
    // could no longer be relied on.
    const Element* cell = recipe.cell ? &Named(*recipe.cell) : nullptr;
    canvas = ViewBox(cell && cell->attributes.contains("viewBox") ? *cell : root);
    // When there is nothing to read, the weight keeps its default of 1.
    std::istringstream(root.Attribute("data-weight")) >> weight;

    AddMirrorImages(root);
    ChooseElements();
    AdoptWhatIsUsed(root);
    // Has to follow the adoption: a ramp of the prelude can be changed only in the copy that this
    // drawing has taken.
    SwapRamps();
  }

  const Box& Canvas() const { return canvas; }

  // To be called once, since it moves `adopted` into the tree.
  std::string Print(const Box& view, glm::ivec2 pixels) {
    root.children.insert(root.children.begin(), std::move(adopted));
    // Unlike the assignments below, insert leaves an existing attribute alone, so the drawing's
    // own caps and joins win.
    root.attributes.insert({{"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
    root.attributes["xmlns"] = "http://www.w3.org/2000/svg";
    // Lets the view fill the pixel size exactly even when rounding or the recipe has changed its
    // proportions. A view of 10 by 7 drawn into 5 by 4 is scaled by 0.5 across and 0.57 down.
    root.attributes["preserveAspectRatio"] = "none";
    root.attributes["width"] = std::to_string(pixels.x);
    root.attributes["height"] = std::to_string(pixels.y);
    root.attributes["viewBox"] =
        fmt::format("{} {} {} {}", view.corner.x, view.corner.y, view.size.x, view.size.y);
    return root.Print();
  }

 private:
  std::string Where(const Element& element) const {
    return fmt::format("{}:{}", recipe.drawing, element.line);
  }

  Box ViewBox(const Element& element) const {
    Box box;
    std::istringstream numbers(element.Attribute("viewBox"));
    numbers >> box.corner.x >> box.corner.y >> box.size.x >> box.size.y;
    // The four numbers must be separated by white space; a comma stops the reading and ends here.
    if (!numbers || box.size.x <= 0 || box.size.y <= 0) {
      throw BakeError(Where(element), "needs viewBox=\"x y width height\"");
    }
    return box;
  }

  Element& Named(const Mention& id) {
    if (Element* element = root.Find(id.text)) return *element;
    throw BakeError(id.where, fmt::format("{} has no id '{}'", recipe.drawing, id.text));
  }

  // The steps build on each other: visibility is set first, then the cell is cut out, `only`
  // narrows what is left and `without` takes parts away.
  void ChooseElements() {
    for (const auto& [id, shown] : recipe.shown) {
      Named(id).attributes["display"] = shown ? "inline" : "none";
    }
    for (const Mention& id : recipe.only) {
      // Called for its error alone, as KeepOnly would pass over an unknown id in silence.
      Named(id);
    }
    if (recipe.cell) KeepOnly(root, {*recipe.cell});
    if (!recipe.only.empty()) KeepOnly(root, recipe.only);
    for (const Mention& id : recipe.without) {
      // A part that holds this one stays, or nothing would be left.
      Element& part = Named(id);
      if (recipe.only.empty() || !part.Find(recipe.only.front().text)) SetAside(part);
    }
  }

  // In the prelude a length such as "0.7w" grows with the drawing's weight, and a filter marked
  // data-region="canvas" covers the drawing's canvas.
  Element Fitted(Element shared) const {
    static const std::regex kWeighted(R"(-?[0-9.]+w)");
    shared.Visit([&](Element& element) {
      for (auto& [name, value] : element.attributes) {
        if (value.ends_with('w') && std::regex_match(value, kWeighted)) {
          // With a weight of 2, "0.7w" becomes "1.400"; stof stops at the letter.
          value = fmt::format("{:.3f}", std::stof(value) * weight);
        }
      }
    });
    if (shared.Attribute("data-region") == "canvas") {
      shared.attributes.insert({{"filterUnits", "userSpaceOnUse"},
                                {"x", std::to_string(canvas.corner.x)},
                                {"y", std::to_string(canvas.corner.y)},
                                {"width", std::to_string(canvas.size.x)},
                                {"height", std::to_string(canvas.size.y)}});
    }
    return shared;
  }

  // A class stands for the attributes of the prelude's element "class-NAME"; the element's own win.
  void ApplyClasses(Element& element) const {
    if (!element.attributes.contains("class")) return;
    for (const std::string& name : Words(element.Attribute("class"))) {
      const Element* shared = prelude.Find("class-" + name);
      if (!shared) continue;
      Element style = Fitted(*shared);
      // Otherwise an element without an id would take over that of the class.
      style.attributes.erase("id");
      // merge adds just the attributes that are still missing, so of two classes that set the same
      // one, the first named wins.
      element.attributes.merge(style.attributes);
    }
  }

  // The drawing's own definition comes before an adopted one of the same id.
  Element* Defined(const std::string& id) {
    Element* own = root.Find(id);
    return own ? own : adopted.Find(id);
  }

  // Classes are applied first, because they can bring in references of their own. Copies go into
  // `adopted` and not into the tree being visited. If a fill refers to `gold`, which itself refers
  // to `metal`, the inner call adopts `metal` and then `gold` follows; a second use finds both
  // through Defined.
  void AdoptWhatIsUsed(Element& tree) {
    tree.Visit([&](Element& element) {
      ApplyClasses(element);
      for (const std::string& id : ReferredIds(element)) {
        if (Defined(id)) continue;
        const Element* shared = prelude.Find(id);
        if (!shared) throw BakeError(Where(element), fmt::format("nothing has the id '{}'", id));
        Element copy = Fitted(*shared);
        AdoptWhatIsUsed(copy);
        adopted.children.push_back(std::move(copy));
      }
    });
  }

  // Follows a gradient without stops to the one it refers to, up to eight links, so a chain that
  // loops ends in the error below. The stops are returned as a copy.
  std::vector<Element> Stops(std::string id, const std::string& where) const {
    constexpr int kLongestChain = 8;
    for (int link = 0; link < kLongestChain; ++link) {
      const Element* own = root.Find(id);
      const Element* gradient = own ? own : prelude.Find(id);
      if (!gradient || !gradient->tag.ends_with("Gradient")) break;
      if (!gradient->children.empty()) return gradient->children;
      if (const auto inherited = ReferredIds(*gradient); !inherited.empty()) id = inherited.front();
    }
    throw BakeError(where, fmt::format("there is no ramp '{}'", id));
  }

  std::vector<Element> NewStops(const Recipe::Ramp& ramp) const {
    static const std::regex kColour("[0-9a-fA-F]{6}");
    const std::string& where = ramp.gradient.where;
    std::vector<Element> stops = Stops(ramp.gradient.text, where);
    // A single word that is not a colour names another gradient, whose stops replace the old ones
    // with their number and offsets. Six hex digits are read as a colour, even if a gradient has
    // that id.
    if (ramp.with.size() == 1 && !std::regex_match(ramp.with[0], kColour)) return Stops(ramp.with[0], where);

    if (ramp.with.size() != 1 && ramp.with.size() != stops.size()) {
      throw BakeError(where, fmt::format("'{}' takes 1 or {} colours", ramp.gradient.text, stops.size()));
    }
    for (size_t i = 0; i < stops.size(); ++i) {
      // One colour serves each stop, as i % 1 is 0; with three colours for three stops, each stop
      // gets its own. Offsets stay as they were.
      const std::string& colour = ramp.with[i % ramp.with.size()];
      if (!std::regex_match(colour, kColour)) throw BakeError(where, "'" + colour + "' is not rrggbb");
      stops[i].attributes["stop-color"] = "#" + colour;
    }
    return stops;
  }

  // All are read before any is changed, so that two ramps can trade places.
  void SwapRamps() {
    std::map<std::string, std::vector<Element>> swapped;
    for (const auto& [id, ramp] : recipe.ramps) {
      swapped[id] = NewStops(ramp);
    }
    for (auto& [id, stops] : swapped) {
      // A ramp that the drawing neither defines nor uses was not adopted, and is passed over.
      if (Element* gradient = Defined(id)) gradient->children = std::move(stops);
    }
  }

  const Recipe& recipe;
  const Element& prelude;
  Element root;
  Element adopted{.tag = "defs"};
  Box canvas;
  float weight = 1;
};

// Two numbers give the size itself, one gives the longer side, and none keeps the drawn size. A
// drawing of 200 by 100 with the size 50 fits by 0.25 to 50 by 25, and a scale of 2 makes that 100
// by 50.
glm::vec2 LogicalSize(const Recipe& recipe, glm::vec2 drawn) {
  if (recipe.size.size() == 2) return glm::vec2(recipe.size[0], recipe.size[1]) * recipe.scale;
  const float fit = recipe.size.empty() ? 1 : recipe.size[0] / std::max(drawn.x, drawn.y);
  return drawn * fit * recipe.scale;
}

}  // namespace

Sprite Compose(Recipe recipe, const Element& prelude) {
  Drawing drawing(recipe, prelude);
  const Box view = recipe.crop.value_or(drawing.Canvas());

  Sprite sprite;
  sprite.size = glm::max(glm::round(LogicalSize(recipe, view.size)), 1.0f);
  sprite.texels = glm::max(glm::round(sprite.size * recipe.stored), 1.0f);
  // Taken from the rounded size, so that pivot and slice agree with the canvas as stored. With a
  // view 100 wide that starts at x = 10 and a sprite 50 wide, a pivot at x = 60 lands at 25.
  const glm::vec2 zoom = sprite.size / view.size;
  sprite.pivot = recipe.pivot ? (*recipe.pivot - view.corner) * zoom : sprite.size / 2.0f;
  const auto [left, top, right, bottom] = recipe.slice;
  if (left + right >= view.size.x || top + bottom >= view.size.y) {
    throw BakeError(recipe.name.where, "the slice insets leave no middle");
  }
  sprite.slice = {left * zoom.x, top * zoom.y, right * zoom.x, bottom * zoom.y};
  // The insets are measured from the edges of the canvas, which trimming would move.
  if (left + top + right + bottom > 0) recipe.trim = false;

  sprite.svg = drawing.Print(view, sprite.texels * recipe.oversample);
  // The SVG alone is not enough: the same 400 pixels shrink to 200 texels with an oversample of 2,
  // but to 100 with 4.
  sprite.key = Hash(fmt::format("{} {}", recipe.oversample, sprite.svg));
  sprite.recipe = std::move(recipe);
  return sprite;
}

std::vector<Mention> SheetCells(const std::string& file) {
  std::vector<Mention> cells;
  for (const Element& child : ParseXml(ReadFile(file), file).children) {
    if (child.tag != "g") continue;
    const std::string where = fmt::format("{}:{}", file, child.line);
    if (child.Id().empty()) throw BakeError(where, "a group of a sheet needs an id");
    cells.push_back({child.Id(), where});
  }
  return cells;
}

}  // namespace bake
