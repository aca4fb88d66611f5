/*
 * Turns layer names into indices and back by their place in one list, which is read on first use
 * and kept for the rest of the run.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

std::vector<std::string> (*readNames)() = nullptr;

const std::vector<std::string>& LayerNames() {
  // ReadNamesWith must have set the reader before the first lookup; a reader set later is never
  // called.
  static const std::vector<std::string> names = readNames();
  return names;
}

}  // namespace

void Layer::ReadNamesWith(std::vector<std::string> (*read)()) {
  readNames = read;
}

Layer Layer::Named(std::string_view name) {
  const std::optional<Layer> layer = Find(name);
  if (!layer) throw std::invalid_argument("unknown layer " + std::string(name));
  return *layer;
}

std::optional<Layer> Layer::Find(std::string_view name) {
  const auto found = std::ranges::find(LayerNames(), name);
  if (found == LayerNames().end()) return std::nullopt;
  return Layer{static_cast<uint8_t>(found - LayerNames().begin())};
}

int Layer::Count() {
  return static_cast<int>(LayerNames().size());
}

const std::string& Layer::Name() const {
  return LayerNames().at(index);
}

}  // namespace engine
