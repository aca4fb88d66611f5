// How an object looks, whichever kind of component draws it: a world sprite, a widget or a panel. Tweens
// and clips go through these. An object that draws nothing itself passes colour and alpha to its children.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace engine {

class Object;

namespace Appearance {

Color Tint(const Object& object);
void SetTint(Object& object, Color color);
// A panel's alpha comes before that of a widget on the same object.
float Alpha(const Object& object);
void SetAlpha(Object& object, float alpha);

bool ShowsSprite(const Object& object);
std::string Sprite(const Object& object);
void SetSprite(Object& object, const std::string& name);

// The sprites that are named by the prefix and a number, in the order of their numbers.
const std::vector<std::string>& Frames(std::string_view prefix);

}  // namespace Appearance
}  // namespace engine
