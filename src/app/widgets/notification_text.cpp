#include "app/widgets/notification_text.h"

#include <algorithm>

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

constexpr char kTemplate[] = "app/toast";
constexpr char kSuccessBackground[] = "titler_BG_glow4";
constexpr char kFailureBackground[] = "titler_BG_glow5";
constexpr float kPadding = 28;
USES_ASSETS("template", kTemplate);
USES_ASSETS("sprite", kSuccessBackground, kFailureBackground);

}  // namespace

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
  sBgNotifiButton->SetSprite(clickSuccess ? kSuccessBackground : kFailureBackground);
  // The toast sits at the top of the screen, so a longer text grows downwards from a one-line toast's top.
  const float oneLine = sBgNotifiButton->Height();
  const float height = lNotifiButton->Height() + 2 * kPadding;
  sBgNotifiButton->SetHeight(height);
  const Vec2 drop{0, -std::max(0.0f, height - oneLine) / 2};
  sBgNotifiButton->object->SetLocalPosition2D(drop);
  lNotifiButton->object->SetLocalPosition2D(drop);
  StartRoutine(WaitForDestroy(timeShow));
}

Routine NotificationText::WaitForDestroy(float seconds) {
  co_await RealSeconds(seconds);
  object->Destroy();
}

}  // namespace korvane
