// The opponent search of the PvP scene. It asks the server for an opponent, counts down the server's wait,
// and once a room is formed shows both players with "VS" and loads the match behind them. It serves the 1v1
// duel and the tournament match; the 2v2 search has a panel of its own here.
#include <fmt/core.h>

#include <memory>
#include <string>

#include "app/loading_scene_manager.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/back_key.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/routine.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/protocol/tournament_messages.h"
#include "online/pvp_data_helper.h"
#include "online/pvp_screens.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/avatars/cache_avatar_manager.h"
#include "social/pvp/pvp_faces.h"

namespace korvane {
namespace {

// Drives the screen from a search request to a loaded match. Enabling it reads the shared
// Online::Picks() for the kind of match, then sends a search, shows an opponent already chosen or
// takes up a room already waiting there. Server answers come in through the handlers added in
// OnCreated: a waiting answer starts the count, and a ready room leads through StartPendingRoom to
// StartLoadingGameScene and the LoadGameScene routine. From then on isWaitForReady shuts the way
// back, and a destroyed room or a departed opponent sends the player to another scene.
constexpr float kPlaceholderNameY = 42;
// Real seconds between showing the screen and taking up a room that was already there.
constexpr float kPendingRoomDelay = 1;
// Real seconds for which the Elo stakes stay readable between the end of the load and the match
// taking over.
constexpr float kActivationDelay = 0.3f;
// The name under which the count is started and stopped. Stopping by name leaves the unnamed load
// routine running, where StopAllRoutines would end both.
constexpr char kCountdown[] = "countdown";

USES_ASSETS("term", "msg_pvp_connect_to_server", "msg_pvp_finding_opponents", "msg_pvp_no_opponents",
            "elo_key", "loading_progress", "win", "draw", "lose", "notifi_pvp_room_destroyed",
            "opponent_disconnect", "tournament", "pvp_title", "coop_title", "tournament_wins");
USES_ASSETS("sprite", "PVP_rank_0");

using PlayerPtr = std::shared_ptr<Pvp::Player>;

// "+12", "0", "-8".
std::string EloChange(std::string_view term, int change) {
  // Only a gain needs a sign added: 12 gives "+12", 0 stays "0", and -8 brings its own minus.
  return fmt::format("{}: {}{}", Localize(term), change >= 1 ? "+" : "", change);
}

// One side of the 1v1 panel.
struct Side {
  Ref<Image> avatar;
  Ref<Image> vip;
  Ref<Label> name;
  Ref<Label> clan;
  Ref<Label> elo;
  Ref<Label> winRate;
  Ref<Label> medalTitle;
  Ref<Image> medal;
};

class PopupFindPvP : public Component {
 public:
  static void Describe(Schema<PopupFindPvP>& s) {
    s.Base<Component>().Fields(
        FIELD(pvpNormal).Required(), FIELD(pvp2v2).Required(), FIELD(sPlayerAvatar).Required(),
        FIELD(sVipIconPlayer).Required(), FIELD(lPlayerName).Required(), FIELD(lPlayerNameClan).Required(),
        FIELD(lPlayerElo).Required(), FIELD(lPlayerWinRate).Required(), FIELD(lMedalRankPlayer).Required(),
        FIELD(sMedalRankPlayer).Required(), FIELD(sOpponentAvatar).Required(),
        FIELD(sVipIconOpponent).Required(), FIELD(lOpponentName).Required(),
        FIELD(lOpponentNameClan).Required(), FIELD(lOpponentElo).Required(),
        FIELD(lOpponentWinRate).Required(), FIELD(lMedalRankOpponent).Required(),
        FIELD(sMedalRankOpponent).Required(), FIELD(lConnectStatus).Required(),
        FIELD(lConnectSeconds).Required(), FIELD(lElo).Required(), FIELD(lEloWin).Required(),
        FIELD(lEloDraw).Required(), FIELD(lEloLose).Required(), FIELD(btnRefind).Required(),
        FIELD(btnBack).Required(), FIELD(popupMainPvP), FIELD(lTitle).Required());
    s.Operations(OP(OnClickBtnBack), OP(OnClickBtnRefind));
  }

