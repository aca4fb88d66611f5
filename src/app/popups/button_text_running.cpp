#include "app/popups/button_text_running.h"

#include "app/popups/popup_manager.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace korvane {

void ButtonTextRunning::Describe(Schema<ButtonTextRunning>& s) {
  s.Base<Component>().Fields(FIELD(lTextRunning).Required()).Operations(OP(OpenUrl));
}
REGISTER_COMPONENT(ButtonTextRunning);

void ButtonTextRunning::SetData(const std::string& text, bool isRunning, float startPosition, float passed,
                                const std::string& link) {
  if (text.empty()) return;
  if (isRunning && !currentText.empty()) {
    currentText += " " + text;
    // The time run before this scroll started counts too, or each text would slow the banner down.
    timePassed += SecondsSinceStart() + passed;
  } else {
    currentText = text;
    timePassed = passed;
    MoveText(startPosition);
  }
  url = link;
  // A banner without a link lets a touch through to the controls that it lies over, which it would swallow
  // for as long as its text runs.
  GetComponent<Button>()->SetEnabled(!url.empty());
  lTextRunning->SetForeignText(currentText);
  Scroll();
}

void ButtonTextRunning::OpenUrl() {
  if (!url.empty()) OpenLink(url);
}

void ButtonTextRunning::OnDestroyed() {
  if (currentText.empty()) return;
  PopupManager::RunningTextAgain(currentText, currentPositionX, SecondsSinceStart() + timePassed);
}

void ButtonTextRunning::Scroll() {
  constexpr float kSecondsPerCharacter = 0.5f;
  const float timeRemaining = kSecondsPerCharacter * Utf8Length(currentText) - timePassed;
  const float end = -(lTextRunning->Width() + kStartPosition);
  timeStart = Time::Now(TimeKind::Real);
  Tweens::Kill(this);
  Tweens::Number(this, currentPositionX, end, timeRemaining, [this](float x) { MoveText(x); })
      .SetEase(Ease::Linear)
      .InRealTime()
      .OnComplete(this, [this] { Finish(); });
}

void ButtonTextRunning::MoveText(float x) {
  currentPositionX = x;
  lTextRunning->object->SetLocalPosition2D({x, lTextRunning->object->LocalPosition().y});
}

void ButtonTextRunning::Finish() {
  currentText.clear();
  PopupManager::HideTextRunningPopup();
}

float ButtonTextRunning::SecondsSinceStart() const {
  return Time::Now(TimeKind::Real) - timeStart;
}

}  // namespace korvane
