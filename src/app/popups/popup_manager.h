// The run-long popup registry, through which screens open, close and ask about most popups. A shown popup is
// a child of the scene's "UI Root"; a hidden one outlives scene loads and is reused. It also keeps what else
// must outlive them: a toast's gate, the running text, the leaderboards' throttles and where the player is
// headed.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_cache.h"
#include "app/popups/reload_throttle.h"
#include "core/persistent_singleton.h"
#include "core/save/claim_mark.h"
#include "services/social.h"

namespace korvane {

namespace Pvp {
struct Player;
}
struct CoopPvPPlayerData;
struct ItemVolumeKorvaneMail;
struct PromotionItem;
enum class Why_SourceSink;
enum class Where_SourceSink;

// The world chat counts as open only while it is more than its button.
class CollapsiblePopup {
 public:
  virtual bool IsShow() const = 0;

 protected:
  ~CollapsiblePopup() = default;
};

class PopupManager : public PersistentSingleton<PopupManager> {
 public:
  using PlayerPtr = std::shared_ptr<Pvp::Player>;
  using Rewards = std::vector<ItemVolumeKorvaneMail>;
  NESTED_ENUM(RankFamily, Campaign, Pvp, Coop);

  static void Describe(Schema<PopupManager>& s);

  // Empty for a key without a template.
  static Ref<Object> Show(PopupKey key);
  // Builds it hidden where Show will put it, unless it is built; see PopupCache::Ready.
  static void Ready(PopupKey key);
  static void Hide(PopupKey key);
  static bool IsActive(PopupKey key);
  // Shown or hidden; empty where it is not alive.
  static Ref<Object> Find(PopupKey key);

