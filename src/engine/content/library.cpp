/*
 * Finds the YAML files of content by name and resolves them into plain trees of nodes. A node is
 * built in a fixed order: what it extends, then its removals, its own fields and last its
 * children, each of which is resolved in the same way. Parameters are substituted in the written
 * text before that, and `repeat` is expanded into single children. Parsed files and results
 * without arguments are cached in the table that all functions here share.
 */
#include "engine/content/library.h"

#include <fmt/core.h>

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/content/codec.h"

namespace engine::Library {
namespace {

constexpr int kDeepestInheritance = 48;

struct File {
  std::string path;
  std::optional<Value> parsed;
  // With its default parameters.
  std::optional<Value> resolved;
};

// The folders are listed once, at the first use, so files added later are not found. Templates go
// by their bare name, others with a prefix: "one" in waves/ is "waves/one".
std::map<std::string, File, std::less<>>& Files() {
  static auto files = [] {
    std::map<std::string, File, std::less<>> found;
    const auto add = [&](const std::string& folder, const std::string& prefix) {
      for (const std::string& name : ListFiles(folder, ".yaml")) {
        found[prefix + name].path = fmt::format("{}/{}.yaml", folder, name);
      }
    };
    add(Folders::Content() + "/templates", "");
    for (const std::string folder : {"waves/", "scenes/", "levels/"}) {
      add(Folders::Content() + "/" + folder.substr(0, folder.size() - 1), folder);
    }
    add(Folders::Project() + "/tests/fixtures", "fixtures/");
    return found;
  }();
  return files;
}

// The reference stays valid while other files are loaded, as a std::map does not move its entries.
// FromFile depends on this when templates nest.
File& Parsed(const Value& name) {
  const auto found = Files().find(name.AsText());
  if (found == Files().end()) throw ContentError(name, fmt::format("unknown template '{}'", name.AsText()));
  File& file = found->second;
  if (!file.parsed) file.parsed = LoadYaml(file.path);
  return file;
}

Value Take(Value& map, std::string_view key) {
  Value* found = map.Find(key);
  if (!found) return {};
  Value taken = std::move(*found);
  map.Erase(key);
  return taken;
}

// Null gives an empty list and a single value a list of one, so `extends: arrow` and `extends:
// [arrow]` mean the same.
Value::List AsList(const Value& value) {
  return value.IsList() || value.IsNull() ? value.Items() : Value::List{value};
}

void SubstituteInText(std::string& text, const Value& parameters) {
  if (!Contains(text, "${")) return;
  // Parameters are applied in turn to the same text, so a value that contains the mark of a later
  // parameter has that mark replaced too.
  for (const auto& [name, value] : parameters.Members()) {
    const std::string mark = "${" + name + "}";
    if (Contains(text, mark)) text = ReplaceAll(text, mark, value.ToText());
  }
}

// "$name" becomes the parameter's value, and "${name}" its text. Other names stay for an inner `repeat`.
void Substitute(Value& value, const Value& parameters) {
  if (value.IsList()) {
    for (Value& item : value.Items())
      Substitute(item, parameters);
  } else if (value.IsMap()) {
    for (auto& [key, member] : value.Members()) {
      SubstituteInText(key, parameters);
      Substitute(member, parameters);
    }
  } else if (value.IsText() && Contains(value.AsText(), "$")) {
    std::string text = value.AsText();
    // With count = 3, "$count" becomes the number 3, while "${count}" looks up "{count}", finds
    // nothing and goes on to become the text "3". A value put in whole is not searched for further
    // marks.
    if (const Value* whole = text.starts_with('$') ? parameters.Find(text.substr(1)) : nullptr) {
      value = *whole;
      return;
    }
    SubstituteInText(text, parameters);
    Value replaced = std::move(text);
    replaced.CopyOrigin(value);
    value = std::move(replaced);
  }
}

// Maps merge key by key; anything else replaces. A template written in place that extends another
// starts afresh.
void MergeValue(Value& base, Value over) {
  if (!base.IsMap() || !over.IsMap() || over.Find("extends")) {
    base = std::move(over);
    return;
  }
  // {a: 1, b: 2} with {b: 3} laid over it gives {a: 1, b: 3}. A list inside is replaced as a
  // whole.
  for (auto& [key, member] : over.Members()) {
    Value* existing = base.Find(key);
    MergeValue(existing ? *existing : base.Set(key, {}), std::move(member));
  }
}

Value& Children(Value& node) {
  Value* children = node.Find("children");
  return children ? *children : node.Set("children", Value::Map{});
}

// The `children` map that holds the child at "Panel/Title"; leaves only "Title" in `path`.
Value& SiblingsAt(Value& node, std::string_view& path, const Value& at) {
  // Each step goes down one name. Only the last may be new: for "Panel/Title" a missing Panel
  // throws, while a missing Title is left for the caller to add.
  const size_t slash = path.find('/');
  if (slash == path.npos) return Children(node);
  Value* child = Children(node).Find(path.substr(0, slash));
  if (!child) throw ContentError(at, fmt::format("no child '{}'", path.substr(0, slash)));
  path.remove_prefix(slash + 1);
  return SiblingsAt(*child, path, at);
}

// A child of a list is named after what it extends: "arrow", "arrow 2".
std::string NameForListed(const Value& child, const Value& siblings) {
  const Value::List bases = AsList(child["extends"]);
  std::string stem = bases.empty() ? "Child" : bases.front().AsText();
  // "waves/arrow" becomes "arrow". Without a slash, rfind gives npos, which wraps to 0 when 1 is
  // added, so nothing is erased.
  stem.erase(0, stem.rfind('/') + 1);
  std::string name = stem;
  for (int n = 2; siblings.Find(name); ++n)
    name = fmt::format("{} {}", stem, n);
  return name;
}

class Resolver {
 public:
  Value FromFile(const Value& name, const Value& arguments) {
    File& file = Parsed(name);
    // Only results without arguments are cached, since others depend on the values passed.
    const bool isDefault = arguments.Members().empty();
    if (isDefault && file.resolved) return *file.resolved;
    // Counts files being resolved inside one another, so a cycle ends here: 48 levels pass and the
    // 49th throws.
    if (++depth > kDeepestInheritance) throw ContentError(name, "this template includes itself");
    Value result;
    Apply(result, WithArguments(*file.parsed, arguments));
    --depth;
    if (isDefault) file.resolved = result;
    return result;
  }

