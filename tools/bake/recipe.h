// How one sprite is made from a drawing: what a sidecar says about it, with its variables filled in.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bake {

// A name from a sidecar, with the file and line to blame if it turns out wrong.
struct Mention {
  std::string text;
  std::string where;
};

// A rectangle in the units of a drawing.
struct Box {
  glm::vec2 corner{0};
  glm::vec2 size{0};
};

using Variables = std::map<std::string, std::string>;

struct Recipe {
  struct Ramp {
    Mention gradient;
    std::vector<std::string> with;  // another gradient's id, or a colour for each stop
  };
  struct Replacement {
    Mention from;
    std::string to;
  };

  Mention name;
  std::vector<Mention> aliases;
  std::string group;
  std::string drawing;  // the SVG file

  Variables variables;
  std::vector<Replacement> replacements;
  std::map<std::string, Ramp> ramps;
  std::vector<std::pair<Mention, bool>> shown;  // applied in order
  std::optional<Mention> cell;                  // the group of a sheet that this sprite is
  std::vector<Mention> only;
  std::vector<Mention> without;  // parts that become sprites of their own

  std::optional<Box> crop;
  std::optional<glm::vec2> pivot;
  std::vector<float> size;  // empty, the longer side, or both sides
  float scale = 1;
  float stored = 1;
  int oversample = 2;
  std::array<float, 4> slice{};
  bool trim = true;
  bool flash = false;
};

// Fills in each `$name`.
std::string Substitute(std::string text, const Variables& variables);

}  // namespace bake
