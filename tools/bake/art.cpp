/*
 * Turns the recipes of an art folder into atlas pages and a text index. BakeArt runs the stages in
 * order: PlanSprites reads the recipes, checks their names and composes an SVG for each, Rasterise
 * fills the cache with their bitmaps, BakeAtlas packs one group at a time, and the index is put
 * together from the results. The stages hand on the planned sprites, and the bitmaps travel
 * through the cache under Sprite::key. Bitmap goes through the same cache and makes a missing
 * entry itself, so it also works when Rasterise has not run.
 */
#include "art.h"

#include <fmt/core.h>
#include <algorithm>
#include <set>

#include "atlas.h"
#include "cache.h"
#include "sidecar.h"

namespace bake {
namespace {

std::vector<Mention> NamesOf(const Recipe& recipe) {
  std::vector<Mention> names = recipe.aliases;
  names.insert(names.begin(), recipe.name);
  return names;
}

// A name may be taken once across names and aliases together, so a recipe that repeats its own
// name as an alias fails too. Spaces pass, because the name comes last on its index line; a
// newline would split that line.
void CheckNames(const std::vector<Recipe>& recipes) {
  std::map<std::string, std::string> taken;
  for (const Recipe& recipe : recipes) {
    for (const auto& [name, where] : NamesOf(recipe)) {
      if (name.empty() || name.find_first_of("${}\t\n") != std::string::npos) {
        throw BakeError(where, fmt::format("'{}' is not a finished sprite name", name));
      }
      // On a clash emplace leaves the old entry alone, so first->second still tells where the name
      // was first used.
      const auto [first, isNew] = taken.emplace(name, where);
      if (!isNew)
        throw BakeError(where, fmt::format("the sprite '{}' is also made by {}", name, first->second));
    }
  }
}

std::string BitmapName(const Sprite& sprite) {
  return "sprites/" + sprite.key + ".png";
}

fs::path CachedBitmap(const Sprite& sprite) {
  return Cached(BitmapName(sprite), [&] {
    Image image = Image::FromPng(RunProgram({"rsvg-convert"}, sprite.svg, sprite.recipe.drawing));
    // This has to come before Shrunk, which averages the channels separately. A clear pixel would
    // otherwise lend its hidden colour to the edge of the shape.
    image.Premultiply();
    return image.Shrunk(sprite.recipe.oversample).ToPng();
  });
}

// Those not yet in the cache, the largest first, so that no core is left alone with a sky at the end.
void Rasterise(const std::vector<Sprite>& sprites) {
  std::vector<const Sprite*> missing;
  std::set<std::string> keys;
  for (const Sprite& sprite : sprites) {
    // Sprites with equal keys share one file, so a key is queued once and two threads do not
    // render the same bitmap.
    if (keys.insert(sprite.key).second && !fs::exists(CachePath(BitmapName(sprite))))
      missing.push_back(&sprite);
  }
  std::ranges::sort(missing, std::greater(), [](const Sprite* s) { return s->texels.x * s->texels.y; });
  Progress progress("Baking art", "drawings", missing.size());
  InParallel(missing.size(), [&](size_t i) {
    CachedBitmap(*missing[i]);
    progress.Done();
  });
}

// Gives one line for the name and one for each alias, with the same 19 numbers before it: page,
// corner, kept size and silhouette in texels, then size, trim offset, trim size, pivot and slice
// in logical pixels.
std::string IndexLines(const Sprite& sprite, const Atlas::Entry& entry, int firstPage) {
  // A canvas of 100 logical pixels stored in 200 texels gives 0.5, so a trim that starts at texel
  // 20 has an offset of 10.
  const glm::vec2 pixelsPerTexel = sprite.size / glm::vec2(sprite.texels);
  const glm::vec2 trimOffset = glm::vec2(entry.kept.x, entry.kept.y) * pixelsPerTexel;
  const glm::vec2 trimSize = glm::vec2(entry.kept.width, entry.kept.height) * pixelsPerTexel;
  std::string numbers =
      fmt::format("{} {} {} {} {} {} {}", firstPage + entry.page, entry.corner.x, entry.corner.y,
                  entry.kept.width, entry.kept.height, entry.silhouette.x, entry.silhouette.y);
  for (const glm::vec2 pair : {sprite.size, trimOffset, trimSize, sprite.pivot}) {
    numbers += fmt::format(" {} {}", pair.x, pair.y);
  }
  for (const float inset : sprite.slice) {
    numbers += fmt::format(" {}", inset);
  }

  std::string lines;
  for (const Mention& name : NamesOf(sprite.recipe)) {
    lines += fmt::format("sprite {} {}\n", numbers, name.text);
  }
  return lines;
}

}  // namespace

std::vector<Sprite> PlanSprites(const fs::path& artFolder, const std::function<bool(Recipe&)>& choose) {
  std::vector<Recipe> described = ReadRecipes(artFolder);
  // Names are checked before `choose` sees the recipes, so a clash is reported even if one of the
  // two would be refused.
  CheckNames(described);
  std::vector<Recipe> recipes;
  for (Recipe& recipe : described) {
    if (!choose || choose(recipe)) recipes.push_back(std::move(recipe));
  }
  if (recipes.empty()) return {};

  const fs::path preludeFile = artFolder / "prelude.svg";
  const Element prelude = ParseXml(ReadFile(preludeFile), preludeFile);
  std::vector<Sprite> sprites(recipes.size());
  // The vector already has its full size, so each task writes its own slot and the sprites keep
  // the order of the recipes.
  InParallel(sprites.size(), [&](size_t i) { sprites[i] = Compose(std::move(recipes[i]), prelude); });
  return sprites;
}

Image Bitmap(const Sprite& sprite) {
  return Image::FromPng(ReadFile(CachedBitmap(sprite)));
}

void BakeArt(const fs::path& artFolder, const fs::path& outFolder) {
  const std::vector<Sprite> sprites = PlanSprites(artFolder);
  Rasterise(sprites);

  std::map<std::string, std::vector<const Sprite*>> byGroup;
  for (const Sprite& sprite : sprites) {
    byGroup[sprite.recipe.group].push_back(&sprite);
  }
  // The map has sorted the groups by name, which fixes their order in the index; the copy into a
  // vector lets the tasks reach them by number.
  const std::vector<std::pair<std::string, std::vector<const Sprite*>>> groups(byGroup.begin(),
                                                                               byGroup.end());
  std::vector<Atlas> atlases(groups.size());
  InParallel(groups.size(), [&](size_t i) { atlases[i] = BakeAtlas(groups[i].second); });

  OutputFolder pages(outFolder / "pages");
  std::string index;
  // Counts pages across the groups, while file names count from 0 in each. After a group of two
  // pages, the next group's first page is number 2 in the index, but its file ends in -0.
  int pageCount = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    const auto& [group, members] = groups[i];
    const int firstPage = pageCount;
    for (const Atlas::Page& page : atlases[i].pages) {
      const std::string file = fmt::format("{}-{}.png", group, pageCount++ - firstPage);
      pages.Add(page.file, file);
      index += fmt::format("page {} {} {} pages/{}\n", page.size.x, page.size.y, group, file);
    }
    for (const Sprite* sprite : members) {
      index += IndexLines(*sprite, atlases[i].EntryOf(*sprite), firstPage);
    }
  }
  WriteFile(outFolder / "sprites.index", index);
  // Old pages go last, when the new index is already written.
  pages.RemoveOthers();
}

}  // namespace bake
