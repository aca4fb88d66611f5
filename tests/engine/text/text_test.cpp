#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/text/arabic_forms.h"
#include "engine/text/fonts.h"
#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

TEST(Utf8, ChangesCaseCutsBetweenLettersAndSurvivesBadBytes) {
  EXPECT_EQ(Utf8Upper("Tiếng việt, да 😀"), "TIẾNG VIỆT, ДА 😀");
  EXPECT_EQ(Utf8Lower("ĐÉ"), "đé");
  EXPECT_EQ(Utf8Prefix("đéa", 2), "đé");
  // A cut never parts a letter from its accent typed after it, nor the people of a family emoji.
  EXPECT_EQ(Utf8Prefix("ae\u0301b", 2), "a");
  EXPECT_EQ(Utf8Prefix("ae\u0301b", 3), "ae\u0301");
  EXPECT_EQ(Utf8Prefix("a\U0001F468\u200D\U0001F469", 3), "a");
  EXPECT_EQ(Utf8Prefix("\U0001F44D\U0001F3FD", 1), "");
  // Nor the two halves of a flag, counted in pairs from the first of a run, nor a flag from the tags that
  // name its region.
  const std::string france = "\U0001F1EB\U0001F1F7", spain = "\U0001F1EA\U0001F1F8";
  EXPECT_EQ(Utf8Prefix("a" + france, 2), "a");
  EXPECT_EQ(Utf8Prefix("a" + france + spain, 4), "a" + france);
  EXPECT_EQ(Utf8Prefix("a" + france + spain, 5), "a" + france + spain);
  EXPECT_EQ(Utf8Prefix(france + "\U0001F1EA", 3), france + "\U0001F1EA");
  const std::string scotland = "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
  EXPECT_EQ(Utf8Prefix("a" + scotland, 4), "a");
  EXPECT_EQ(Utf8Prefix("a" + scotland, 8), "a" + scotland);
  // Nor a letter of Thai, Devanagari, Hebrew or Arabic from its vowel sign or point.
  for (const char* letter :
       {"\u0E01\u0E34", "\u0915\u093F", "\u0915\u094D", "\u05E9\u05C1", "\u0628\u0610", "\u0434\u0483"}) {
    EXPECT_EQ(Utf8Prefix(std::string(letter) + "a", 1), "") << letter;
    EXPECT_EQ(Utf8Prefix(std::string(letter) + "a", 2), letter) << letter;
  }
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

// A name or a chat line in a script written from right to left is seen from right to left, its numbers from
// left to right, and a text wholly in it runs from right to left: drawn in the order read, "مرحبا" read
// "ابحرم". A time, a date or a grouped count is one number with its signs: "12:00" seen as "00:12" read
// another time, and "50%" seen as "%50". Arabic letters are seen in their joined forms, and a vowel sign
// after the letter that it sits on, where turning the run round drew it over the letter beside.
TEST(TextLayout, DrawsARightToLeftRunFromRightToLeft) {
  const struct {
    const char* read;
    const char* seen;
  } cases[] = {
      {"Ana Vega 12", "Ana Vega 12"},
      {"abc אבג 123 def", "abc 123 גבא def"},
      {"مرحبا!", "!ﺎﺒﺣﺮﻣ"},
      {"Привет! مرحبا ☃", "Привет! ﺎﺒﺣﺮﻣ ☃"},
      {"(שלום) 2", "2 (םולש)"},
      {"محمد invites you to the clan.", "ﺪﻤﺤﻣ invites you to the clan."},
      {"محمد, 12:00 10-03", "10-03 12:00 ,ﺪﻤﺤﻣ"},
      {"لدي 2.500 نقطة", "ﺔﻄﻘﻧ 2.500 ﻱﺪﻟ"},
      {"بَت", "\uFE96\u064E\uFE91"},
      {"خصم 50% و$5", "$5ﻭ 50% ﻢﺼﺧ"},
  };
  for (const auto& each : cases) {
    const TextLayout layout = LayOutText(LiteralText(each.read), {.size = 24, .smallestSize = 24});
    std::u32string seen;
    float pen = -1;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      EXPECT_GE(glyph.pen.x, pen) << each.read;
      pen = glyph.pen.x;
      seen.push_back(glyph.character.code);
    }
    EXPECT_EQ(EncodeUtf8(seen), each.seen) << each.read;
  }
}

