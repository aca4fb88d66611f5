// The share button of a match's end: it stamps the watermark over the screen, shakes it for a moment, takes
// a picture of the screen and hands it to the system's share sheet with the game's page. What the player
// does in the sheet is not examined: no reward follows.
#include <cmath>
#include <filesystem>

#include "app/popups/popup_manager_orlen.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/content/schema.h"
#include "engine/render/screenshot.h"
#include "engine/scene/run.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"
#include "engine/ui/button.h"
#include "services/platform.h"
#include "social/social_manager.h"

namespace korvane {
namespace {

constexpr int kNewestHiddenApiLevel = 24;
constexpr int kShakenFrames = 22;
constexpr float kStampSeconds = 0.1f;
constexpr float kStampScale = 10;
// A picture that is not there after this many frames will not come.
constexpr int kMostFramesForPicture = 120;
constexpr float kToastSeconds = 3;

std::filesystem::path DataFolder() {
  return Run::Options().dataFolder;
}

}  // namespace

USES_ASSETS("term", "share_picture_kept", "share_picture_failed");

class ButtonScreenshotAndShareFB : public Component {
 public:
  static void Describe(Schema<ButtonScreenshotAndShareFB>& s) {
    s.Base<Component>().Fields(FIELD(watermarkParent).Required(), FIELD(watermark).Required(),
                               FIELD(background).Required(), FIELD(boxCollider).Required(), FIELD(speed),
                               FIELD(amount));
    s.Operations(OP(ScreenshotAndShareFBEndPVP));
  }

  void OnEnabled() override {
    // From this API level on the whole button is hidden.
    if (services::Platform::Get().ApiLevel() >= kNewestHiddenApiLevel) return object->SetActive(false);
    // Also puts the screen back if the object was disabled in the middle of a capture.
    SetCapturing(false);
  }

  void ScreenshotAndShareFBEndPVP() {
    // Scaled up before it is shown, so the watermark does not flash at its old size.
    watermarkParent->SetLocalScale({kStampScale, kStampScale, kStampScale});
    SetCapturing(true);
    // A capture still under way is ended first, so two never move the watermark at once.
    StopAllRoutines();
    DeleteOldPictures();
    StartRoutine(Capture());
  }

 private:
  // Watermark and background swap places, and the button takes no presses until the capture is
  // over.
  void SetCapturing(bool capturing) {
    watermarkParent->SetActive(capturing);
    background->SetActive(!capturing);
    boxCollider->SetEnabled(!capturing);
  }

  // Keeps pictures from piling up in the data folder. Failures to open the folder or remove a file
  // go into the error code and are passed over, so sharing goes on.
  static void DeleteOldPictures() {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), failure)) {
      const std::filesystem::path& path = entry.path();
      if (path.extension() == ".png" && path.filename().string().starts_with("screenshot"))
        std::filesystem::remove(path, failure);
    }
  }

  Routine Capture() {
    for (const double start = Time::Now(TimeKind::Real);;) {
      // Runs from 0 to 1 in real time. Halfway, at 0.05 seconds, the scale is 10 - 9 * 0.5 = 5.5;
      // the cap at 1 makes the last step land exactly on scale 1, however long the frame was.
      const float done = std::min(1.f, static_cast<float>(Time::Now(TimeKind::Real) - start) / kStampSeconds);
      const float scale = kStampScale + (1 - kStampScale) * done;
      watermarkParent->SetLocalScale({scale, scale, scale});
      if (done >= 1) break;
      co_await NextFrame();
    }
    for (int frame = 0; frame < kShakenFrames; ++frame) {
      // The same offset goes to both axes, so the watermark swings along a diagonal, by at most 4
      // each way with the default amount. At the default speed and 60 frames a second the angle
      // advances 2.5 radians a frame.
      const float shake = std::sin(static_cast<float>(Time::Now()) * speed) * amount;
      watermark->SetLocalPosition({shake, shake, 0});
      co_await EndOfFrame();
    }
    const int64_t seconds = Calendar::Now().EpochMilliseconds() / 1000;
    // The name must keep the prefix and extension that DeleteOldPictures looks for, or old
    // pictures would stay.
    const std::filesystem::path picture = DataFolder() / fmt::format("screenshot{}.png", seconds);
    // An exception is only logged here: no file appears, so the wait below runs out and tells the
    // player.
    try {
      SavePicture(picture);
    } catch (const std::exception& failure) {
      Log::Warning("The screen could not be captured: {}", failure.what());
    }
    // The file may appear some frames after the request, so it is looked for once a frame, the
    // first time without waiting.
    for (int frame = 0; !std::filesystem::exists(picture); ++frame) {
      if (frame == kMostFramesForPicture) {
        // This way out must restore the screen as well, or the button would stay disabled.
        SetCapturing(false);
        co_return PopupManagerOrlen::ShowTextNotifiToast(Localize("share_picture_failed"), false);
      }
      co_await NextFrame();
    }
    // The callback captures nothing of this component, so it does not matter whether the button
    // still exists when the answer comes.
    services::Platform::Get().ShareFile("", SocialManager::Instance()->gameWebPage, picture.string(),
                                        [](const std::string& error, const std::string& keptAt) {
                                          // The toast is only for a picture kept in a folder that
                                          // can be named; after an error, or without a place,
                                          // nothing is shown.
                                          if (!error.empty() || keptAt.empty()) return;
                                          PopupManagerOrlen::ShowTextNotifiToast(
                                              Localize("share_picture_kept", {{"folder", keptAt}}), true,
                                              kToastSeconds);
                                        });
    // The screen is restored without waiting for the share sheet's answer.
    SetCapturing(false);
  }

  Ref<Object> watermarkParent;
  Ref<Object> watermark;
  Ref<Object> background;
  Ref<Button> boxCollider;
  float speed = 150;
  float amount = 4;
};
REGISTER_COMPONENT(ButtonScreenshotAndShareFB);

}  // namespace korvane
