// What the toasts on the screen say, joined, for tests of the screens that show them.
#pragma once

#include <string>
#include <string_view>

namespace support {

std::string ToastsOnScreen();
// The background sprite of the toast on the screen that says this, or empty: green for a success, red for the
// rest.
std::string ToastLook(std::string_view text);

}  // namespace support
