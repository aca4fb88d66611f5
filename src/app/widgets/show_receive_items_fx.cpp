/*
 * PlayFX fills in the amount and runs the text's two tweens and the particles from their
 * beginning, so a second call during a run starts it over with the new amount.
 */
#include "app/widgets/show_receive_items_fx.h"

#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/scene/messages.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/label.h"

namespace korvane {

void ShowReceiveItemsFX::Describe(Schema<ShowReceiveItemsFX>& s) {
  s.Base<Component>().Fields(FIELD(particlesFX).Required(), FIELD(tweenAlphaText).Required(),
                             FIELD(tweenPositionText).Required(), FIELD(amountText).Required());
  s.Operations(OP(PlayFX));
}
REGISTER_COMPONENT(ShowReceiveItemsFX);

void ShowReceiveItemsFX::PlayFX(int amount) {
  amountText->SetText("+" + GameContext::FormatNumber(amount));
  // The hide message leaves the object inactive, so each play has to show it again.
  object->SetActive(true);
  tweenAlphaText->Restart();
  tweenPositionText->Restart();
  particlesFX->Restart();
}

void ShowReceiveItemsFX::OnStarted() {
  Messages::Subscribe(this, kHideMessage, [this] { object->SetActive(false); });
}

}  // namespace korvane
