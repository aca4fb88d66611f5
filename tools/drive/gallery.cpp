/*
 * Groups a folder's pictures by their first sub-folder, then tiles each group into numbered sheets
 * saved beside the sub-folders.
 */
#include "drive/gallery.h"

#include <fmt/core.h>

#include <filesystem>

#include "engine/base/folders.h"
#include "engine/render/contact_sheet.h"

namespace drive {

void SaveContactSheets(const std::string& folder) {
  constexpr int kColumns = 6;
  constexpr size_t kPicturesOnASheet = 24;

  std::map<std::string, std::vector<std::filesystem::path>> groups;
  for (const std::string& name : engine::ListFiles(folder, ".png")) {
    const size_t slash = name.find('/');
    // A name without a slash lies in the folder itself, as the finished sheets do, so an earlier
    // run's sheets are not tiled again.
    if (slash != name.npos)
      groups[name.substr(0, slash)].emplace_back(fmt::format("{}/{}.png", folder, name));
  }
  for (const auto& [group, pictures] : groups) {
    for (size_t first = 0; first < pictures.size(); first += kPicturesOnASheet) {
      const std::string path = fmt::format("{}/{}-{}.png", folder, group, first / kPicturesOnASheet + 1);
      // Of 50 pictures, the third sheet starts at 48 and holds 2, in 2 columns rather than 6.
      const size_t count = std::min(kPicturesOnASheet, pictures.size() - first);
      engine::SaveContactSheet(std::span(pictures).subspan(first, count), path,
                               std::min<int>(kColumns, count));
      fmt::print("{}\n", path);
    }
  }
}

}  // namespace drive
