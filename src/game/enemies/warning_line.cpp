/*
 * Stores the line's two ends in world space and rebuilds the collider's local points from them
 * every late frame.
 */
#include "game/enemies/warning_line.h"

#include "engine/collision/collider.h"
#include "engine/content/schema.h"
#include "engine/render/line_renderer.h"

namespace korvane {

void WarningLine::Show(Vec2 start, Vec2 end) {
  from = start;
  to = end;
  GetComponent<LineRenderer>()->SetEnds(from, to);
  object->SetActive(true);
  // Gives the collider its new points now instead of at the next late frame.
  OnLateFrame();
}

void WarningLine::OnLateFrame() {
  GetComponent<EdgeCollider>()->points = {object->ToLocal({from, 0}), object->ToLocal({to, 0})};
}
REGISTER_COMPONENT(WarningLine);

}  // namespace korvane
