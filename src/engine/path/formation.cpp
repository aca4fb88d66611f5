#include "engine/path/formation.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

float FromMiddle(int index, int count) {
  return index - (count - 1) / 2.f;
}

Vec2 GridPlace(const Formation& formation, int index) {
  const int row = index / formation.columns;
  const int rows = (formation.count + formation.columns - 1) / formation.columns;
  const int inRow = std::min(formation.columns, formation.count - row * formation.columns);
  const bool backwards = formation.shape == Formation::Shape::Snake && row % 2 == 1;
  return {FromMiddle(index % formation.columns, inRow) * (backwards ? -1 : 1), -FromMiddle(row, rows)};
}

// In units of the gap.
Vec2 UnitPlace(const Formation& formation, int index) {
  const float along = FromMiddle(index, formation.count);
  switch (formation.shape) {
    case Formation::Shape::Row:
      return {along, 0};
    case Formation::Shape::Column:
      return {0, along};
    case Formation::Shape::Grid:
    case Formation::Shape::Snake:
      return GridPlace(formation, index);
    case Formation::Shape::Vee:
      return {along, std::abs(along)};
    case Formation::Shape::Slant:
      return {along, -along};
    case Formation::Shape::Ring:
      return DirectionOf(360.f * index / formation.count);
    case Formation::Shape::Arc:
      return DirectionOf(180 + 180 * along / formation.count);
  }
  return {};
}

}  // namespace

std::vector<Vec2> Formation::Places() const {
  std::vector<Vec2> places;
  for (int i = 0; i < count; ++i)
    places.push_back(Place(i));
  return places;
}

Vec2 Formation::Place(int index) const {
  return at + UnitPlace(*this, index) * gap;
}

void Formation::Describe(Schema<Formation>& s) {
  s.Fields(FIELD(shape), FIELD(count), FIELD(gap), FIELD(at), FIELD(columns));
  s.Check([](Formation& formation) {
    if (formation.columns < 1) throw ContentError("a formation needs at least one column");
  });
}

}  // namespace engine
