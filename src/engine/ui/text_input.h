// A field that takes typed text while it has the focus. A tap gives it the focus, and a tap elsewhere or
// the enter key takes it away.
#pragma once

#include <string>

#include "engine/content/event_list.h"
#include "engine/ui/control.h"

namespace engine {

class Label;

class TextInput : public Control {
 public:
  static void Describe(Schema<TextInput>& s);
  static Ref<TextInput> Focused();

  const std::string& Text() const { return text; }
  // Cut to the character limit. Raises onChange if the text changed.
  void SetText(std::string_view newText);
  void Clear() { SetText({}); }
  void Submit();

  bool HasFocus() const { return Focused() == this; }
  void Focus();
  void Unfocus();

  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnPointerClick(const Pointer& pointer) override;

  EventList onChange;
  EventList onSubmit;
  int characterLimit = 200;

 private:
  void Type(char32_t character);
  void ShowText();
  void ShowCaret();

  std::string text;
  bool digitsOnly = false;
  // Enter starts a new line and does not submit.
  bool multiline = false;
  // Shows a star for each character, as for a password.
  bool masked = false;
  Ref<Label> label;
  // Active while the field is empty.
  Ref<Object> placeholder;
  // A child of the label.
  Ref<Object> caret;
  float sinceLastKey = 0;
};

}  // namespace engine
