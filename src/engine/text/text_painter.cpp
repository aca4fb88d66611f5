/*
 * Paints a laid-out text as textured quads in two passes over its glyphs, strokes and then
 * letters, each underline following its letter. Preparing makes the same picture lookups without
 * drawing, so both sides must agree on face, character, size and outline reach, or the first
 * painting asks for pictures that were not prepared. Heights here grow upwards, so the layout's y
 * is negated on the way in.
 */
#include "engine/text/text_painter.h"

#include "engine/render/sprite_shapes.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace engine {
namespace {

constexpr float kOutlineReachInEms = 1.f / 11;
constexpr float kLeastOutlineReach = 2;
constexpr float kUnderlineTopInEms = 0.1f;
constexpr float kUnderlineBottomInEms = 0.17f;

struct Gradient {
  Color top;
  Color bottom;
};

// The lowest byte is the alpha: 0xFF000080 is red at 128 / 255, about half opaque.
Color FromRgba(uint32_t rgba) {
  return Color::Rgb(rgba >> 8, (rgba & 0xFF) / 255.f);
}

Gradient ColorsOf(const StyledCharacter& character, const TextStyle& style, Color tint) {
  const Color fade = kWhite.WithAlpha(tint.a);
  if (character.rgba) tint = FromRgba(*character.rgba) * fade;
  // The character's colour is tested again because opaque white leaves `tint` equal to `fade`,
  // which alone would bring back the style's gradient.
  if (character.rgba || tint != fade) return {tint, tint};
  return {style.color * fade, style.bottomColor.value_or(style.color) * fade};
}

void AddGlyph(DrawList& list, const GlyphPicture& picture, Vec2 pen, float capHeight, Gradient colors) {
  if (!picture.texture) return;
  // 0 at the baseline, 1 at the top of the capitals: with the pen at 100 and capitals 20 high, a
  // corner at 110 is shaded halfway.
  const auto shadeAt = [&](float y) {
    return list.Shade(Lerp(colors.bottom, colors.top, (y - pen.y) / capHeight));
  };
  const float left = pen.x + picture.offset.x;
  const float right = left + picture.size.x;
  const float top = pen.y - picture.offset.y;
  const float bottom = top - picture.size.y;
  const Vec2 first = picture.uvTopLeft;
  const Vec2 last = picture.uvBottomRight;
  list.AddQuad(*picture.texture, {{{{left, top}, shadeAt(top), first},
                                   {{right, top}, shadeAt(top), {last.x, first.y}},
                                   {{right, bottom}, shadeAt(bottom), last},
                                   {{left, bottom}, shadeAt(bottom), {first.x, last.y}}}});
}

// The floor takes over below size 22: 24 gives 2.18, but 16 would give 1.45 and gets 2.
float OutlineReach(float size) {
  return std::max(kLeastOutlineReach, size * kOutlineReachInEms);
}

void PrepareGlyph(Typeface face, char32_t character, int size, const TextStyle& style) {
  if (style.outline) FindGlyphPicture(face, character, size, OutlineReach(static_cast<float>(size)));
  FindGlyphPicture(face, character, size);
}

}  // namespace

void PrepareGlyphs(Typeface face, int size, const TextStyle& style, std::u32string_view characters) {
  for (const char32_t character : characters)
    PrepareGlyph(face, character, size, style);
  KeepGlyphRoomAhead();
}

void PrepareGlyphs(const TextLayout& layout, const TextStyle& style) {
  for (const PlacedGlyph& glyph : layout.glyphs)
    PrepareGlyph(glyph.face, glyph.character.code, layout.size, style);
  KeepGlyphRoomAhead();
}

void PaintText(DrawList& list, const TextLayout& layout, Vec2 topLeft, const TextStyle& style, Color tint) {
  const auto size = static_cast<float>(layout.size);
  const float capHeight = Fonts::CapHeight(style.face) * size;
  const auto penOf = [&](const PlacedGlyph& glyph) { return topLeft + Vec2{glyph.pen.x, -glyph.pen.y}; };

  // A pass of its own, since a stroke drawn after its neighbour's letter would cover that letter's
  // edge.
  if (style.outline) {
    const float reach = OutlineReach(size);
    // Only the tint's alpha reaches the outline; its colour and the characters' own do not.
    const Color ink = *style.outline * kWhite.WithAlpha(tint.a);
    for (const PlacedGlyph& glyph : layout.glyphs) {
      const GlyphPicture& stroke = FindGlyphPicture(glyph.face, glyph.character.code, layout.size, reach);
      AddGlyph(list, stroke, penOf(glyph), capHeight, {ink, ink});
    }
  }

  for (const PlacedGlyph& glyph : layout.glyphs) {
    const Vec2 pen = penOf(glyph);
    const Gradient colors = ColorsOf(glyph.character, style, tint);
    AddGlyph(list, FindGlyphPicture(glyph.face, glyph.character.code, layout.size), pen, capHeight, colors);
    if (glyph.character.underlined) {
      // Both edges lie below the baseline: at size 24, from 2.4 down to 4.08.
      const Rect line{pen - Vec2{0, size * kUnderlineBottomInEms},
                      pen + Vec2{glyph.advance + style.letterSpacing, -size * kUnderlineTopInEms}};
      DrawFlatRect(list, line, list.Shade(colors.bottom));
    }
  }
}

}  // namespace engine