// An Arabic letter takes the form of its place in the word, as its neighbours that join it ask, passing over
// the vowel signs between; lam and alef are one letter; a letter of the block that the fonts draw no forms of
// stands alone, and so do the letters beside it. Drawn as typed, each letter stood alone, and Persian's and
// Urdu's own letters stood alone after that.
TEST(ArabicForms, JoinEachLetterAsItsPlaceInTheWordAsks) {
  const struct {
    const char32_t* read;
    const char32_t* joined;
  } cases[] = {
      {U"\u0645\u0631\u062D\u0628\u0627", U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"},  // مرحبا
      {U"\u0633\u0644\u0627\u0645", U"\uFEB3\uFEFC\uFEE1"},                    // سلام
      {U"\u0644\u0627 \u0621", U"\uFEFB \uFE80"},                              // لا ء
      {U"\u0628\u064E\u0628", U"\uFE91\u064E\uFE90"},                          // بَب
      {U"\u0628\u063B\u0628", U"\uFE8F\u063B\uFE8F"},                          // بػب
      // Persian's and Urdu's own letters, which stood alone.
      {U"\u067E\u06CC\u0627\u0645", U"\uFB58\uFBFF\uFE8E\uFEE1"},                            // پیام
      {U"\u0679\u0648\u067E\u06CC", U"\uFB68\uFEEE\uFB58\uFBFD"},                            // ٹوپی
      {U"\u06AF\u06BE\u0631 \u0628\u0691\u06D2", U"\uFB94\uFBAD\uFEAE \uFE91\uFB8D\uFBAE"},  // گھر بڑے
      {U"Ana", U"Ana"},
  };
  for (const auto& each : cases) {
    StyledText joined;
    JoinArabicLetters(LiteralText(EncodeUtf8(each.read)), joined);
    std::u32string codes;
    for (const StyledCharacter& character : joined)
      codes.push_back(character.code);
    EXPECT_EQ(codes, each.joined) << EncodeUtf8(each.read);
  }
}

// A text that runs from right to left begins each of its lines at the right, where a left-aligned block of
// ours begins at the left: the last line of a wrapped Arabic chat line stood under the first one's end.
TEST(TextLayout, StartsALineWrittenFromRightToLeftAtTheRight) {
  const auto lineEnds = [](const char* text) {
    const TextLayout layout = LayOutText(LiteralText(text), {.size = 24, .box = {160, 0}, .alignment = 0});
    EXPECT_GE(layout.lineCount, 2) << text;
    float first = layout.extent.x;
    float last = 0;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (glyph.pen.y != layout.glyphs.back().pen.y) continue;
      first = std::min(first, glyph.pen.x);
      last = std::max(last, glyph.pen.x + glyph.advance);
    }
    return std::pair{first, last - layout.extent.x};
  };
  EXPECT_EQ(lineEnds("Hold the line against the swarm").first, 0);
  EXPECT_GT(lineEnds("مرحبا يا أصدقاء، لدي نقطة").first, 0);
  EXPECT_NEAR(lineEnds("مرحبا يا أصدقاء، لدي نقطة").second, 0, 1);
}

// A line breaks between words, and between ideographs, which stand alone: a word too wide for the box is
// broken and said to be. The joined forms of Arabic letters lie past the ideographs' first code, and a name
// in a question was broken between its letters, with nothing to say so.
TEST(TextLayout, BreaksBetweenWordsInEveryScriptAndBetweenIdeographs) {
  struct Case {
    const char* word;
    bool standsAlone;
  };
  const Case cases[] = {{"ẄẄẄẄẄẄẄẄẄẄẄẄ", false}, {"شششششششششششش", false}, {"龘龘龘龘龘龘龘龘", true}};
  for (const Case& each : cases) {
    const float wordWidth = LayOutText(LiteralText(each.word), {.size = 24}).extent.x;
    const std::string text = std::string("Send ") + each.word + " out?";
    const TextLayout fits = LayOutText(LiteralText(text), {.size = 24, .box = {wordWidth + 8, 0}});
    EXPECT_FALSE(fits.brokeWord) << each.word;
    const TextLayout narrow = LayOutText(LiteralText(each.word), {.size = 24, .box = {wordWidth / 2, 0}});
    EXPECT_EQ(narrow.brokeWord, !each.standsAlone) << each.word;
    // The word whole on one line, unless its letters each stand alone.
    std::set<float> wordLines;
    for (const PlacedGlyph& glyph : fits.glyphs) {
      if (glyph.character.code > 'z') wordLines.insert(glyph.pen.y);
    }
    if (!each.standsAlone) EXPECT_EQ(wordLines.size(), 1u) << each.word;
  }
}

