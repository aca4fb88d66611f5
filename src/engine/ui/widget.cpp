/*
 * Places rectangles relative to their parents and works out their drawing order. FollowParent sets
 * a widget's position, and with an inset its size, from the parent's area. A changed size or pivot
 * makes the children follow in turn, so a resize runs down the tree as far as sizes keep changing.
 */
#include "engine/ui/widget.h"

#include <stdexcept>

#include "engine/content/schema.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"

namespace engine {
namespace {

constexpr Color kGreyed{0.5f, 0.52f, 0.6f, 1};

Rect AreaOfParent(const Object& object) {
  const Ref<Object> parent = object.Parent();
  return parent ? OwnArea(*parent).value_or(kScreenArea) : kScreenArea;
}

Rect Shrunk(const Rect& area, const std::vector<float>& inset) {
  // Wraps the index, so [x, y] serves left and right with x, top and bottom with y. Three numbers
  // would give the bottom the left's margin, which is why Describe refuses them.
  const auto side = [&](size_t index) { return inset[index % inset.size()]; };
  return {area.min + Vec2{side(0), side(3)}, area.max - Vec2{side(2), side(1)}};
}

// The object's first component of that type. A panel is a draw group and a widget a drawable, so only the
// components of that kind are asked their type: a widget's order is asked in every frame's drawing.
template <class T>
const T* FirstOfKind(const Object& object) {
  for (const auto& component : object.ComponentList()) {
    if (component->GetBaseKind() != T::kKind) continue;
    if (const auto* found = dynamic_cast<const T*>(component.get())) return found;
  }
  return nullptr;
}

}  // namespace

Vec2 FractionOf(Pivot pivot) {
  // Relies on the enum's order, row by row from the top left: Right is 5, so column 2 and row 1,
  // which gives (1, 0.5).
  const int column = ToInt(pivot) % 3;
  const int row = ToInt(pivot) / 3;
  return {column / 2.f, 1 - row / 2.f};
}

void Widget::Describe(Schema<Widget>& s) {
  s.Base<Component>().Fields(FIELD(size), FIELD(pivot), FIELD(color), FIELD(depth), FIELD(touchable),
                             FIELD(anchor), FIELD(anchorOffset), FIELD(inset), FIELD(stretch));
  s.Operations(OP(SetAlpha));
  s.Check([](Widget& widget) {
    if (widget.inset.size() == 3 || widget.inset.size() > 4)
      throw std::invalid_argument("an inset has 1, 2 or 4 numbers");
  });
}
REGISTER_COMPONENT(Widget);

void Widget::SetSize(Vec2 newSize) {
  if (newSize == size) return;
  size = newSize;
  PlaceChildren();
}

void Widget::SetPivot(Pivot newPivot) {
  pivot = newPivot;
  PlaceChildren();
}

Rect Widget::Area() const {
  const Vec2 extent = Size();
  const Vec2 corner = -extent * FractionOf(pivot);
  return {corner, corner + extent};
}

Rect Widget::ScreenArea() const {
  return ToScreen(*object, Area());
}

void Widget::OnCreated() {
  FollowParent();
}

// Adds up the depths of the widgets above: depth 1 inside depth 10 gives 11. The climb ends at a
// panel with a depth of its own, before anything above that panel is counted.
int Widget::DrawOrder() const {
  int order = depth;
  for (const Object* below = object.Get(); below->Parent(); below = below->Parent().Get()) {
    if (const Panel* panel = FirstOfKind<Panel>(*below); panel && panel->depth) break;
    if (const Widget* above = FirstOfKind<Widget>(*below->Parent())) order += above->depth;
  }
  return order;
}

Color Widget::GreyedColor() const {
  return greyed ? color * kGreyed : color;
}

void Widget::PlaceChildren() {
  for (const Object* child : object->ChildList()) {
    if (const Ref<Widget> widget = child->GetComponent<Widget>()) widget->FollowParent();
  }
}

void Widget::FollowParent() {
  // An inset wins over an anchor. With neither, the widget stays where it is.
  if (!inset.empty()) {
    const Rect area = Shrunk(AreaOfParent(*object), inset);
    object->SetLocalPosition2D(PointIn(area, FractionOf(pivot)));
    // Margins wider than the parent would give a negative size, so it stops at 0.
    const Vec2 room = glm::max(area.Size(), Vec2{0});
    SetSize({stretch == Stretch::Height ? size.x : room.x, stretch == Stretch::Width ? size.y : room.y});
  } else if (anchor) {
    // The first call takes the object's position as the offset. Later calls must reuse it, since
    // by then the position includes the anchor point, which would be added again each time.
    if (!anchorOffset) anchorOffset = object->LocalPosition2D();
    object->SetLocalPosition2D(PointIn(AreaOfParent(*object), FractionOf(*anchor)) + *anchorOffset);
  }
}

}  // namespace engine
