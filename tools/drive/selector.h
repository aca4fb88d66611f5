// How scripts name objects: steps joined by "/", each somewhere below the one before. A step is an
// object's name, "@Class" for an object with that component, or "=Text" for a label that shows the text.
// Only active objects are found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace drive {

std::vector<engine::Ref<engine::Object>> Select(std::string_view selector);
// Throws Failure where there is none.
engine::Ref<engine::Object> SelectOne(std::string_view selector);
// Of the first match that a touch can reach.
std::optional<engine::Vec2> TapPointOf(std::string_view selector);
// The visible texts at and below the first match, joined by spaces.
std::optional<std::string> TextOf(std::string_view selector);
engine::Component* ComponentNamed(const engine::Object& object, std::string_view className);
// A term's text in the current language, with the values of its placeholders:
// "msg_unlock_by_level(level_number=6)". A whole number counts, so that it picks its words as the game's do.
// A selector step "=term:NAME(...)" finds a label that shows it.
std::string TermText(std::string_view detail);

}  // namespace drive
