/*
 * Holds one callback for the whole program and passes toast texts to it, or to the log while it is
 * empty.
 */
#include "core/toast.h"

#include "core/prelude.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

std::function<void(const std::string&)>& Shower() {
  // Built on first use, so another file's static initialiser can already fill it.
  static std::function<void(const std::string&)> show;
  return show;
}

}  // namespace

void Toast::Show(const std::string& text) {
  if (Shower())
    Shower()(text);
  else
    Log::Info("A toast with nowhere to show: {}", text);
}

bool Toast::ShowWith(std::function<void(const std::string&)> show) {
  Shower() = std::move(show);
  return true;
}

}  // namespace korvane
