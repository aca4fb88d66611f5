#include "app/widgets/notification_text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/content/schema.h"
#include "engine/render/view.h"
#include "engine/text/localization.h"
#include "engine/tween/popup_motion.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_reader.h"

namespace korvane {
namespace {

constexpr char kTemplate[] = "app/toast";
constexpr char kSuccessBackground[] = "titler_BG_glow4";
constexpr char kFailureBackground[] = "titler_BG_glow5";
constexpr float kPadding = 28;
// Between the toast and a control that it moved clear of.
constexpr float kGapToControls = 8;
// The least that a label shrinks its text to, for a toast that no place holds at its own size.
constexpr int kSmallestFontSize = 18;
USES_ASSETS("template", kTemplate);
USES_ASSETS("sprite", kSuccessBackground, kFailureBackground);

using Control = ScreenReader::Tappable;

// A popup holds the player until he has gone on through one of its controls; the screen's own, as the
// currency bar over which a toast lies at the top, wait.
std::vector<Control> PopupControls() {
  std::vector<Control> controls = ScreenReader::Tappables();
  std::erase_if(controls,
                [](const Control& control) { return !control.object->GetComponentInParent<PopupMotion>(); });
  return controls;
}

// A shade or a list that fills the screen is reached elsewhere.
bool HidesAny(const Rect& area, const std::vector<Control>& controls) {
  return std::ranges::any_of(controls,
                             [&](const Control& control) { return NotificationText::Hides(area, control); });
}

// The toast may lie at the top, or just below any control; of those places, the highest that hides none,
// within the screen.
std::optional<float> TopClear(const Rect& place, float top, float height,
                              const std::vector<Control>& controls) {
  std::vector<float> tops{top};
  for (const Control& control : controls) {
    const float below = control.area.min.y - kGapToControls;
    if (below < top) tops.push_back(below);
  }
  std::ranges::sort(tops, std::greater{});
  for (const float each : tops) {
    const Rect area{{place.min.x, each - height}, {place.max.x, each}};
    if (area.min.y >= -view::kHeight / 2.f && !HidesAny(area, controls)) return each;
  }
  return std::nullopt;
}

}  // namespace

bool NotificationText::Hides(const Rect& toast, const ScreenReader::Tappable& control) {
  if (toast.Contains(control.point)) return true;
  const Rect hidden = toast.Intersection(control.area);
  if (hidden.IsEmpty() || control.area.IsEmpty()) return false;
  const Vec2 part = hidden.Size() / control.area.Size();
  return part.x * part.y > 0.25f;
}

void NotificationText::Describe(Schema<NotificationText>& s) {
  s.Base<Component>().Fields(FIELD(lNotifiButton).Required(), FIELD(sBgNotifiButton).Required());
}
REGISTER_COMPONENT(NotificationText);

Ref<NotificationText> NotificationText::Create(Ref<Object> parent) {
  return Instantiate(Template::Named(kTemplate), parent)->GetComponent<NotificationText>();
}

void NotificationText::ShowTextNotifiClickButton(const std::string& textNotifi, bool clickSuccess,
                                                 float timeShow) {
  lNotifiButton->SetText(textNotifi);
  language = Localization::Language();
  sBgNotifiButton->SetSprite(clickSuccess ? kSuccessBackground : kFailureBackground);
  // A one-line toast's top lies at the top of the screen, and a longer text grows downwards from it.
  oneLine = sBgNotifiButton->Height();
  top = sBgNotifiButton->ScreenArea().Centre().y + oneLine / 2;
  fontSize = lNotifiButton->FontSize();
  Place();
  StartRoutine(WaitForDestroy(timeShow));
}

// A popup that opens or closes under the toast changes what it would hide.
void NotificationText::OnLateFrame() {
  if (oneLine == 0) return;
  // Its line is of the language that it came in, and the screens around it now read in another.
  if (Localization::Language() != language) return object->Destroy();
  if (!shown || HidesAny(sBgNotifiButton->ScreenArea(), PopupControls())) Place();
}

void NotificationText::Place() {
  const std::vector<Control> controls = PopupControls();
  const Rect place = sBgNotifiButton->ScreenArea();
  std::optional<float> clearTop;
  for (const int size : {fontSize, kSmallestFontSize}) {
    lNotifiButton->SetFontSize(size);
    clearTop = TopClear(place, top, lNotifiButton->Height() + 2 * kPadding, controls);
    if (clearTop) break;
  }
  // Where every place would hide one, as over a popup that fills the screen, it waits for the popup to go.
  shown = clearTop.has_value();
  sBgNotifiButton->object->SetActive(shown);
  lNotifiButton->object->SetActive(shown);
  if (!shown) return;
  const float height = lNotifiButton->Height() + 2 * kPadding;
  sBgNotifiButton->SetHeight(height);
  const Vec2 drop{0, clearTop.value_or(top) - top - std::max(0.0f, height - oneLine) / 2};
  sBgNotifiButton->object->SetLocalPosition2D(drop);
  lNotifiButton->object->SetLocalPosition2D(drop);
}

// Its time counts from when it first shows.
Routine NotificationText::WaitForDestroy(float seconds) {
  while (!shown)
    co_await NextFrame();
  co_await RealSeconds(seconds);
  object->Destroy();
}

}  // namespace korvane
