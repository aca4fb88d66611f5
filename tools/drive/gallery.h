// `drive gallery`: contact sheets of the pictures that the scripts have taken.
#pragma once

#include <string>

namespace drive {

// For each sub-folder, such as popups/: popups-1.png, popups-2.png and so on.
void SaveContactSheets(const std::string& folder);

}  // namespace drive