  void OnCreated() override {
    Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] { OnRefreshAvatar(); });
    // The handler takes no argument, so whatever the change of connection was, the player goes
    // home.
    Online().account.session.connectionChanged.Add(
        this, [] { LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome); });
    // The search's own upload is answered with the profile as the server holds it, its clan too.
    Online().account.session.playerUpdated.Add(this, [this](const SCUpdatePlayer&) {
      // Name and league are redrawn here, not the avatar or the VIP icon, which ShowOwn draws when
      // the screen is laid out.
      ShowOwnName();
      ShowOwnLeague();
    });
    const MatchState& match = Online().match;
    match.found.Add(this, [this](const SCFindOpponent& answer) {
      SCFindOpponentCallback(answer.status, answer.timeout, answer.message);
    });
    // The handler is given no room: StartPendingRoom reads it from Online::Picks(), so the room
    // must be stored there before this fires.
    match.roomReady.Add(this, [this] { StartPendingRoom(); });
    match.roomDestroyed.Add(this, [this](const SCRoomDestroy&) { StopLoadingGameScene(); });
    match.playerOut.Add(this, [this](const SCPlayerOut& out) {
      // Other statuses of the same message are ignored here; just a departure during the wait for
      // ready ends the match from this screen.
      if (out.status == SCPlayerOut::OUT_WAIT_FOR_READY_SUCCESS) OpponentOut();
    });
  }

  void OnEnabled() override {
    // Publishes this screen for code that looks for the current search; OnDisabled takes the entry
    // back.
    PvpScreens::search = Ref<Component>(static_cast<Component*>(this));
    PopupManagerOrlen::HidePanelCoinGem();
    PopupManagerOrlen::HidePanelBtnVideoTop();
    PopupManager::HideInviteFriendsPopup();
    // The exchange runs first, so the flag is used up even when no room id is left. In that case
    // the screen opens as usual; with an id, the room is called off before anything is laid out.
    if (std::exchange(Online::Picks().isRoomDestroyed, false) && !Online::Picks().roomId.empty())
      return StopLoadingGameScene();

    facebookIdOpponentP1.clear();
    // The component can be enabled again after an earlier match, so the lock and the opponent's
    // awaited picture are reset each time.
    isWaitForReady = false;
    btnBack->SetActive(true);
    const bool isTeam = Online::Picks().typePVP == CSFindOpponent::TYPE_2V2;
    pvp2v2->SetActive(isTeam);
    pvpNormal->SetActive(!isTeam);
    // The 2v2 title wins over the tournament's, and any remaining kind gets the duel's.
    lTitle->SetTerm(isTeam ? "coop_title" : IsTournament() ? "tournament" : "pvp_title");
    // The 2v2 panel lays itself out as it is shown.
    if (!isTeam) LayOutSearch();
    // Must come after LayOutSearch, which shows the back button and clears isWaitForReady. Run the
    // other way round, the player could leave during the delay while a room is already waiting to
    // start.
    if (!Online::Picks().roomId.empty()) {
      isWaitForReady = true;
      btnBack->SetActive(false);
      Delay(this, kPendingRoomDelay, [this] { StartPendingRoom(); }, TimeKind::Real);
    }

    const Ref<PopupManager> registry = PopupManager::Instance();
    // The tournament's way here names no opponent: the search goes on as from the home screen.
    if (registry) registry->goToTournament = false;
    // goToPVP is used up by the exchange, so the next opening searches again. With the flag set,
    // the opponent is known and no search is sent from here; without a registry the branch falls
    // through to the search.
    if (registry && std::exchange(registry->goToPVP, false)) {
      LayOutKnownOpponent(Online::Picks().cachedPlayer);
    } else if (!isTeam) {
      SendFind();
    }
    PvpUtil::SendUpdatePlayer("", "");
  }

  void OnDisabled() override {
    // Another screen may have registered itself in the meantime; its entry must not be wiped by
    // this one closing late.
    if (PvpScreens::search.Get() == this) PvpScreens::search = {};
    StopRoutine(kCountdown);
  }

  void OnFrame() override {
    // The key takes the same path as the button. Hiding btnBack does not stop the key, which is
    // why OnClickBtnBack checks isWaitForReady itself.
    if (backKey.Accept()) backKey.Walk({{BackKey::Otherwise, [this] { OnClickBtnBack(); }}});
  }

  void SCFindOpponentCallback(int findState, int timeout, const std::string& message) {
    switch (static_cast<Pvp::FindState>(findState)) {
      case Pvp::FindState::SUCCESS:
        // Nothing to do yet: the match starts from roomReady, which brings the players and the
        // map.
        return;
      case Pvp::FindState::ERROR:
        PopupManager::ShowToast("Server is busy now!");
        // Those words are fixed; the server's own, in the player's language, follow them with why (a
        // tournament closed, no ticket left, a match of his own).
        if (SaysWhy(message))
          PopupManagerOrlen::ShowTextNotifiToast(EscapeMarkup(message), false,
                                                 PopupManagerOrlen::kToastSeconds,
                                                 PopupManagerOrlen::kToastSeconds);
        return ShowNoOpponent();
      case Pvp::FindState::WAITING:
        lConnectStatus->SetTerm("msg_pvp_finding_opponents");
        // A refind's wait replaces the count of the one before.
        StopRoutine(kCountdown);
        StartRoutine(kCountdown, CountDown(timeout));
        return;
      case Pvp::FindState::TIMEOUT:
        // The server may say why none came, as that the pilot's network flies all the practice pilots that it
        // may, which the screen's own words do not.
        if (SaysWhy(message))
          PopupManagerOrlen::ShowTextNotifiToast(EscapeMarkup(message), false,
                                                 PopupManagerOrlen::kToastSeconds,
                                                 PopupManagerOrlen::kToastSeconds);
        return ShowNoOpponent();
      case Pvp::FindState::NOT_ENOUGH_MONEY:
        // Also a waiting search that the server ended, its stake no longer held: the wait counts no more.
        PopupManagerOrlen::ShowTextNotifiToast(RefusalToast(message), false, 1.5f, 0.1f);
        // Without this the count of the ended search would go on writing to its label.
        StopRoutine(kCountdown);
        return ShowNoOpponent();
      default:
        // A status not handled above is reported in a toast, and the search is left on the screen
        // as it stands.
        PopupManagerOrlen::ShowTextNotifiToast(RefusalToast(message), false, 1.5f, 0.1f);
    }
  }

  void StartLoadingGameScene(int map, const std::vector<PlayerPtr>& players, int type) {
    // Set before anything else, so that back is refused from here until the screen is laid out
    // anew.
    isWaitForReady = true;
    btnBack->SetActive(false);
    const std::string own = CachePvp::Code();
    // Takes the player whose code is not this player's own; null entries are skipped. If nobody
    // else is listed, the opponent already in Online::Picks() stays, such as one set by
    // LayOutKnownOpponent.
    for (const PlayerPtr& player : players) {
      if (player && player->code != own) Online::Picks().opponent = player;
    }
    ShowOpponent();
    // The opponent is found, so the wait has no more seconds to show; its label is hidden below.
    StopRoutine(kCountdown);
    lConnectStatus->SetText("VS");
    lConnectSeconds->object->SetActive(false);
    // Until the ship reports ready, a fault of the load is the server's to know.
    ConnectManager::AddListen();
    // Picks the scene by kind: a tournament match does not look at the map, a duel needs a map of
    // at least 1. The game mode is set before the load starts, so it is in place when the new
    // scene comes up. For 2v2 no scene is loaded from here.
    std::string scene;
    if (type == CSFindOpponent::TYPE_MEGA) {
      GameContext::modeGamePlay = GameContext::ModeGamePlay::Tournament;
      scene = SceneNames::kTournament;
    } else if (type == CSFindOpponent::TYPE_PVP && map >= 1) {
      GameContext::modeGamePlay = GameContext::ModeGamePlay::pvp;
      scene = SceneNames::kPvpLevel;
    } else {
      return;
    }
    StartRoutine(LoadGameScene(scene));
  }

  void StopLoadingGameScene() {
    // An id left behind would make the next OnEnabled treat the destroyed room as one still
    // waiting.
    Online::Picks().roomId.clear();
    ConnectManager::RemoveListen();
    PvpFaces::ShowCalledOff("notifi_pvp_room_destroyed");
    LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
  }

  void OpponentOut() {
    // Ends LoadGameScene before it sets released, so a match that has lost its opponent is not let
    // through while the player is being sent away.
    StopAllRoutines();
    PopupManager::ShowToast(Localize("opponent_disconnect"));
    ConnectManager::RemoveListen();
    // A tournament match goes back to the home scene, a duel to the PvP main scene.
    const bool isTournament = Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA;
    LoadingSceneManager::LoadSceneHomeUI(isTournament ? SceneNames::kHome : SceneNames::kPvpMain);
  }

  void OnClickBtnBack() {
    // Covers the key as well as the button: once a room is being taken up, leaving is no longer a
    // matter of cancelling a search.
    if (isWaitForReady) return;
    switch (Online::Picks().typePVP) {
      case CSFindOpponent::TYPE_MEGA:
        CancelSearch();
        return LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
      case CSFindOpponent::TYPE_2V2:
        // The 2v2 panel hides the way back once its match loads.
        if (!btnBack->IsActiveSelf()) return;
        CSCoopPvPStopMatching{}.Send();
        return LoadingSceneManager::LoadSceneHomeUI(SceneNames::kHome);
      default:
        // This case stays in the same scene, so the bars hidden by OnEnabled must be shown again.
        // The other cases load the home scene instead.
        PopupManagerOrlen::ShowPanelBtnVideoTop();
        PopupManagerOrlen::ShowPanelCoinGem();
        object->SetActive(false);
        popupMainPvP->SetActive(true);
        CancelSearch();
    }
  }

  void OnClickBtnRefind() {
    if (Online::Picks().typePVP == CSFindOpponent::TYPE_PVP ||
        Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA) {
      btnRefind->SetActive(false);
      lConnectStatus->SetTerm("msg_pvp_connect_to_server");
      SendFind();
    }
    btnRefind->SetActive(false);
  }

 private:
  // The server drops the search of the kind chosen, and a fault of a load is no longer its to know.
  void CancelSearch() {
    // The kind is read at the moment of sending, so Online::Picks().typePVP must still be that of
    // the search being dropped.
    CSCancelFindOpponent{.type = Online::Picks().typePVP}.Send();
    ConnectManager::RemoveListen();
  }

  void SendFind() {
    const bool isTournament = Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA;
    // The saved stake is zeroed too, not just the one in the request below.
    if (isTournament) SornCacheGame::SetBettingAmountPvP(0);
    // The request's own upload goes first, so that the opponent sees this player as he is.
    PvpUtil::SendUpdatePlayer("", "");
    // Both kinds of match send the wave data recorded under kOneVsOne; the tournament differs in
    // stake, ship and type.
    const PvPDataHelper& waves = PvPDataHelper::Instance();
    const CSFindOpponent search{
        .goldBet = isTournament ? 0 : SornCacheGame::GetBettingAmountPvP(),
        .spaceship =
            isTournament ? CacheGame::GetSpaceShipTournament() : CacheGame::GetSpaceShipUserSelected(),
        .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne),
        .waveCacheData = waves.GetMyDataString(PvPDataHelper::kOneVsOne),
        .type = Online::Picks().typePVP};
    // The server answers at once that the search waits, or why not, which the search's handler shows; a
    // search that could not be asked for says why where the search would be, and can be asked again.
    Online::Act(this, search, {.failed = [this](const ActionFailure& failure) {
                  // A refusal already reaches SCFindOpponentCallback through match.found; going on
                  // here would report it twice.
                  if (failure.kind == ActionFailure::Kind::Refused) return;
                  ShowFailure(failure);
                  lConnectStatus->SetTerm(failure.kind == ActionFailure::Kind::Offline
                                              ? "notifi_pvp_disconnect_server"
                                              : "msg_server_not_answering");
                  lConnectSeconds->object->SetActive(false);
                  btnRefind->SetActive(true);
                }});
  }

  // A room that was announced before this screen could take it.
  void StartPendingRoom() {
    // Players and map are copied out before the stored ones are cleared. Clearing keeps the same
    // room from being taken up again at the next opening, while typePVP stays because the load and
    // the back button still need it.
    const std::vector<PlayerPtr> players = Online::Picks().players;
    const int map = Online::Picks().map;
    Online::Picks().roomId.clear();
    Online::Picks().delayTime = 0;
    Online::Picks().map = 0;
    Online::Picks().players.clear();
    StartLoadingGameScene(map, players, Online::Picks().typePVP);
  }

  void ShowOwn() {
    // Keeps the id of a picture still awaited, which OnRefreshAvatar looks up later.
    facebookIdPlayerP1 = PvpFaces::ShowAvatar(sPlayerAvatar, CachePvp::FacebookId());
    PvpFaces::ShowVip(sVipIconPlayer, CachePvp::myVip());
    ShowOwnName();
    ShowOwnLeague();
  }

  void ShowOwnName() {
    // A player without a name is shown by his code.
    const std::string name = CachePvp::Name().empty() ? CachePvp::Code() : CachePvp::Name();
    PvpFaces::ShowName(lPlayerName, lPlayerNameClan, name, CachePvp::PlayerClan().name);
  }

  // A tournament match puts no Elo at stake: its search counts the tournament's wins.
  void ShowOwnLeague() {
    if (IsTournament()) {
      const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
      // Before the tournament's data has arrived, or when it holds no info, the count shows 0
      // wins.
      lPlayerElo->SetTerm("tournament_wins", {{"win", cached && cached->info ? cached->info->win : 0}});
    } else {
      lPlayerElo->SetText(PvpFaces::EloText(CachePvp::PlayerLevel().elo));
    }
    lPlayerWinRate->SetText(PvpFaces::WinRateText(CachePvp::GetWinrateText()));
    PvpFaces::ShowMedal(lMedalRankPlayer, sMedalRankPlayer, CachePvp::PlayerLevel());
  }

  void ShowStatus() {
    lConnectStatus->SetTerm("msg_pvp_connect_to_server");
    lConnectSeconds->object->SetActive(false);
    // The stakes stay blank until LoadGameScene fills them in at the end of the load.
    for (const Ref<Label>& label : {lElo, lEloWin, lEloDraw, lEloLose})
      label->SetText("");
    btnRefind->SetActive(false);
  }

  static bool IsTournament() { return Online::Picks().typePVP == CSFindOpponent::TYPE_MEGA; }

  // Puts the opponent's side back to placeholders, so that nothing of an earlier opponent shows
  // during a new search. It also reopens the way back, so it must not run once a room is being
  // taken up.
  void LayOutSearch() {
    btnBack->SetActive(true);
    isWaitForReady = false;
    ShowOwn();
    ShowStatus();
    sVipIconOpponent->object->SetActive(false);
    lOpponentName->SetText("????????????????");
    // The x is kept and just the height changes: with no clan line beneath it, the placeholder
    // name has its own place.
    const Vec2 at = lOpponentName->object->LocalPosition2D();
    lOpponentName->object->SetLocalPosition2D({at.x, kPlaceholderNameY});
    lOpponentNameClan->SetText("");
    lOpponentElo->SetText("?");
    lOpponentElo->object->SetActive(!IsTournament());
    lOpponentWinRate->SetText("?");
    sMedalRankOpponent->SetSprite("PVP_rank_0");
    lMedalRankOpponent->SetText("?");
    sOpponentAvatar->SetSprite(PvpFaces::kDefaultAvatar);
  }

  void LayOutKnownOpponent(const PlayerPtr& player) {
    // Stored first because ShowOpponent reads the opponent from Online::Picks() rather than from
    // an argument. A null player leaves the opponent's side as it was.
    Online::Picks().opponent = player;
    ShowOwn();
    ShowStatus();
    ShowOpponent(/*withPicture=*/false);
  }

  // Without the picture the default avatar is shown and facebookIdOpponentP1 is left alone. As
  // OnEnabled cleared it, a later avatar refresh does not fill the picture in before
  // StartLoadingGameScene calls this again with it.
  void ShowOpponent(bool withPicture = true) {
    const PlayerPtr opponent = Online::Picks().opponent;
    if (!opponent) return;
    if (withPicture) {
      facebookIdOpponentP1 = PvpFaces::ShowAvatar(sOpponentAvatar, opponent->facebookId);
    } else {
      sOpponentAvatar->SetSprite(PvpFaces::kDefaultAvatar);
    }
    PvpFaces::ShowName(lOpponentName, lOpponentNameClan, opponent->name,
                       opponent->playerClan ? opponent->playerClan->name : "");
    // A profile without a level is shown with a default one, and one without a clan gets an empty
    // clan name above.
    const Pvp::PlayerLevel level = opponent->playerLevel.value_or(Pvp::PlayerLevel{});
    lOpponentElo->SetText(PvpFaces::EloText(level.elo));
    lOpponentElo->object->SetActive(!IsTournament());
    lOpponentWinRate->SetText(PvpFaces::WinRateText(opponent->GetWinrateText()));
    PvpFaces::ShowMedal(lMedalRankOpponent, sMedalRankOpponent, level);
    PvpFaces::ShowVip(sVipIconOpponent, CachePvp::GetVipFromVipPoint(opponent->vip));
  }

  void ShowNoOpponent() {
    lConnectStatus->SetTerm("msg_pvp_no_opponents");
    lConnectSeconds->object->SetActive(false);
    // Offers another try; OnClickBtnRefind hides the button again and sends a new search.
    btnRefind->SetActive(true);
  }

  void OnRefreshAvatar() {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (!cache) return;
    // The id is taken by reference so that it can be cleared once its picture is set. A picture
    // not yet in the cache keeps its id and is tried again at the next refresh, and an empty id
    // means that nothing is awaited.
    const auto refresh = [&](std::string& id, Ref<Image> avatar) {
      if (id.empty()) return;
      if (const auto picture = cache->Find(id)) {
        avatar->SetPicture(picture);
        id.clear();
      }
    };
    refresh(facebookIdPlayerP1, sPlayerAvatar);
    refresh(facebookIdOpponentP1, sOpponentAvatar);
  }

  // From the whole wait down to its last second.
  Routine CountDown(int timeout) {
    // A wait of zero or less shows no count, and the label stays as it was.
    if (timeout < 1) co_return;
    lConnectSeconds->object->SetActive(true);
    // The engine counts down to 0, so one is taken off and added back: a timeout of 30 counts 29
    // to 0 and shows 30 to 1.
    co_await engine::CountDown(timeout - 1, [this](int64_t left) { lConnectSeconds->SetNumber(left + 1); });
  }

  // The name is taken by value because the routine outlives the call that starts it: a reference
  // to the caller's local string would dangle after the first wait.
  Routine LoadGameScene(std::string scene) {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadInBackground(scene);
    // The status line is rewritten once a frame until the scene is ready to be released; a
    // progress of 0.25 is passed on as 25 percent.
    while (load->progress < SceneLoad::kReady) {
      lConnectStatus->SetText(
          Localize("loading_progress", {{"percent", DecimalText(load->progress * 100, 2)}}));
      co_await NextFrame();
    }
    lConnectStatus->SetText("");
    lConnectSeconds->SetText("");
    // The stakes are read only now, at the end of the load, from what the server gave for this
    // match.
    lElo->SetTerm("elo_key");
    lEloWin->SetText(EloChange("win", Online().match.eloWin));
    lEloDraw->SetText(EloChange("draw", Online().match.eloDraw));
    lEloLose->SetText(EloChange("lose", Online().match.eloLose));
    co_await RealSeconds(kActivationDelay);
    // Lets the loaded scene take over. Until this is set the match waits behind the "VS" screen,
    // so stopping the routine earlier holds it back.
    load->released = true;
  }

  Ref<Object> pvpNormal;
  Ref<Object> pvp2v2;
  Ref<Image> sPlayerAvatar;
  Ref<Image> sVipIconPlayer;
  Ref<Label> lPlayerName;
  Ref<Label> lPlayerNameClan;
  Ref<Label> lPlayerElo;
  Ref<Label> lPlayerWinRate;
  Ref<Label> lMedalRankPlayer;
  Ref<Image> sMedalRankPlayer;
  Ref<Image> sOpponentAvatar;
  Ref<Image> sVipIconOpponent;
  Ref<Label> lOpponentName;
  Ref<Label> lOpponentNameClan;
  Ref<Label> lOpponentElo;
  Ref<Label> lOpponentWinRate;
  Ref<Label> lMedalRankOpponent;
  Ref<Image> sMedalRankOpponent;
  Ref<Label> lConnectStatus;
  Ref<Label> lConnectSeconds;
  Ref<Label> lElo;
  Ref<Label> lEloWin;
  Ref<Label> lEloDraw;
  Ref<Label> lEloLose;
  Ref<Object> btnRefind;
  Ref<Object> btnBack;
  // The duel's back button returns to this panel within the same scene.
  Ref<Object> popupMainPvP;
  Ref<Label> lTitle;

  // True from the moment a room is being taken up; OnClickBtnBack does nothing while it holds.
  bool isWaitForReady = false;
  // Ids of pictures still awaited, one for each side; empty when there is nothing to fetch from
  // the cache.
  std::string facebookIdPlayerP1;
  std::string facebookIdOpponentP1;
  BackKey backKey;
};
REGISTER_COMPONENT(PopupFindPvP);

}  // namespace
}  // namespace korvane