  // Lays a node, as it was written, over what has been resolved so far.
  void Apply(Value& result, Value node) {
    if (node.IsText()) node = Extending(node);
    if (!result.IsMap()) {
      result = Value::Map{};
      result.CopyOrigin(node);
    }
    const Value::List bases = AsList(Take(node, "extends"));
    const Value arguments = Take(node, "with");
    if (bases.empty() && !arguments.IsNull()) throw ContentError(arguments, "`with` needs `extends`");
    // The arguments are for the first; the others are mixed in as they are.
    for (size_t i = 0; i < bases.size(); ++i)
      Inherit(result, FromFile(bases[i], i == 0 ? arguments : Value()));
    for (const Value& name : AsList(Take(node, "remove")))
      Remove(result, name.AsText(), name);
    Value children = Take(node, "children");
    for (auto& [key, member] : node.Members())
      SetMember(result, key, std::move(member));
    ApplyChildren(result, std::move(children));
  }

 private:
  static Value Extending(const Value& name) {
    Value node = Value::Map{{"extends", name}};
    node.CopyOrigin(name);
    return node;
  }

  // Arguments that the file does not declare go on to the file that it extends.
  static Value WithArguments(Value node, const Value& arguments) {
    // Dropped so that it does not pass to the templates that extend this one.
    node.Erase("abstract");
    Value parameters = Take(node, "params");
    Value passedOn;
    for (const auto& [name, value] : arguments.Members()) {
      if (!parameters.Find(name) && !node.Find("extends")) {
        throw ContentError(value, fmt::format("{} has no parameter '{}'", node.Where(), name));
      }
      (parameters.Find(name) ? parameters : passedOn).Set(name, value);
    }
    // Done before the remaining arguments are added, so that this file's parameters do not alter
    // the caller's values.
    if (!parameters.IsNull()) Substitute(node, parameters);
    for (auto& [name, value] : passedOn.Members()) {
      Value* inner = node.Find("with");
      (inner ? *inner : node.Set("with", {})).Set(name, std::move(value));
    }
    return node;
  }

  static void SetMember(Value& result, const std::string& key, Value member) {
    // `Shooter:` with nothing after it leaves the inherited Shooter as it is, whereas an empty
    // lowercase field replaces the inherited value with null.
    Value* existing = result.Find(key);
    // A component named without fields keeps those that it inherits.
    if (existing && member.IsNull() && std::isupper(key.front())) return;
    MergeValue(existing ? *existing : result.Set(key, {}), std::move(member));
  }

  static void Inherit(Value& result, Value base) {
    for (auto& [key, member] : base.Members()) {
      // When both sides have children they are matched by name and merged recursively, so the rule
      // for components named without fields holds at every depth.
      if (key != "children" || !result.Find(key)) {
        SetMember(result, key, std::move(member));
        continue;
      }
      for (auto& [name, child] : member.Members()) {
        if (Value* existing = Children(result).Find(name)) {
          Inherit(*existing, std::move(child));
        } else {
          Children(result).Set(name, std::move(child));
        }
      }
    }
  }

