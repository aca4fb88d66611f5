// All of the game's music and sound effects. Anyone may call it; each call first looks at the player's
// sound and music switches. The first one placed in a scene (the template app/sound_manager) lasts for the
// whole run. Until there is one, every call is silent.
#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
}

namespace korvane {

class SoundManager : public Component {
 public:
  // The stored switches. Any value but kSwitchedOff, or none, means on.
  static constexpr const char* kSoundKey = "SoundValue";
  static constexpr const char* kMusicKey = "MusicValue";
  static constexpr int kSwitchedOff = 1;

  static void Describe(Schema<SoundManager>& s);
  // Empty only while a scene closes.
  static Ref<SoundManager> Instance();

  // A track that is playing is not restarted. With sound or music switched off, these stop it instead.
  static void PlayHomeBG();
  static void PlayMainBG();
  static void PlayMain2BG();
  static void StopHomeBG();
  static void StopMainBG();
  static void StopMain2BG();

  // These sound on top of themselves.
  static void SoundBullet_Enemy();
  static void SoundAirCraftSkill(std::string_view clip);
  static void SoundWingSkill(std::string_view clip);

  // These have one voice each, and start it again.
  static void PlayClickButton() { Restart(&SoundManager::soundClickButton); }
  static void PlayGameWinText() { Restart(&SoundManager::soundGameWinShowText); }
  static void PlayGameWinPopup() { Restart(&SoundManager::soundGameWinShowPopup); }
  static void SoundGameLose() { Restart(&SoundManager::soundGameLose); }
  static void PlayShowPopup() { Restart(&SoundManager::soundShowPopup); }
  static void SoundStarWin() { Restart(&SoundManager::soundStarWin); }
  static void SoundScore() { Restart(&SoundManager::soundScore); }
  static void SoundLaser_Enemy() { Restart(&SoundManager::soundEnemy_Laser); }
  static void SoundPlayer_Enemy() { Restart(&SoundManager::soundPlayer_Enemy); }
  static void SoundPlayer_Item() { Restart(&SoundManager::soundPlayer_Item); }
  static void SoundEnemyDie() { Restart(&SoundManager::enemyDie); }
  static void SoundBossDie() { Restart(&SoundManager::bossDie); }
  static void SoundPlayerDie() { Restart(&SoundManager::playerDie); }
  static void SoundPlayerShow() { Restart(&SoundManager::playerShow); }
  static void SoundItemShow() { Restart(&SoundManager::itemShow); }
  static void SoundEnemyShow() { Restart(&SoundManager::enemyShow); }
  static void SoundHightScore() { Restart(&SoundManager::highScore); }
  static void SoundGetCoinBig() { Restart(&SoundManager::getCoinBig); }
  static void SoundGetCoinSmall() { Restart(&SoundManager::getCoinSmall); }
  static void SoundPlayerGetSock() { Restart(&SoundManager::soundPlayer_Sock); }
  static void SoundAirCraftShoot() { Restart(&SoundManager::airCraftShoot); }
  static void SoundOpenBox() { Restart(&SoundManager::openBox); }
  static void SoundGetReSource() { Restart(&SoundManager::getResource); }
  static void SoundGetReward() { Restart(&SoundManager::getReward); }
  static void SoundGetItem() { Restart(&SoundManager::getItem); }
  static void SoundGetItemLaser() { Restart(&SoundManager::itemLaser); }
  static void SoundGetItemWaveCutter() { Restart(&SoundManager::itemWaveCutter); }
  static void SoundGetItemBomb() { Restart(&SoundManager::itemBomb); }

 private:
  using Source = Ref<AudioSource> SoundManager::*;
  using Flag = bool SoundManager::*;

  void OnCreated() override;

  static Ref<AudioSource> Find(Source source);
  // Empty, having stopped the source, while sound is switched off.
  static Ref<AudioSource> IfAudible(Source source);
  static void Restart(Source source);
  static void PlayTrack(Source track, Flag started);
  static void StopTrack(Source track, Flag started);

  Ref<AudioSource> soundHomeBG;
  Ref<AudioSource> soundMainBG;
  Ref<AudioSource> soundMain2BG;
  bool isSoundHomeBG = false;
  bool isSoundMainBG = false;
  bool issoundMain2BG = false;

  Ref<AudioSource> soundClickButton;
  Ref<AudioSource> soundGameWinShowText;
  Ref<AudioSource> soundGameWinShowPopup;
  Ref<AudioSource> soundGameLose;
  Ref<AudioSource> soundShowPopup;
  Ref<AudioSource> soundStarWin;
  Ref<AudioSource> soundScore;
  Ref<AudioSource> soundEnemy_Bullet;
  Ref<AudioSource> soundEnemy_Laser;
  Ref<AudioSource> soundPlayer_Enemy;
  Ref<AudioSource> soundPlayer_Item;
  Ref<AudioSource> enemyDie;
  Ref<AudioSource> bossDie;
  Ref<AudioSource> playerDie;
  Ref<AudioSource> playerShow;
  Ref<AudioSource> itemShow;
  Ref<AudioSource> enemyShow;
  Ref<AudioSource> highScore;
  Ref<AudioSource> getCoinBig;
  Ref<AudioSource> getCoinSmall;
  Ref<AudioSource> soundPlayer_Sock;
  Ref<AudioSource> airCraftSkill;
  Ref<AudioSource> wingSkill;
  Ref<AudioSource> airCraftShoot;
  Ref<AudioSource> openBox;
  Ref<AudioSource> getResource;
  Ref<AudioSource> getReward;
  Ref<AudioSource> getItem;
  Ref<AudioSource> itemLaser;
  Ref<AudioSource> itemWaveCutter;
  Ref<AudioSource> itemBomb;
};

}  // namespace korvane
