// What the game remembers while it runs but does not save: the mode being played, where to return after a
// level or a trial flight, a few counters of the current level, and the last gift granted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/source_sink.h"
#include "engine/base/enum_names.h"

namespace korvane {

class GameContext {
 public:
  NESTED_ENUM(ModeGamePlay, Campaign, EndLess, pvp, TryPlane, Events, Tournament, PVP2vs2, ClanWarCollection,
              ClanWarBoss, BossAssault, Extra, None);
  NESTED_ENUM(LevelCampaignMode, Normal, Extra);
  NESTED_ENUM(RotateEventEnum, NotInEvent = -1, Aircraft = 1, Drone, Wing);
  NESTED_ENUM(TypeTryWingman, Left, Right);
  NESTED_ENUM(TypeShowBarFromScene, Main, Home);
  NESTED_ENUM(TypeOpenSceneFromTry, SelectLevel, Home, NotShow, Tournament);
  NESTED_ENUM(TypeOpenPopupFromTry, Aircraft, Wingman, Wing);
  NESTED_ENUM(TypeLoadPopupSelectCampaign, Main_Click_Next, Main_Click_Retry, NotShow);
  NESTED_ENUM(TypeLoadPopupSelectEndless, Main_Click_Retry, Main_Click_Home, NotShow);
  NESTED_ENUM(TypeLoadPopupSelectEvent, Main_Click_Retry, NotShow);
  NESTED_ENUM(TypeItemAchievements, GetGold = 1, GetUpgrade, KillEnemy, KillBoss, CollectItem, UseTimeSphere);
  NESTED_ENUM(TypeItemDailyQuest, GetGoldEasy = 1, GetGoldHard, UseTimeSphereEasy, UsePowerUpEasy,
              UsePowerUpHard, KillBossEasy, KillBossHard, PassLevelEasy, PassLevelHard, KillEnemyEasy,
              KillEnemyHard, ShareFacebook, RateGame, PlayPvpEasy, PlayPvpHard, WinPvpEasy, WinPvpHard,
              PlayEndlessEasy, PlayEndlessHard, LuckyWheelEasy, LuckyWheelHard, UseTimeSphereHard);

  // What the reward display can show. EMP is the skill item, which is "ActiveSkill" as a gift.
  NESTED_ENUM(TypeItemInPopupItemReward, unknown, Gold, Gem, PowerUp, EMP, Life, AircraftGeneralCard,
              Aircraft1Card, Aircraft2Card, Aircraft3Card, Aircraft6Card, Aircraft7Card, Aircraft8Card,
              Aircraft9Card, DroneGeneralCard, Drone1Card, Drone2Card, Drone3Card, Drone4Card, Drone5Card,
              Drone6Card, WingGeneralCard, Wing1Card, Wing2Card, Wing3Card, Energy, Aircraft10Card,
              Drone7Card, Wing4Card, Aircraft11Card, Wing5Card, Drone8Card, Drone9Card, Aircraft12Card);

  static constexpr bool IS_CHINA_VERSION = false;
  static constexpr bool IS_VIP_VERSION = true;
  static constexpr int TOTAL_LEVEL = 126;
  static constexpr int TOTAL_AIRCRAFT = 12;
  static constexpr int TOTAL_WINGMAN = 9;
  static constexpr int TOTAL_WING = 5;
  static constexpr int TOTAL_TYPE_ACHIEVEMENTS = 6;
  static constexpr int TOTAL_TYPE_DAILYQUEST = 22;
  static constexpr int LEVEL_UNLOCK_ENDLESS_MODE = 6;
  static constexpr int LEVEL_UNLOCK_OFFERWALL_DF = 100;
  static constexpr int VERSION_OFFERWALL_NOW = 2;
  static constexpr int MAX_ENGINE_DROP_ONEDAY_DF = 6;
  static constexpr int numLifeInitAircraftFirst = 3;
  static constexpr int numLifeInitAircraftBackup = 1;

  // The difficulties, as stored keys and tables spell them.
  static constexpr std::string_view DIFFICULT_NOMAL = "Normal";
  static constexpr std::string_view DIFFICULT_HARD = "Hard";
  static constexpr std::string_view DIFFICULT_HELL = "Hell";

  static constexpr std::string_view GLOW_BTN_UPGRADE_EVENT = "GlowBtnUpgradeEvent";

