/*
 * Picks a sound for a change in coins or gems and stores how long the counter should take over it;
 * a change of 0 leaves the last duration as it was.
 */
#include "app/dont_destroy_manager.h"

#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"

namespace korvane {
namespace {

constexpr int kMostForSmallSound = 10;

// Gains and losses count alike: 100 or -100 takes 0.3 seconds, and from 1000 on the cap of 3
// seconds holds.
float CountUpSeconds(int change) {
  constexpr float kSecondsPerUnit = 0.003f;
  constexpr float kLongest = 3;
  return std::min(std::abs(change * kSecondsPerUnit), kLongest);
}

}  // namespace

void DontDestroyManager::Describe(Schema<DontDestroyManager>& s) {
  s.Base<Component>().Operations(OP(AddCoinTop), OP(AddGemTop), OP(Btn_IapCoinTop));
}
REGISTER_COMPONENT(DontDestroyManager);

void DontDestroyManager::AddCoinTop(int numCoinAdd) {
  if (numCoinAdd == 0) return;
  // The signed amount is compared, so the big sound begins at a gain of 11 and a loss of any size
  // plays the small one.
  numCoinAdd > kMostForSmallSound ? SoundManager::SoundGetCoinBig() : SoundManager::SoundGetCoinSmall();
  timeDurationAddCoin = CountUpSeconds(numCoinAdd);
}

void DontDestroyManager::AddGemTop(int numGemAdd) {
  if (numGemAdd == 0) return;
  SoundManager::SoundGetCoinSmall();
  timeDurationAddGem = CountUpSeconds(numGemAdd);
}

void DontDestroyManager::Btn_IapCoinTop() {
  SoundManager::PlayShowPopup();
}

}  // namespace korvane
