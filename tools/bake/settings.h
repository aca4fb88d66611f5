// The keys of a sidecar that say how a sprite looks. Those that say which sprites there are belong to
// sidecar.cpp.
#pragma once

#include "engine/base/value.h"
#include "recipe.h"

namespace bake {

// False for a key that is not a setting.
bool ApplySetting(const engine::Value::Member& setting, Recipe& recipe);

// These fill in the recipe's variables.
Mention ReadMention(const engine::Value& value, const Recipe& recipe);
// One name or a list, with braces expanded.
std::vector<Mention> ReadMentions(const engine::Value& value, const Recipe& recipe);
glm::vec2 ReadPoint(const engine::Value& value, const Recipe& recipe);

}  // namespace bake
