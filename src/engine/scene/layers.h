// An object's layer decides what its colliders touch. The names are the list `layers` in
// content/settings/layers.yaml; the first is the default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Layer {
  static constexpr int kMost = 32;

  // Throws on an unknown name.
  static Layer Named(std::string_view name);
  static std::optional<Layer> Find(std::string_view name);
  static int Count();
  // The names are read once, by content (content/codec.cpp), which stands on the scene.
  static void ReadNamesWith(std::vector<std::string> (*read)());

  const std::string& Name() const;
  uint32_t Bit() const { return 1u << index; }
  bool operator==(const Layer&) const = default;

  uint8_t index = 0;
};

}  // namespace engine
