/*
 * Places boxes on pages by keeping, for each page, the level that the placed boxes reach at every
 * x. Pack sorts the boxes once and then takes pages from TightestPage until no box is waiting.
 * TightestPage runs Fill at ever narrower widths, each time with a new Skyline, and what a page
 * cannot hold goes on to the next page in the same order.
 */
#include "packer.h"

#include <algorithm>
#include <glm/common.hpp>
#include <numeric>
#include <optional>
#include <tuple>

namespace bake {
namespace {

constexpr int kWidthStep = 32;

// The outline of what is on a page so far, as level stretches from left to right.
class Skyline {
 public:
  explicit Skyline(int width) : width(width) {}

  // Puts the box as near the top as it goes.
  std::optional<glm::ivec2> Place(glm::ivec2 box) {
    std::optional<glm::ivec2> best;
    // Only the left ends of stretches are tried, and the leftmost wins a tie. On a wide page a
    // 100x50 box leaves the steps (0,50) and (100,0), so a 60x80 box then goes to (100,0).
    for (size_t i = 0; i < steps.size() && steps[i].x + box.x <= width; ++i) {
      const glm::ivec2 corner(steps[i].x, LevelUnder(i, box.x));
      if (corner.y + box.y <= kLargestPage && (!best || corner.y < best->y)) best = corner;
    }
    if (best) Raise(best->x, best->x + box.x, best->y + box.y);
    return best;
  }

 private:
  int LevelUnder(size_t first, int span) const {
    int level = 0;
    for (size_t i = first; i < steps.size() && steps[i].x < steps[first].x + span; ++i) {
      level = std::max(level, steps[i].y);
    }
    return level;
  }

  void Raise(int left, int right, int level) {
    const auto first = std::ranges::lower_bound(steps, left, {}, &glm::ivec2::x);
    const auto end = std::ranges::upper_bound(steps, right, {}, &glm::ivec2::x);
    // The last covered stretch may run on past the box, so its level is kept before the erase. The
    // 60x80 box above leaves (0,50), (100,80), (160,0).
    const glm::ivec2 after(right, std::prev(end)->y);
    steps.insert(steps.erase(first, end), {{left, level}, after});
  }

  int width;
  std::vector<glm::ivec2> steps{{0, 0}};  // where each stretch starts, and its level
};

struct Page {
  glm::ivec2 size{0};
  std::vector<std::pair<size_t, glm::ivec2>> placed;
  std::vector<size_t> leftOver;

  int Area() const { return size.x * size.y; }
};

Page Fill(const std::vector<glm::ivec2>& boxes, const std::vector<size_t>& order, int width) {
  Page page;
  Skyline skyline(width);
  for (size_t box : order) {
    if (const auto corner = skyline.Place(boxes[box])) {
      page.placed.emplace_back(box, *corner);
      page.size = glm::max(page.size, *corner + boxes[box]);
    } else {
      page.leftOver.push_back(box);
    }
  }
  return page;
}

Page TightestPage(const std::vector<glm::ivec2>& boxes, const std::vector<size_t>& order) {
  Page best = Fill(boxes, order, kLargestPage);
  if (!best.leftOver.empty()) return best;
  // Areas come from what the boxes reach, not from the width tried. The first width that leaves a
  // box over ends the search.
  for (int width = kLargestPage - kWidthStep; width > 0; width -= kWidthStep) {
    Page page = Fill(boxes, order, width);
    if (!page.leftOver.empty()) break;
    if (page.Area() < best.Area()) best = std::move(page);
  }
  return best;
}

}  // namespace

Packing Pack(const std::vector<glm::ivec2>& boxes) {
  std::vector<size_t> waiting(boxes.size());
  std::iota(waiting.begin(), waiting.end(), 0);
  // The index makes the order total, so boxes of equal size are packed alike on each run.
  std::ranges::sort(waiting, std::greater(),
                    [&](size_t box) { return std::tuple(boxes[box].y, boxes[box].x, box); });

  Packing packing;
  packing.places.resize(boxes.size());
  // The loop ends because a box within kLargestPage always fits an empty page, so each round
  // places at least one.
  while (!waiting.empty()) {
    Page page = TightestPage(boxes, waiting);
    for (const auto& [box, corner] : page.placed) {
      packing.places[box] = {static_cast<int>(packing.pageSizes.size()), corner};
    }
    packing.pageSizes.push_back(page.size);
    waiting = std::move(page.leftOver);
  }
  return packing;
}

}  // namespace bake
