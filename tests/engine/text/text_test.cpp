#include <gmock/gmock.h>

#include "engine/text/fonts.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

TEST(Utf8, ChangesCaseAndSurvivesBadBytes) {
  EXPECT_EQ(Utf8Upper("Tiếng việt, да 😀"), "TIẾNG VIỆT, ДА 😀");
  EXPECT_EQ(Utf8Lower("ĐÉ"), "đé");
  EXPECT_EQ(Utf8Prefix("đéa", 2), "đé");
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF"}) {
    EXPECT_EQ(DecodeUtf8(bad), U"\uFFFD");
  }
}

TEST(Markup, NestsColoursAndLeavesOtherBracketsAlone) {
  const StyledText text = ParseMarkup("[ff0000]a[00FF0080][b]b[-][/b]c[-][-][u]d");
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[0].rgba, 0xff0000ff);
  EXPECT_EQ(text[1].rgba, 0x00ff0080u);
  EXPECT_TRUE(text[1].bold);
  EXPECT_EQ(text[2].rgba, 0xff0000ff);
  EXPECT_FALSE(text[2].bold || text[3].rgba);
  EXPECT_TRUE(text[3].underlined);

  EXPECT_EQ(StripMarkup("[3/10] [ggggg1] [] [b"), "[3/10] [ggggg1] [] [b");
  EXPECT_EQ(StripMarkup("[ffff00]" + EscapeMarkup("[-][b]Ace") + "[-]"), "[-][b]Ace");
}

TEST(TextLayout, WrapsThenShrinksThenCutsShort) {
  const StyledText text = LiteralText("Hold the line against the swarm");
  const auto layOut = [&](Vec2 box) {
    return LayOutText(text, {.size = 24, .smallestSize = 16, .box = box});
  };
  const TextLayout free = layOut({0, 0});
  EXPECT_EQ(free.lineCount, 1);
  EXPECT_EQ(layOut(free.extent).size, 24);

  const TextLayout wrapped = layOut({free.extent.x * 0.8f, 0});
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_EQ(wrapped.size, 24);

  const TextLayout shrunk = layOut({free.extent.x * 0.8f, 24});
  EXPECT_EQ(shrunk.size, 19);
  EXPECT_FALSE(shrunk.cutShort);

  const TextLayout cut = layOut({100, 24});
  EXPECT_TRUE(cut.cutShort);
  EXPECT_LE(cut.extent.x, 100);
  EXPECT_EQ(cut.glyphs.back().character.code, U'…');
}

// A player's text may hold any character: one that no font has is drawn as a box, with room of its own.
TEST(Fonts, DrawEveryScriptAndABoxForACharacterNoFontHas) {
  for (const char32_t character : {U'A', U'ñ', U'Ж', U'م', U'☃', U'\U00013000'}) {
    const GlyphBitmap glyph = Fonts::Rasterize(Typeface::Body, character, 24, 0);
    EXPECT_GT(Fonts::Advance(Typeface::Body, character), 0) << static_cast<uint32_t>(character);
    EXPECT_TRUE(std::ranges::any_of(glyph.coverage, [](uint8_t covered) { return covered > 0; }))
        << static_cast<uint32_t>(character);
  }
}

using LocalizationTest = support::EngineTest;

TEST_F(LocalizationTest, ReportsAnUnknownTermAndRefusesAnUnknownLanguage) {
  EXPECT_EQ(Localize("cancel"), "Cancel");
  EXPECT_EQ(Localize("no_such_term"), "no_such_term");
  EXPECT_THAT(TakeFaults(), testing::HasSubstr("no_such_term"));
  EXPECT_FALSE(Localization::SetLanguage("Swarm"));
  EXPECT_EQ(Localization::Language(), "English");
}

TEST_F(LocalizationTest, FillsPlaceholdersOnce) {
  EXPECT_EQ(Localize("count_of_total", {{"count", "%{total}"}, {"total", 10}}), "%{total} / 10");
}

}  // namespace
}  // namespace engine
