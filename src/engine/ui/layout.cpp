/*
 * Measures the active children of a layout, compares them with the last measurement and places
 * them in rows and columns when something differs. This runs late in each frame, and sooner when
 * someone asks. Subclasses only say how much room a child takes.
 */
#include "engine/ui/layout.h"

#include <numeric>
#include <span>

#include "engine/content/schema.h"
#include "engine/ui/geometry.h"

namespace engine {
namespace {

// Three lengths of 10 with a gap of 5 span 40. There must be at least one length, since the
// unsigned count less one would wrap.
float Span(std::span<const float> lengths, float gap) {
  return std::accumulate(lengths.begin(), lengths.end(), 0.f) + gap * (lengths.size() - 1);
}

}  // namespace

void Layout::Describe(Schema<Layout>& s) {
  s.Base<Component>().Fields(FIELD(columns), FIELD(gap), FIELD(pivot), FIELD(align));
  s.Operations(OP(Reposition));
}

void Layout::Reposition() {
  // Forgetting the cells makes the comparison in Refresh fail, so any children are placed again.
  cells.clear();
  Refresh();
}

void Layout::Refresh() {
  std::vector<Cell> current;
  for (Object* child : object->ChildList()) {
    if (child->IsActiveSelf() && !child->IsBeingDestroyed()) current.push_back({child, RoomFor(*child)});
  }
  // Children, their order and their rooms are compared, but not their positions, so a child moved
  // by hand stays there until something else changes.
  if (current == cells) return;
  cells = std::move(current);
  if (!cells.empty()) Arrange();
}

void Layout::OnLateFrame() {
  Refresh();
}

void Layout::Arrange() const {
  const size_t perRow = columns > 0 ? std::min<size_t>(columns, cells.size()) : cells.size();
  std::vector<float> widths(perRow);
  // Rounded up, so that 7 cells at 3 in a row make 3 rows.
  std::vector<float> heights((cells.size() + perRow - 1) / perRow);
  for (size_t i = 0; i < cells.size(); ++i) {
    widths[i % perRow] = std::max(widths[i % perRow], cells[i].room.Size().x);
    heights[i / perRow] = std::max(heights[i / perRow], cells[i].room.Size().y);
  }

  const Vec2 block{Span(widths, gap.x), Span(heights, gap.y)};
  const Vec2 corner = -block * FractionOf(pivot);
  const Vec2 alignment = FractionOf(align.value_or(pivot));
  float top = corner.y + block.y;
  for (size_t row = 0; row < heights.size(); ++row) {
    const size_t count = std::min(perRow, cells.size() - row * perRow);
    float left = corner.x + (block.x - Span(std::span(widths).first(count), gap.x)) * alignment.x;
    for (size_t column = 0; column < count; ++column) {
      const Cell& cell = cells[row * perRow + column];
      const Rect space{{left, top - heights[row]}, {left + widths[column], top}};
      // A room need not be centred on its child's position, so the two aligned points are matched.
      // For a centred child with room from 0 to 50 in a space from 0 to 100, x is 50 - 25 = 25.
      cell.child->SetLocalPosition2D(PointIn(space, alignment) - PointIn(cell.room, alignment));
      left += widths[column] + gap.x;
    }
    top -= heights[row] + gap.y;
  }
}

REGISTER_COMPONENT(Table);

Rect Table::RoomFor(const Object& child) const {
  return ContentArea(child).value_or(Rect{});
}

void Grid::Describe(Schema<Grid>& s) {
  s.Base<Layout>().Fields(FIELD(cell));
}
REGISTER_COMPONENT(Grid);

Rect Grid::RoomFor(const Object&) const {
  return Rect::Around(Vec2{0}, cell);
}

}  // namespace engine
