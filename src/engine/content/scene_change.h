// The part of scene loading that the run's first phase drives.
#pragma once

#include <optional>
#include <string>

namespace engine::SceneChange {

// Advances the pending loads, and gives the scene to change to now, if there is one.
std::optional<std::string> TakeDue();
void Open(const std::string& scene);
// For tests of rules that depend on the scene: changes its name and nothing else.
void Rename(std::string scene);

}  // namespace engine::SceneChange
