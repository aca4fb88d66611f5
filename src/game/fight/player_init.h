// A player's hub. When the level starts it builds the ship, the wingmen and the wing that the mode calls
// for and arms them. From then on it holds the lives and the coin and score bonuses, and everything else
// reaches the player's devices through it.
#pragma once

#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "game/fight/gun_types.h"

namespace korvane {

class Aircraft;
class EngineItem;
class PlayerController;
class Wing;
class Wingman;
class WingmanMove;
struct FlyingDevice;
struct FlyingSet;

class PlayerInit : public Component {
 public:
  bool IsLocal() const { return typePlayerByMode == TypePlayerByModeEnum::CampaignPlayer; }
  // Those that fly, the left one first.
  std::vector<Ref<Wingman>> Wingmen() const;

  int Life() const { return life; }
  // A match between players grants no lives. It is the controller that ends the level at none.
  void ChangeNumberLife(int amount);

  float CoinPercentBonus() const { return coinPercentBonus; }
  float ScorePercentBonus() const { return scorePercentBonus; }
  void ChangeCoinPercentBonus(float amount);
  void ChangeScorePercentBonus(float amount) { scorePercentBonus += amount; }

  // Swaps in another ship after a loss. The caller has set usingAircraftBackup.
  void InitAircraftBackup(int typeAircraftBackup);

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  static void Describe(Schema<PlayerInit>& s);

  TypePlayerByModeEnum typePlayerByMode = TypePlayerByModeEnum::CampaignPlayer;
  bool usingAircraftBackup = false;
  Ref<PlayerController> playerControllerScript;
  Ref<WingmanMove> wingmanMoveScript;
  // The partner's hub has none.
  Ref<EngineItem> engineItem;

  // Empty where none flies.
  Ref<Aircraft> aircraft;
  Ref<Wingman> leftWingman;
  Ref<Wingman> rightWingman;
  Ref<Wing> wing;

  // The guns that items lend to the ship.
  Template heatMissileUbhShotCtrl;
  Template waveCutterUbhShotCtrl;
  Template laserBeamAirCraft;

 private:
  // The partner has taken a power-up.
  void OnAddPowerUp(int amount);

  void InitPlayer();
  void InitPlayerCampaign();
  void InitPlayerExtraModeNotAircraft();
  void InitPlayerPvP2v2();
  void BeginTutorial();

  Ref<Aircraft> MakeAircraft(int type);
  void InitAircraft(const FlyingDevice& ship);
  void InitEscorts(const FlyingSet& set);
  Ref<Wingman> InitWingman(TypePlaneShot side, const FlyingDevice& chosen);
  Ref<Wing> InitWing(const FlyingDevice& chosen);

  void InitCarryOnItemAircraft(int level);
  void InitCarryOnItemEscorts(const FlyingSet& set);
  int StartingLives() const;
  void InitLife(int lives);
  void InitUseRuneClanWar();
  void InitItemVip();

  // By type, from 1.
  std::vector<Template> listAircraftPrefab;
  std::vector<Template> listWingmanPrefab;
  std::vector<Template> listWingPrefab;

  int life = 0;
  float coinPercentBonus = 0;
  float scorePercentBonus = 0;
};

}  // namespace korvane