// A letter's mark goes with it: drawn against it, whatever the style's spacing of letters, and never the
// first of a line where a word too wide for its box is broken. The spacing stood between a letter and its
// accent, and a Devanagari vowel sign began the line after its letter.
TEST(TextLayout, KeepsAMarkWithItsLetter) {
  const TextLayout spaced = LayOutText(LiteralText("e\u0301"), {.size = 24, .letterSpacing = 8});
  ASSERT_EQ(spaced.glyphs.size(), 2u);
  EXPECT_EQ(spaced.glyphs[1].pen.x, spaced.glyphs[0].pen.x + spaced.glyphs[0].advance);

  const float letter = LayOutText(LiteralText("\u0915"), {.size = 24}).extent.x;
  const float syllable = LayOutText(LiteralText("\u0915\u093F"), {.size = 24}).extent.x;
  ASSERT_GT(syllable, letter + 1);
  const TextLayout broken = LayOutText(LiteralText("\u0915\u093F\u0915\u093F\u0915\u093F\u0915\u093F"),
                                       {.size = 24, .box = {2 * syllable + letter + 1, 0}});
  EXPECT_TRUE(broken.brokeWord);
  std::map<float, char32_t> firstOfLine;
  for (const PlacedGlyph& glyph : broken.glyphs)
    firstOfLine.try_emplace(glyph.pen.y, glyph.character.code);
  for (const auto& [line, first] : firstOfLine)
    EXPECT_EQ(first, U'\u0915') << line;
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

// One that shows nothing of its own draws nothing where no font has it, and takes no room, as Unicode asks; a
// Hangul filler, a letter left blank, takes a space's: the variation selector that a phone types after a
// heart, the tags of a region's flag and the filler between a name's words each stood as a box.
TEST(Fonts, DrawNothingForACharacterThatShowsNothingOfItsOwn) {
  const float space = Fonts::Advance(Typeface::Body, U' ');
  const struct {
    char32_t character;
    float room;
  } cases[] = {{U'\uFE0F', 0}, {U'\U000E0067', 0}, {U'\u180E', 0}, {U'\u3164', space}};
  for (const auto& [character, room] : cases) {
    EXPECT_EQ(Fonts::Advance(Typeface::Body, character), room) << static_cast<uint32_t>(character);
    EXPECT_TRUE(Fonts::Rasterize(Typeface::Display, character, 24, 0).coverage.empty())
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

// The content check refuses a translation whose values differ from its original's.
TEST_F(LocalizationTest, ATranslationShowsEachValueOfItsOriginalAsOften) {
  struct Case {
    std::string original;
    std::string translation;
    bool same;
  };
  const Case cases[] = {
      {"%{name} invites you", "%{name} te invita", true},
      {"%{count} of %{total}", "%{total}: %{count}", true},
      {"None", "%{of|Ninguno|Ninguna}", true},
      {"%{item:other} collected", "%{item:other} %{item|reunidos|reunidas}", true},
      {"%{name} invites you", "Te invitan", false},
      {"%{name} invites you", "%{nombre} te invita", false},
      {"%{name} invites you", "%{name} te invita, %{name}", false},
      {"Time: %{time}", "Tiempo: %{time} (%{time})", false},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(ShowsTheSameValues(one.original, one.translation), one.same)
        << one.original << " / " << one.translation;
  }
}

// A number with decimals takes its language's mark, where a point would read in Spanish as a count's
// thousands.
TEST_F(LocalizationTest, ANumberWithDecimalsTakesTheLanguagesMark) {
  struct Case {
    std::string language;
    std::string decimals;
    std::string fixed;
    std::string argument;
  };
  const Case cases[] = {
      {"English", "2.5", "66.67", "Time: 2.5"},
      {"Spanish", "2,5", "66,67", "Tiempo: 2,5"},
  };
  for (const Case& one : cases) {
    ASSERT_TRUE(Localization::SetLanguage(one.language));
    EXPECT_EQ(DecimalText(2.5f), one.decimals) << one.language;
    EXPECT_EQ(DecimalText(200.0 / 3, 2), one.fixed) << one.language;
    EXPECT_EQ(DecimalText(1500.0), "1500") << one.language;
    EXPECT_EQ(Localize("boss_time", {{"time", 2.5f}}), one.argument) << one.language;
  }
  // An argument made in one language takes the mark of the language that it is shown in.
  const TermArguments made = {{"time", 2.5f}};
  ASSERT_TRUE(Localization::SetLanguage("English"));
  EXPECT_EQ(Localize("boss_time", made), "Time: 2.5");
}

TEST_F(LocalizationTest, FillsPlaceholdersOnce) {
  EXPECT_EQ(Localize("count_of_total", {{"count", "%{total}"}, {"total", 10}}), "%{total} / 10");
}

// Counts choose their words, and an item's name takes the plural and gender that the language gives it.
TEST_F(LocalizationTest, AgreesWithCountsAndNames) {
  using A = TermArgument;
  struct Case {
    std::string language;
    std::string term;
    TermArguments arguments;
    std::string expected;
  };
  const Case cases[] = {
      {"English",
       "info_season_end",
       {A::Counted("total_day", "[44B52E]2", 2), {"total_hour", 1}},
       "The season ends in [44B52E]2 days 1 hour"},
      {"English", "info_season_start", {{"total_day", 1}, {"total_hour", 0}}, "Next season in 1 day 0 hours"},
      {"Spanish",
       "info_season_end",
       {{"total_day", 1}, {"total_hour", 5}},
       "La temporada termina en 1 día 5 horas"},
      {"Spanish",
       "info_season_start",
       {{"total_day", 0}, {"total_hour", 1}},
       "Próxima temporada en 0 días 1 hora"},
      {"English",
       "label_collected_item",
       {A::Noun("item", "event_antivirus_item_name")},
       "Antidotes collected:"},
      {"Spanish",
       "label_collected_item",
       {A::Noun("item", "event_antivirus_item_name")},
       "Antídotos reunidos:"},
      {"Spanish", "label_collected_item", {A::Noun("item", "label_bell")}, "Campanas reunidas:"},
      {"Spanish",
       "msg_collect_to_exchange_rewards",
       {A::Noun("event_item", "label_bell")},
       "Cambia tus Campanas por un cofre de premios."},
      {"English",
       "amount_of_item",
       {A::Counted("amount", "2.000", 2000), A::Noun("item", "gold", 2000)},
       "2.000 gold"},
      {"English", "amount_of_item", {{"amount", 1}, A::Noun("item", "power_up", 1)}, "1 Power-up"},
      {"Spanish", "amount_of_item", {{"amount", 2}, A::Noun("item", "power_up", 2)}, "2 Potenciadores"},
      {"Spanish", "title_none", {A::Noun("of", "title_current_reward")}, "Ninguno"},
      {"Spanish", "title_none", {A::Noun("of", "engine_passive")}, "Ninguna"},
      {"English", "title_none", {A::Noun("of", "title_current_reward")}, "None"},
  };
  for (const Case& one : cases) {
    ASSERT_TRUE(Localization::SetLanguage(one.language));
    EXPECT_EQ(Localize(one.term, one.arguments), one.expected) << one.language << " " << one.term;
  }
  // A plain text is its own plural; a choice by a count that the argument lacks is a fault.
  ASSERT_TRUE(Localization::SetLanguage("Spanish"));
  EXPECT_EQ(Localize("label_collected_item", {A::Noun("item", "cancel")}), "Cancelar reunidos:");
  EXPECT_EQ(Localize("info_season_end", {{"total_day", "two"}, {"total_hour", 1}}),
            "La temporada termina en two días 1 hora");
  EXPECT_THAT(TakeFaults(), testing::HasSubstr("chooses by a count"));
}

}  // namespace
}  // namespace engine
