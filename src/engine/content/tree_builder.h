// Makes objects and components from a resolved description.
#pragma once

#include <set>
#include <string>

#include "engine/base/value.h"

namespace engine {

class Object;
struct ClassInfo;

// The tree is outside the scene, and the caller's to enter or discard. Each mistake is logged as a fault,
// with its file and line, and the rest is still built.
Object& BuildTree(const Value& description, std::string name);

// For the content check, which looks for components that nothing uses.
const std::set<const ClassInfo*>& ClassesBuiltFromContent();

}  // namespace engine
