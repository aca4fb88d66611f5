/*
 * Opens a panel's drawing state for what lies below it: its depth, its fade and its clip.
 */
#include "engine/ui/panel.h"

#include "engine/content/schema.h"
#include "engine/render/draw_list.h"
#include "engine/ui/geometry.h"
#include "engine/ui/widget.h"

namespace engine {

void Panel::Describe(Schema<Panel>& s) {
  s.Base<Component>().Fields(FIELD(depth), FIELD(alpha), FIELD(clip), FIELD(size), FIELD(clipOffset));
}
REGISTER_COMPONENT(Panel);

Rect Panel::ClipArea() const {
  // A size of its own wins; otherwise the widget's area is used, or the whole screen, moved by the
  // offset.
  if (size != Vec2{0}) return Rect::Around(clipOffset, size);
  const Rect area = OwnArea(*object).value_or(kScreenArea);
  return {area.min + clipOffset, area.max + clipOffset};
}

bool Panel::Shows(const Widget& widget) const {
  return !clip || ToScreen(*object, ClipArea()).Overlaps(widget.ScreenArea());
}

void Panel::Enclose(DrawList& list) {
  const bool isOutermost = list.State().panel == 0;
  // Depth adds to that of the enclosing panel: 5 inside 10 draws at 15.
  if (depth || isOutermost) list.BeginPanel(list.State().panelDepth + depth.value_or(0));
  list.Fade(alpha);
  if (clip) list.ClipTo(ClipArea());
}

}  // namespace engine
