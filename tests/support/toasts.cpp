/*
 * Finds toasts by going through the scene's NotificationText components, skipping those whose
 * object is inactive, and reads the plain text of the Label below each.
 */
#include "tests/support/toasts.h"

#include "app/widgets/notification_text.h"
#include "engine/content/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace support {

std::string ToastsOnScreen() {
  std::string texts;
  for (const auto& toast : engine::Scenes::FindAllByType<korvane::NotificationText>())
    if (toast->object->IsActiveInScene())
      texts += toast->object->GetComponentInChildren<engine::Label>()->PlainText();
  return texts;
}

std::string ToastLook(std::string_view text) {
  for (const auto& toast : engine::Scenes::FindAllByType<korvane::NotificationText>())
    if (toast->object->IsActiveInScene() &&
        toast->object->GetComponentInChildren<engine::Label>()->PlainText() == text)
      return toast->object->GetComponentInChildren<engine::Image>()->Sprite();
  return "";
}

}  // namespace support