  // The pieces of the upgrade shop's keys: an item, a stat, then "Price" or "Value".
  static constexpr std::string_view MAIN_WEAPON = "MainWeapon";
  static constexpr std::string_view SECONDARY_WEAPON = "SecondaryWeapon";
  static constexpr std::string_view SUPER_WEAPON = "SuperWeapon";
  static constexpr std::string_view LASER = "Laser";
  static constexpr std::string_view WINDSLASH = "WindSlash";
  static constexpr std::string_view MISSILE = "Missile";
  static constexpr std::string_view WINGMAN = "Wingman";
  static constexpr std::string_view LIFE = "Life";
  static constexpr std::string_view GOLD = "Gold";
  static constexpr std::string_view POWER = "Power";
  static constexpr std::string_view QUANTITY = "Quantity";
  static constexpr std::string_view SPEED = "Speed";
  static constexpr std::string_view DURATION = "Duration";
  static constexpr std::string_view DROP_CHANCE = "DropChance";
  static constexpr std::string_view PRICE = "Price";
  static constexpr std::string_view VALUE = "Value";

  // The endings of an achievement's three keys in its table.
  static constexpr std::string_view VALUE_ACHIEVEMENTS = "Value";
  static constexpr std::string_view TYPEGIFT_ACHIEVEMENTS = "TypeGift";
  static constexpr std::string_view NUMGIFT_ACHIEVEMENTS = "NumGift";

  // "1.234.567".
  static std::string FormatNumber(std::int64_t value);
  // "2.000 gold", "1 power-up", "2 power-ups": an amount of the item that the term names.
  static std::string AmountOf(std::int64_t amount, std::string_view itemTerm);

  // Grants a gift named as in ItemInfoStringType, and leaves what the reward display must show in
  // typeItemPopupItemReward and numItemPopupItemReward. A name that is no gift grants nothing. With
  // displayImmediately the currency bar, if there is one, counts up, and an item clicks; without, all is
  // quiet.
  static void AddGiftToPlayer(std::string_view giftType, int numGift, bool displayImmediately,
                              Why_SourceSink why, Where_SourceSink where);

  // Knows only the oldest gifts, and calls drone cards "Wingman1Card". Gives " " for any other.
  static std::string getNameSpriteGift(std::string_view typeGift);

  static bool inSceneTutorial();
  static bool IsAdmobHigherPrice() { return false; }
  static RotateEventEnum RotateEventType() { return rotateEventType; }
  static void SetRotateEventType(RotateEventEnum type) { rotateEventType = type; }

  static inline ModeGamePlay modeGamePlay = ModeGamePlay::Campaign;
  static inline LevelCampaignMode levelCampaignMode = LevelCampaignMode::Normal;

  // While a level is played the saved game reports less to the server, and does not wait for the disk.
  static inline bool isInGameCampaign = false;
  static inline int numItemPowerGet = 0;   // Power-ups picked up in this level.
  static inline int numItemPowerDrop = 0;  // Power-ups dropped in it.

  static inline TypeItemInPopupItemReward typeItemPopupItemReward = TypeItemInPopupItemReward::unknown;
  static inline int numItemPopupItemReward = 0;

  static inline int numChangeSpeedPlayer = 1;  // Stored ship speed for each unit of the settings slider.
  static inline int CALLING_BACKUP_TIMES = 1;  // Backup ships a day; VIP levels raise it.
  static inline bool serverSaleVipPack = false;
  static inline bool showPopupDailyLogin = true;
  static inline bool readyClickShowPopup = false;  // Menu buttons open no popup until their scene is ready.

  // Where the player came from, and what is on trial.
  static inline TypeShowBarFromScene typeShowBarFromScene = TypeShowBarFromScene::Home;
  static inline TypeTryWingman typeTryWingman = TypeTryWingman::Left;
  static inline TypeOpenPopupFromTry typeOpenPopupFromTry = TypeOpenPopupFromTry::Aircraft;

  // What to reopen after a level. The scene that acts on one sets it back to NotShow.
  static inline TypeOpenSceneFromTry typeOpenSceneFromTry = TypeOpenSceneFromTry::NotShow;
  static inline TypeLoadPopupSelectCampaign typeLoadPopupSelectCampaign =
      TypeLoadPopupSelectCampaign::NotShow;
  static inline TypeLoadPopupSelectEndless typeLoadPopupSelectEndless = TypeLoadPopupSelectEndless::NotShow;
  static inline TypeLoadPopupSelectEvent typeLoadPopupSelectEvent = TypeLoadPopupSelectEvent::NotShow;

 private:
  static inline RotateEventEnum rotateEventType = RotateEventEnum::NotInEvent;
  static const bool isRestoredAtRunEnd;
};

}  // namespace korvane
