// Tuning values that can change without a new build, and the scene objects that hold their defaults.
#pragma once

#include <string>

#include "core/persistent_singleton.h"
#include "core/singleton.h"

namespace korvane {

// Each static follows the remote setting of its own name, and one of the fields while there is none.
class DataRemote : public PersistentSingleton<DataRemote> {
 public:
  static void Describe(Schema<DataRemote>& s);
  void OnStarted() override;

  static inline float SpawnRateFactor = 0;
  static inline float EnemySpeedFactor = 0;
  static inline float EnemyStrengthFactor = 0;
  static inline float PackRemote699 = 0;
  static inline float PackRemote1199 = 0;
  static inline float PackRemote2499 = 0;
  static inline float PackRemoteStarsLoadWave = 0;
  static inline float PackRemoteModeNormal = 0;
  static inline float PackRemoteModeHard = 0;
  static inline float PackRemoteModeCrazy = 0;

 private:
  void HandleRemoteUpdate();

  int packnorm = 0;
  int packsaleoff = 0;
  int packbonous = 0;
  int packsale699 = 0;
  int packsale1199 = 0;
  int packsale2499 = 0;
  int starLoadWave = 200;
  float modenormal = 1;
  float modehard = 1.5f;
  float modecrazy = 2;
};

// What the hit points of this scene's enemies and bosses are multiplied by.
class DataRemoteEnemy : public Singleton<DataRemoteEnemy> {
 public:
  static void Describe(Schema<DataRemoteEnemy>& s);

  // Nothing for a text that is no campaign difficulty.
  std::optional<float> ForDifficulty(std::string_view difficulty) const;

  float HP_Normal = 1;
  float HP_Hard = 2;
  float HP_Hell = 5;
  float HP_Noel = 1;  // In the endless mode.
};

// Advert timing, social pages and PvP switches.
class EngineRemoteValue : public PersistentSingleton<EngineRemoteValue> {
 public:
  static void Describe(Schema<EngineRemoteValue>& s);

  float percentChooseTypeAds = 50;
  int levelStartShowInterAds = 3;
  float timeWaitForShowInterAdsAgain = 61;
  std::string facebookFanpageID;
  std::string facebookGroupID;
  std::string instagramUserName;
  std::string twitterUserName;
  std::string twitterID;
  std::string urlPvp;
  int requireLevelPvp = 0;
  int canPlayPvp = 0;
};

}  // namespace korvane
