/*
 * Reads and changes colour, alpha and sprite through whichever component an object has, and
 * gathers the numbered frames of a sprite's name. Colour and alpha go down the children until a
 * component takes them, while sprites are looked for on the object itself. Frame lists are built
 * on the first request and then shared.
 */
#include "engine/tween/appearance.h"

#include <charconv>
#include <map>

#include "engine/base/strings.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"

namespace engine::Appearance {
namespace {

// Of "ship_idle_12" after "ship_idle".
std::optional<int> FrameNumber(std::string_view suffix) {
  // The underscore may be missing, but the rest must be a number to its end: "_12" and "12" give
  // 12, while "_12b" and an empty suffix give nothing.
  if (suffix.starts_with('_')) suffix.remove_prefix(1);
  int number = 0;
  const char* end = suffix.data() + suffix.size();
  const std::from_chars_result result = std::from_chars(suffix.data(), end, number);
  return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

std::vector<std::string> FindFrames(std::string_view prefix) {
  // Sorted by number, frame 10 follows frame 9, where by name it would come before frame 2. Of
  // names with the same number, such as "_1" and "_01", the last one listed stays.
  std::map<int, std::string> byNumber;
  for (const SpriteInfo& sprite : SpriteCatalog::WithPrefix(prefix)) {
    const std::optional<int> number = FrameNumber(std::string_view(sprite.name).substr(prefix.size()));
    if (number) byNumber[*number] = sprite.name;
  }
  std::vector<std::string> frames;
  for (const auto& [number, name] : byNumber)
    frames.push_back(name);
  // A picture that only clips or an idle motion move is a set of one.
  if (frames.empty() && SpriteCatalog::Find(prefix)) frames.emplace_back(prefix);
  return frames;
}

}  // namespace

// Takes the first Drawable found on the object or below it, hidden ones included; with none the
// answer is white.
Color Tint(const Object& object) {
  const Ref<Drawable> drawable = object.GetComponentInChildren<Drawable>(Inactive::Include);
  return drawable ? drawable->color : kWhite;
}

void SetTint(Object& object, Color color) {
  if (const Ref<Drawable> drawable = object.GetComponent<Drawable>()) {
    drawable->color = color;
  } else {
    // A branch ends at its first Drawable: objects below that one keep their colour.
    for (Object* child : object.ChildList())
      SetTint(*child, color);
  }
}

float Alpha(const Object& object) {
  const Ref<Panel> panel = object.GetComponent<Panel>();
  return panel ? panel->alpha : Tint(object).a;
}

void SetAlpha(Object& object, float alpha) {
  if (const Ref<Panel> panel = object.GetComponent<Panel>()) {
    panel->alpha = Clamp01(alpha);
  } else if (const Ref<Drawable> drawable = object.GetComponent<Drawable>()) {
    drawable->color.a = Clamp01(alpha);
  } else {
    for (Object* child : object.ChildList())
      SetAlpha(*child, alpha);
  }
}

bool ShowsSprite(const Object& object) {
  return object.GetComponent<SpriteRenderer>() || object.GetComponent<Image>();
}

// Call this and SetSprite only where ShowsSprite is true, since the renderer is used without a
// check once there is no Image.
std::string Sprite(const Object& object) {
  if (const Ref<Image> image = object.GetComponent<Image>()) return image->Sprite();
  return object.GetComponent<SpriteRenderer>()->Sprite();
}

void SetSprite(Object& object, const std::string& name) {
  if (const Ref<Image> image = object.GetComponent<Image>()) return image->SetSprite(name);
  object.GetComponent<SpriteRenderer>()->SetSprite(name);
}

const std::vector<std::string>& Frames(std::string_view prefix) {
  // The catalogue never changes, so this may outlive a run.
  static StringMap<std::vector<std::string>> known;
  const auto found = known.find(prefix);
  // A prefix without sprites is kept too, as an empty list, so the catalogue is searched once for
  // each prefix.
  return found != known.end() ? found->second : known.emplace(prefix, FindFrames(prefix)).first->second;
}

}  // namespace engine::Appearance
