#include "core/util/count_up.h"

#include <fmt/core.h>

#include "core/game_context.h"
#include "engine/ui/label.h"

namespace korvane {

Tween DOUILabelInt(Ref<Label> label, int64_t initialValue, int64_t finalValue, float duration,
                   std::function<std::string(int64_t)> convertor) {
  if (!convertor) convertor = [](int64_t value) { return GameContext::FormatNumber(value); };
  return DOTextDouble(label, initialValue, finalValue, duration,
                      [convertor](double value) { return convertor(std::llround(value)); });
}

Tween DOTextDouble(Ref<Label> label, double initialValue, double finalValue, float duration,
                   std::function<std::string(double)> convertor) {
  // The shortest text that reads back as the value: six digits would write 1234567 as 1.23457e+06.
  if (!convertor) convertor = [](double value) { return fmt::format("{}", value); };
  // The start shows at once, also through a delay, and not only from the tween's first step.
  label->SetText(convertor(initialValue));
  // The progress is tweened and not the value, which a float would round.
  return Tweens::Number(label, 0, 1, duration, [=](float progress) {
    label->SetText(convertor(std::lerp(initialValue, finalValue, static_cast<double>(progress))));
  });
}

}  // namespace korvane
