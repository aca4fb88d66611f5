// For what is drawn above the popups, such as the currency bar: while a dialog is in front, its shade covers
// it and takes its taps, since a dialog takes every tap outside it.
#include "core/prelude.h"
#include "engine/content/schema.h"
#include "engine/tween/popup_motion.h"

namespace korvane {

class ShadeUnderDialogs : public Component {
 public:
  void OnLateFrame() override {
    const bool isUnderDialog = PopupMotion::IsModalInFront();
    if (shade->IsActiveSelf() != isUnderDialog) shade->SetActive(isUnderDialog);
  }

  static void Describe(Schema<ShadeUnderDialogs>& s) { s.Base<Component>().Fields(FIELD(shade).Required()); }

 private:
  // A touchable child, drawn last.
  Ref<Object> shade;
};
REGISTER_COMPONENT(ShadeUnderDialogs);

}  // namespace korvane
