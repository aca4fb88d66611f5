// Arranges boxes on as few and as small pages as it can: a page costs its whole area in texture memory.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace bake {

constexpr int kLargestPage = 2048;

struct Packing {
  struct Place {
    int page = 0;
    glm::ivec2 corner{0};
  };
  std::vector<glm::ivec2> pageSizes;
  std::vector<Place> places;  // one for each box
};

// No box may be wider or taller than kLargestPage.
Packing Pack(const std::vector<glm::ivec2>& boxes);

}  // namespace bake
