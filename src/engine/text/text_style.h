// How a text looks. The named styles of content/text/styles.yaml keep the game's lettering uniform; a
// label picks one and may override its size or colour.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/color.h"
#include "engine/content/assets.h"
#include "engine/text/fonts.h"

namespace engine {

template <class T>
class Schema;

struct TextStyleKind {
  static constexpr std::string_view kName = "text style";
};
using TextStyleName = AssetName<TextStyleKind>;

struct TextStyle {
  // Throws on an unknown name.
  static const TextStyle& Named(std::string_view name);
  static void Describe(Schema<TextStyle>& s);

  Typeface face = Typeface::Display;
  int size = 24;
  Color color = kWhite;
  std::optional<Color> bottomColor;  // makes a gradient from the top of the capitals to the baseline
  std::optional<Color> outline;
  float letterSpacing = 0;
  float lineHeight = 1.2f;
  bool capitals = false;
};

}  // namespace engine
