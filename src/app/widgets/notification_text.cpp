#include "app/widgets/notification_text.h"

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
  sBgNotifiButton->SetHeight(lNotifiButton->Height() + 2 * kPadding);
  StartRoutine(WaitForDestroy(timeShow));
}

Routine NotificationText::WaitForDestroy(float seconds) {
  co_await RealSeconds(seconds);
  object->Destroy();
}

}  // namespace korvane
