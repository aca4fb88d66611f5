// The popups that the battle and the session open, close or ask about, each with its registry and the types
// that its Show hands over. The registries above keep them by these names; each is the template
// "popups/NAME", whose root carries the OpensWith of those types (the content check says so). The session's
// popups whose data are its own records are in online/session/session_popups.h.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/popup_arguments.h"
#include "core/popups_by_name.h"
#include "core/reward_item.h"
#include "core/source_sink.h"

namespace korvane::NamedPopups {

using enum PopupRegistry;
using Items = std::vector<ItemVolumeKorvaneMail>;

// The run-long registry's.
inline constexpr NamedPopup<Run, Items, Why_SourceSink, Where_SourceSink, ClaimFrom> Claim{"claim"};
inline constexpr NamedPopup<Run, Items, Why_SourceSink, Where_SourceSink> WelcomeGift{"welcome_gift"};
// A match offered by a friend: the flow (a duel, a room) and the stake.
inline constexpr NamedPopup<Run, int, int> Invite{"invite"};
// A clan mate's card request: the card's type and how many.
inline constexpr NamedPopup<Run, int, int> ReceiveRequest{"receive_request"};
// The feature's action and the text.
inline constexpr NamedPopup<Run, std::string, std::string> NotifyFeature{"notify_feature"};
inline constexpr NamedPopup<Run> Clan{"clan"};
inline constexpr NamedPopup<Run> ResultWeekClanWar{"result_week_clan_war"};
inline constexpr NamedPopup<Run> LiveScore{"live_score"};
inline constexpr NamedPopup<Run> Tournament{"tournament"};
inline constexpr NamedPopup<Run> UiPvp{"ui_pvp"};

// The scene's.
// The link, its kind, the amount of the reward and the text.
inline constexpr NamedPopup<Scene, std::string, int, int, std::string> OpenUrl{"open_url"};
inline constexpr NamedPopup<Scene> Shop{"shop"};
inline constexpr NamedPopup<Scene> ThreePack{"three_pack"};
inline constexpr NamedPopup<Scene> CardPack{"card_pack"};
inline constexpr NamedPopup<Scene> Rate{"rate"};
inline constexpr NamedPopup<Scene> CallingBackup{"calling_backup"};
inline constexpr NamedPopup<Scene> VideoEndgame{"video_endgame"};
inline constexpr NamedPopup<Scene> PanelCoinGemTop{"panel_coin_gem_top"};
inline constexpr NamedPopup<Scene> PanelBtnVideoTop{"panel_btn_video_top"};
inline constexpr NamedPopup<Scene> LoadingPurchase{"loading_purchase"};
inline constexpr NamedPopup<Scene> ItemReward{"item_reward"};
inline constexpr NamedPopup<Scene> ItemInfo{"item_info"};
// Closed from below only: the registry above opens it with the device tried.
inline constexpr NamedPopup<Scene> NoticeInTrial{"notice_in_trial"};

// Every one, for the content check.
inline constexpr std::tuple kAll{Claim,
                                 WelcomeGift,
                                 Invite,
                                 ReceiveRequest,
                                 NotifyFeature,
                                 Clan,
                                 ResultWeekClanWar,
                                 LiveScore,
                                 Tournament,
                                 UiPvp,
                                 OpenUrl,
                                 Shop,
                                 ThreePack,
                                 CardPack,
                                 Rate,
                                 CallingBackup,
                                 VideoEndgame,
                                 PanelCoinGemTop,
                                 PanelBtnVideoTop,
                                 LoadingPurchase,
                                 ItemReward,
                                 ItemInfo,
                                 NoticeInTrial};

}  // namespace korvane::NamedPopups
