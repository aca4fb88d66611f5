#include "tests/support/toasts.h"

#include "app/widgets/notification_text.h"
#include "engine/content/scenes.h"
#include "engine/ui/label.h"

namespace support {

std::string ToastsOnScreen() {
  std::string texts;
  for (const auto& toast : engine::Scenes::FindAllByType<korvane::NotificationText>())
    if (toast->object->IsActiveInScene())
      texts += toast->object->GetComponentInChildren<engine::Label>()->PlainText();
  return texts;
}

}  // namespace support
