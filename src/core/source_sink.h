// Every gain or spend of gold, gems, energy or cards is tagged with a reason and a place. The tags reach the
// server as their member names. ResetUI with an amount of 0 only refreshes a counter; Test marks debug
// grants.
#pragma once

#include "engine/base/enum_names.h"

namespace korvane {

NAMED_ENUM(Why_SourceSink, Test, Unknown, ResetUI, Other, Unlock, PurchaseIAP, IAPDaily, Achievement,
           DailyLogin30, DailyLogin7, DailyQuest, DropInGame, FirstRewardEndGame, PopupNotify, Clanwar,
           Offerwall, Pvp, Pvp2v2, MegaTournament, DropInGameBonus, GiftCode, LuckyWheel, ClanShop,
           BossAssault, Video, GloryChest, LuckyBox, StarChest, Mail, Server, Clan, Event, RandomCardShop,
           SellEngine, SocialReward, Evolve, UpgradeAircraft, UpgradeDrone, UpgradeWing, Reward, RankUpEngine,
           Endless, ExtraMode, StartVip);

NAMED_ENUM(Where_SourceSink, Test, Aircraft, Donate, Drone, Wing, Other, FirstEndGame, StartGame, Home,
           WeekReward, SeasonReward, BuyItem, EndGame, KillBoss, AdCreditedEvent, BackUp, Force, Create,
           Unlock, Mission_12_2019, Accumulated_10_2019, RandomCard, RandomCardReset, InfinityPack,
           Royalty7Days, ChestEndless, CompleteQuest, NextQuestEndless, ReplaceQuestEndless,
           ReplaceAicraftEndless, RotateEvent, Unknown);

NAMED_ENUM(Currency_SourceSink, Gold, Gem, Energy);

}  // namespace korvane
