/*
 * Loads the named text styles on first use and keeps them unchanged in one map, so references from
 * Named stay valid until the program ends.
 */
#include "engine/text/text_style.h"

#include <map>
#include <stdexcept>

#include "engine/base/folders.h"
#include "engine/content/schema.h"

namespace engine {
namespace {

using Styles = std::map<std::string, TextStyle, std::less<>>;

const Styles& AllStyles() {
  // If loading throws, the static stays unset and the next call tries again.
  static const auto styles = FromContent<Styles>(LoadYaml(Folders::Content() + "/text/styles.yaml"));
  return styles;
}

}  // namespace

// Asks the same map as Named, so a name accepted here is found there.
ASSET_KIND(TextStyleKind::kName, [](std::string_view name) { return AllStyles().contains(name); });

const TextStyle& TextStyle::Named(std::string_view name) {
  const auto found = AllStyles().find(name);
  if (found == AllStyles().end()) throw std::invalid_argument("no text style is named " + std::string(name));
  return found->second;
}

void TextStyle::Describe(Schema<TextStyle>& s) {
  s.Fields(FIELD(face), FIELD(size), FIELD(color), FIELD(bottomColor).Named("bottom"), FIELD(outline),
           FIELD(letterSpacing).Named("spacing"), FIELD(lineHeight), FIELD(capitals));
}

}  // namespace engine
