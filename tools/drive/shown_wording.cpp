#include "drive/shown_wording.h"

#include <fmt/core.h>

#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/wording.h"
#include "engine/ui/label.h"

namespace drive {
namespace {

using namespace engine;

// A sixth of a second: long enough for no letter of a text being typed, short enough for any toast.
constexpr int kFramesToRead = 10;

// Covered or not, and whatever its alpha: a label that fades in is read once it has.
template <class Visit>
void ForEachOwnLabel(const Object& object, const Visit& visit) {
  if (!object.IsActiveInScene()) return;
  for (const auto& component : object.ComponentList()) {
    const auto* label = dynamic_cast<const Label*>(component.get());
    if (label && label->IsEnabled() && !label->ShowsForeignText()) visit(*label);
  }
  for (const Object* child : object.ChildList())
    ForEachOwnLabel(*child, visit);
}

}  // namespace

void ShownWording::Read() {
  ++frame;
  const std::string& now = Localization::Language();
  // What shows as the language changes was written in the one before, until its screen writes it again.
  const bool isSwitch = !language.empty() && language != now;
  if (isSwitch) showing.clear();
  language = now;
  for (const Object* root : Scenes::Roots()) {
    ForEachOwnLabel(*root, [&](const Label& label) {
      const std::string& text = label.Text();
      Showing& shown = showing[&label];
      if (shown.lastFrame != frame - 1 || shown.text != text) {
        shown.text = text;
        shown.frames = isSwitch ? -1 : 0;
      }
      shown.lastFrame = frame;
      if (shown.frames >= 0 && ++shown.frames == kFramesToRead) Judge(label, text);
    });
  }
  std::erase_if(showing, [&](const auto& entry) { return entry.second.lastFrame != frame; });
}

void ShownWording::Judge(const Label& label, const std::string& text) {
  if (text.empty()) return;
  // Whether a text fits is the label's: one that fits a wide label may not fit a narrow one.
  const TextLayout& layout = label.Layout();
  const char* misfit = layout.brokeWord  ? "has a word wider than its label"
                       : layout.cutShort ? "does not fit its label"
                                         : nullptr;
  if (misfit && judged.insert(language + '\n' + label.object->Path() + '\n' + text).second)
    flaws.push_back(fmt::format("{} \"{}\" {}", label.object->Path(), label.PlainText(), misfit));
  if (!judged.insert(language + '\n' + text).second) return;
  for (const std::string& flaw : WordingFlaws(OwnText(text)))
    flaws.push_back(fmt::format("{} \"{}\" {}", label.object->Path(), label.PlainText(), flaw));
}

std::vector<std::string> ShownWording::TakeFlaws() {
  return std::exchange(flaws, {});
}

}  // namespace drive
