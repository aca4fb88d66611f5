/*
 * Steps the fixture's run by whole frames, which the waits in seconds are turned into, and builds
 * test objects from YAML through the same templates that Instantiate takes.
 */
#include "tests/support/engine_test.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/content/scenes.h"
#include "engine/content/template.h"

namespace support {

using namespace engine;

void EngineTest::Restart(RunOptions options) {
  run.reset();
  run.emplace(std::move(options));
}

void EngineTest::LoadScene(std::string_view name) {
  Scenes::Load(name);
  Step();
}

Ref<Object> EngineTest::Spawn(std::string_view yaml, Ref<Object> parent) {
  return Instantiate(Template::FromValue(ParseYaml(yaml, "test")), parent);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    run->Step();
}

void EngineTest::StepSeconds(float seconds) {
  Step(RoundToInt(seconds * Time::kFramesPerSecond));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, float mostSeconds) {
  // The condition is asked before each frame, so one that already holds costs no frame. It is
  // asked once more at the end and must therefore bear being called repeatedly.
  for (int left = RoundToInt(mostSeconds * Time::kFramesPerSecond); left > 0 && !condition(); --left)
    Step();
  return condition();
}

std::string EngineTest::TakeFaults() {
  return Join(Log::TakeFaults(), "\n");
}

}  // namespace support
