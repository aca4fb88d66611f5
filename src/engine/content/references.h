// How content points from one object to another in the same template or scene.
//
//   ./Beam, ../Gun, .   a path from this object
//   Beam, Gun/Muzzle    the nearest object of that name: below this one, else below its parent, and so on
//   ^                   the nearest one that fits the field: this object, else above it, else below it
//   Guns/*              in a list, every child of Guns that fits
#pragma once

#include <string_view>

#include "engine/scene/class_info.h"
#include "engine/scene/object.h"

namespace engine {

// Throws ContentError, pointing at `at`, where there is none.
Object& FindReferenced(std::string_view path, const Value& at, const Reader& reader);

}  // namespace engine
