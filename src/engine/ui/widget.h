// A rectangle of the interface. Widgets live below "UI Root", where a unit is a logical pixel and y points
// up. They are drawn in tree order. By itself a Widget shows nothing: it gives a button or a list its area.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/render/drawable.h"

namespace engine {

NAMED_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 FractionOf(Pivot pivot);

class Widget : public Drawable {
 public:
  static void Describe(Schema<Widget>& s);

  // A label without a size of its own is as large as its text, and an image as its sprite.
  virtual Vec2 Size() const { return size; }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  void SetSize(Vec2 newSize);
  void SetWidth(float width) { SetSize({width, size.y}); }
  void SetHeight(float height) { SetSize({size.x, height}); }

  Pivot GetPivot() const { return pivot; }
  void SetPivot(Pivot newPivot);
  // In the object's own units.
  Rect Area() const;
  Rect ScreenArea() const;

  // Fades everything below the widget too.
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  void SetColor(Color newColor) { color = newColor; }
  // The look of a widget on a disabled button.
  void SetGreyed(bool on) { greyed = on; }

  void OnCreated() override;
  // Takes its place and size from its parent's area, as it does when it is first created: for a hidden tree
  // laid out before it shows.
  void FollowParent();
  void Draw(DrawList&) override {}
  int DrawOrder() const override;
  float AlphaForChildren() const override { return color.a; }

  // Lifts the widget, and all below it, over others of its panel.
  int depth = 0;
  // Keeps touches from what lies behind. A widget beside a control or any pointer hook does so anyway.
  bool touchable = false;

 protected:
  // The size that was asked for; a side of 0 is left to the content.
  Vec2 GivenSize() const { return size; }
  bool IsGreyed() const { return greyed; }
  Color GreyedColor() const;
  // Moves the children that hang on this widget's edges.
  void PlaceChildren();

 private:
  NESTED_ENUM(Stretch, Both, Width, Height);

  Vec2 size{0};
  Pivot pivot = Pivot::Center;
  // The point of the parent's area from which the object's position is counted.
  std::optional<Pivot> anchor;
  // That position, remembered so that the anchor can be followed again.
  std::optional<Vec2> anchorOffset;
  // Fills the parent's area but for this margin: [all], [x, y] or [left, top, right, bottom].
  std::vector<float> inset;
  // The sides that the inset sets. The other keeps its size, and lies at the pivot's edge.
  Stretch stretch = Stretch::Both;
  bool greyed = false;
};

}  // namespace engine
