/*
 * Draws shapes into a DrawList and checks the batches that come out, by their textures or by the
 * area of their triangles. The fixture begins the list, a test adds shapes, and Calls() or
 * CoveredArea() finishes it before reading, so batches and vertices can be looked at directly
 * after either of them.
 */
#include "engine/render/draw_list.h"

#include <gmock/gmock.h>

#include "engine/render/ribbon.h"
#include "engine/render/sprite_shapes.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr Pixel kOpaque{255, 255, 255, 255};

class DrawListTest : public testing::Test {
 protected:
  DrawListTest() { list.Begin({}); }

  void AddSquare(const Texture& texture, Vec2 centre, SortingLayer layer = SortingLayer::Foes,
                 int order = 0) {
    list.SetOrder(layer, order);
    list.AddRect(texture, Rect::Around(centre, Vec2(1)), Vec2(0), Vec2(1), kOpaque);
  }

  std::vector<const Texture*> Calls() {
    list.Finish();
    std::vector<const Texture*> textures;
    for (const DrawList::Batch& batch : list.Batches())
      textures.push_back(batch.texture);
    return textures;
  }

  // Sums the triangles one by one, as half the determinant of two edges, so ground covered twice
  // counts twice.
  float CoveredArea() {
    list.Finish();
    float area = 0;
    for (size_t first = 0; first < list.Indices().size(); first += 3) {
      const auto corner = [&](size_t nth) { return list.Vertices()[list.Indices()[first + nth]].position; };
      area += std::abs(glm::determinant(glm::mat2(corner(1) - corner(0), corner(2) - corner(0)))) / 2;
    }
    return area;
  }

  DrawList list;
  Texture a{10, 10};
  Texture b{10, 10};
  Texture c{10, 10};
};

// The layer outweighs the order, so Player at -5 follows Foes at 9; c and a, both Foes at 0, keep
// their order of arrival.
TEST_F(DrawListTest, SortsByLayerThenOrderThenArrival) {
  AddSquare(a, {0, 0}, SortingLayer::Player, -5);
  AddSquare(b, {0, 0}, SortingLayer::Foes, 9);
  AddSquare(c, {0, 0});
  AddSquare(a, {0, 0});
  EXPECT_THAT(Calls(), ElementsAre(&c, &a, &b, &a));
}

TEST_F(DrawListTest, JoinsBatchesOnlyWhereThePictureStaysTheSame) {
  AddSquare(a, {0, 0});
  AddSquare(b, {0, 0});
  // Squares one unit wide at 0 and 2 do not touch, so this one can join the first a ahead of b: 2
  // squares of 6 indices make the 12 below. The c at 50 gets no batch.
  AddSquare(a, {2, 0});
  AddSquare(b, {2, 0});
  AddSquare(c, {50, 0});
  EXPECT_THAT(Calls(), ElementsAre(&a, &b));
  EXPECT_EQ(list.Batches()[0].indexCount, 12);
}

TEST_F(DrawListTest, OverlappingShotsTakeOneCallForEachTexture) {
  // In this layer shots join by texture even where they overlap; keeping the order of arrival
  // would take 100 calls.
  for (int shot = 0; shot < 100; ++shot)
    AddSquare(shot % 2 ? a : b, {0, 0}, SortingLayer::EnemyShots);
  EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(DrawListTest, EachModeCoversItsShareOfTheArea) {
  // The rectangle is 2 by 2, so a share of 0.125 is an area of 0.5. A fillAmount of 2 counts as 1.
  const struct {
    SpriteStyle style;
    float share;
  } cases[] = {
      {{.mode = SpriteMode::Sliced, .unitsPerPixel = 0.1f}, 1},
      {{.mode = SpriteMode::Sliced, .unitsPerPixel = 5}, 1},
      {{.mode = SpriteMode::Tiled, .unitsPerPixel = 0.07f, .tileOffset = {0.3f, -1.6f}}, 1},
      {{.mode = SpriteMode::Filled, .fillAmount = 0.3f}, 0.3f},
      {{.mode = SpriteMode::Filled, .fillDirection = FillDirection::Vertical, .fillAmount = 2}, 1},
      {{.mode = SpriteMode::Filled, .fillDirection = FillDirection::Radial, .fillAmount = 0}, 0},
      {{.mode = SpriteMode::Filled, .fillDirection = FillDirection::Radial, .fillAmount = 0.125f}, 0.125f},
      {{.mode = SpriteMode::Filled, .fillDirection = FillDirection::Radial, .fillAmount = 0.75f}, 0.75f},
      {{.mode = SpriteMode::Filled, .fillDirection = FillDirection::Radial, .fillAmount = 1}, 1},
  };
  SpriteImage image = SpriteImage::Of(a);
  image.slice = {3, 3, 3, 3};
  for (const auto& [style, share] : cases) {
    list.Begin({});
    DrawImage(list, image, {{-1, -1}, {1, 1}}, kOpaque, style);
    EXPECT_NEAR(CoveredArea(), 4 * share, 1e-3) << EnumName(style.mode) << " " << style.fillAmount;
  }
}

TEST_F(DrawListTest, ARibbonIsCutWhereItsSpriteRepeats) {
  // The last value runs from -0.5 to 2.25 and crosses 0, 1 and 2, which cuts the ribbon into 4
  // pieces of 4 vertices.
  const RibbonPoint points[] = {{{0, 0}, 0.5f, kOpaque, -0.5f}, {{0, 4}, 0.5f, kOpaque, 2.25f}};
  DrawRibbon(list, "", points);
  EXPECT_NEAR(CoveredArea(), 2, 1e-4);
  EXPECT_EQ(list.Vertices().size(), 4u * 4);
}

}  // namespace
}  // namespace engine