  POPUP(POPUP_CONGRATULATION, "congratulation", ShowCongratulation, HideCongratulation,
        IsCongratulationActive);
  POPUP(POPUP_INFO_VIP, "vip_info", ShowVipInfo, HideVipInfo, IsVipInfoActive);
  POPUP(POPUP_CONGRATULATION_VIP, "congratulation_vip", ShowCongratulationVip, HideCongratulationVip,
        IsCongratulationVipActive);
  POPUP(POPUP_FRIENDS_REQUEST, "friend_request", ShowFriendsRequest, HideFriendsRequest,
        IsFriendsRequestPopupActive);
  POPUP(POPUP_FOLLOW, "follow", ShowFollowPopup, HideFollowPopup, IsFollowPopupActive);
  POPUP(POPUP_UI_PVP, "ui_pvp", ShowUIPVPPopup, HideUIPVPPopup, IsUIPVPPopupActive);
  POPUP(POPUP_MAIL, "mail", ShowMailPopup, HideMailPopup, IsMailPopupActive);
  POPUP(POPUP_PROMOTION, "promotion", ShowPromotionPopup, HidePromotionPopup, IsPromotionPopupActive);
  POPUP(POPUP_RANK_REWARD, "rank_reward", ShowRankRewardPopup, HideRankRewardPopup, IsRankRewardPopupActive);
  POPUP(POPUP_RANK_REWARD_2V2, "rank_reward_2v2", ShowRankRewardPopup2v2, HideRankRewardPopup2v2,
        IsRankRewardPopupActive2v2);
  POPUP(POPUP_CLAN, "clan", ShowClanPopup, HideClanPopup, IsClanPopupActive);
  POPUP(POPUP_VIDEO_REWARD, "video_reward", ShowVideoRewardPopup, HideVideoRewardPopup,
        IsVideoRewardPopupActive);
  POPUP(POPUP_LIVE_SCORE, "live_score", ShowLiveScorePopup, HideLiveScorePopup, IsLiveScorePopupActive);
  POPUP(POPUP_GLORY_CHEST, "glory_chest", ShowGloryChestPopup, HideGloryChestPopup, IsGloryChestPopupActive);
  POPUP(POPUP_INVITE_FRIENDS, "invite_friends", ShowInviteFriendsPopup, HideInviteFriendsPopup,
        IsInviteFriendsPopupActive);
  POPUP(POPUP_INVITE_FRIENDS_2V2, "invite_friends_2v2", ShowInviteFriends2v2Popup, HideInviteFriends2v2Popup,
        IsInviteFriends2v2PopupActive);
  POPUP(POPUP_TOURNAMENT, "tournament", ShowTournamentPopup, HideTournamentPopup, IsTournamentPopupActive);
  POPUP(POPUP_SELECT_AIRCRAFT, "select_aircraft", ShowSelectAircraftPopup, HideSelectAircraftPopup,
        IsSelectAircraftPopupActive);
  POPUP(POPUP_SELECT_CARDTYPE, "select_card_type", ShowSelectCardTypePopup, HideSelectCardTypePopup,
        IsSelectCardTypePopupActive);
  POPUP(POPUP_SELECT_WING, "select_wing", ShowSelectWingPopup, HideSelectWingPopup, IsSelectWingPopupActive);
  POPUP(POPUP_SHOP_CLAN, "shop_clan", ShowShopClanPopup, HideShopClanPopup, IsShopClanPopupActive);
  POPUP(POPUP_BUY_TICKET, "buy_ticket", ShowBuyTicketPopup, HideBuyTicketPopup, IsBuyTicketPopupActive);
  POPUP(POPUP_DONATE_INFO, "donate_info", ShowDonateInfoPopup, HideDonateInfoPopup, IsDonateInfoPopupActive);
  POPUP(POPUP_PVP_2V2, "pvp_2v2", ShowPVP2V2Popup, HidePVP2V2Popup, IsPVP2V2PopupActive);
  POPUP(POPUP_TEAM_MAIL, "team_mail", ShowTeamMailPopup, HideTeamMailPopup, IsTeamMailPopupActive);
  POPUP(POPUP_RULE_CLAN_WAR, "rule_clan_war", ShowRuleClanWarPopup, HideRuleClanWarPopup,
        IsRuleClanWarPopupActive);
  POPUP(POPUP_LOG_CLAN_WAR, "log_clan_war", ShowLogClanWarPopup, HideLogClanWarPopup,
        IsLogClanWarPopupActive);
  POPUP(POPUP_SELECT_LEVEL_CLAN_WAR, "select_level_clan_war", ShowSelectLevelClanWarPopup,
        HideSelectLevelClanWarPopup, IsSelectLevelClanWarPopupActive);
  POPUP(POPUP_COMPLETE_LEVEL_CLAN_WAR, "complete_level_clan_war", ShowCompleteLevelClanWarPopup,
        HideCompleteLevelClanWarPopup, IsCompleteLevelClanWarPopupActive);
  POPUP(POPUP_ARMORY_CLAN_WAR, "armory_clan_war", ShowArmoryPopup, HideArmoryPopup, IsArmoryPopupActive);
  POPUP(POPUP_REWARD_INFO_CLAN_WAR, "reward_info_clan_war", ShowRewardInfoClanWarPopup,
        HideRewardInfoClanWarPopup, IsRewardInfoClanWarPopupActive);
  POPUP(POPUP_LEADERBOARD_CLAN_WAR, "leaderboard_clan_war", ShowLeaderboardClanWarPopup,
        HideLeaderboardClanWar, IsLeaderboardClanWarActive);
  POPUP(POPUP_HISTORY_CLAN_WAR, "history_clan_war", ShowHistoryClanWarPopup, HideHistoryClanWarPopup,
        IsHistoryClanWarPopupActive);
  POPUP(POPUP_RESULT_WEEK_CLAN_WAR, "result_week_clan_war", ShowResultWeekPopup, HideResultWeekPopup,
        IsResultWeekPopupActive);
  POPUP(POPUP_SPECIAL_VIDEO_REWARD, "special_video_reward", ShowSpecialVideoRewardPopup,
        HideSpecialVideoRewardPopup, IsSpecialVideoRewardPopupActive);
  POPUP(POPUP_BOSS_ASSAULT, "boss_assault", ShowBossAssaultPopup, HideBossAssaultPopup,
        IsBossAssaultPopupActive);
  POPUP(POPUP_SELECT_LEVEL_BOSS_ASSAULT, "select_level_boss_assault", ShowSelectLevelBossAssaultPopup,
        HideSelectLevelBossAssaultPopup, IsSelectLevelBossAssaultPopupActive);
  POPUP(POPUP_MAIN_ENDLESS, "main_endless", ShowMainEndlessPopup, HideMainEndlessPopup,
        IsMainEndlessPopupActive);
  POPUP(POPUP_RECHARGE_ENDLESS, "recharge_endless", ShowRechargeEndlessPopup, HideReChargeEndlessPopup,
        IsReChargeEndlessPopupActive);
  POPUP(POPUP_QUEST_INFO_ENDLESS, "quest_info_endless", ShowQuestInfoEndlessPopup, HideQuestInfoEndlessPopup,
        IsQuestInfoEndlessPopupActive);
  POPUP(POPUP_SELECT_LEVEL_ENDLESS, "quest_select_level_endless", ShowSelectLevelEndlessPopup,
        HideSelectLevelEndlessPopup, IsSelectLevelEndlessPopupActive);
  POPUP(POPUP_SELECT_LEVEL_MODE_EXTRA, "select_level_mode_extra", ShowSelectLevelModeExtraPopup,
        HideSelectLevelModeExtraPopup, IsSelectLevelModeExtraPopupActive);

