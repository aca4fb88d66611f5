// Turns the scene, as it stands, into a draw list.
#pragma once

#include <cstdint>

namespace engine {

class DrawList;

// Replaces what the list held.
void DrawScene(DrawList& list);

// Changes whenever a scene goes, so that a painter can free its pages.
uint64_t SceneSerial();

}  // namespace engine
