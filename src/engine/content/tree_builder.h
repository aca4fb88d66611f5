// Makes objects and components from a resolved description.
#pragma once

#include <string>

#include "engine/content/value.h"

namespace engine {

class Object;

// The tree is outside the scene, and the caller's to enter or discard. Each mistake is logged as a fault,
// with its file and line, and the rest is still built.
Object& BuildTree(const Value& description, std::string name);

}  // namespace engine