  POPUP_WITH_DATA(POPUP_REGISTER, "register", HideRegisterPopup, IsRegisterPopupActive);
  POPUP_WITH_DATA(POPUP_SOCIAL_LOGIN, "social_login", HideSocialLoginPopup, IsSocialLoginPopupActive);
  POPUP_WITH_DATA(POPUP_RANKING, "ranking", HideRankingPopup, IsRankingPopupActive);
  POPUP_WITH_DATA(POPUP_PROFILE, "profile", HideProfilePopup, IsProfilePopupActive);
  POPUP_WITH_DATA(POPUP_PROFILE_ON_TOP, "profile_on_top", HideProfilePopupOnTop, IsProfilePopupOnTopActive);
  POPUP_WITH_DATA(POPUP_NOTIFY, "notify", HideNotifyPopup, IsNotifyPopupActive);
  POPUP_WITH_DATA(POPUP_FORCE_UPDATE, "update", HideForceUpdatePopup, IsForceUpdatePopupActive);
  POPUP_WITH_DATA(POPUP_VIP, "vip", HideVipPopup, IsVipPopupActive);
  POPUP_WITH_DATA(POPUP_SYNC, "sync", HideSyncPopup, IsSyncPopupActive);
  POPUP_WITH_DATA(POPUP_SYNC_NEW, "sync_new", HideSyncNewPopup, IsSyncNewPopupActive);
  POPUP_WITH_DATA(POPUP_CLAN_CONGRATULATION, "clan_congratulation", HideClanCongratulationPopup,
                  IsClanCongratulationPopupActive);
  POPUP_WITH_DATA(POPUP_CLAIM, "claim", HideClaimPopup, IsClaimPopupActive);
  POPUP_WITH_DATA(POPUP_TEXT_RUNNING, "text_running", HideTextRunningPopup, IsTextRunningPopupActive);
  POPUP_WITH_DATA(POPUP_SELECT_WINGMAN, "select_wingman", HideSelectWingmanPopup, IsSelectWingmanPopupActive);
  POPUP_WITH_DATA(POPUP_RECEIVE_REQUEST, "receive_request", HideReceiveRequestPopup,
                  IsReceiveRequestPopupActive);
  POPUP_WITH_DATA(POPUP_RESET_SHOP_CLAN, "reset_shop_clan", HideResetShopClanPopup,
                  IsResetShopClanPopupActive);
  POPUP_WITH_DATA(POPUP_BONUS_REWARD, "bonus_reward", HideBonusRewardPopup, IsBonusRewardPopupActive);
  POPUP_WITH_DATA(POPUP_NOTIFY_FEATURE, "notify_feature", HideNotifyFeaturePopup, IsNotifyFeaturePopupActive);
  POPUP_WITH_DATA(POPUP_ITEM_INFO_BOSS_ASSAULT, "item_info_boss_assault", HideItemInfoBossAssaultPopup,
                  IsItemInfoBossAssaultPopupActive);
  POPUP_WITH_DATA(POPUP_REPLACE_ENDLESS, "replace_endless", HideReplaceEndlessPopup,
                  IsReplaceEndlessPopupActive);
  POPUP_WITH_DATA(POPUP_NEXT_QUEST_ENDLESS, "next_quest_endless", HideNextQuestEndlessPopup,
                  IsNextQuestEndlessPopupActive);
  POPUP_WITH_DATA(POPUP_MODE_EXTRA, "mode_extra", HideModeExtraPopup, IsModeExtraPopupActive);
  POPUP_WITH_DATA(POPUP_WELCOME_GIFT, "welcome_gift", HideWelcomeGiftPopup, IsWelcomeGiftPopupActive);

