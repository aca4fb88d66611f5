// Pictures of the running game without a window, 720 x 1280, for tools and tests. OpenGL is started by
// the first call, so a run that takes no picture needs none. Both throw when they cannot.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> TakePicture();

// Writes a PNG, and tells what it cost to draw.
PaintStats SavePicture(const std::filesystem::path& path);

}  // namespace engine
