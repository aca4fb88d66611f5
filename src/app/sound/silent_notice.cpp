// Tells the player once, on the first menu, that the machine has no sound device and the game is silent, so
// that silence is not taken for a fault. The settings say so too, for as long as it lasts.
#include "core/prelude.h"
#include "core/scene_names.h"
#include "engine/audio/audio.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/run.h"
#include "engine/storage/storage.h"

namespace korvane {
namespace {

constexpr char kShownKey[] = "SilentNoticeShown";

bool isChecked = false;
RUN_WIDE(isChecked);

}  // namespace

USES_ASSETS("template", "app/silent_notice");

class SilentNotice : public Component {
 public:
  static void Describe(Schema<SilentNotice>& s) { s.Operations(OP(Close)); }

  void OnCreated() override { object->KeepAcrossScenes(); }
  void Close() { object->Destroy(); }
};
REGISTER_COMPONENT(SilentNotice);

ON_PHASE(Timers) {
  if (isChecked) return;
  const std::string& scene = Scenes::Current();
  if (scene != SceneNames::kHome && scene != SceneNames::kMap) return;
  isChecked = true;
  if (!Audio::IsSilent() || Storage::Values().GetInt(kShownKey) == 1) return;
  Storage::Values().SetInt(kShownKey, 1);
  Instantiate(Template::Named("app/silent_notice"));
}

}  // namespace korvane
