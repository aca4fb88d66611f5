// A short line shown over the screen for a moment. Core and the battle call it; the popups' layer, above
// them, shows it and fills it in at load. Before that (or without the popups) the line is only logged. The
// text is our own, in which markup counts; the server's words come escaped (EscapeMarkup), as another's.
#pragma once

#include <functional>
#include <string>

namespace korvane {

class Toast {
 public:
  static void Show(const std::string& text);
  // Call it once, at load: static const bool shows = Toast::ShowWith(...).
  static bool ShowWith(std::function<void(const std::string&)> show);
};

}  // namespace korvane
