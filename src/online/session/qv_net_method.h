// A helper of the online screens.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace korvane::QvNetMethod {

// Shows the first `number` icons of a row and hides the others.
inline void SetNumberByIcon(const std::vector<Ref<Object>>& icons, int number) {
  for (int i = 0; i < std::ssize(icons); ++i)
    icons[i]->SetActive(i < number);
}

}  // namespace korvane::QvNetMethod
