/*
 * Runs the real bake program on a tiny art folder and checks the index, the messages and the
 * errors that it leaves behind. Each test writes its sidecar through Bake and then reads the
 * results with Text. A separate test looks at the game's own baked art through SpriteCatalog.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/base/folders.h"
#include "engine/render/sprite_catalog.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Bakes one drawing, 40 x 20 with a square on each side, under the given sidecar.
class BakeTest : public testing::Test {
 protected:
  // True if the program exits with 0. The cache lies in the test's folder and survives between
  // calls, so a second bake of the same sidecar in one test is a warm one.
  bool Bake(const std::string& sidecar) {
    fs::create_directories(root / "art/things");
    std::ofstream(root / "art/prelude.svg") << "<svg/>";
    std::ofstream(root / "art/things/pair.yaml") << sidecar;
    std::ofstream(root / "art/things/pair.svg")
        << R"(<svg viewBox="-20 -10 40 20"><path id="a" d="M-16-4h8v8h-8z"/><path id="b" d="M8-4h8v8H8z"/></svg>)";
    // Without this, an index from an earlier bake could pass for the result of this one.
    fs::remove_all(root / "out");
    const std::string command =
        fmt::format("XDG_CACHE_HOME='{1}' '{0}/../bin/bake' '{1}' '{1}/out' >'{1}/said' 2>'{1}/log'",
                    Folders::Baked(), root.string());
    return std::system(command.c_str()) == 0;
  }

  std::string Text(const char* file) const { return ReadFile(root / file).value_or(""); }

  support::TemporaryFolder folder;
  fs::path root = folder.Path();
};

TEST_F(BakeTest, APartIsTrimmedAndKeepsItsPlaceAndPivot) {
  ASSERT_TRUE(Bake("whole: false\nscale: 2\nparts: {b: [12, 0]}")) << Text("log");
  // The size, the trimmed offset and size with their clear margin, the pivot, the insets.
  EXPECT_THAT(Text("out/sprites.index"), HasSubstr(" 80 40 55 11 18 18 64 20 0 0 0 0 pair_b\n"));
}

TEST_F(BakeTest, NamesMultiplyButEqualBitmapsAreStoredOnce) {
  ASSERT_TRUE(Bake("name: p$n\neach: {n: [1, 2]}\naliases: 'p$n_{0..1}'\ntile: true\nvariants: {extra: {}}"))
      << Text("log");
  // The page measures 42 x 22, one 40 x 20 bitmap with a margin of 1 on each side, so all the
  // names share it.
  for (const char* expected : {"page 42 22 ", " p1\n", " p2\n", " p1_0\n", " p2_1\n", " extra\n"}) {
    EXPECT_THAT(Text("out/sprites.index"), HasSubstr(expected));
  }
}

// A cold bake takes minutes, and the build shows these lines as it goes; a warm one has nothing to say.
TEST_F(BakeTest, SaysHowManyDrawingsItHasDrawnOnlyWhileItDraws) {
  // The three drawings are the whole and its two parts.
  ASSERT_TRUE(Bake("parts: {a: [0, 0], b: [0, 0]}")) << Text("log");
  EXPECT_EQ(Text("said"), "Baking art: 0 of 3 drawings\nBaking art: 3 of 3 drawings\n");
  ASSERT_TRUE(Bake("parts: {a: [0, 0], b: [0, 0]}")) << Text("log");
  EXPECT_EQ(Text("said"), "");
}

TEST_F(BakeTest, MistakesAreReportedWithFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"flsh: true", "unknown key 'flsh'"},
      {"hide: c", "has no id 'c'"},
      {"ramps: {shell: jade}", "no ramp 'shell'"},
      {"aliases: pair", "is also made by"},
      {"name: pair_$rank", "not a finished sprite name"},
      {"crop: [1, 2]", "count of numbers"},
      {"variants: {big: {scale: large}}", "expected a number"},
  };
  for (const auto& [line, problem] : cases) {
    EXPECT_FALSE(Bake(std::string("flash: true\n") + line)) << line;
    EXPECT_THAT(Text("log"), testing::AllOf(HasSubstr("pair.yaml:2"), HasSubstr(problem)));
  }
}

TEST(SpriteCatalogTest, DescribesTheBakedArt) {
  const SpriteInfo* sky = SpriteCatalog::Find("sky_03");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->page->group, "world03");
  EXPECT_EQ(sky->TexelsPerPixel(), glm::vec2(0.5f));
  EXPECT_EQ(SpriteCatalog::WithPrefix("sky_0").size(), 9u);
  // Find takes a whole name, not a prefix.
  EXPECT_FALSE(SpriteCatalog::Find("sky_"));

  for (const SpriteInfo& sprite : SpriteCatalog::All()) {
    const TexelRect last = sprite.silhouette.value_or(sprite.rect);
    // The strict comparison keeps at least one texel free before the page's edge: on a page 42
    // wide, x plus width may reach 41.
    EXPECT_LT(last.x + last.width, sprite.page->width) << sprite.name;
    EXPECT_LT(last.y + last.height, sprite.page->height) << sprite.name;
  }
}

}  // namespace
}  // namespace engine
