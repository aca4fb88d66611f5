/*
 * Runs an endless loop of numbered sprites on the object's Image, from a fixed table that gives
 * each portrait name a sprite prefix, a frame range and a pace. Show stores the new name and
 * restarts the loop if the object is active; otherwise OnEnabled picks the name up at the next
 * activation. The content checks test the table for missing sprites and a component's portrait for
 * a missing row.
 */
#include "meta/modes/portrait_animation.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"

namespace korvane {
namespace {

// A frame's sprite is the prefix and its number.
struct Frames {
  // The number is not padded, so a prefix has to carry any leading zero itself:
  // "Bosss56Body_Idle_0" with frame 7 gives "Bosss56Body_Idle_07".
  std::string Sprite(int frame) const { return fmt::format("{}{}", prefix, frame); }

  std::string_view portrait;
  std::string_view prefix;
  int first;
  // Included in the loop: first 1 and last 8 make eight frames.
  int last;
  float seconds = 0.1f;
};

constexpr Frames kPortraits[] = {
    {"BoLanToa", "Bolantoa_Idle_", 0, 5},
    {"BoSungMay", "bosungmay3_idle_", 0, 1},
    {"BoSungMayPhare", "phase3_2sung_Idle_", 0, 1},
    {"Boss4", "Boss4_dau_Idle_", 0, 7, 0.06f},
    {"Boss5", "Boss5_Body_Idle_", 0, 7},
    {"Boss7", "Boss7_Body_Idle_", 0, 7},
    {"Boss8", "Body_Idle_", 0, 7},
    {"Boss9", "Boss9_body_Idle_", 0, 7},
    {"Boss10", "Boss9_Idle_", 0, 7},
    {"BossEvilGenius", "boss2_Idle_", 0, 5},
    {"BossEvilGenius2", "Bos11_Idle_", 0, 7},
    {"BossDeath", "BossDeath_Idle_", 1, 8},
    {"BossEyeOTBH", "form2_idle_", 0, 5},
    {"BossFinalBossBirdBrain", "Boss12_AtkIdle_", 1, 8},
    {"BossHydra", "BossHydra_Idle_", 1, 8},
    {"BossBirdBrain", "BossBirdBrain_Idle_", 1, 8},
    {"BossThienSu", "BossThienSu_Idle_", 1, 8},
    {"BossNhenCua", "BossNhenCua_Idle_", 1, 8},
    {"BossMotherFBrain", "BossMotherFBrain_Idle_", 1, 8},
    {"BossBoLanCut", "BossBoLanCut_Idle_", 1, 8},
    {"BossDomDom", "BossDomDom_Idle_", 1, 8},
    {"BossBuomChua", "BossBuomChua_Idle_", 1, 8},
    {"BossDevilOctopus", "BossDevilOctopus_Idle_", 1, 8},
    {"BossLightKeeper", "BossLightKeeper_Idle_", 1, 8},
    {"BossLaserEyeVer3", "Boss10_Form2_Idle_", 0, 7},
    {"BossOngChua", "Boss3_Idle_", 0, 7},
    {"BossSwordSaint", "Boss15_Body_Idle", 1, 8},
    {"BossWarTurtle", "Boss14_Body_Idle_", 1, 8},
    {"BossWorld4", "Boss4_Spider_Body_Idle_", 1, 8, 0.06f},
    {"BossWorld8", "Bosss56Body_Idle_0", 0, 7},
    {"EchBongBong", "echxanh_Idle_", 0, 4},
    {"LaserDiscDo", "bodialaze_Idle_", 0, 5},
    {"LaserDiscXanh", "bodialaze2_Idle_", 0, 5},
    {"LuoiCua", "luoicua_Idle_", 0, 5},
    {"MuiTenDo", "muiten_idle_", 0, 1},
    {"MuiTenXanh", "muiten2_idle_", 0, 1},
    {"NhenCon", "Boss4_dron_green_Idle_", 0, 7},
    {"OcXoay", "Ocxuay3_idle_", 0, 3},
    {"OngTamNhiet", "botamnhiet_idle_", 0, 5},
};

const Frames& FramesOf(const std::string& portrait) {
  const Frames* found = std::ranges::find(kPortraits, portrait, &Frames::portrait);
  if (found == std::end(kPortraits)) throw ContentError("there is no portrait " + portrait);
  return *found;
}

void CheckFrames(const Frames& frames) {
  for (int frame = frames.first; frame <= frames.last; ++frame) {
    if (!Assets::Exists("sprite", frames.Sprite(frame)))
      throw ContentError("there is no sprite " + frames.Sprite(frame));
  }
}

}  // namespace

void PortraitAnimation::Describe(Schema<PortraitAnimation>& s) {
  s.Base<Component>().Fields(FIELD(portrait).Required());
  s.Operations(OP(Show));
  // Called only for its throw; the row that it finds is dropped.
  s.Check([](PortraitAnimation& self) { FramesOf(self.portrait); });
}
REGISTER_COMPONENT(PortraitAnimation);

CONTENT_CHECK {
  std::ranges::for_each(kPortraits, CheckFrames);
}

void PortraitAnimation::Show(std::string newPortrait) {
  portrait = std::move(newPortrait);
  if (object->IsActiveInScene()) OnEnabled();
}

void PortraitAnimation::OnEnabled() {
  // Without this, a Show on an active object would leave the old loop running, and two routines
  // would set the same Image in turn.
  StopAllRoutines();
  StartRoutine(StartAnimation());
}

Routine PortraitAnimation::StartAnimation() {
  // The row lives in a constexpr table, so the reference stays valid across the waits. A later
  // change of portrait does not reach a running loop, which is why Show restarts it.
  const Frames& frames = FramesOf(portrait);
  // There is no end condition: with 0 to 5 it goes from 0 up to 5 and back to 0, until
  // StopAllRoutines ends it.
  for (int frame = frames.first;; frame = frame == frames.last ? frames.first : frame + 1) {
    GetComponent<Image>()->SetSprite(frames.Sprite(frame));
    co_await RealSeconds(frames.seconds);
  }
}

}  // namespace korvane
