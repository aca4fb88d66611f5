/*
 * Checks which sounds the manager starts, restarts, overlaps or cuts, by asking Audio for the
 * starts and the live voices of a clip. The static calls go through the one manager placed in the
 * scene, and read the stored sound and music switches when called.
 */
#include "core/sound/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/storage/storage.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

class SoundManagerTest : public support::EngineTest {
 protected:
  static Ref<Object> Place() { return Instantiate(Template::Named("app/sound_manager")); }
};

TEST_F(SoundManagerTest, MusicIsNotRestartedAndNeedsBothSwitches) {
  Place();
  SoundManager::PlayHomeBG();
  Step(10);
  SoundManager::PlayHomeBG();
  EXPECT_EQ(Audio::TimesStarted("music_home"), 1);

  // 1 switches off and 2 switches on. Either switch alone silences the music, and the change takes
  // effect at the next PlayHomeBG.
  for (const char* key : {"SoundValue", "MusicValue"}) {
    Storage::Values().SetInt(key, 1);
    SoundManager::PlayHomeBG();
    EXPECT_EQ(Audio::VoicesOf("music_home"), 0) << key;
    Storage::Values().SetInt(key, 2);
    SoundManager::PlayHomeBG();
    EXPECT_EQ(Audio::VoicesOf("music_home"), 1) << key;
  }
}

TEST_F(SoundManagerTest, EffectsRestartHitsOverlapAndSwitchingOffCutsThem) {
  Place();
  for (int i = 0; i < 2; ++i) {
    // The rounds are spaced out because Audio drops a repeat of the same sound that comes too
    // soon.
    Step(4);
    SoundManager::SoundBossDie();
    SoundManager::SoundBullet_Enemy();
  }
  EXPECT_EQ(Audio::TimesStarted("boss_die"), 2);
  // Two starts but one voice: the second boss sound replaced the first, whereas both hits are
  // still sounding.
  EXPECT_EQ(Audio::VoicesOf("boss_die"), 1);
  EXPECT_EQ(Audio::VoicesOf("hit"), 2);

  SoundManager::SoundAirCraftSkill("skill_blast");
  Storage::Values().SetInt("SoundValue", 1);
  SoundManager::SoundBossDie();
  SoundManager::SoundAirCraftSkill("");
  EXPECT_EQ(Audio::VoicesOf("boss_die"), 0);
  // The skill sound was started before the switch went off, and the later calls leave it running.
  EXPECT_EQ(Audio::VoicesOf("skill_blast"), 1);
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerStays) {
  const auto first = Place();
  const auto second = Place();
  Step();
  // The reference turns false because the second object is destroyed; the instance still belongs
  // to the first.
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance()->object, first);
}

TEST_F(SoundManagerTest, WithNoManagerPlacedEveryCallIsSilent) {
  SoundManager::PlayClickButton();
  SoundManager::PlayMain2BG();
  EXPECT_EQ(Audio::TimesStarted("click") + Audio::TimesStarted("music_battle"), 0);
}

}  // namespace
}  // namespace korvane
