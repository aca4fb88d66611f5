#include "engine/ui/screen_reader.h"

#include <map>
#include <numbers>

#include "engine/base/strings.h"
#include "engine/render/affine.h"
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

// What an area covers on the screen as its object is turned and scaled: a convex polygon, counter-clockwise.
// The box around a turned widget holds corners that it does not cover.
using Outline = std::vector<Vec2>;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

Outline OutlineOf(const Rect& area) {
  return {area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}};
}

Outline OutlineOf(const Object& object, const Rect& localArea) {
  const Affine toWorld = Affine::Of(object);
  Outline corners;
  for (const Vec2 corner : OutlineOf(localArea))
    corners.push_back(toWorld.Point(corner) * view::kPixelsPerUnit);
  // A mirrored object lists its corners the other way round.
  if (Cross(corners[1] - corners[0], corners[2] - corners[1]) < 0) std::ranges::reverse(corners);
  return corners;
}

// The part of `shape` inside the convex `window`.
Outline Clip(Outline shape, const Outline& window) {
  for (size_t edge = 0; edge < window.size() && !shape.empty(); ++edge) {
    const Vec2 from = window[edge];
    const Vec2 along = window[(edge + 1) % window.size()] - from;
    const auto inside = [&](Vec2 point) { return Cross(along, point - from) >= 0; };
    Outline kept;
    for (size_t i = 0; i < shape.size(); ++i) {
      const Vec2 point = shape[i];
      const Vec2 next = shape[(i + 1) % shape.size()];
      if (inside(point)) kept.push_back(point);
      if (inside(point) != inside(next))
        kept.push_back(point + (next - point) * (Cross(along, from - point) / Cross(along, next - point)));
    }
    shape = std::move(kept);
  }
  return shape;
}

float AreaOf(const Outline& shape) {
  float twice = 0;
  for (size_t i = 0; i < shape.size(); ++i)
    twice += Cross(shape[i], shape[(i + 1) % shape.size()]);
  return twice / 2;
}

// The screen's directions of an object's own sides, and the screen's pixels to one of its units.
struct Axes {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  float scale = 1;
};

Axes AxesOf(const Object& object) {
  const Affine toWorld = Affine::Of(object);
  const auto unit = [](Vec2 axis, Vec2 otherwise) {
    return glm::length(axis) > 1e-6f ? glm::normalize(axis) : otherwise;
  };
  return {unit(toWorld.xAxis, {1, 0}), unit(toWorld.yAxis, {0, 1}),
          glm::length(toWorld.yAxis) * view::kPixelsPerUnit};
}

// How wide and how high a shape is along the given sides.
Vec2 ExtentAlong(const Outline& shape, const Axes& axes) {
  if (shape.empty()) return Vec2{0};
  Vec2 least{std::numeric_limits<float>::max()};
  Vec2 most{std::numeric_limits<float>::lowest()};
  for (const Vec2 point : shape) {
    const Vec2 along{glm::dot(point, axes.x), glm::dot(point, axes.y)};
    least = glm::min(least, along);
    most = glm::max(most, along);
  }
  return most - least;
}

struct ShownLabel {
  const ShownWidget& shown;
  const Label& label;
  Rect area;  // the box around the text
  bool covered;
  Outline text;     // what the text covers
  Outline visible;  // of that, what its clip shows
  Axes axes;

