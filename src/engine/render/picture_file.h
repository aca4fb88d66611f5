// Pictures in and out of files and downloads.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

// Takes the colours as they are stored: for atlas pages and screenshots. Throws when it cannot.
std::shared_ptr<Texture> ReadPng(const std::filesystem::path& path);

// Creates the folder. Throws when it cannot write.
void WritePng(const Texture& picture, const std::filesystem::path& path);

// See Texture::Decode.
std::shared_ptr<Texture> DecodeUntrustedPicture(std::string_view bytes);

}  // namespace engine
