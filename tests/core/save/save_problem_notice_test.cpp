#include <gmock/gmock.h>

#include <fstream>

#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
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

// Every line of the notice is the game's own, in the player's language, so that the wording check reads it:
// the details name the file kept aside, and the system's words for the cause, in English, go to the log.
TEST_F(SaveProblemNoticeTest, TheNoticeReadsInThePlayersLanguage) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    const support::TemporaryFolder folder;
    std::ofstream(folder.Path() + "/save.db") << std::string(5000, 'x');
    Restart({.dataFolder = folder.Path()});
    Localization::SetLanguage(language);
    LoadScene("Widgets");
    StepSeconds(1);

    const Ref<Object> notice = Scenes::FindByName("Notice");
    ASSERT_TRUE(notice);
    for (const Ref<Label>& label : notice->GetComponentsInChildren<Label>())
      EXPECT_FALSE(label->ShowsForeignText()) << label->PlainText();
    EXPECT_THAT(ScreenReader::AuditWording(), testing::IsEmpty());
    EXPECT_THAT(Scenes::FindByName("Notice/Window/Well/details")->GetComponent<Label>()->PlainText(),
                testing::HasSubstr(folder.Path() + "/save.db.unreadable-1"));
  }
  Restart();
}

}  // namespace
}  // namespace engine