  static void Remove(Value& result, std::string_view path, const Value& name) {
    // A field or component of that name goes first; only if there is none is the path followed
    // into children. "Panel/Title" thus removes Title from Panel, be it a component or a child.
    // `name` keeps the full path for the error.
    if (result.Erase(path)) return;
    const size_t slash = path.find('/');
    Value* child = slash == path.npos ? nullptr : Children(result).Find(path.substr(0, slash));
    if (child) return Remove(*child, path.substr(slash + 1), name);
    if (!Children(result).Erase(path))
      throw ContentError(name, fmt::format("no '{}' to remove", name.AsText()));
  }

  void ApplyChildren(Value& result, Value children) {
    if (children.IsList()) {
      for (Value& child : children.Items()) {
        if (child.IsText()) child = Extending(child);
        // The name is chosen among all children so far, inherited ones included, so a list adds
        // children and does not change existing ones.
        ApplyChild(result, NameForListed(child, Children(result)), std::move(child));
      }
    } else {
      for (auto& [path, child] : children.Members())
        ApplyChild(result, path, std::move(child));
    }
  }

  void ApplyChild(Value& result, std::string_view path, Value child) {
    // Handled before the path is looked up, since the path may still contain marks such as "${i}".
    if (child.Find("repeat")) return Repeat(result, path, std::move(child));
    Value& siblings = SiblingsAt(result, path, child);
    Value* existing = siblings.Find(path);
    Apply(existing ? *existing : siblings.Set(path, {}), std::move(child));
  }

  void Repeat(Value& result, std::string_view path, Value child) {
    // Taken out of the child, so that the copies passed to ApplyChild are not repeated again.
    Value rule = Take(child, "repeat");
    if (rule.IsInt()) rule = Value::Map{{"count", rule}};
    const auto take = [&rule]<class T>(std::string_view key, T fallback) {
      // Each known field is removed as it is read; whatever is left in `rule` afterwards is an
      // unknown name and throws.
      return rule.Find(key) ? FromContent<T>(Take(rule, key)) : fallback;
    };
    const Value each = Take(rule, "each");
    const int count = take("count", static_cast<int>(each.Items().size()));
    const int from = take("from", 1);
    // By default all copies form one row. The minimum of 1 prevents a division by zero below.
    const int columns = std::max(take("columns", count), 1);
    const Vec2 step = take("step", Vec2{0});
    const Vec2 rowStep = take("rowStep", Vec2{0});
    for (const auto& [key, value] : rule.Members())
      throw ContentError(value, "`repeat` has no field " + key);

    for (int i = 0; i < count; ++i) {
      const Value& item = i < std::ssize(each.Items()) ? each.Items()[i] : each[""];
      // The keys of a map item become parameters themselves; any other item is available as
      // "item". The counter is set afterwards and replaces an item's own "i".
      Value parameters = item.IsMap() ? item : Value(Value::Map{{"item", item}});
      parameters.Set("i", from + i);
      std::string name(path);
      SubstituteInText(name, parameters);
      // A name without a mark would be the same for each copy, so the number is appended: "Shot"
      // with a count of 3 gives Shot1, Shot2 and Shot3.
      if (name == path) name += std::to_string(from + i);
      Value copy = child;
      Substitute(copy, parameters);
      // Copies fill a row before starting the next: with 3 columns, i = 4 is column 1 of row 1, so
      // it moves by one step and one rowStep.
      const Vec2 offset = step * static_cast<float>(i % columns) + rowStep * static_cast<float>(i / columns);
      // A copy that is not moved keeps its position as written, or has none if none was written.
      if (offset != Vec2{0}) {
        const Vec2 first = copy.Find("position") ? FromContent<Vec2>(copy["position"]) : Vec2{0};
        copy.Set("position", WriteValue(first + offset));
      }
      ApplyChild(result, name, std::move(copy));
    }
  }

  int depth = 0;
};

}  // namespace

bool Exists(std::string_view name) {
  return Files().contains(name);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, file] : Files())
    names.push_back(name);
  return names;
}

const std::map<std::string, std::string, std::less<>>& SceneFiles() {
  static const auto scenes = [] {
    std::map<std::string, std::string, std::less<>> found;
    for (const auto& [name, file] : Files()) {
      if (!name.starts_with("scenes/") && !name.starts_with("levels/") &&
          !name.starts_with("fixtures/scenes/"))
        continue;
      // "levels/forest" is listed as "forest". Folders do not keep names apart, so the same last
      // part in two of them throws.
      const auto [scene, isNew] = found.emplace(name.substr(name.rfind('/') + 1), name);
      if (!isNew) throw ContentError(fmt::format("{} and {} are the same scene", scene->second, name));
    }
    return found;
  }();
  return scenes;
}

Value Resolve(const std::string& name) {
  return Resolver().FromFile(name, {});
}

Value Resolve(const Value& node) {
  Value result;
  Resolver().Apply(result, node);
  return result;
}

bool IsAbstract(const std::string& name) {
  // Asks the parsed file and not the resolved one, from which WithArguments has already erased
  // this mark.
  return (*Parsed(name).parsed)["abstract"] == Value(true);
}

}  // namespace engine::Library
