// The PvP home screen: three gold stakes of the player's league, the season's end, and the fight button that
// checks the gold and hands over to the search. Its other buttons open the season rewards, the boards, the
// live score, the friends to invite and the private rooms.
#include <string>

#include "app/feature_gates.h"
#include "app/loading_scene_manager.h"
#include "app/popups/menu_back_rows.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/back_key.h"
#include "core/game_context.h"
#include "core/reward_item.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/notice_messages.h"
#include "online/pvp_rank.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace korvane {

void ShowRoomPopup(Ref<Object> popup, bool join);
// Closes the room popup, and the room that it holds open.
void CloseRoomPopup(Ref<Object> popup);

namespace {

constexpr char BTN_BETTING_CHOSEN_SPRITE[] = "IAP_btn_dollar";
constexpr char BTN_BETTING_UNCHOSEN_SPRITE[] = "IAP_btn_dollar_d";
constexpr int kVideoGold = 300;
constexpr char kWatchVideoAction[] = "21";
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;

USES_ASSETS("sprite", BTN_BETTING_CHOSEN_SPRITE, BTN_BETTING_UNCHOSEN_SPRITE);
USES_ASSETS("term", "info_season_end", "notifi_pvp_more_gold", "notifi_not_enough_coin", "pvp_gold_video");

class PopupMainPvP : public Component {
 public:
  static void Describe(Schema<PopupMainPvP>& s) {
    s.Base<Component>().Fields(FIELD(sBettingMin).Required(), FIELD(lBettingMin).Required(),
                               FIELD(sBettingMiddle).Required(), FIELD(lBettingMiddle).Required(),
                               FIELD(sBettingMax).Required(), FIELD(lBettingMax).Required(),
                               FIELD(lSeasonEnd).Required(), FIELD(popupFindPvP), FIELD(popupRoomPvP));
    s.Operations(OP(OnClickBtnBetMin), OP(OnClickBtnBetMiddle), OP(OnClickBtnBetMax), OP(OnClickBtnFight),
                 OP(OnClickBtnBack), OP(OnClickBtnCreate), OP(OnClickBtnJoin), OP(ButtonReward),
                 OP(ButtonLeaderboard), OP(ButtonLiveScore), OP(ButtonInvite));
  }

  static PvpRank::Stakes Stakes() {
    return PvpRank::StakesOf(CachePvp::listGoldBet(), PvpRank::Of(CachePvp::PlayerLevel().code));
  }
  static int GetBettingMin() { return Stakes().low; }
  static int GetBettingMiddle() { return Stakes().middle; }
  static int GetBettingMax() { return Stakes().high; }
  static void SetBettingAmount(int amount) { SornCacheGame::SetBettingAmountPvP(amount); }

  void OnEnabled() override {
    // A match that leaves without its result screen comes straight here, its music still counted as playing.
    SoundManager::StopMainBG();
    SoundManager::StopMain2BG();
    SoundManager::PlayHomeBG();
    const Ref<PopupManager> registry = PopupManager::Instance();
    if (registry && (registry->goToTournament || registry->goTo2v2)) return;
    PopupManagerOrlen::ShowPanelCoinGem();
    PopupManagerOrlen::ShowPanelBtnVideoTop();
    if (registry) registry->goToExtra = true;
    // The stakes and the season's end may come while the screen is open, as with the first connection.
    Online().config.clientConfig.Add(this, [this](const SCClientConfig&) { LayOut(); });
    // So may a league, as a login's, whose rank has other stakes.
    Online().account.changed.Add(this, [this] { LayOut(); });
    LayOut();
  }

  void OnDisabled() override {
    Online().config.clientConfig.Remove(this);
    Online().account.changed.Remove(this);
  }

  void OnFrame() override {
    if (!backKey.Accept()) return;
    backKey.Walk({
        // The rooms close first: they stand over the duel screen.
        {[this] { return popupRoomPvP && popupRoomPvP->IsActiveSelf(); },
         [this] { CloseRoomPopup(popupRoomPvP); }},
        {PopupManager::IsProfilePopupActive},
        {PopupManager::IsProfilePopupOnTopActive},
        // The gold-for-a-video offer that the fight button opens.
        {PopupManager::IsNotifyPopupActive, [] { PopupManager::HideNotifyPopup(); }},
        MenuBackRows::Shop(),
        {PopupManager::IsInviteFriendsPopupActive, PopupManager::HideInviteFriendsPopup},
        {PopupManager::IsRankRewardPopupActive, PopupManager::HideRankRewardPopup},
        {PopupManager::IsRankingPopupActive, PopupManager::HideRankingPopup},
        {PopupManager::IsLiveScorePopupActive, PopupManager::HideLiveScorePopup},
        {BackKey::Otherwise, [this] { OnClickBtnBack(); }},
    });
  }

