#include "engine/ui/screen_reader.h"

#include "engine/base/strings.h"
#include "engine/render/camera.h"
#include "engine/text/markup.h"
#include "engine/text/wording.h"
#include "engine/ui/button.h"
#include "engine/ui/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_stack.h"

namespace engine {
namespace {

// Across each side of a widget, the likeliest first.
constexpr float kProbes[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};
constexpr float kTolerance = 2;

std::optional<Vec2> PointReaching(const WidgetStack& stack, const Rect& area, const ShownWidget& target) {
  for (const float y : kProbes) {
    for (const float x : kProbes) {
      const Vec2 point = PointIn(area, {x, y});
      if (stack.HitAt(point) == &target) return point;
    }
  }
  return std::nullopt;
}

Rect VisiblePart(const ShownWidget& shown) {
  return shown.area.Intersection(shown.clip);
}

std::optional<Vec2> PointOn(const WidgetStack& stack, const ShownWidget& shown) {
  if (const auto point = PointReaching(stack, VisiblePart(shown), shown)) return point;
  // A list may be covered by its own rows, through which it is dragged.
  const Vec2 centre = VisiblePart(shown).Centre();
  const ShownWidget* hit = stack.HitAt(centre);
  const bool throughRow = hit && dynamic_cast<ScrollView*>(shown.control) &&
                          hit->widget->object->IsAtOrBelow(*shown.widget->object);
  return throughRow ? std::optional(centre) : std::nullopt;
}

std::optional<Vec2> PointAtOrBelow(const WidgetStack& stack, const Object& object) {
  for (const ShownWidget& shown : stack.BackToFront()) {
    if (!shown.CatchesTouches() || !shown.widget->object->IsAtOrBelow(object)) continue;
    if (const auto point = PointOn(stack, shown)) return point;
  }
  return std::nullopt;
}

std::optional<Vec2> PointThroughControlAbove(const WidgetStack& stack, const Object& object) {
  for (const ShownWidget& shown : stack.BackToFront()) {
    if (shown.widget->object != &object) continue;
    const Vec2 centre = VisiblePart(shown).Centre();
    const ShownWidget* hit = stack.HitAt(centre);
    if (hit && WatchesPointer(*hit->widget->object) && object.IsAtOrBelow(*hit->widget->object))
      return centre;
  }
  return std::nullopt;
}

struct ShownLabel {
  const ShownWidget& shown;
  const Label& label;
  Rect area;
  bool covered;
};

std::vector<ShownLabel> LabelsOf(const WidgetStack& stack) {
  std::vector<ShownLabel> labels;
  for (const ShownWidget& shown : stack.BackToFront()) {
    const auto* label = dynamic_cast<const Label*>(shown.widget);
    if (!label || label->Layout().glyphs.empty()) continue;
    const Rect area = ToScreen(*label->object, label->TextArea());
    const Rect visible = area.Intersection(shown.clip);
    if (visible.IsEmpty()) continue;
    const auto covers = [&](const ShownWidget& other) {
      return other.CatchesTouches() && VisiblePart(other).Contains(visible.Centre());
    };
    const auto inFront = stack.BackToFront().subspan(&shown - stack.BackToFront().data() + 1);
    labels.push_back({shown, *label, area, std::ranges::any_of(inFront, covers)});
  }
  return labels;
}

bool Exceeds(const Rect& inner, const Rect& outer, int axis) {
  return inner.min[axis] < outer.min[axis] - kTolerance || inner.max[axis] > outer.max[axis] + kTolerance;
}

bool IsCutOff(const ShownLabel& text) {
  const Ref<ScrollView> view = text.label.object->GetComponentInParent<ScrollView>();
  const bool scrollsSideways = text.label.Runs() || (view && view->IsHorizontal());
  return (!scrollsSideways && Exceeds(text.area, text.shown.clip, 0)) ||
         (!view && Exceeds(text.area, text.shown.clip, 1));
}

// A label on a frame must stay within it; one beside or under an icon need not, nor one that runs across it.
bool SpillsOutOfFrame(const ShownLabel& text) {
  if (text.label.Runs()) return false;
  const Ref<Object> parent = text.label.object->Parent();
  const Ref<Image> frame = parent ? parent->GetComponent<Image>() : nullptr;
  if (!frame || !frame->IsFrame()) return false;
  const Rect area = frame->ScreenArea();
  return area.Contains(text.area.Centre()) && Exceeds(text.area, area, 0);
}

const char* FlawOf(const ShownLabel& text) {
  const TextLayout& layout = text.label.Layout();
  if (!text.label.ShowsForeignText()) {
    if (Contains(text.label.Text(), "%{")) return "has an unfilled placeholder";
    if (layout.cutShort) return "does not fit its label";
    if (layout.brokeWord) return "has a word wider than its label";
  }
  if (IsCutOff(text)) return "is cut off";
  return SpillsOutOfFrame(text) ? "spills out of its frame" : nullptr;
}

bool Overlap(const ShownLabel& a, const ShownLabel& b) {
  if (a.shown.panel != b.shown.panel) return false;
  const Vec2 shared =
      a.area.Intersection(a.shown.clip).Intersection(b.area.Intersection(b.shown.clip)).Size();
  // A line has some air above and below its letters.
  return shared.x > kTolerance && shared.y > std::min(a.label.Layout().size, b.label.Layout().size) / 3.f;
}

std::string Describe(const ShownLabel& text) {
  return fmt::format("{} \"{}\"", text.label.object->Path(), text.label.PlainText());
}

// Turned other than by right angles, in degrees.
bool IsTurned(const Object& object) {
  return std::abs(std::remainder(object.Angle(), 90.f)) > 1;
}

// A button, or a picture as against a frame for widgets to lie on or a glow; nothing that is drawn empty.
const char* KindOfObstacle(const ShownWidget& shown) {
  if (shown.control && dynamic_cast<const Button*>(shown.control)) return "button";
  const auto* image = dynamic_cast<const Image*>(shown.widget);
  if (!image || image->Sprite().empty() || image->IsFrame() || image->additive) return nullptr;
  return "icon";
}

// A label that a button or an icon beside it and in front of it hides in part, told once for a button and its
// parts; what lies behind a label is a backdrop. One that belongs to it, or to the same button, is meant so,
// and so is one set on it (a count on an icon, a price on a button), which lies mostly within it.
bool RunsInto(const ShownLabel& text, const ShownWidget& other) {
  if (text.shown.panel != other.panel) return false;
  const Object& label = *text.label.object;
  const Object& obstacle = *other.widget->object;
  if (label.IsAtOrBelow(obstacle) || obstacle.IsAtOrBelow(label)) return false;
  // The areas of a turned widget are the boxes around it, which say nothing of what it covers.
  if (IsTurned(label) || IsTurned(obstacle)) return false;
  const Ref<Button> button = obstacle.GetComponentInParent<Button>();
  if (button && (button->object != &obstacle || label.IsAtOrBelow(*button->object))) return false;
  const Vec2 shared = text.area.Intersection(text.shown.clip).Intersection(VisiblePart(other)).Size();
  if (shared.x <= kTolerance || shared.y <= text.label.Layout().size / 3.f) return false;
  const Vec2 whole = text.area.Size();
  return shared.x * shared.y < 0.5f * whole.x * whole.y;
}

}  // namespace

std::optional<Vec2> ScreenReader::TapPoint(Ref<Object> object) {
  if (!object || !object->IsActiveInScene()) return std::nullopt;
  const WidgetStack stack;
  if (const auto point = PointAtOrBelow(stack, *object)) return point;
  if (const auto point = PointThroughControlAbove(stack, *object)) return point;

  const Vec2 inWorld = Camera::MainWorldToView().Point(object->Position2D()) * view::kPixelsPerUnit;
  if (kScreenArea.Contains(inWorld) && PointerRouter::TargetAt(inWorld) == object) return inWorld;
  return std::nullopt;
}

std::vector<ScreenReader::Tappable> ScreenReader::Tappables() {
  const WidgetStack stack;
  std::vector<Tappable> found;
  for (const ShownWidget& shown : stack.BackToFront()) {
    if (!WatchesPointer(*shown.widget->object) || (shown.control && !shown.control->IsInteractable()))
      continue;
    if (const auto point = PointOn(stack, shown))
      found.push_back({shown.widget->object, *point, VisiblePart(shown)});
  }
  return found;
}

std::vector<ScreenReader::Text> ScreenReader::Texts() {
  const WidgetStack stack;
  std::vector<Text> texts;
  for (const ShownLabel& text : LabelsOf(stack)) {
    texts.push_back({text.label.object, text.label.PlainText(), text.area, text.covered});
  }
  return texts;
}

std::vector<std::string> ScreenReader::AuditLayout() {
  const WidgetStack stack;
  const std::vector<ShownLabel> labels = LabelsOf(stack);
  std::vector<std::string> flaws;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (labels[i].covered) continue;
    if (const char* flaw = FlawOf(labels[i]))
      flaws.push_back(fmt::format("{} {}", Describe(labels[i]), flaw));
    for (size_t other = 0; other < i; ++other) {
      if (labels[other].covered || !Overlap(labels[i], labels[other])) continue;
      flaws.push_back(fmt::format("{} overlaps {}", Describe(labels[i]), Describe(labels[other])));
    }
    for (const ShownWidget& other :
         stack.BackToFront().subspan(&labels[i].shown - stack.BackToFront().data() + 1)) {
      const char* kind = KindOfObstacle(other);
      if (!kind || !RunsInto(labels[i], other)) continue;
      flaws.push_back(
          fmt::format("{} runs into the {} {}", Describe(labels[i]), kind, other.widget->object->Path()));
    }
  }
  return flaws;
}

std::vector<std::string> ScreenReader::AuditWording() {
  const WidgetStack stack;
  std::vector<std::string> flaws;
  for (const ShownLabel& text : LabelsOf(stack)) {
    if (text.covered || text.label.ShowsForeignText()) continue;
    for (const std::string& flaw : WordingFlaws(OwnText(text.label.Text())))
      flaws.push_back(fmt::format("{} {}", Describe(text), flaw));
  }
  return flaws;
}

}  // namespace engine
