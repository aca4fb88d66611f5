// Widgets of a few lines each, which nothing but content knows.
#include "app/widgets/support_device_name.h"
#include "core/prelude.h"
#include "core/scene_names.h"
#include "core/util/ui_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/localization.h"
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

// Names the device for support.
class GetDeviceId : public Component {
 public:
  static void Describe(Schema<GetDeviceId>& s) { s.Base<Component>().Fields(FIELD(lDeviceId).Required()); }

  void OnEnabled() override {
    const auto show = [label = lDeviceId](const std::string& id) {
      if (label) label->SetText(SupportDeviceName(id));
    };
    if (!services::Platform::Get().RequestAdvertisingId(show)) lDeviceId->SetTerm("no_device_id");
  }

 private:
  Ref<Label> lDeviceId;
};
REGISTER_COMPONENT(GetDeviceId);
USES_ASSETS("term", "no_device_id");

// Keeps a sprite or an effect just behind a widget of its panel.
class UISortBehavior : public Component {
 public:
  static void Describe(Schema<UISortBehavior>& s) { s.Base<Component>().Fields(FIELD(widgetInFrontOfMe)); }

  void OnCreated() override { m_renderer = GetComponent<Renderer>(); }

  // A hidden widget is not drawn, so there is no place to follow until it shows again.
  void OnLateFrame() override {
    if (!m_renderer || !widgetInFrontOfMe || !widgetInFrontOfMe->IsActiveAndEnabled()) return;
    m_renderer->sortingOrder = widgetInFrontOfMe->DrawOrder() - 1;
  }

 private:
  Ref<Widget> widgetInFrontOfMe;
  Ref<Renderer> m_renderer;
};
REGISTER_COMPONENT(UISortBehavior);

// Puts a button where another one stands.
class PanelButtonFade : public Component {
 public:
  static void Describe(Schema<PanelButtonFade>& s) {
    s.Base<Component>().Fields(FIELD(btnFade).Required(), FIELD(targetButtonFade).Required());
  }

  void OnStarted() override { btnFade->SetPosition(targetButtonFade->Position()); }

 private:
  Ref<Object> btnFade;
  Ref<Object> targetButtonFade;
};
REGISTER_COMPONENT(PanelButtonFade);

// On the home screen and the map, undoes whatever scale its parents add to the interface's. The scene that it
// starts in goes to the debug log as an error line, which a log kept to errors still holds.
class ModifyObjectScale : public Component {
 public:
  void OnStarted() override {
    object->SetLocalScale(Vec3{1});
    Log::Error("AAAAAAAA: {}", Scenes::Current());
    if (Scenes::Current() == SceneNames::kHome || Scenes::Current() == SceneNames::kMap)
      object->SetLocalScale(UIUtils::Root()->Scale() / object->Scale());
  }
};
REGISTER_COMPONENT(ModifyObjectScale);

// For a button that switches to one language, if the game has it.
class SetLanguage_M : public Component {
 public:
  static void Describe(Schema<SetLanguage_M>& s) {
    s.Base<Component>().Fields(FIELD(_Language));
    s.Operations(OP(ApplyLanguage));
  }

  // "Spanish (Mexico)" is the game's Spanish: a language is matched without its region, the exact name first.
  void ApplyLanguage() {
    if (Localization::SetLanguage(_Language)) return;
    const std::string_view wanted = WithoutRegion(_Language);
    if (wanted.empty()) return;
    for (const std::string& language : Localization::Languages()) {
      if (WithoutRegion(language) != wanted) continue;
      Localization::SetLanguage(language);
      return;
    }
  }

 private:
  static std::string_view WithoutRegion(std::string_view language) {
    return Trim(language.substr(0, language.find('(')));
  }

  std::string _Language;
};
REGISTER_COMPONENT(SetLanguage_M);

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
