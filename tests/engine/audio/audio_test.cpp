/*
 * Checks how long sounds last, how many voices one effect may take, and what happens with and
 * without a sound device. Most tests run headless and ask what is playing; two restart the game
 * with a named SDL driver to go through the device code. The limiter is tested alone on plain
 * samples.
 */
#include "engine/audio/audio.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/limiter.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class AudioTest : public support::EngineTest {
 protected:
  Ref<AudioSource> Source(const std::string& fields) {
    return Spawn("AudioSource: {" + fields + "}")->GetComponent<AudioSource>();
  }

  void RestartWithDriver(const char* driver) {
    // Must be set before the restart, which is when the device is opened, and is removed
    // afterwards so that it does not reach later restarts.
    setenv("SDL_AUDIODRIVER", driver, 1);
    Restart({.headless = false});
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(AudioTest, ASoundLastsItsLengthInRealTimeAndALoopUntilItsObjectIsDeactivated) {
  const auto once = Source("clip: victory, playOnEnable: true");
  const auto looping = Source("clip: shot, loop: true, playOnEnable: true");
  // Stops game time, yet the sounds go on: the clip still plays after one second and has ended
  // after five.
  Time::SetScale(0);
  StepSeconds(1);
  EXPECT_TRUE(once->IsPlaying());
  StepSeconds(4);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
  looping->object->SetActive(false);
  EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioTest, AHailOfOneEffectTakesFewVoicesAndLeavesTheOthersAlone) {
  const auto fanfare = Source("clip: victory, playOnEnable: true");
  const auto hail = Source("");
  for (int frame = 0; frame < 60; ++frame) {
    for (int shot = 0; shot < 50; ++shot) {
      // 3000 requests in one second. Those that follow a start too closely are dropped, and the
      // voices of this one sound are capped, which leaves room for the fanfare.
      hail->PlayOneShot("boss_die");
    }
    Step();
  }
  EXPECT_EQ(Audio::TimesStarted("boss_die"), 60 / Audio::kShortestRepeatFrames);
  EXPECT_EQ(Audio::VoicesOf("boss_die"), Audio::kMostVoicesOfOneSound);
  EXPECT_TRUE(fanfare->IsPlaying());
}

TEST_F(AudioTest, BakedFilesLoadOnADevice) {
  // SDL's dummy driver opens like a device but gives no sound, so the files are really loaded on a
  // machine without speakers.
  RestartWithDriver("dummy");
  const auto source = Source("clip: music_home, loop: true, playOnEnable: true");
  source->PlayOneShot("click");
  source->SetVolume(0.5f);
  source->Stop();
  EXPECT_EQ(TakeFaults(), "");
}

TEST_F(AudioTest, WithoutADeviceTheGameSaysSoAndCarriesOn) {
  std::string log;
  // Set before the restart to catch what is logged during it, and cleared right after, because it
  // writes to a local string.
  Log::SetObserver([&](Log::Level, std::string_view line) { log += line; });
  RestartWithDriver("absent");
  Log::SetObserver({});
  EXPECT_NE(log.find("No sound device"), std::string::npos);
  // Sounds are still tracked without a device, so code that waits for one to end keeps working.
  EXPECT_TRUE(Source("clip: click, playOnEnable: true")->IsPlaying());
}

TEST(LimiterTest, TamesALoudMixAndThenLeavesAQuietOneAsItIs) {
  Limiter limiter;
  std::vector<float> loud{0.2f, 7, -9, 3};
  limiter.Apply(loud);
  for (const float sample : loud) {
    EXPECT_LT(std::abs(sample), 1);
  }
  std::vector<float> quiet(2 * 44100, 0.5f);
  // The same limiter goes on from the loud mix and needs time to recover, so only the last of
  // these samples has to come out unchanged.
  limiter.Apply(quiet);
  EXPECT_FLOAT_EQ(quiet.back(), 0.5f);
}

}  // namespace
}  // namespace engine