  // Each hands its arguments, in this order, to the popup's OpensWith.
  static void ShowRegisterPopup(const std::string& target);
  static void ShowNotifyPopup(int64_t id, const std::string& url, const std::string& message,
                              const std::string& urlImage, int type,
                              const std::vector<PromotionItem>& promotions);
  static void ShowNotifyFeaturePopup(const std::string& action, const std::string& message);
  static void ShowForceUpdatePopup(bool isMaintain);
  static void ShowSyncPopup(const PlayerPtr& player, const std::string& token);
  static void ShowSyncNewPopup(const PlayerPtr& player, int cnt, const std::string& token);
  static void ShowClanCongratulationPopup(int index, const std::string& name);
  // A claim that the game marked before it shows gives its mark, which the Collect follows into a copy of
  // the saved game taken meanwhile.
  static void ShowClaimPopup(const Rewards& items, Why_SourceSink why, Where_SourceSink where,
                             ClaimFrom from = ClaimFrom::Game, const ClaimMark& mark = {});
  static void ShowWelcomeGiftPopup(const Rewards& items, Why_SourceSink why, Where_SourceSink where);
  static void ShowSelectWingmanPopup(bool isRight);
  static void ShowReceiveRequestPopup(int cardType, int cardAmount);
  static void ShowResetShopClanPopup(int price);
  static void ShowBonusRewardPopup(bool bonus);
  static void ShowItemInfoBossAssaultPopup(ItemInfoBossAssault type);
  static void ShowReplaceEndlessPopup(int index);
  static void ShowNextQuestEndlessPopup(int index);
  static void ShowModeExtraPopup(bool fromEndGame);

  static void ShowVipPopup(bool openFromHome);
  static void ShowWardayPopup();
  static void ShowRanking(bool isMega, bool is2v2);
  static void ShowRankingPVP();
  // Without a player, the own profile.
  static void ShowProfilePopup(const PlayerPtr& player = {});
  static void ShowProfilePopupOnTop(const PlayerPtr& player = {});
  // The test social network's sheet; where it cannot open, the login fails at once.
  static void ShowSocialLoginPopup(services::TestSocialNetwork::OnUser onUser);
  static void CloseFriendRequest();

  static constexpr PopupKey POPUP_INVITE{"invite"};
  static void ShowInvitePopup(int typeInvite, int gold);
  // With `fromPopup` the invitation is declined as well.
  static void HideInvitePopup(bool fromPopup);
  static bool IsInvitePopupActive() { return IsActive(POPUP_INVITE); }
  static constexpr PopupKey POPUP_INVITE_TOURNAMENT{"invite_tournament"};
  static void ShowInvitePopupTournament();
  static void HideInvitePopupTournament();
  static bool IsInvitePopupTournamentActive() { return IsActive(POPUP_INVITE_TOURNAMENT); }

