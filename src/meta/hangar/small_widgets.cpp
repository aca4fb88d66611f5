/*
 * Three independent components: a button glow that follows a broadcast message, a switch that
 * turns off three lists of displayed objects, and a cell that draws one device with its rank.
 */
#include "meta/hangar/small_widgets.h"

#include <fmt/core.h>

#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"

namespace korvane {

void MessGlowButtonUpgrade::Describe(Schema<MessGlowButtonUpgrade>& s) {
  s.Base<Component>().Fields(FIELD(glowInButton).Required());
}
REGISTER_COMPONENT(MessGlowButtonUpgrade);

void MessGlowButtonUpgrade::OnEnabled() {
  // The message has to carry a bool: true lights the glow, false puts it out.
  Messages::Subscribe(this, GameContext::GLOW_BTN_UPGRADE_EVENT,
                      [this](const Message& message) { glowInButton->SetActive(message.Data<bool>()); });
}

void MessGlowButtonUpgrade::OnDisabled() {
  Messages::UnsubscribeAll(this);
  // Once unsubscribed, no message can put the glow out, so it would still be lit at the next
  // enabling.
  glowInButton->SetActive(false);
}

void PopupSelectItemAnimations::Describe(Schema<PopupSelectItemAnimations>& s) {
  s.Base<Component>().Fields(FIELD(leftWingmanAnimations), FIELD(rightWingmanAnimations),
                             FIELD(weaponAnimation));
  s.Operations(OP(HideAllAnimations));
}
REGISTER_COMPONENT(PopupSelectItemAnimations);

void PopupSelectItemAnimations::HideAllAnimations() {
  // Pointers, so that the lists are walked without being copied. An empty list is simply passed
  // over.
  for (const auto* displays : {&leftWingmanAnimations, &rightWingmanAnimations, &weaponAnimation}) {
    for (const Ref<Object>& display : *displays)
      display->SetActive(false);
  }
}

// CreateItem builds these names from the type at run time, so they are declared here by pattern.
// Plans 4 and 5 are not among them.
USES_ASSETS("sprite", "Info_icon_plan{1..3,6..12}");

void StarterPackItem::Describe(Schema<StarterPackItem>& s) {
  s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(lRank).Required());
}
REGISTER_COMPONENT(StarterPackItem);

// A ship's cell shows its info icon, the same at every rank: the label names the rank.
void StarterPackItem::CreateItem(Device device, Rank rank) {
  sIcon->SetSprite(device.kind == DeviceKind::Wingman
                       ? HangarValue::WingmanIconWithBorderSpriteName(device.type)
                       : fmt::format("Info_icon_plan{}", device.type));
  lRank->SetText(EnumName(rank));
}

}  // namespace korvane
