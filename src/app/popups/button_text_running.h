// The banner that scrolls a server's broadcast across the top of the screen, and opens its link on a tap. It
// hides itself when the text has gone by; cut short by a scene load, it leaves its place with the registry.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

class ButtonTextRunning : public Component {
 public:
  // Just beyond the right edge of the screen.
  static constexpr float kStartPosition = 360;

  static void Describe(Schema<ButtonTextRunning>& s);

  // A running banner appends the text and keeps its place.
  void SetData(const std::string& text, bool isRunning, float startPosition, float passed,
               const std::string& link);
  void OpenUrl();

  void OnDestroyed() override;

 private:
  void Scroll();
  void MoveText(float x);
  void Finish();
  float SecondsSinceStart() const;

  Ref<Label> lTextRunning;
  std::string currentText;
  std::string url;
  float currentPositionX = kStartPosition;
  float timePassed = 0;
  double timeStart = 0;
};

}  // namespace korvane
