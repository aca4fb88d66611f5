// A contact sheet of chosen sprites, to look at while drawing.
#pragma once

#include "support.h"

namespace bake {

// `pattern` is matched against "name" and "group/name"; it takes * ? [] and braces.
void WritePreview(const fs::path& artFolder, const std::string& pattern, float zoom, const fs::path& picture);

}  // namespace bake