  // On the screen, as its object and those that hold it are scaled.
  float LineSize() const { return static_cast<float>(label.Layout().size) * axes.scale; }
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
    Outline text = OutlineOf(*label->object, label->TextArea());
    Outline shows = Clip(text, OutlineOf(shown.clip));
    labels.push_back({shown, *label, area, std::ranges::any_of(inFront, covers), std::move(text),
                      std::move(shows), AxesOf(*label->object)});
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
// Judged in the frame's own units, along its sides as it is turned.
bool SpillsOutOfFrame(const ShownLabel& text) {
  if (text.label.Runs()) return false;
  const Ref<Object> parent = text.label.object->Parent();
  const Ref<Image> frame = parent ? parent->GetComponent<Image>() : nullptr;
  if (!frame || !frame->IsFrame()) return false;
  const Rect inFrame = ToAncestor(*text.label.object, text.label.TextArea(), *parent);
  const Rect area = frame->Area();
  return area.Contains(inFrame.Centre()) && Exceeds(inFrame, area, 0);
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
  const Vec2 shared = ExtentAlong(Clip(a.visible, b.visible), a.axes);
  // A line has some air above and below its letters.
  return shared.x > kTolerance && shared.y > std::min(a.LineSize(), b.LineSize()) / 3.f;
}

std::string Describe(const ShownLabel& text) {
  return fmt::format("{} \"{}\"", text.label.object->Path(), text.label.PlainText());
}

// Turned other than by right angles, in degrees.
bool IsTurned(const Object& object) {
  return std::abs(std::remainder(object.Angle(), 90.f)) > 1;
}

// A button that is drawn, a picture, or a frame drawn over what lies before it, as a badge is; not a glow,
// nor a veil that lets through what it lies on, nor anything that is drawn empty, as the room that a button
// of parts keeps for a finger.
const char* KindOfObstacle(const ShownWidget& shown) {
  const auto* image = dynamic_cast<const Image*>(shown.widget);
  if (shown.control && dynamic_cast<const Button*>(shown.control)) return image ? "button" : nullptr;
  if (!image || image->additive || image->Alpha() < 0.5f) return nullptr;
  if (image->IsFrame()) return "frame";
  return image->Sprite().empty() ? nullptr : "icon";
}

// What an obstacle covers. A picture turned other than by right angles is most often a round one that spins,
// a dial or a wheel, whose box's corners reach far past its art as they turn: it is held to the round within
// it.
Outline ObstacleOutline(const ShownWidget& shown) {
  const Object& object = *shown.widget->object;
  const Rect area = shown.widget->Area();
  const auto* image = dynamic_cast<const Image*>(shown.widget);
  if (!image || image->IsFrame() || shown.control || !IsTurned(object)) return OutlineOf(object, area);
  constexpr int kSides = 24;
  const Affine toWorld = Affine::Of(object);
  Outline round;
  for (int side = 0; side < kSides; ++side) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(side) / kSides;
    const Vec2 point = area.Centre() + area.Size() / 2.f * Vec2{std::cos(angle), std::sin(angle)};
    round.push_back(toWorld.Point(point) * view::kPixelsPerUnit);
  }
  if (AreaOf(round) < 0) std::ranges::reverse(round);
  return round;
}

// A label that a button, an icon or a frame beside it and in front of it hides in part, told once for a
// button and its parts; what lies behind a label is a backdrop. Turned ones by what they cover. One that
// belongs to it, or to the same button, is meant so, and so is one set on it (a count on an icon, a price on
// a button), which lies mostly within it.
bool RunsInto(const ShownLabel& text, const ShownWidget& other) {
  if (text.shown.panel != other.panel) return false;
  const Object& label = *text.label.object;
  const Object& obstacle = *other.widget->object;
  if (label.IsAtOrBelow(obstacle) || obstacle.IsAtOrBelow(label)) return false;
  const Ref<Button> button = obstacle.GetComponentInParent<Button>();
  if (button && (button->object != &obstacle || label.IsAtOrBelow(*button->object))) return false;
  const Outline hidden = Clip(text.visible, Clip(ObstacleOutline(other), OutlineOf(other.clip)));
  const Vec2 shared = ExtentAlong(hidden, text.axes);
  if (shared.x <= kTolerance || shared.y <= text.LineSize() / 3.f) return false;
  return AreaOf(hidden) < 0.5f * AreaOf(text.text);
}

// A popup's veil over the whole screen, which dims what lies behind it and lets it show.
bool IsVeil(const ShownWidget& shown) {
  const auto* image = dynamic_cast<const Image*>(shown.widget);
  const Vec2 size = VisiblePart(shown).Size();
  return image && image->mode == Image::Mode::Flat && image->Sprite().empty() &&
         size.x >= kScreenArea.Size().x - kTolerance && size.y >= kScreenArea.Size().y - kTolerance;
}

