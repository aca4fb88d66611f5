// A set of layers, for the queries. Content writes one as a list of layer names.
#pragma once

#include <initializer_list>

#include "engine/scene/class_info.h"
#include "engine/scene/layers.h"

namespace engine {

struct LayerMask {
  static constexpr LayerMask All() { return {~0u}; }
  static LayerMask Of(std::initializer_list<std::string_view> names);

  bool Contains(Layer layer) const { return (bits & layer.Bit()) != 0; }

  uint32_t bits = 0;
};

template <class T>
struct Codec;

template <>
struct Codec<LayerMask> {
  static void Read(LayerMask& target, const Value& value, Reader& reader);
  static bool IsEmpty(const LayerMask& source) { return source.bits == 0; }
};

}  // namespace engine
