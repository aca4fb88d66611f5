// The 2v2 lobby: the player's season standing, the season's time and the chest it pays, three stakes to
// choose from, and the ways in: a search with strangers, or a friend or clan member invited as teammate.
#include <fmt/core.h>

#include <array>
#include <memory>

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/back_key.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/mode_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "online/state/relogin.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/coop/coop_texts.h"

namespace korvane {
namespace {

constexpr char kDefaultAvatar[] = "avatar_default";
constexpr float kToastSeconds = 1.31f;
constexpr float kToastDelay = 0.1f;
constexpr float kSceneLoadedDelay = 0.1f;
// The three reward kinds of a chest: gold, gems and general wing cards.
constexpr std::array<int, 3> kRewardKeys = {1, 2, 28};

USES_ASSETS("sprite", "IAP_btn_dollar", "IAP_btn_dollar_d", "2vs2Chest_{1..5}", kDefaultAvatar);
USES_ASSETS("term", "open_in", "end_in", "notifi_pvp_disconnect_server", "msg_tourmanet_not_start_yet");

}  // namespace

// The season reaches the screen by two paths, the answer cached in Online() and the listener on a
// new one, and both end in ShowSeason. The chosen stake isn't kept here but in SornCacheGame,
// where the invitation popup reads it too, so each change goes through SetBettingAmount and is
// then painted by Highlight.
class PopupPVP2v2 : public Component {
 public:
  static constexpr const char* BTN_BETTING_CHOSEN_SPRITE = "IAP_btn_dollar";
  static constexpr const char* BTN_BETTING_UNCHOSEN_SPRITE = "IAP_btn_dollar_d";

  static void Describe(Schema<PopupPVP2v2>& s) {
    s.Base<Component>().Fields(
        FIELD(lTime).Required(), FIELD(sAvatar).Required(), FIELD(lName).Required(),
        FIELD(lNameClan).Required(), FIELD(lWinrate).Required(), FIELD(lSeasonScore).Required(),
        FIELD(sChest).Required(), FIELD(lChest).Required(), FIELD(listSpriteReward).Required(),
        FIELD(listLabelReward).Required(), FIELD(sBettingMin).Required(), FIELD(lBettingMin).Required(),
        FIELD(sBettingMiddle).Required(), FIELD(lBettingMiddle).Required(), FIELD(sBettingMax).Required(),
        FIELD(lBettingMax).Required(), FIELD(lNoChest));
    s.Operations(OP(OnClickBtnBetMin), OP(OnClickBtnBetMiddle), OP(OnClickBtnBetMax), OP(bStart),
                 OP(bFindFriends), OP(bChest), OP(ShowLeaderboard), OP(ShowLiveScore2v2), OP(btnBack));
  }

  void OnEnabled() override {
    Online().tournament.coopTournament.Add(
        this, [this](const SCCoopPvPTournamentInfo& answer) { OnCoopPvPTournamentInfo(answer); });
    Online().coop.seasonReward.Add(
        this, [this](const SCCoopPvPSeasonRewardedInfo& reward) { OnCoopPvPSeasonRewardedInfo(reward); });
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
    // The list may come while the lobby is open, as with the first connection.
    Online().config.clientConfig.Add(this, [this](const SCClientConfig&) { LayOutStakes(); });
    StartRoutine(SendSceneLoaded());

    LayOutStakes();
    lTime->SetText("");

    sAvatar->SetSprite(kDefaultAvatar);
    // The opening may request a missing picture; the RefreshAvatar message calls with the default
    // false and only looks in the cache, so a refresh doesn't set off another request.
    OnRefreshAvatar(true);
    ShowStanding();
    // Until the season is known the lobby shows no chest, and asks for it where the modes screen's answer is
    // missing, as again each time the game is back: a question asked offline went nowhere, and the template's
    // chest with its rewards stood over the words that none is won.
    ShowChest(nullptr);
    const auto& cached = Online().tournament.coopPvPTournamentInfo;
    if (cached) ShowSeason(*cached);
    relogin.Reset(/*askAtOnce=*/!cached);
    // The profile that the lobby's own upload brings back, or a login's, may hold a newer standing, and a
    // league whose rank has other stakes.
    Online().account.changed.Add(this, [this] {
      ShowStanding();
      LayOutStakes();
      AskOnLogin();
    });
    // Checked once by hand, as the listener above runs only when the account changes after this
    // point.
    AskOnLogin();

    if (Online().account.isConnectServer && Online().account.homeReady) ConnectManager::HandShake();
    PvpUtil::SendUpdatePlayer();
  }