// Whether an obstacle in front of a text is one of those that it is judged against, and not its own: one that
// belongs to it, or to the same button, is meant so, and so is a part of a button, told as the button.
bool MayHide(const ShownLabel& text, const ShownWidget& other) {
  const Object& label = *text.label.object;
  const Object& obstacle = *other.widget->object;
  if (label.IsAtOrBelow(obstacle) || obstacle.IsAtOrBelow(label)) return false;
  const Ref<Button> button = obstacle.GetComponentInParent<Button>();
  return !button || (button->object == &obstacle && !label.IsAtOrBelow(*button->object));
}

// A text of a screen behind a popup, that is, behind a panel with a veil and a frame that takes its touches,
// of which a button of the popup that stands outside the frame hides a part while the rest shows beside it:
// the end of a word beside the popup's buttons reads as another word. A text that the frame cuts is the
// popup's to cut, as it cuts every text at its edge, and so is what stands within the frame or is set on a
// corner of it, as its close button is; a popup without a frame, with at most a banner, sets its buttons on
// the veil. Judged at points across the text, clear of its edges, each by what lies in front of it there.
const ShownWidget* PartlyBehindPopup(const WidgetStack& stack, const ShownLabel& text) {
  constexpr int kAcross = 16;
  constexpr int kDown = 3;
  if (text.label.Runs() || IsTurned(*text.label.object)) return nullptr;
  const Rect shown = text.area.Intersection(text.shown.clip);
  const Rect visible{shown.min + kTolerance, shown.max - kTolerance};
  if (visible.IsEmpty()) return nullptr;
  const auto inFront = stack.BackToFront().subspan(&text.shown - stack.BackToFront().data() + 1);
  const auto framesOf = [&](int panel) {
    std::vector<Rect> frames;
    bool veiled = false;
    for (const ShownWidget& other : inFront) {
      if (other.panel != panel) continue;
      const char* kind = KindOfObstacle(other);
      if (IsVeil(other))
        veiled = true;
      else if (kind && kind == std::string_view("frame") && other.widget->touchable)
        frames.push_back(VisiblePart(other));
    }
    return veiled ? frames : std::vector<Rect>();
  };
  const auto standsOutside = [&](const ShownWidget& button) {
    if (button.panel == text.shown.panel || !button.control) return false;
    const std::vector<Rect> frames = framesOf(button.panel);
    const Rect area = VisiblePart(button);
    // Set on a corner: within its narrower side of it.
    const auto near = [&](Vec2 corner) {
      return glm::length(area.Centre() - corner) <= std::min(area.Size().x, area.Size().y);
    };
    return !frames.empty() && std::ranges::none_of(frames, [&](const Rect& frame) {
      return near(frame.min) || near(frame.max) || near({frame.min.x, frame.max.y}) ||
             near({frame.max.x, frame.min.y});
    });
  };
  int shows = 0;
  std::map<const ShownWidget*, int> hidden;
  for (int x = 0; x < kAcross; ++x) {
    for (int y = 0; y < kDown; ++y) {
      const Vec2 point = PointIn(visible, {(x + 0.5f) / kAcross, (y + 0.5f) / kDown});
      const ShownWidget* front = nullptr;
      for (auto other = inFront.rbegin(); other != inFront.rend() && !front; ++other) {
        if (KindOfObstacle(*other) && !IsVeil(*other) && VisiblePart(*other).Contains(point) &&
            MayHide(text, *other))
          front = &*other;
      }
      if (!front)
        ++shows;
      else if (front->panel != text.shown.panel &&
               std::ranges::any_of(framesOf(front->panel),
                                   [&](const Rect& frame) { return frame.Contains(point); }))
        return nullptr;  // the popup's frame cuts it, as it cuts every text at its edge
      else if (standsOutside(*front))
        ++hidden[front];
    }
  }
  const auto most = std::ranges::max_element(hidden, {}, [](const auto& entry) { return entry.second; });
  if (shows < kDown || most == hidden.end() || most->second < kDown) return nullptr;
  return most->first;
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
    if (const ShownWidget* obstacle = PartlyBehindPopup(stack, labels[i]))
      flaws.push_back(fmt::format("{} shows in part behind the {} {}", Describe(labels[i]),
                                  KindOfObstacle(*obstacle), obstacle->widget->object->Path()));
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
