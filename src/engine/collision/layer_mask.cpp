/*
 * Builds a mask by combining the bits of named layers, so repeated names change nothing.
 */
#include "engine/collision/layer_mask.h"

#include "engine/content/codec.h"

namespace engine {

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names)
    mask.bits |= Layer::Named(name).Bit();
  return mask;
}

void Codec<LayerMask>::Read(LayerMask& target, const Value& value, Reader& reader) {
  std::vector<Layer> layers;
  ReadValue(layers, value, reader);
  // Cleared first, so that content replaces the earlier mask instead of adding to it.
  target = {};
  for (Layer layer : layers)
    target.bits |= layer.Bit();
}

}  // namespace engine