  // A waiting player's offer of a match (flag 0) or its withdrawal (flag 1), shown as a floating button
  // on the home and map screens for 30 seconds. A newer offer of the same flow replaces the older button.
  static void ShowInviteButton(const std::string& token, const PlayerPtr& player, int flag, int gold,
                               int type);
  static void ShowInviteButtonTournament(const std::string& token, const PlayerPtr& player, int flag,
                                         int gold);
  static void ShowInviteButton2v2(const std::string& roomId,
                                  const std::vector<std::shared_ptr<CoopPvPPlayerData>>& players, int flag,
                                  int gold);
  static void HideInviteButton();
  static void HideInviteButtonTournament();
  static void HideInviteButton2v2();
  // A button that is being destroyed clears only what still belongs to it.
  static void DestroyInviteButton(const Ref<Object>& button);
  static void DestroyInviteButtonTournament(const Ref<Object>& button);
  static void DestroyInviteButton2v2(const Ref<Object>& button);
  static Ref<Object> InviteButton(int flow);

  // The pending offers of the three flows: the 1v1 token and stake, the tournament's, the 2v2 room's.
  static inline std::string tempToken;
  static inline int tempGold = 0;
  static inline std::string tempTokenTournament;
  static inline int tempGoldTournament = 0;
  static inline std::string roomId2v2;
  // The players of the pending 2v2 room.
  static inline std::vector<std::shared_ptr<CoopPvPPlayerData>> listPlayersInvite;
  static inline int tempGold2v2 = 0;
  // The kind of the invitation on screen, as the popup records it.
  static inline int typeInvite = 0;

  // Only on the home screen: the first shows the chat's button, the second opens or closes its panel.
  static constexpr PopupKey POPUP_CHAT_WORLD{"chat_world"};
  static void ShowChatWorldPopup();
  static void ShowChatWorld();
  static void HideChatWorldPopup() { Hide(POPUP_CHAT_WORLD); }
  static bool IsChatWorldPopupActive();

  // These lift a popup over the others until it closes.
  static void ChangePopupVipDepth(int depthAdd);
  static void ChangeVipInfoDepth(int depthAdd);
  static void ChangeDepthRegisterPopup();

  // In the failure look. Our own words, in which markup counts, as in the scenes' toasts: the server's come
  // escaped. One that follows another too closely is dropped.
  static void ShowToast(const std::string& text);
  // Starts the banner, or adds the text to the one that is running.
  static void ShowTextRunningPopup(const std::string& text, float startPosition, float timePassed,
                                   const std::string& url);
  // For a banner that a scene load cuts short: the next menu scene goes on with it.
  static void RunningTextAgain(const std::string& text, float startPosition, float timePassed);

  static ReloadThrottle& Throttle(Leaderboard board);
  static void GoToPVP();
  // The PvP scene opens on its 2v2 search.
  static void GoTo2v2();

  void OnCreated() override;
  void OnSceneLoaded(const std::string& scene) override;

  RankFamily typeRank = RankFamily::Campaign;
  bool vipOpenedFromHome = false;
  // The home screen's modes hub, which the chat's button keeps clear of.
  Ref<Object> modesHub;

  // Set before a scene load, and cleared by the scene that acts on them.
  bool goToPVP = false;
  bool goToTournament = false;
  bool goTo2v2 = false;
  bool goToExtra = false;
  bool goToClanWar = false;
  bool goToBossAssault = false;
  bool goToModeExtra = false;

 private:
  struct Rule;
  struct RunningText {
    std::string text;
    float position = 0;
    float timePassed = 0;
  };

  static const Rule& RuleOf(PopupKey key);
  static Ref<Object> ParentOf(PopupKey key);
  void OnUpdatePlayerInfo();
  // The session's offers of a match come as messages.
  void ListenForOffers();
  static void EndOneVsOneExpiry();

  std::string folder = "popups";
  PopupCache cachedPopups;
  bool isShowingToast = false;
  std::optional<RunningText> interruptedText;
  std::array<ReloadThrottle, kLeaderboardCount> throttles;
};

}  // namespace korvane
