// The engine screens' toasts, which stay up a little longer than most.
#pragma once

#include "app/popups/refusal_toast.h"

namespace korvane {

inline constexpr float kEngineToastSeconds = 1.8f;

inline void ShowEngineRefusal(std::string_view term) {
  ShowRefusal(engine::Localize(term), kEngineToastSeconds);
}

}  // namespace korvane
