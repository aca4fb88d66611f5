// The fixture for tests that need a running engine: a run of its own, without a window, saved in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/run.h"

namespace support {

class EngineTest : public testing::Test {
 protected:
  EngineTest() { run.emplace(); }

  // Ends the run and begins another.
  void Restart(engine::RunOptions options = {});
  void LoadScene(std::string_view name);
  // Puts an object, written as a template is, into the scene.
  engine::Ref<engine::Object> Spawn(std::string_view yaml, engine::Ref<engine::Object> parent = {});

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // False if the time ran out first.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float mostSeconds = 10);

  // The faults so far, one a line, which then no longer fail the test.
  static std::string TakeFaults();

  std::optional<engine::Run> run;
};

}  // namespace support
