// Widgets of a few lines each, which nothing but content knows.
#include "core/prelude.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "services/platform.h"

namespace korvane {
namespace {

// Shows a background that several popups share for as long as its own popup is open.
class SharePopupBG : public Component {
 public:
  static void Describe(Schema<SharePopupBG>& s) {
    s.Base<Component>().Fields(FIELD(shareBackground).Required());
  }

  void OnEnabled() override { shareBackground->SetActive(true); }

  void OnDisabled() override {
    if (shareBackground) shareBackground->SetActive(false);
  }

 private:
  Ref<Object> shareBackground;
};
REGISTER_COMPONENT(SharePopupBG);

// Shows the device's identifier, for support.
class GetDeviceId : public Component {
 public:
  static void Describe(Schema<GetDeviceId>& s) { s.Base<Component>().Fields(FIELD(lDeviceId).Required()); }

  void OnEnabled() override {
    const auto show = [label = lDeviceId](const std::string& id) {
      if (label) label->SetForeignText(id);
    };
    if (!services::Platform::Get().RequestAdvertisingId(show)) lDeviceId->SetTerm("no_device_id");
  }

 private:
  Ref<Label> lDeviceId;
};
REGISTER_COMPONENT(GetDeviceId);
USES_ASSETS("term", "no_device_id");

// Follows the finger; an aid for trying things out.
class NewBehaviourScript : public Component {
 public:
  void OnFrame() override {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || Input::Touches().empty()) return;
    object->SetPosition2D(camera->ScreenToWorld(Input::Touches().front().position));
  }
};
REGISTER_COMPONENT(NewBehaviourScript);

}  // namespace
}  // namespace korvane