  // Takes off what OnEnabled added, since the handlers capture this lobby. The countdown can be
  // dropped: the next opening starts it again from the cached season or from a new answer.
  void OnDisabled() override {
    StopRoutine("countdown");
    Messages::UnsubscribeAll(this);
    Online().tournament.coopTournament.Remove(this);
    Online().coop.seasonReward.Remove(this);
    Online().config.clientConfig.Remove(this);
    Online().account.changed.Remove(this);
  }

  // No handlers are passed: the answer comes in through the coopTournament listener, so that must
  // be added before the first call.
  void AskOnLogin() {
    if (relogin.Came()) Online::Act(this, CSCoopPvPTournamentInfo{}, {});
  }

  // The popups that can lie over the lobby come before the lobby's own step back, so the key
  // closes the upper one first. Otherwise has to stay last. The profile and claim entries have no
  // step here, yet keep the key from closing the lobby beneath them.
  void OnFrame() override {
    if (!backKey.Accept()) return;
    backKey.Walk({
        {PopupManager::IsProfilePopupActive},
        {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
        {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
        {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
        {PopupManager::IsInviteFriends2v2PopupActive, PopupManager::HideInviteFriends2v2Popup},
        {PopupManager::IsRankRewardPopupActive2v2, PopupManager::HideRankRewardPopup2v2},
        {PopupManager::IsRankingPopupActive, PopupManager::HideRankingPopup},
        {PopupManager::IsLiveScorePopupActive, PopupManager::HideLiveScorePopup},
        {PopupManager::IsClaimPopupActive},
        {BackKey::Otherwise, [this] { btnBack(); }},
    });
  }

  // Each rank has its three stakes in the server's list; a short list gives the last three.
  std::array<int, 3> Stakes() const {
    const std::vector<int> bets = CachePvp::listGoldBet2vs2();
    const int n = static_cast<int>(bets.size());
    const int rank = CoopStakeRank();
    // Ranks count from 1. Rank 2 takes indexes 3, 4 and 5, so it needs 3 * 2 - 1 = 5 < n, a list
    // of six or more. With seven entries rank 3 would need index 8, and gets indexes 4, 5 and 6
    // instead.
    if (3 * rank - 1 < n) return {bets.at(3 * rank - 3), bets.at(3 * rank - 2), bets.at(3 * rank - 1)};
    // Before the list has come, or with fewer than three entries, fixed stakes keep the buttons
    // usable and the indexes below from going negative.
    if (n < 3) return {100, 300, 500};
    return {bets.at(n - 3), bets.at(n - 2), bets.at(n - 1)};
  }
  // Worked out anew at each call, so a click takes the stake of the list and rank as they are at
  // that moment.
  int GetBettingMin() const { return Stakes()[0]; }
  int GetBettingMiddle() const { return Stakes()[1]; }
  int GetBettingMax() const { return Stakes()[2]; }

  void OnClickBtnBetMin() { Choose(GetBettingMin()); }
  void OnClickBtnBetMiddle() { Choose(GetBettingMiddle()); }
  void OnClickBtnBetMax() { Choose(GetBettingMax()); }
  void SetBettingAmount(int amount) { SornCacheGame::SetBettingAmountPvP2v2(amount); }

  // The gold is only compared here, not taken. The stake and the selected ship go with the
  // request; a request that fails is reported by ShowUnanswered.
  void bStart() {
    if (!HasStake()) return;
    Online::Act(this,
                CSCoopPvPMatching::Make(SornCacheGame::GetBettingAmountPvP2v2(),
                                        CacheGame::GetSpaceShipUserSelected()),
                {.failed = ShowUnanswered});
  }

  // An invitation needs a season that is known and not at its END. While no answer has come,
  // season is null and the player gets the same toast as between seasons.
  void bFindFriends() {
    if (!HasStake()) return;
    const auto& season = Online().tournament.coopPvPTournamentInfo;
    if (season && season->info && season->info->state != PvP2vs2TournamentInfo::END)
      return PopupManager::ShowInviteFriends2v2Popup();
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_tourmanet_not_start_yet"), false, kToastSeconds,
                                           kToastDelay);
  }

  void bChest() { PopupManager::ShowRankRewardPopup2v2(); }

  void ShowLeaderboard() {
    if (!NetManager::Instance().IsOnline())
      return PopupManager::ShowToast(Localize("notifi_pvp_disconnect_server"));
    PopupManager::ShowRanking(false, true);
  }

  void ShowLiveScore2v2() {
    Online::Picks().LoadLiveScore = 2;
    PopupManager::ShowLiveScorePopup();
  }

  void btnBack() { PopupManager::HidePVP2V2Popup(); }

 private:
  Routine SendSceneLoaded() {
    co_await RealSeconds(kSceneLoadedDelay);
    CSSceneLoaded{.sceneIndex = CSSceneLoaded::SCENE_COOP_PVP_MAIN_2v2}.Send();
  }

  // The kept stake is one that the list offers, and the buttons show the list's.
  void LayOutStakes() {
    // The stored stake is put right before Highlight, which would otherwise find no button for it.
    // With 300 stored and a list that now offers 1000, 3000 and 5000, the stake becomes 1000 and
    // the first button lights up.
    if (!IsOffered(SornCacheGame::GetBettingAmountPvP2v2())) SetBettingAmount(GetBettingMin());
    Highlight();
    lBettingMin->SetText(GameContext::FormatNumber(GetBettingMin()));
    lBettingMiddle->SetText(GameContext::FormatNumber(GetBettingMiddle()));
    lBettingMax->SetText(GameContext::FormatNumber(GetBettingMax()));
  }

  bool IsOffered(int amount) const {
    const std::array<int, 3> stakes = Stakes();
    return std::ranges::find(stakes, amount) != stakes.end();
  }

  // Only the stored stake's button looks chosen, even after the stake was reset.
  void Highlight() {
    const int stake = SornCacheGame::GetBettingAmountPvP2v2();
    const std::array<int, 3> stakes = Stakes();
    const std::array<Image*, 3> buttons = {&*sBettingMin, &*sBettingMiddle, &*sBettingMax};
    // The position of the stake among the three: 300 in {100, 300, 500} gives 1. A stake that
    // isn't there gives 3, which no button has, so none looks chosen; of two equal stakes only the
    // first does.
    const auto chosen = std::ranges::find(stakes, stake) - stakes.begin();
    for (int i = 0; i < 3; ++i)
      buttons.at(i)->SetSprite(i == chosen ? BTN_BETTING_CHOSEN_SPRITE : BTN_BETTING_UNCHOSEN_SPRITE);
  }

  // Stored first, because Highlight reads the stake back from the save.
  void Choose(int amount) {
    SetBettingAmount(amount);
    Highlight();
  }

  // Gold equal to the stake is enough. When short, it opens the shop popup itself, so the callers
  // just return.
  bool HasStake() const {
    if (CachePvp::GetGold() >= SornCacheGame::GetBettingAmountPvP2v2()) return true;
    PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gold);
    return false;
  }

  // Without an id, a cache or a picture the avatar stays as it is, which after an opening is the
  // default sprite.
  void OnRefreshAvatar(bool request = false) {
    const std::string id = CachePvp::FacebookId();
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (!cache || id.empty()) return;
    if (const auto picture = request ? cache->FindOrRequest(id) : cache->Find(id))
      sAvatar->SetPicture(picture);
  }

  void ShowStanding() {
    lName->SetForeignText(CachePvp::Name().empty() ? CachePvp::Code() : CachePvp::Name());
    lNameClan->SetForeignText(CachePvp::PlayerClan().name);
    const Pvp::PvP2vs2SeasonData& season = CachePvp::PvP2vs2SeasonData();
    lWinrate->SetText(CoopWinRate(season));
    lSeasonScore->SetText(GameContext::FormatNumber(season.score));
  }

  // A failed or empty answer leaves the season and its countdown as they stand.
  void OnCoopPvPTournamentInfo(const SCCoopPvPTournamentInfo& answer) {
    if (answer.status != SCMessage::SUCCESS || !answer.info) return;
    ShowSeason(answer);
  }

  void ShowSeason(const SCCoopPvPTournamentInfo& answer) {
    if (!answer.info) return;
    const PvP2vs2TournamentInfo& info = *answer.info;
    // timeRemaining runs to the season's end while it is on, and to the next start once it has
    // ended; isEnd tells RefreshInfo which. Any other state leaves both as they were.
    if (info.state == PvP2vs2TournamentInfo::START) {
      isEnd = false;
      timeRemaining = CountdownLabel::ShownSeconds(info.SecondsLeft(info.endTimeRemain));
    } else if (info.state == PvP2vs2TournamentInfo::END) {
      isEnd = true;
      timeRemaining = CountdownLabel::ShownSeconds(info.SecondsLeft(info.startTimeRemain));
    }
    // The old countdown must stop first, or two would write timeRemaining. With less than a second
    // left none starts: it would ask the server again a second later, and an answer still at 0
    // would repeat that without end.
    StopRoutine("countdown");
    if (timeRemaining >= 1) StartRoutine("countdown", CountDown2Minutes());

    ShowChest(&info);
    RefreshInfo();
  }

  // The chest that the season has reached, or none; none either, nor its words, where the season is unknown.
  void ShowChest(const PvP2vs2TournamentInfo* info) {
    const bool hasChest = info && !info->chestName.empty();
    lChest->SetText(hasChest ? CachePvp::MedalRank2v2Title(info->chestName) : "");
    sChest->SetEnabled(hasChest);
    // The label is the one optional field, hence the check.
    if (lNoChest) lNoChest->object->SetActive(info && !hasChest);
    for (const Ref<Image>& icon : listSpriteReward)
      icon->object->Parent()->SetActive(hasChest);
    // Past this line info is not null, which the reads below rely on.
    if (!hasChest) return;
    sChest->SetSprite(CachePvp::GetSpriteNameChest(info->chestName));
    // Same order as kRewardKeys: the index ties an amount to its icon and label.
    const std::array<int, 3> amounts = {info->gold, info->gem, info->wingGeneral};
    for (int i = 0; i < 3; ++i) {
      listSpriteReward.at(i)->SetSprite(KorvaneMail::GetSpriteName(kRewardKeys.at(i), 0).Sprite());
      listLabelReward.at(i)->SetText(GameContext::FormatNumber(amounts.at(i)));
    }
  }

  void RefreshInfo() { lTime->SetText(CoopCountdownText(isEnd, timeRemaining)); }

  // Runs for timeRemaining, whatever its length, then asks for the season anew. The answer leads
  // to ShowSeason, which starts the countdown of the next phase.
  Routine CountDown2Minutes() {
    co_await CountDown(timeRemaining, [this](int64_t left) {
      timeRemaining = left;
      RefreshInfo();
    });
    co_await RealSeconds(1);
    Online::Act(this, CSCoopPvPTournamentInfo{}, {});
  }

  void OnCoopPvPSeasonRewardedInfo(const SCCoopPvPSeasonRewardedInfo& answer) {
    if (answer.status != SCMessage::SUCCESS) return;
    PopupManager::Rewards items;
    for (const PromotionItem& item : answer.items)
      items.push_back({.key = item.itemIndex, .value = item.volume});
    PopupManager::ShowClaimPopup(items, Why_SourceSink::Pvp2v2, Where_SourceSink::SeasonReward,
                                 ClaimFrom::CoopSeason);
  }

  Ref<Label> lTime;
  Ref<Image> sAvatar;
  Ref<Label> lName;
  Ref<Label> lNameClan;
  Ref<Label> lWinrate;
  Ref<Label> lSeasonScore;
  Ref<Image> sChest;
  Ref<Label> lChest;
  // Parallel to listLabelReward: entries 0 to 2 are gold, gems and wing cards. Both need at least
  // three, as at() throws on a missing one.
  std::vector<Ref<Image>> listSpriteReward;
  std::vector<Ref<Label>> listLabelReward;
  Ref<Image> sBettingMin;
  Ref<Label> lBettingMin;
  Ref<Image> sBettingMiddle;
  Ref<Label> lBettingMiddle;
  Ref<Image> sBettingMax;
  Ref<Label> lBettingMax;
  Ref<Label> lNoChest;  // says how a chest is earned while there is none

  // In seconds, to the season's end or, with isEnd, to the next start; set by ShowSeason and
  // lowered by the countdown.
  int64_t timeRemaining = 0;
  bool isEnd = false;
  Relogin relogin;
  BackKey backKey;
};
REGISTER_COMPONENT(PopupPVP2v2);

}  // namespace korvane
