// Where the programs find their files. They are located from the program's own path, so that compiled
// code is the same in every checkout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace Folders {

const std::string& Project();
// The build's own folder: what the build makes, and what its tools keep for a developer to open.
const std::string& Build();
const std::string& Content();
// Atlas pages and sounds, made by the build.
const std::string& Baked();

}  // namespace Folders

std::optional<std::string> ReadFile(const std::string& path);
// How many files ReadFile has opened in this process: a fight, once it has begun, opens none.
int64_t FilesRead();
// The files below a folder that have the extension, as sorted relative paths without it.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);

}  // namespace engine
