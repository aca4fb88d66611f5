/*
 * Each time the object is enabled, raises the dim to dimAlpha and, if springs is set, scales the
 * window from 0.8 past 1.05 to 1. OnEnabled sets the first pose; OnLateFrame steps it until
 * elapsed reaches kOpenSeconds.
 */
#include "engine/ui/popup_motion.h"

#include "engine/content/schema.h"
#include "engine/tween/ease.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

constexpr float kDimSeconds = 0.15f;
constexpr float kOpenSeconds = 0.26f;

float WindowScale(float seconds) {
  static const Curve curve{{{0, 0.8f}, {0.16f, 1.05f}, {kOpenSeconds, 1}}};
  return curve.Evaluate(seconds);
}

}  // namespace

void PopupMotion::Describe(Schema<PopupMotion>& s) {
  s.Base<Component>().Fields(FIELD(dim), FIELD(window), FIELD(dimAlpha), FIELD(springs));
  s.Operations(OP(Close));
}
REGISTER_COMPONENT(PopupMotion);

bool PopupMotion::IsOpening() const {
  return elapsed < kOpenSeconds;
}

void PopupMotion::OnEnabled() {
  elapsed = 0;
  Pose();
}

void PopupMotion::OnLateFrame() {
  if (!IsOpening()) return;
  // Not in OnEnabled, where the parent may be walking its children.
  if (elapsed == 0 && object->Parent()) object->SetSiblingIndex(object->Parent()->ChildCount() - 1);
  elapsed += Time::kRealDelta;
  Pose();
}

void PopupMotion::Pose() {
  // Reckoned one step ahead, so the dim already shows at elapsed 0: a step of 0.03 s would give
  // 0.2 of dimAlpha.
  if (dim) dim->SetAlpha(dimAlpha * Clamp01((elapsed + Time::kRealDelta) / kDimSeconds));
  if (window && springs) window->SetLocalScale(Vec3{WindowScale(elapsed)});
}

}  // namespace engine
