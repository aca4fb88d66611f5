#include "drive/shown_wording.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "app/widgets/notification_text.h"
#include "engine/content/scenes.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/text/wording.h"
#include "engine/tween/popup_motion.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"

namespace drive {
namespace {

using namespace engine;

// A sixth of a second: long enough for no letter of a text being typed, short enough for any toast.
constexpr int kFramesToRead = 10;
// Half a second: a text that overlaps another for as long is read so; one that a screen's motion carries past
// another, as a popup opens or a list folds out, is not.
constexpr int kFramesHeld = 30;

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

// A toast lies where the player reads it, and a popup's control under it (where a touch would reach it, or a
// quarter of what of it shows) is hidden for as long: the first that it hides, if any.
std::string ControlUnderToast(const Label& label) {
  const Ref<Object> toast = label.object->Parent();
  if (!toast || !toast->GetComponent<korvane::NotificationText>()) return {};
  const Ref<Object> background = toast->FindDescendant("sBgNotifiButton");
  if (!background) return {};
  const Rect area = background->GetComponent<Widget>()->ScreenArea();
  for (const ScreenReader::Tappable& control : ScreenReader::Tappables()) {
    if (control.object->GetComponentInParent<PopupMotion>() &&
        korvane::NotificationText::Hides(area, control))
      return control.object->Path();
  }
  return {};
}

}  // namespace

void ShownWording::Read(bool withLayout) {
  ++frame;
  const std::string& now = Localization::Language();
  // What shows as the language changes was written in the one before, until its screen writes it again.
  const bool isSwitch = !language.empty() && language != now;
  if (isSwitch) {
    showing.clear();
    suspected.clear();
  }
  language = now;
  bool settled = false;
  for (const Object* root : Scenes::Roots()) {
    ForEachOwnLabel(*root, [&](const Label& label) {
      const std::string& text = label.Text();
      Showing& shown = showing[&label];
      if (shown.lastFrame != frame - 1 || shown.text != text) {
        shown.text = text;
        shown.frames = isSwitch ? -1 : 0;
      }
      shown.lastFrame = frame;
      if (shown.frames >= 0 && ++shown.frames == kFramesToRead) {
        Judge(label, text, withLayout);
        settled = true;
      }
    });
  }
  std::erase_if(showing, [&](const auto& entry) { return entry.second.lastFrame != frame; });
  if (withLayout) LookAtLayout(settled);
}

void ShownWording::LookAtLayout(bool settled) {
  if (suspected.empty()) {
    if (!settled) return;
    for (std::string& flaw : ScreenReader::AuditLayout()) {
      if (!judged.contains(language + '\n' + flaw)) suspected.push_back(std::move(flaw));
    }
    suspectedAt = frame;
    return;
  }
  if (frame - suspectedAt < kFramesHeld) return;
  const std::vector<std::string> still = ScreenReader::AuditLayout();
  for (const std::string& flaw : std::exchange(suspected, {})) {
    if (std::ranges::find(still, flaw) != still.end() && judged.insert(language + '\n' + flaw).second)
      flaws.push_back(flaw);
  }
}

void ShownWording::Judge(const Label& label, const std::string& text, bool withLayout) {
  if (text.empty()) return;
  // Whether a text fits is the label's: one that fits a wide label may not fit a narrow one.
  const TextLayout& layout = label.Layout();
  const char* misfit = layout.brokeWord  ? "has a word wider than its label"
                       : layout.cutShort ? "does not fit its label"
                                         : nullptr;
  if (misfit && judged.insert(language + '\n' + label.object->Path() + '\n' + text).second)
    flaws.push_back(fmt::format("{} \"{}\" {}", label.object->Path(), label.PlainText(), misfit));
  if (const std::string hidden = withLayout ? ControlUnderToast(label) : ""; !hidden.empty())
    flaws.push_back(fmt::format("{} \"{}\" hides {}", label.object->Path(), label.PlainText(), hidden));
  if (!judged.insert(language + '\n' + text).second) return;
  for (const std::string& flaw : WordingFlaws(OwnText(text)))
    flaws.push_back(fmt::format("{} \"{}\" {}", label.object->Path(), label.PlainText(), flaw));
}

std::vector<std::string> ShownWording::TakeFlaws() {
  return std::exchange(flaws, {});
}

}  // namespace drive
