// Many screenshots, shrunk and laid out in a grid, to be looked over at a glance.
#pragma once

#include <filesystem>
#include <span>

namespace engine {

// Reads the PNGs and lays them out row by row, each `shrink` times smaller. Throws when a file
// cannot be read or written.
void SaveContactSheet(std::span<const std::filesystem::path> pictures, const std::filesystem::path& path,
                      int columns = 6, int shrink = 3);

}  // namespace engine