  void OnClickBtnBetMin() { Choose(Stakes().low); }
  void OnClickBtnBetMiddle() { Choose(Stakes().middle); }
  void OnClickBtnBetMax() { Choose(Stakes().high); }

  void OnClickBtnFight() {
    // Offline the search could never start: say so, and stay.
    if (!Gate::IsOnline()) return;
    const int gold = CacheGame::GetTotalCoin();
    const int stake = SornCacheGame::GetBettingAmountPvP();
    if (gold < Stakes().low) return OfferVideoOr("notifi_pvp_more_gold");
    if (gold < stake) return OfferVideoOr("notifi_not_enough_coin");
    PopupManagerOrlen::HidePanelCoinGem();
    PopupManagerOrlen::HidePanelBtnVideoTop();
    Online::Picks().typePVP = 0;
    object->SetActive(false);
    popupFindPvP->SetActive(true);
  }

  void OnClickBtnBack() { LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome); }
  void OnClickBtnCreate() { ShowRoomPopup(popupRoomPvP, /*join=*/false); }
  void OnClickBtnJoin() { ShowRoomPopup(popupRoomPvP, /*join=*/true); }
  void ButtonReward() { PopupManager::ShowRankRewardPopup(); }
  void ButtonLeaderboard() { PopupManager::ShowRankingPVP(); }
  void ButtonLiveScore() {
    Online::Picks().LoadLiveScore = 0;
    PopupManager::ShowLiveScorePopup();
  }
  void ButtonInvite() { PopupManager::ShowInviteFriendsPopup(); }

 private:
  void LayOut() {
    const PvpRank::Stakes stakes = Stakes();
    const Ref<PopupManager> registry = PopupManager::Instance();
    if (!registry || !registry->goToPVP) {
      const int stored = SornCacheGame::GetBettingAmountPvP();
      if (stored != stakes.low && stored != stakes.middle && stored != stakes.high)
        SetBettingAmount(stakes.low);
    }
    const std::int64_t seconds = Online().config.SecondsToSeasonEnd();
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t hours = seconds / kSecondsPerHour - days * 24;
    lSeasonEnd->SetText(
        Localize("info_season_end",
                 {TermArgument::Counted("total_day", fmt::format("[ff0000]{}[-]", days), days),
                  TermArgument::Counted("total_hour", fmt::format("[ff0000]{}[-]", hours), hours)}));
    lBettingMin->SetText(GameContext::FormatNumber(stakes.low));
    lBettingMiddle->SetText(GameContext::FormatNumber(stakes.middle));
    lBettingMax->SetText(GameContext::FormatNumber(stakes.high));
    ShowChosen(SornCacheGame::GetBettingAmountPvP());
  }

  // Every button but the chosen one looks unchosen, also after the stake was reset.
  void ShowChosen(int stake) {
    const PvpRank::Stakes stakes = Stakes();
    const auto look = [stake](int amount) {
      return amount == stake ? BTN_BETTING_CHOSEN_SPRITE : BTN_BETTING_UNCHOSEN_SPRITE;
    };
    sBettingMin->SetSprite(look(stakes.low));
    sBettingMiddle->SetSprite(look(stakes.middle));
    sBettingMax->SetSprite(look(stakes.high));
  }

  void Choose(int stake) {
    SetBettingAmount(stake);
    ShowChosen(stake);
  }

  // One video for the missing gold in each connection, then only the toast.
  void OfferVideoOr(std::string_view term) {
    if (Online::Picks().isShowPopupVideo) return PopupManager::ShowToast(Localize(term));
    Online::Picks().isShowPopupVideo = true;
    PopupManager::ShowNotifyPopup(0, kWatchVideoAction, Localize("pvp_gold_video", {{"gold", kVideoGold}}),
                                  "", 0, {{.itemIndex = RewardKey::ITEM_GOLD, .volume = kVideoGold}});
  }

  Ref<Image> sBettingMin;
  Ref<Label> lBettingMin;
  Ref<Image> sBettingMiddle;
  Ref<Label> lBettingMiddle;
  Ref<Image> sBettingMax;
  Ref<Label> lBettingMax;
  Ref<Label> lSeasonEnd;
  Ref<Object> popupFindPvP;
  Ref<Object> popupRoomPvP;
  BackKey backKey;
};
REGISTER_COMPONENT(PopupMainPvP);

}  // namespace
}  // namespace korvane
