/*
 * Finds objects in the loaded scenes by a script's selector. Select cuts the selector into steps,
 * TestFor turns each into a test, and Gather walks the active objects down from the scene roots,
 * using up the tests from left to right. SelectOne, TapPointOf and TextOf work on the resulting
 * list, in which a parent comes before its children. Nothing is kept between calls, so a result
 * describes the scene only at that moment.
 */
#include "drive/selector.h"

#include "drive/session.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/text/localization.h"
#include "engine/ui/screen_reader.h"

namespace drive {
namespace {

using namespace engine;
using Test = std::function<bool(Object&)>;

Test TestFor(const std::string& step) {
  if (step.starts_with('@')) {
    return
        [className = step.substr(1)](Object& object) { return ComponentNamed(object, className) != nullptr; };
  }
  if (step.starts_with('=')) {
    const std::string wanted = step.starts_with("=term:") ? TermText(step.substr(6)) : step.substr(1);
    // The labels are read once, when the test is built, and compared by address, so the test holds
    // only while the scene stays unchanged. Select uses it at once.
    std::set<const Object*> showing;
    for (const ScreenReader::Text& label : ScreenReader::Texts()) {
      if (label.text == wanted) showing.insert(label.object.Get());
    }
    return [showing](Object& object) { return showing.contains(&object); };
  }
  return [step](Object& object) { return object.name == step; };
}

void Gather(const std::vector<Object*>& objects, std::span<const Test> steps,
            std::vector<Ref<Object>>& found) {
  for (Object* object : objects) {
    // An inactive object is skipped with everything below it.
    if (!object->IsActiveInScene()) continue;
    const bool matches = steps.front()(*object);
    if (matches && steps.size() == 1) found.emplace_back(object);
    // A match uses up its step for all that lies below, so in A/B the B may be at any depth under
    // A. The last step is kept, which also finds a match inside a match. steps must not be empty;
    // Select makes sure of that.
    Gather(object->ChildList(), matches && steps.size() > 1 ? steps.subspan(1) : steps, found);
  }
}

}  // namespace

std::string TermText(std::string_view detail) {
  const size_t open = detail.find('(');
  if (open == detail.npos) return engine::Localize(detail);
  if (!detail.ends_with(')')) throw Failure("expected term:NAME(name=value,...)");
  engine::TermArguments arguments;
  // For "msg_unlock_by_level(level_number=6)" the part between the parentheses is
  // "level_number=6". Pairs are split at commas, so a value cannot hold one, but it may hold a
  // further "=".
  for (const std::string& pair : engine::Split(detail.substr(open + 1, detail.size() - open - 2), ',')) {
    const size_t equals = pair.find('=');
    if (equals == pair.npos) throw Failure("expected term:NAME(name=value,...)");
    const std::string name = pair.substr(0, equals);
    const std::string value = pair.substr(equals + 1);
    if (const std::optional<int> number = engine::ParseInt(value)) {
      arguments.emplace_back(name, *number);
    } else {
      arguments.emplace_back(name, value);
    }
  }
  return engine::Localize(detail.substr(0, open), arguments);
}

std::vector<Ref<Object>> Select(std::string_view selector) {
  // A text runs to the end, slashes and all.
  const size_t textAt =
      selector.starts_with('=') ? 0 : std::min(selector.find("/="), selector.size() - 1) + 1;
  std::vector<Test> steps;
  // "Shop/@Button/=Buy 1/2" has its "/=" at 12, so textAt is 13: Shop and @Button are split off
  // here and "=Buy 1/2" stays whole. Without a text, textAt is the selector's length; for an empty
  // selector the sums wrap round to 0.
  for (const std::string& step : Split(selector.substr(0, textAt), '/')) {
    if (!step.empty()) steps.push_back(TestFor(step));
  }
  if (textAt < selector.size()) steps.push_back(TestFor(std::string(selector.substr(textAt))));
  if (steps.empty()) throw Failure("an empty selector");
  std::vector<Ref<Object>> found;
  Gather(Scenes::Roots(), steps, found);
  return found;
}

Ref<Object> SelectOne(std::string_view selector) {
  const std::vector<Ref<Object>> found = Select(selector);
  if (found.empty()) throw Failure("nothing active matches " + std::string(selector));
  return found.front();
}

// Passes over matches without a tap point. No match gives nothing, but a malformed selector still
// throws.
std::optional<Vec2> TapPointOf(std::string_view selector) {
  for (const Ref<Object>& object : Select(selector)) {
    if (const std::optional<Vec2> point = ScreenReader::TapPoint(object)) return point;
  }
  return std::nullopt;
}

// Nothing means that no object matched; an empty string means that the first match shows no text.
std::optional<std::string> TextOf(std::string_view selector) {
  const std::vector<Ref<Object>> found = Select(selector);
  if (found.empty()) return std::nullopt;
  std::vector<std::string> texts;
  for (const ScreenReader::Text& label : ScreenReader::Texts()) {
    if (label.object->IsAtOrBelow(*found.front())) texts.push_back(label.text);
  }
  return Join(texts, " ");
}

// IsA lets a base class name find a component of a derived class. The first match wins, and the
// object still owns it.
Component* ComponentNamed(const Object& object, std::string_view className) {
  for (const auto& component : object.ComponentList()) {
    if (component->Class().IsA(className)) return component.get();
  }
  return nullptr;
}

}  // namespace drive
