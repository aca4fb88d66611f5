/*
 * Turns a label's text or localized term into a layout, and sizes and draws the label from it. The
 * setters only store the text and mark the layout as stale; it is made again when a size, a
 * drawing or the glyphs ask for it. Language changes are noticed the same way, on the next read of
 * the text. The functions at the end walk object trees to prepare glyphs ahead of drawing.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <array>

#include <stdexcept>

#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_painter.h"
#include "engine/text/utf8.h"
#include "engine/ui/panel.h"

namespace engine {
namespace {

// Shrinking stops at a share of the size, and never goes below what can be read on a phone.
constexpr float kLeastShare = 0.5f;
constexpr int kLeastSize = 18;
constexpr float kLargestLikelyFontSize = 96;
// What a count that changes shows next: a score, a timer, a price.
constexpr std::u32string_view kCountCharacters = U"0123456789+-,.:/%";

}  // namespace

void Label::Describe(Schema<Label>& s) {
  s.Base<Widget>().Fields(FIELD(text), FIELD(term), FIELD(style), FIELD(disabledStyle), FIELD(fontSize),
                          FIELD(maxLines), FIELD(align), FIELD(literal), FIELD(outline), FIELD(runs));
  s.Operations(OP(SetText));
  s.Check([](Label& label) {
    const Vec2 box = label.GivenSize();
    // A small square box, such as 40 by 40, is taken for a font size written in the wrong field.
    if (box.x > 0 && box.x == box.y && box.x <= kLargestLikelyFontSize) {
      throw std::invalid_argument("a label's size is its box, [width, height]; its letters have a fontSize");
    }
  });
}
REGISTER_COMPONENT(Label);

const std::string& Label::Text() const {
  // A term is localized again only when the language has changed since the last time. That drops
  // the layout too, so Layout must call this before it looks at isLaidOut.
  if (!term.empty() && termLanguage != Localization::Language()) {
    termLanguage = Localization::Language();
    text = Localize(term, arguments);
    isLaidOut = false;
  }
  return text;
}

std::string Label::PlainText() const {
  return ShowsForeignText() ? Text() : StripMarkup(Text());
}

void Label::SetText(std::string_view newText) {
  Show(newText, false);
}

void Label::SetForeignText(std::string_view newText) {
  Show(newText, true);
}

void Label::SetTextWithName(std::string_view name,
                            const std::function<std::string(const std::string&)>& compose) {
  SetTextWithNames({name}, [&compose](const std::vector<std::string>& names) { return compose(names[0]); });
}

// Composes with the full names first, then shortens and composes again until the layout neither
// cuts the text short nor breaks a word. Each round lays the whole text out anew.
void Label::SetTextWithNames(const std::vector<std::string_view>& names,
                             const std::function<std::string(const std::vector<std::string>&)>& compose) {
  std::vector<int> kept;
  std::vector<std::string> shown;
  for (const std::string_view name : names) {
    kept.push_back(Utf8Length(name));
    shown.push_back(EscapeMarkup(name));
  }
  SetText(compose(shown));
  // The longest name left loses a letter at a time, so that two long names end alike.
  while (Layout().cutShort || Layout().brokeWord) {
    const auto longest = std::ranges::max_element(kept);
    // With each name down to one character there is nothing left to give, and the text stays as it
    // is.
    if (*longest <= 1) return;
    const size_t at = longest - kept.begin();
    --*longest;
    // Cut from the original name, so that ellipses do not pile up, and escaped after the cut, so
    // that no escape is split. Names of 12 and 5 characters shorten the first down to 5, and then
    // both take turns.
    shown[at] = EscapeMarkup(Utf8Prefix(names[at], *longest) + "\u2026");
    SetText(compose(shown));
  }
}

void Label::SetTerm(std::string_view newTerm, TermArguments newArguments) {
  // Show clears the term, so the new one is copied first and stored afterwards. The copy also
  // holds when the argument views this label's own term.
  Term kept = std::string(newTerm);
  Show(Localize(kept, newArguments), false);
  term = std::move(kept);
  arguments = std::move(newArguments);
  termLanguage = Localization::Language();
}

void Label::Show(std::string_view newText, bool isForeign) {
  // The same text again keeps its layout, which makes setting it every frame cheap. The term is
  // dropped even so, or the next language change would replace the text.
  const bool changed = newText != text || isForeign != foreign;
  text = newText;
  term.clear();
  foreign = isForeign;
  if (changed) Restyle();
}

int Label::FontSize() const {
  return fontSize > 0 ? fontSize : Style().size;
}

void Label::SetFontSize(int pixels) {
  fontSize = pixels;
  Restyle();
}

void Label::Restyle() {
  isLaidOut = false;
  PlaceChildren();
}

const TextStyle& Label::Style() const {
  // Looked up by name once and then kept as a pointer, so the named style has to outlive the
  // label.
  if (!knownStyle) knownStyle = &TextStyle::Named(style);
  return *knownStyle;
}

Vec2 Label::Alignment() const {
  return FractionOf(align.value_or(GetPivot()));
}

TextFormat Label::Format() const {
  const TextStyle& look = Style();
  const int pixels = FontSize();
  // The least size is half the font size but at least 18, and never above the font size itself: 40
  // may shrink to 20, 30 to 18, and 14 not at all. Letter spacing is given for the style's own
  // size and scales with the letters.
  return {.face = look.face,
          .size = pixels,
          .smallestSize = std::min(pixels, std::max(kLeastSize, CeilToInt(pixels * kLeastShare))),
          .letterSpacing = look.letterSpacing * pixels / look.size,
          .lineHeight = look.lineHeight,
          .box = GivenSize(),
          .maxLines = maxLines,
          .alignment = Alignment().x};
}

const TextLayout& Label::Layout() const {
  const std::string& shown = Text();
  const TextFormat format = Format();
  // Comparing formats catches a changed box, pivot or line limit, for which nobody has to clear
  // isLaidOut.
  if (isLaidOut && format == layoutFormat) return layout;

  if (ShowsForeignText()) {
    LiteralText(shown, styled);
  } else {
    ParseMarkup(shown, styled);
  }
  // Done after the markup is parsed, so that only shown characters change and not the marks.
  if (Style().capitals) {
    for (StyledCharacter& character : styled)
      character.code = UpperCase(character.code);
  }
  layoutFormat = format;
  LayOutText(styled, format, layout);
  isLaidOut = true;
  return layout;
}

Vec2 Label::Size() const {
  const Vec2 given = GivenSize();
  if (given.x > 0 && given.y > 0) return given;
  const Vec2 extent = Layout().extent;
  return {given.x > 0 ? given.x : extent.x, given.y > 0 ? given.y : extent.y};
}

Rect Label::TextArea() const {
  const Rect area = Area();
  const Vec2 extent = Layout().extent;
  // The room left over is shared out by the alignment: text 120 wide, centred in a box of 200,
  // starts 40 in. Text larger than its box makes this negative and spills over.
  const Vec2 corner = area.min + (area.Size() - extent) * Alignment();
  return {corner, corner + extent};
}

void Label::Draw(DrawList& list) {
  const Rect area = TextArea();
  if (!list.Shows(area)) return;
  const bool swapped = IsGreyed() && !disabledStyle.empty();
  TextStyle look = swapped ? TextStyle::Named(disabledStyle) : Style();
  if (outline) look.outline = outline;
  // The text is painted from its top left corner, with y up. A disabled style brings its own
  // colours, so the tint is not greyed as well.
  PaintText(list, Layout(), {area.min.x, area.max.y}, look, swapped ? color : GreyedColor());
}

void Label::PrepareGlyphs() const {
  const TextLayout& laidOut = Layout();
  // The size after any shrinking, as glyphs of another size would not serve the drawing.
  const int size = laidOut.size > 0 ? laidOut.size : FontSize();
  // A greyed label draws the same layout in its disabled style.
  const std::array looks{&Style(), disabledStyle.empty() ? nullptr : &TextStyle::Named(disabledStyle)};
  for (const TextStyle* style : looks) {
    if (!style) continue;
    TextStyle look = *style;
    if (outline) look.outline = outline;
    engine::PrepareGlyphs(laidOut, look);
    engine::PrepareGlyphs(look.face, size, look, kCountCharacters);
  }
}

namespace {

void PrepareGlyphsBelow(const Object& object) {
  // A hidden panel, such as a popup, draws its letters as it first shows, which stops no fight.
  if (!object.IsActiveSelf() && object.GetComponent<Panel>()) return;
  for (const Ref<Label>& label : object.GetComponents<Label>())
    label->PrepareGlyphs();
  for (const Ref<Object>& child : object.Children())
    PrepareGlyphsBelow(*child);
}

}  // namespace

void PrepareGlyphsOf(Object& tree) {
  // Parents come before children, and widgets before labels: an area may follow the parent's, and
  // a label's box decides how its text wraps and shrinks.
  for (const Ref<Widget>& widget : tree.GetComponents<Widget>())
    widget->FollowParent();
  for (const Ref<Label>& label : tree.GetComponents<Label>())
    label->PrepareGlyphs();
  for (const Ref<Object>& child : tree.Children())
    PrepareGlyphsOf(*child);
}

void PrepareLabelGlyphs() {
  for (const Object* root : Scenes::Roots())
    PrepareGlyphsBelow(*root);
}

}  // namespace engine
