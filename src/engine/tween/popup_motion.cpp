#include "engine/tween/popup_motion.h"

#include "engine/content/schema.h"
#include "engine/tween/ease.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

constexpr float kDimSeconds = 0.15f;
constexpr float kOpenSeconds = 0.26f;

// In the order in which they opened, wherever they hang in the tree.
std::vector<PopupMotion*> openPopups;
RUN_WIDE(openPopups);

float WindowScale(float seconds) {
  static const Curve curve{{{0, 0.8f}, {0.16f, 1.05f}, {kOpenSeconds, 1}}};
  return curve.Evaluate(seconds);
}

}  // namespace

void PopupMotion::Describe(Schema<PopupMotion>& s) {
  s.Base<Component>().Fields(FIELD(dim), FIELD(window), FIELD(dimAlpha), FIELD(springs), FIELD(modal));
  s.Operations(OP(Close));
}
REGISTER_COMPONENT(PopupMotion);

bool PopupMotion::IsModalInFront() {
  const PopupMotion* front = nullptr;
  int frontDepth = 0;
  // Later ones win ties, as they are drawn later.
  for (const PopupMotion* popup : openPopups) {
    const Ref<Panel> panel = popup->GetComponent<Panel>();
    const int depth = panel && panel->depth ? *panel->depth : 0;
    if (front && depth < frontDepth) continue;
    front = popup;
    frontDepth = depth;
  }
  return front && front->modal;
}

bool PopupMotion::IsOpening() const {
  return elapsed < kOpenSeconds;
}

void PopupMotion::SkipOpening() {
  elapsed = kOpenSeconds;
  Pose();
}

void PopupMotion::OnEnabled() {
  openPopups.push_back(this);
  Restack();
  elapsed = 0;
  Pose();
}

void PopupMotion::OnDisabled() {
  std::erase(openPopups, this);
  SetLift(0);
  Restack();
}

void PopupMotion::Restack() {
  for (size_t i = 0; i < openPopups.size(); ++i)
    openPopups[i]->SetLift(static_cast<int>(i));
}

void PopupMotion::SetLift(int newLift) {
  const Ref<Panel> panel = GetComponent<Panel>();
  if (panel && panel->depth) *panel->depth += newLift - std::exchange(lift, newLift);
}

void PopupMotion::OnLateFrame() {
  if (!IsOpening()) return;
  elapsed += Time::kRealDelta;
  Pose();
}

void PopupMotion::Pose() {
  if (dim) dim->SetAlpha(dimAlpha * Clamp01((elapsed + Time::kRealDelta) / kDimSeconds));
  if (window && springs) window->SetLocalScale(Vec3{WindowScale(elapsed)});
}

}  // namespace engine
