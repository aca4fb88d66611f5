// The content files that describe objects, and the rules that turn one into a plain description:
// inheritance, parameters and repetition (docs/content.md). A file is parsed on first use.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"

namespace engine::Library {

// "enemies/grub" is content/templates/enemies/grub.yaml. Waves, scenes and levels go by their folder
// ("waves/arrow"), and "fixtures/x" is in tests/fixtures.
bool Exists(std::string_view name);
std::vector<std::string> Names();
// From a scene's name to its file's.
const std::map<std::string, std::string, std::less<>>& SceneFiles();

// The result holds no `extends`, `with`, `params`, `remove` or `repeat`. Both throw ContentError.
Value Resolve(const std::string& name);
Value Resolve(const Value& node);

// A file marked `abstract: true` is only there to be extended.
bool IsAbstract(const std::string& name);

}  // namespace engine::Library
