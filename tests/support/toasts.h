// What the toasts on the screen say, joined, for tests of the screens that show them.
#pragma once

#include <string>

namespace support {

std::string ToastsOnScreen();

}  // namespace support
