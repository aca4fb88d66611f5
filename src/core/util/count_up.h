// Numbers that count up or down on a label. The tween belongs to the label and is the caller's to set up:
//
//   DOUILabelInt(lGold, 0, gold, 0.6f).InRealTime();
#pragma once

#include <functional>
#include <string>

#include "core/prelude.h"
#include "engine/tween/tween.h"

namespace engine {
class Label;
}

namespace korvane {

// Whole numbers, with group separators unless a convertor says otherwise.
Tween DOUILabelInt(Ref<Label> label, int64_t initialValue, int64_t finalValue, float duration,
                   std::function<std::string(int64_t)> convertor = {});
Tween DOTextDouble(Ref<Label> label, double initialValue, double finalValue, float duration,
                   std::function<std::string(double)> convertor = {});

}  // namespace korvane
