// Promotes another of the makers' games at the end of a level, to players who do not have it: a short silent
// loop on a button that leads to its page. Nothing but content knows this component.
#include "core/singleton.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "services/platform.h"

namespace korvane {
namespace {

// The server switches the promotion off with a lower setting.
constexpr int kLeastUnlockLevel = 5;
constexpr Vec3 kPlaceAfterWin{207.6f, -370, 0};
constexpr Vec3 kPlaceAfterLoss{207.6f, -321, 0};

bool IsAppInstalled(const std::string& bundleId) {
  Log::Debug(" ********LaunchOtherApp ");
  const bool isInstalled = services::Platform::Get().IsAppInstalled(bundleId);
  Storage::Values().SetInt("IsInstallCrossPromotion", isInstalled);
  return isInstalled;
}

class VideoManager : public Singleton<VideoManager> {
 public:
  NESTED_ENUM(TypeState, WinGame, LoseGame);

  static void Describe(Schema<VideoManager>& s) {
    s.Base<Component>().Fields(FIELD(typeState), FIELD(videoClip).Required(),
                               FIELD(button_WinGame).Required(), FIELD(promotedGame), FIELD(link));
    s.Operations(OP(OnClickBtnVideo));
  }

  void OnStarted() override { PrepareVideoWin(); }

  void OnClickBtnVideo() {
    button_WinGame->SetActive(false);
    OpenLink(link);
  }

 private:
  void PrepareVideoWin() {
    if (IsAppInstalled(promotedGame) ||
        CachePvp::sCClientConfig().levelUnlockCrossPromotion < kLeastUnlockLevel)
      return;
    Log::Debug("PrepareVideo");
    Instantiate(videoClip, button_WinGame);
    // The loop is a widget of its own, ready as soon as it is made.
    Log::Debug("PrepareComplete: True");
    button_WinGame->SetLocalPosition(typeState == TypeState::WinGame ? kPlaceAfterWin : kPlaceAfterLoss);
    button_WinGame->SetActive(true);
  }

  TypeState typeState = TypeState::WinGame;
  // Widgets that animate by themselves.
  Template videoClip;
  Ref<Object> button_WinGame;
  std::string promotedGame;
  std::string link;
};
REGISTER_COMPONENT(VideoManager);

}  // namespace
}  // namespace korvane
