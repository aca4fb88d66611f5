/*
 * Spawns small scenes from text, renders them and compares single pixels, texture memory,
 * converted points or visibility calls with values worked out by hand. TakePicture() gives a
 * picture in memory for PixelAt(), while SavePicture() writes a file and reports the texture bytes
 * in use. Where a test names no camera size, one world unit is 100 pixels, so a position in a
 * scene maps straight to the screen point that is checked.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/base/folders.h"
#include "engine/content/schema.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/picture_file.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/sprite_renderer.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using SceneDrawingTest = support::EngineTest;

class VisibilityDiary : public Component {
 public:
  void OnVisible() override { entries += "+"; }
  void OnInvisible() override { entries += "-"; }

  std::string entries;
};

Pixel PixelAt(const Texture& picture, Vec2 screen) {
  // Screen points count pixels from the middle with y upwards, while rows count down from the top:
  // in a view of 720 by 1280, (0, 200) is column 360 of row 440. The point must lie inside the
  // picture.
  const glm::ivec2 at = Vec2(view::kWidth, view::kHeight) / 2.f + screen * Vec2(1, -1);
  return picture.Pixels()[at.y * picture.Width() + at.x];
}

TEST_F(SceneDrawingTest, PaintsBlendsAndMasksThroughTheCamera) {
  Spawn(R"(
position: [1, 1]
Camera: {}
children:
  Red: {SpriteRenderer: {sprite: white, size: 6, color: ff0000}}
  Light: {position: [0, 2], SpriteRenderer: {sprite: white, size: 1, color: 00ff00, additive: true}}
  Hidden: {SpriteRenderer: {sprite: white, size: 6, sortingLayer: Stars}}
  Masked:
    position: [2, 0]
    SpriteMask: {sprite: coin, size: 2}
    SpriteRenderer: {sprite: white, size: 4, color: 0000ff}
)");
  const auto picture = TakePicture();
  EXPECT_EQ(PixelAt(*picture, {-290, -290}), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(*picture, {0, 200}), (Pixel{255, 255, 0, 255}));
  EXPECT_EQ(PixelAt(*picture, {200, 0}), (Pixel{0, 0, 255, 255}));
  // This point is 85 pixels left of the mask's middle and 85 above it: inside its square of 200,
  // but outside the round coin, so the red beneath shows.
  EXPECT_EQ(PixelAt(*picture, {115, 85}), (Pixel{255, 0, 0, 255}));
}

TEST_F(SceneDrawingTest, AWorldSpriteSortsClipsAndFadesWithItsPanel) {
  Spawn("{position: [2, 2], Camera: {}, SpriteRenderer: {sprite: white, size: 20, color: ff0000}}");
  Spawn(R"(
extends: ui/root
children:
  Window:
    Widget: {size: [200, 200]}
    Panel: {clip: true, alpha: 0.4}
    children:
      Ship: {scale: 100, SpriteRenderer: {sprite: white, size: 4, color: 00ff00, sortingLayer: Nebula}}
)");
  const auto picture = TakePicture();
  // An alpha of 0.4 gives 255 * 0.4 = 102 of green over 255 * 0.6 = 153 of red. The next point
  // lies past the window's edge at -100, though the sprite itself reaches -200.
  EXPECT_EQ(PixelAt(*picture, {-90, -90}), (Pixel{153, 102, 0, 255}));
  EXPECT_EQ(PixelAt(*picture, {-110, -90}), (Pixel{255, 0, 0, 255}));
}

TEST_F(SceneDrawingTest, LinesTrailsAndBoltsEndWhereTheyShould) {
  const Ref<Object> scene = Spawn(R"(
children:
  Tether: {position: [-2, 0], LineRenderer: {points: [[0, 0], [0, 2]], local: true, width: 0.2}}
  Comet: {position: [0, -3], TrailRenderer: {time: 0.5, width: 0.4}}
  Bolt: {LightningBolt: {jaggedness: 0, forks: 0}, LightningTracker: {endTarget: Target}}
  Target: {position: [3, 0]}
)");
  const auto isLit = [](Vec2 screen) { return PixelAt(*TakePicture(), screen).g > 100; };
  // This frame lets the trail take its starting point and the bolt its target, before one moves
  // and the other goes.
  Step();
  scene->Find("Comet")->Move({2, 0, 0});
  scene->Find("Target")->Destroy();
  Step(2);
  EXPECT_TRUE(isLit({-200, 190}));
  EXPECT_FALSE(isLit({-200, 210}));
  EXPECT_TRUE(isLit({100, -300}));
  // The bolt still reaches towards (3, 0), where its destroyed target last stood.
  EXPECT_TRUE(isLit({250, 0}));

  StepSeconds(0.6f);
  EXPECT_FALSE(isLit({100, -300}));
}

TEST_F(SceneDrawingTest, PagesGoWithTheirScene) {
  const support::TemporaryFolder folder;
  Spawn("SpriteRenderer: {sprite: coin}");
  EXPECT_GT(SavePicture(folder.Path() + "/before.png").textureBytes, 0u);
  LoadScene("OneMarker");
  EXPECT_EQ(SavePicture(folder.Path() + "/after.png").textureBytes, 0u);
}

TEST_F(SceneDrawingTest, ALongSceneFreesPagesBeyondTheBudgetButNoneThatItShows) {
  const support::TemporaryFolder folder;
  const Ref<Object> crowd = Spawn("{}");
  std::set<const SpritePage*> pages;
  size_t bytes = 0;
  for (const SpriteInfo& sprite : SpriteCatalog::All()) {
    // Takes one sprite from each new page until the sum passes the budget; from then on the first
    // condition skips the rest.
    if (bytes > Painter::kTextureBudget || !pages.insert(sprite.page).second) continue;
    bytes += sprite.page->width * sprite.page->height * sizeof(Pixel);
    Spawn("SpriteRenderer: {sprite: " + sprite.name + "}", crowd);
  }
  EXPECT_GT(SavePicture(folder.Path() + "/crowd.png").textureBytes, Painter::kTextureBudget);
  // Hidden sprites no longer hold their pages, so the next picture may free them down to the
  // budget, though not necessarily to nothing.
  crowd->SetActive(false);
  EXPECT_LE(SavePicture(folder.Path() + "/empty.png").textureBytes, Painter::kTextureBudget);
}

TEST_F(SceneDrawingTest, ACameraPlacesAnchorsAndConvertsPoints) {
  const Ref<Camera> camera = Spawn("{position: [1, 2], Camera: {size: 3.2}}")->GetComponent<Camera>();
  const Ref<Object> corner = Spawn("ScreenAnchor: {place: TopLeft, offset: [0.5, 0]}");
  // The camera's size is half the view's height, so the top is 2 + 3.2 = 5.2. Half the width is
  // 3.2 * 720 / 1280 = 1.8, which puts the left edge at 1 - 1.8 = -0.8 and the anchor at -0.3.
  EXPECT_LT(glm::distance(corner->Position2D(), Vec2(-0.3f, 5.2f)), 1e-4);
  EXPECT_LT(glm::distance(camera->WorldToScreen(camera->ViewportToWorld({1, 0})), Vec2(360, -640)), 1e-2);
  EXPECT_LT(glm::distance(camera->WorldToViewport(camera->ScreenToWorld({0, 640})), Vec2(0.5f, 1)), 1e-4);
}

TEST_F(SceneDrawingTest, AnObjectHearsOnceWhenItsPartsEnterAndLeaveTheView) {
  const Ref<Object> boss = Spawn(R"(
active: false
position: [0, 9]
children:
  Head: {position: [0, -1], SpriteRenderer: {sprite: white, size: 1}}
  Body: {SpriteRenderer: {sprite: white, size: 1}}
)");
  // Added while the boss is inactive, so that the diary is there before any part can be seen.
  const Ref<VisibilityDiary> diary = boss->AddComponent<VisibilityDiary>();
  boss->SetActive(true);
  // The view ends at 6.4 above and below. At 7.8 the head's lower edge is at 6.3 and enters; at
  // -6.5 the head is out but the body's top is at -6.0; at -7 that top is at -6.5 and the last
  // part has left.
  const std::pair<float, const char*> journey[] = {{9, ""},      {7.8f, "+"}, {0, "+"},
                                                   {-6.5f, "+"}, {-7, "+-"},  {0, "+-+"}};
  for (const auto& [y, heard] : journey) {
    boss->SetPosition2D({0, y});
    Step();
    EXPECT_EQ(diary->entries, heard) << y;
  }

  boss->SetActive(false);
  boss->SetActive(true);
  Step();
  // Deactivating counts as leaving the view and the next frame as entering it, which adds "-+".
  EXPECT_EQ(diary->entries, "+-+-+");
}

TEST_F(SceneDrawingTest, AnUnknownSpriteIsAFaultWithoutDrawing) {
  Spawn("SpriteRenderer: {}")->GetComponent<SpriteRenderer>()->SetSprite("no_such_sprite");
  EXPECT_THAT(TakeFaults(), testing::HasSubstr("no_such_sprite"));
}

TEST(DownloadedPictureTest, OnlyWholePicturesOfReasonableSizeAreDecoded) {
  const support::TemporaryFolder folder;
  const auto pngOf = [path = folder.Path() + "/picture.png"](int width) {
    Texture picture(width, 2);
    picture.Edit()[0] = {255, 0, 0, 51};
    WritePng(picture, path);
    return ReadFile(path).value();
  };
  const std::string png = pngOf(135);
  ASSERT_TRUE(Texture::Decode(png));
  // Decoding multiplies the colour by its alpha: 255 * 51 / 255 = 51.
  EXPECT_EQ(Texture::Decode(png)->Pixels()[0], (Pixel{51, 0, 0, 51}));

  // Refused are a picture too wide, one cut off after 40 bytes, bytes that hold no whole picture,
  // and no bytes at all.
  for (const std::string& bytes : {pngOf(5000), png.substr(0, 40), std::string("<html>"),
                                   std::string("\xff\xd8\xff\xe0"), std::string()}) {
    EXPECT_FALSE(Texture::Decode(bytes));
  }
}

}  // namespace
}  // namespace engine
