// The choices that callers pass when they ask a registry for a popup.
#pragma once

#include "engine/base/enum_names.h"

namespace korvane {

NAMED_ENUM(ResourceType, None, Gold, Gem, Card, Energy, Engine);
NAMED_ENUM(WingmanPosType, LeftWingman, RightWingman, None);
// The screen from which the hangar was opened.
NAMED_ENUM(OpenSelectFromType, FromHome, FromSelectLevel, FromTournament, FromClanWar, FromBossAssault,
           FromEndless, FromExtraMode);
NAMED_ENUM(ItemInfoBossAssault, GOLD, CARD_AIRCRAFT, CARD_DRONE, CARD_WING, GEM);
// The shop's tab. Upgrade and SpaceShip leave the shop on the tab that it showed last.
NAMED_ENUM(TypePanelShowInShop, Upgrade, SpaceShip, IapGold, IapGem, ComboEvent, CardRandom, CardPurchase);
// The three-pack popup's tab.
NAMED_ENUM(TypePackShowInPopup3Pack, StarterPack, PremiumPack, VipPack, Config, CardPurchase);
// Who grants what the claim popup shows: the popup, when the player confirms (Game), which stores it among
// the pending claims as it opens, or one that its taker stored there as it took it (Pending); a server's
// answer, which has granted it before the popup shows it (Server); or the answer to the season's claim that
// the popup sends when the player confirms (PvpSeason, CoopSeason).
NAMED_ENUM(ClaimFrom, Game, Pending, Server, PvpSeason, CoopSeason);

}  // namespace korvane
