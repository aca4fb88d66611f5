#include <gmock/gmock.h>

#include <fstream>

#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/ui/screen_reader.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using SaveProblemNoticeTest = support::EngineTest;

TEST_F(SaveProblemNoticeTest, ThePlayerIsToldOfAnUnreadableSaveAcrossScenes) {
  const support::TemporaryFolder folder;
  std::ofstream(folder.Path() + "/save.db") << std::string(5000, 'x');
  Restart({.dataFolder = folder.Path()});
  LoadScene("OneMarker");
  LoadScene("Widgets");
  StepSeconds(1);

  EXPECT_THAT(
      ScreenReader::Texts(),
      testing::Contains(testing::Field(&ScreenReader::Text::text, testing::HasSubstr("could not be read"))));
  EXPECT_THAT(ScreenReader::AuditLayout(), testing::IsEmpty());
  const Vec2 ok = ScreenReader::TapPoint(Scenes::FindByName("Notice/Window/Ok")).value();
  InputFeed::FingerDown(0, ok);
  InputFeed::FingerUp(0, ok);
  Step(3);
  EXPECT_FALSE(Scenes::FindByName("Notice"));
  Restart();
}

}  // namespace
}  // namespace engine
