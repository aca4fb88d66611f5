#include "app/widgets/count_badge.h"

#include "engine/ui/label.h"

namespace korvane {
namespace {

// A step of the badge's width, on the grid's half step.
constexpr float kWidening = 4;
// Far past any count's digits: a bound for the loop, never reached.
constexpr float kWidest = 400;

}  // namespace

void ShowBadgeCount(const Ref<Label>& label, int64_t count) {
  label->SetNumber(count);
  const Ref<Widget> badge = label->object->Parent()->GetComponent<Widget>();
  if (!badge) return;
  // Round, as wide as it is high, unless the count needs more.
  badge->SetWidth(badge->Height());
  while ((label->Layout().cutShort || label->Layout().brokeWord) && badge->Width() < kWidest)
    badge->SetWidth(badge->Width() + kWidening);
}

}  // namespace korvane
