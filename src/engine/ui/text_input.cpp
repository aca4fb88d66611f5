/*
 * Edits a string from typed characters while the field holds the focus, which one shared reference
 * gives to a single field at a time. Each frame feeds the typed text to Type, which edits through
 * SetText or submits. SetText applies the limit, refreshes the label and raises onChange, and the
 * caret is placed from the label's layout after that.
 */
#include "engine/ui/text_input.h"

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1;

Ref<TextInput> focused;
RUN_WIDE(focused);

}  // namespace

void TextInput::Describe(Schema<TextInput>& s) {
  s.Base<Control>().Fields(FIELD(text), FIELD(characterLimit), FIELD(digitsOnly), FIELD(multiline),
                           FIELD(masked), FIELD(label).Required(), FIELD(placeholder), FIELD(caret),
                           FIELD(onChange), FIELD(onSubmit));
  s.Operations(OP(Clear), OP(Submit), OP(Focus), OP(Unfocus));
}
REGISTER_COMPONENT(TextInput);

Ref<TextInput> TextInput::Focused() {
  return focused;
}

void TextInput::SetText(std::string_view newText) {
  std::string allowed = Utf8Prefix(newText, characterLimit);
  // Compared after the cut, so typing into a full field raises nothing.
  if (allowed == text) return;
  text = std::move(allowed);
  ShowText();
  onChange.Raise();
}

void TextInput::Submit() {
  // Gives up the focus before the event, so a handler can focus a field, even this one, and have
  // it last.
  Unfocus();
  onSubmit.Raise();
}

void TextInput::Focus() {
  if (!IsActiveAndEnabled()) return;
  focused = this;
  sinceLastKey = 0;
  Input::SetWantsText(true);
}

void TextInput::Unfocus() {
  // Without this, disabling any field would take the focus and the text input from another that
  // holds them.
  if (!HasFocus()) return;
  focused = nullptr;
  Input::SetWantsText(false);
}

void TextInput::OnEnabled() {
  Control::OnEnabled();
  ShowText();
}

void TextInput::OnFrame() {
  sinceLastKey += Time::kRealDelta;
  for (const char32_t character : DecodeUtf8(Input::TypedText())) {
    // Asked again for each character, because an enter among them submits and drops the focus.
    // What follows it in the same frame is then ignored.
    if (HasFocus()) Type(character);
  }
  ShowCaret();
}

void TextInput::OnDisabled() {
  Unfocus();
}

void TextInput::OnPointerClick(const Pointer&) {
  Focus();
}

void TextInput::Type(char32_t character) {
  sinceLastKey = 0;
  const bool isDigit = character >= '0' && character <= '9';
  const bool isPrintable = character >= ' ' || character == '\n';
  if (character == '\b') {
    SetText(Utf8Prefix(text, Utf8Length(text) - 1));
  } else if (character == '\n' && !multiline) {
    Submit();
  } else if (digitsOnly ? isDigit : isPrintable) {
    SetText(text + EncodeUtf8({&character, 1}));
  }
}

// Of a text that is too long for the field, shows the end, where the typing is.
void TextInput::ShowText() {
  if (placeholder) placeholder->SetActive(text.empty());
  const std::u32string characters = masked ? std::u32string(DecodeUtf8(text).size(), U'*') : DecodeUtf8(text);
  label->SetForeignText(EncodeUtf8(characters));
  // Drops one more character from the front until the rest fits, and keeps at least the last. If
  // four fit, "abcdef" shows as "cdef". The text itself stays whole.
  for (size_t hidden = 1; hidden < characters.size() && label->Layout().cutShort; ++hidden) {
    label->SetForeignText(EncodeUtf8(characters.substr(hidden)));
  }
}

void TextInput::ShowCaret() {
  if (!caret) return;
  // Shown for the first half of each period. A key or a new focus restarts the count, so the caret
  // stays visible during typing.
  caret->SetActive(HasFocus() && Repeat(sinceLastKey, kBlinkPeriod) < kBlinkPeriod / 2);
  if (!caret->IsActiveSelf()) return;
  const TextLayout& layout = label->Layout();
  const float end = layout.glyphs.empty() ? 0 : layout.glyphs.back().pen.x + layout.glyphs.back().advance;
  caret->SetLocalPosition2D(label->TextArea().min + Vec2{end, layout.size / 2.f});
}

}  // namespace engine
