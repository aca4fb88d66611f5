// A widget that shows text. With a width it wraps; with a height or a line limit too it shrinks to fit,
// and at last ends in an ellipsis. A side without a size follows the text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/text/localization.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/widget.h"

namespace engine {

class Label : public Widget {
 public:
  static void Describe(Schema<Label>& s);

  // As it was set, marks included.
  const std::string& Text() const;
  // As the player reads it.
  std::string PlainText() const;
  // Our own text, in which markup counts.
  void SetText(std::string_view newText);
  // Another player's or a server's: every character is shown as it is.
  void SetForeignText(std::string_view newText);
  // Our own text around another's name, which `compose` puts in as it is given, escaped: where the whole does
  // not fit, or a word of it is broken between letters, the name is cut short with an ellipsis, so that our
  // words show whole.
  void SetTextWithName(std::string_view name, const std::function<std::string(const std::string&)>& compose);
  // The same with several names, in the order given to `compose`.
  void SetTextWithNames(const std::vector<std::string_view>& names,
                        const std::function<std::string(const std::vector<std::string>&)>& compose);
  // A count, its thousands grouped.
  void SetNumber(int64_t number) { SetText(CountText(number)); }
  // Follows the language until another text is set.
  void SetTerm(std::string_view newTerm, TermArguments newArguments = {});
  bool ShowsForeignText() const { return literal || foreign; }
  bool Runs() const { return runs; }

  int FontSize() const;
  void SetFontSize(int pixels);

  Vec2 Size() const override;
  const TextLayout& Layout() const;
  // What the text itself covers, in the object's own units.
  Rect TextArea() const;

  void Draw(DrawList& list) override;
  // Draws the glyphs of its text, and those of a count at the same size, before its first drawing needs them.
  void PrepareGlyphs() const;

  // In place of the style's.
  std::optional<Color> outline;

 private:
  void Show(std::string_view newText, bool isForeign);
  void Restyle();
  const TextStyle& Style() const;
  TextFormat Format() const;
  Vec2 Alignment() const;

  mutable std::string text;
  Term term;
  TextStyleName style = "label";
  // Lends its colours on a disabled button; without one the label is dimmed.
  TextStyleName disabledStyle;
  int fontSize = 0;  // 0: the style's
  int maxLines = 0;
  // Where the text lies in the widget. Without one, at the pivot.
  std::optional<Pivot> align;
  // Never reads markup, whichever way the text is set.
  bool literal = false;
  // Moves across the panel that clips it, as a banner's line does, so that it passes whole where it shows
  // only a part at a time.
  bool runs = false;

  bool foreign = false;
  TermArguments arguments;
  mutable std::string termLanguage;
  mutable const TextStyle* knownStyle = nullptr;
  // Kept from text to text, so that a label whose text changes every frame sets it without allocating.
  mutable StyledText styled;
  mutable TextLayout layout;
  mutable bool isLaidOut = false;
  mutable TextFormat layoutFormat;
};

// Every label of the scene prepares its glyphs, the hidden ones too but for those in a hidden panel (a
// popup): a scene that must not stall when a text first shows, a fight, does so as it loads.
void PrepareLabelGlyphs();
// Lays a hidden tree out as it will first show, each widget in its parent's area, and draws the letters of
// its labels: for a popup that waits hidden, or one built before it is wanted.
void PrepareGlyphsOf(Object& tree);

}  // namespace engine
