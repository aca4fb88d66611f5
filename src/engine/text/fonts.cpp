#include "engine/text/fonts.h"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Unhinted outlines scale evenly, so one large size gives the measures of all.
constexpr int kMeasuringSize = 512;
// A character that no font has shows as a box.
constexpr char32_t kStandIn = 0x25A1;
constexpr const char* kFontFolder = "/usr/share/fonts/";

constexpr const char* kMainFiles[] = {
    "truetype/play/Play-Bold.ttf",
    "truetype/noto/NotoSans-Regular.ttf",
    "truetype/noto/NotoSans-Bold.ttf",
};

// For names and chat in other scripts. Those that are not installed are passed over.
constexpr const char* kFallbackFiles[] = {
    "truetype/noto/NotoSans-Bold.ttf",        "truetype/noto/NotoSansSymbols2-Regular.ttf",
    "truetype/noto/NotoSansSymbols-Bold.ttf", "truetype/noto/NotoSansMath-Regular.ttf",
    "truetype/noto/NotoSansThai-Bold.ttf",    "truetype/noto/NotoSansArabic-Bold.ttf",
    "truetype/noto/NotoSansHebrew-Bold.ttf",  "truetype/noto/NotoSansDevanagari-Bold.ttf",
    "opentype/noto/NotoSansCJK-Bold.ttc",
};

class FontFile {
 public:
  explicit FontFile(const char* file) : path(std::string(kFontFolder) + file), measuring(Open()) {}

  bool IsInstalled() const { return measuring != nullptr; }
  bool Has(char32_t character) const {
    return measuring && TTF_GlyphIsProvided32(measuring.get(), character);
  }
  TTF_Font* Measuring() const { return measuring.get(); }

  TTF_Font* Drawing(int size, int outline) {
    if (!drawing) drawing = Open();
    TTF_SetFontSize(drawing.get(), size);
    TTF_SetFontOutline(drawing.get(), outline);
    return drawing.get();
  }

 private:
  using Handle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

  Handle Open() const {
    if (!TTF_WasInit()) TTF_Init();
    Handle font(TTF_OpenFont(path.c_str(), kMeasuringSize), TTF_CloseFont);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
  }

  std::string path;
  Handle measuring;
  Handle drawing{nullptr, TTF_CloseFont};
};

FontFile& FileNamed(const char* file) {
  static std::unordered_map<std::string, FontFile> files;
  return files.try_emplace(file, file).first->second;
}

struct Glyph {
  FontFile* file = nullptr;
  char32_t code = 0;
  float advance = 0;
  float top = 0;
};

float InEms(int measured) {
  return static_cast<float>(measured) / kMeasuringSize;
}

FontFile* FileWith(Typeface face, char32_t character) {
  const char* mainName = kMainFiles[static_cast<int>(face)];
  FontFile& main = FileNamed(mainName);
  if (!main.IsInstalled()) {
    throw std::runtime_error(fmt::format("the font {}{} is not installed", kFontFolder, mainName));
  }
  if (main.Has(character)) return &main;
  for (const char* name : kFallbackFiles) {
    if (FontFile& fallback = FileNamed(name); fallback.Has(character)) return &fallback;
  }
  return character == kStandIn ? &main : nullptr;
}

// Characters that show nothing of their own, which a text draws as nothing where it does not understand them
// (Unicode's default ignorables): the variation selector after a heart, the tags of a region's flag. No font
// has most of them, and each stood as a box beside the letter that it goes with.
bool IsDrawnAsNothing(char32_t code) {
  const auto within = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
  return code == 0x00AD || code == 0x034F || code == 0x061C || within(0x17B4, 0x17B5) ||
         within(0x180B, 0x180F) || within(0x200B, 0x200F) || within(0x202A, 0x202E) ||
         within(0x2060, 0x206F) || within(0xFE00, 0xFE0F) || code == 0xFEFF || within(0xFFF0, 0xFFF8) ||
         within(0x1BCA0, 0x1BCA3) || within(0x1D173, 0x1D17A) || within(0xE0000, 0xE0FFF);
}

// The fillers of Hangul, which stand for a letter left blank: a name spaced by them reads as spaced.
bool IsBlankLetter(char32_t code) {
  return code == 0x115F || code == 0x1160 || code == 0x3164 || code == 0xFFA0;
}

Glyph LoadGlyph(Typeface face, char32_t character) {
  FontFile* file = FileWith(face, character);
  if (!file && IsBlankLetter(character)) return LoadGlyph(face, U' ');
  // Drawn as the main font's space, with no room of its own.
  if (!file && IsDrawnAsNothing(character)) return {FileWith(face, U' '), U' ', 0, 0};
  if (!file) return LoadGlyph(face, kStandIn);
  int top = 0;
  int advance = 0;
  TTF_GlyphMetrics32(file->Measuring(), character, nullptr, nullptr, nullptr, &top, &advance);
  return {file, character, InEms(advance), InEms(top)};
}

const Glyph& FindGlyph(Typeface face, char32_t character) {
  static std::array<std::unordered_map<char32_t, Glyph>, std::size(kMainFiles)> known;
  auto& glyphs = known.at(static_cast<size_t>(face));
  const auto found = glyphs.find(character);
  if (found != glyphs.end()) return found->second;
  return glyphs[character] = LoadGlyph(face, character);
}

uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

GlyphBitmap Trim(const SDL_Surface& surface, glm::ivec2 pen) {
  glm::ivec2 first{surface.w, surface.h};
  glm::ivec2 last{-1};
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (AlphaAt(surface, x, y) == 0) continue;
      first = {std::min(first.x, x), std::min(first.y, y)};
      last = {std::max(last.x, x), y};
    }
  }
  if (last.x < 0) return {};

  GlyphBitmap bitmap{last - first + 1, first - pen, {}};
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x)
      bitmap.coverage.push_back(AlphaAt(surface, x, y));
  }
  return bitmap;
}

}  // namespace

float Fonts::Advance(Typeface face, char32_t character) {
  return FindGlyph(face, character).advance;
}

float Fonts::Kerning(Typeface face, char32_t left, char32_t right) {
  const Glyph& first = FindGlyph(face, left);
  const Glyph& second = FindGlyph(face, right);
  if (first.file != second.file) return 0;
  return InEms(TTF_GetFontKerningSizeGlyphs32(first.file->Measuring(), first.code, second.code));
}

bool Fonts::Draws(Typeface face, char32_t character) {
  return character == kStandIn || FindGlyph(face, character).code != kStandIn;
}

float Fonts::CapHeight(Typeface face) {
  return FindGlyph(face, 'H').top;
}

GlyphBitmap Fonts::Rasterize(Typeface face, char32_t character, int size, int outline) {
  const Glyph& glyph = FindGlyph(face, character);

  // The surface is one line of text, grown for a glyph that overhangs it and then by the outline.
  TTF_Font* font = glyph.file->Drawing(size, 0);
  int left = 0;
  int top = 0;
  TTF_GlyphMetrics32(font, glyph.code, &left, nullptr, nullptr, &top, nullptr);
  const glm::ivec2 pen{std::max(0, -left) + outline, std::max(TTF_FontAscent(font), top) + outline};

  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      TTF_RenderGlyph32_Blended(glyph.file->Drawing(size, outline), glyph.code, {255, 255, 255, 255}),
      SDL_FreeSurface);
  return surface ? Trim(*surface, pen) : GlyphBitmap{};
}

}  // namespace engine
