/*
 * The tooltip is placed and filled by its caller and hides itself on a touch, while each carousel
 * item works out its own size and height anew every frame.
 */
#include "app/widgets/shop_widgets.h"

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"

namespace korvane {
namespace {

constexpr float kCentredScale = 0.9f;

}  // namespace

void ToolTipShop::Describe(Schema<ToolTipShop>& s) {
  s.Base<Component>().Fields(FIELD(lToolTip).Required());
}
REGISTER_COMPONENT(ToolTipShop);

void ToolTipShop::ChangeToolTipOpen(Vec3 position, std::string_view text) {
  object->SetLocalPosition(position);
  lToolTip->SetText(text);
}

void ToolTipShop::OnFrame() {
  const std::span<const Touch> touches = Input::Touches();
  // A finger that was already down does not close it; the touch has to begin in this frame.
  if (!touches.empty() && touches.front().phase == TouchPhase::Began) object->SetActive(false);
}

void FishEye::Describe(Schema<FishEye>& s) {
  s.Base<Component>().Fields(FIELD(myPanel).Required(), FIELD(cellWidth), FIELD(downScale), FIELD(higherY),
                             FIELD(lowerY), FIELD(onCentred));
}
REGISTER_COMPONENT(FishEye);

void FishEye::OnLateFrame() {
  const float offset = myPanel->object->ToLocal(object->Position()).x;
  // Capped at one cell. With the defaults, an item 90 away has remoteness 0.5, scale 0.8 and
  // height -430.
  const float remoteness = std::min(std::abs(offset) / cellWidth, 1.f);
  const float scale = 1 - remoteness * downScale;
  object->SetLocalScale(Vec3(scale));
  object->SetLocalPosition2D({object->LocalPosition().x, std::lerp(higherY, lowerY, remoteness)});

  const bool wasCentred = std::exchange(isCentred, scale > kCentredScale);
  // Raised on arrival only, not in each frame that the item stays centred.
  if (isCentred && !wasCentred) onCentred.Raise();
}

}  // namespace korvane
