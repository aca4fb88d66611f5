// The names of the messages that screens and battle objects send each other, one enumeration for each
// feature. A message's type is the member's name alone, so no name may occur in two enumerations.
#pragma once

#include <string_view>

#include "engine/base/enum_names.h"

namespace korvane {

struct EventName {
  // Profiles, friends and follows.
  NESTED_ENUM(LoadProfile, RefreshAvatar);

  // Changes of the player's online properties.
  NESTED_ENUM(ChangeProperties, ChangeVipPoint, ChangeVip);

  NESTED_ENUM(PopupExtra, DisablePopupExtra);
  NESTED_ENUM(WatchVideo, WatchVideo);
  NESTED_ENUM(GloryChest, CloseSelectLevel);

  // The PvP scene opens on its search, or on its 2v2 search.
  NESTED_ENUM(PVP, ShowFindPvP, GoToPvpSearch, GoTo2v2Search);

  // The mega tournament.
  NESTED_ENUM(Tournament, RefreshSelected);

  NESTED_ENUM(RoyaltyPack, BuyRoyaltyPack, GetRoyaltyPackInfo, RoyaltyPackOpenChest);

  // Events of a 2v2 match that arrive over its own link.
  NESTED_ENUM(UDP, ActiveSkill2v2, AddPowerUp, TurnOnOffShield);

  // The hangar's ship, equipped for the start popups of the modes.
  NESTED_ENUM(ClanWar, ClanWarChooseAirCraft);
  NESTED_ENUM(BossAssault, RefreshAicraft);
  NESTED_ENUM(Endless, ReplaceQuest, RechargeQuest, NextQuest);
  NESTED_ENUM(ExtraMode, ChooseAircraft, ChooseLeftDrone, ChooseRightDrone, ChooseWing, RefreshDrone);

  static constexpr std::string_view VIDEO_GIFT = "video_gift";
  static constexpr std::string_view GLORY_CHEST = "glory_chest";
  static constexpr std::string_view POPUP_MAIL = "popup_mail";
  static constexpr std::string_view POPUP_TOURNAMENT = "popup_tournament";
  static constexpr std::string_view PVP_REWARD = "pvp_reward";
  static constexpr std::string_view GIFT_CODE = "gift_code";
  static constexpr std::string_view CLAN_DONATE = "clan_donate";
  static constexpr std::string_view CLAN_SHOP_BUY_ITEM = "clan_shop_buy_item";
  static constexpr std::string_view POPUP_TOURNAMENT_2V2 = "popup_tournament_2v2";
};

}  // namespace korvane
