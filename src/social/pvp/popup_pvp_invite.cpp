// One incoming match invitation, with the inviter's card and the stake, answered by Accept or Decline. It
// answers with the inviter, token and match type that it was shown with, whatever notice arrives while it
// is open. Ordinary component: the 1v1 and the tournament templates each hold one.
#include <fmt/core.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/popup_key.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/pvp_data_helper.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"

namespace korvane {
namespace {

using PlayerPtr = std::shared_ptr<Pvp::Player>;

// The kinds of invitation, as the registry numbers them.
constexpr int kDuelOffer = 0;
constexpr int kFriendDuel = 1;
constexpr int kTournamentOffer = 2;
constexpr int kRoomOffer = 3;
constexpr int kFriendRoom = 4;

constexpr int kRoomPlaces = 4;
constexpr float kWithdrawnSeconds = 1.31f;
// The stakes that the player chose, which an acceptance sets to its invitation's before the answer, since a
// match may start whose answer was lost: a refusal, of which no match came, puts them back.
struct ChosenStakes {
  int duel = SornCacheGame::GetBettingAmountPvP();
  int team = SornCacheGame::GetBettingAmountPvP2v2();

  void BackIfRefused(const ActionFailure& failure) const {
    if (failure.kind != ActionFailure::Kind::Refused) return;
    SornCacheGame::SetBettingAmountPvP(duel);
    SornCacheGame::SetBettingAmountPvP2v2(team);
  }
};

constexpr char PVP_INVITE[] = "popup_bg_small";
constexpr char TOURNAMENT_INVITE[] = "popup_bg_blue";
constexpr char AVATAR_IN[] = "avt_player_in";
constexpr char AVATAR_OUT[] = "avt_player_wait";

USES_ASSETS("sprite", PVP_INVITE, TOURNAMENT_INVITE, AVATAR_IN, AVATAR_OUT);
USES_ASSETS("term", "title_pvp_invitation", "msg_challenge_friend", "msg_pvp_invitation", "tournament",
            "msg_challenge_tournament", "title_2vs2_invitation", "msg_2vs2_invitation", "player",
            "invited_to_2vs2", "title_betting", "level", "star", "map_normal", "map_hard", "map_hell",
            "msg_invite_ended");

// "Level: Normal 29, Hard 0, Hell 0": each figure named by its difficulty.
std::string ByDifficulty(std::string_view caption, const std::array<int, 3>& values) {
  constexpr std::array<std::string_view, 3> kDifficulties = {"map_normal", "map_hard", "map_hell"};
  std::string text = Localize(caption) + ":";
  for (size_t at = 0; at < values.size(); ++at)
    text += fmt::format("{} {} {}", at == 0 ? "" : ",", Localize(kDifficulties.at(at)), values.at(at));
  return text;
}

class PopupPVPInvite : public Component, public OpensWith<int, int> {
 public:
  static void Describe(Schema<PopupPVPInvite>& s) {
    s.Base<Component>().Fields(
        FIELD(g1vs1).Required(), FIELD(g2vs2).Required(), FIELD(sBackground).Required(),
        FIELD(lTitle).Required(), FIELD(lMessage).Required(), FIELD(lBetting).Required(),
        FIELD(lLevel).Required(), FIELD(lStars).Required(), FIELD(inviter).Required(),
        FIELD(lRank).Required(), FIELD(sRank1v1).Required(), FIELD(lMessage2v2).Required(),
        FIELD(lStatus2v2).Required(), FIELD(listSpritePlayer2v2).Required());
    s.Operations(OP(ButtonGo), OP(ButtonClose));
  }

  // The registry keeps the inviter in its cached player, and the offer's token and stake by flow. A friend's
  // invitation leaves them to the offer whose button may still float.
  void OpenWith(const int& kind, const int& gold) override {
    std::string token = PopupManager::tempToken;
    int bet = PopupManager::tempGold;
    int type = Online::Picks().typePVP;
    switch (kind) {
      case kFriendDuel:
        token.clear();
        bet = 0;
        break;
      case kTournamentOffer:
        token = PopupManager::tempTokenTournament;
        bet = PopupManager::tempGoldTournament;
        type = CSFindOpponent::TYPE_MEGA;
        break;
      case kRoomOffer:
        token = PopupManager::roomId2v2;
        bet = PopupManager::tempGold2v2;
        break;
      case kFriendRoom:
        token.clear();
        bet = gold;
        break;
      default:
        break;
    }
    SetInformation(token, Online::Picks().cachedPlayer, bet, kind, type);
  }

  // An open room shows its places; every other invitation, its inviter.
  void SetInformation(const std::string& token, const PlayerPtr& player, int gold, int kind, int type) {
    shownToken = token;
    shownPlayer = player;
    shownKind = kind;
    shownType = type;
    shownGold = kind == kFriendDuel ? 0 : gold;
    Online::Picks().numberCoin = shownGold;
    PopupManager::typeInvite = kind;
    g1vs1->SetActive(kind != kRoomOffer);
    g2vs2->SetActive(kind == kRoomOffer);
    lBetting->SetText("");
    sBackground->SetSprite(PVP_INVITE);
    lTitle->SetText(Localize("title_pvp_invitation"));
    if (kind == kRoomOffer) return ShowRoom(gold);
    if (kind == kFriendDuel) {
      lMessage->SetText(Localize("msg_challenge_friend"));
    } else if (type == CSFindOpponent::TYPE_2V2) {
      lMessage->SetText(Localize("invited_to_2vs2"));
      lBetting->SetText(Localize("title_betting", {{"gold", GameContext::FormatNumber(gold)}}));
    } else if (type == CSFindOpponent::TYPE_MEGA) {
      lTitle->SetText(Localize("tournament"));
      lMessage->SetText(Localize("msg_challenge_tournament"));
      sBackground->SetSprite(TOURNAMENT_INVITE);
    } else {
      lMessage->SetText(Localize("msg_pvp_invitation", {{"betting_gold", GameContext::FormatNumber(gold)}}));
    }
    Online::Picks().cachedPlayer = player;
    inviter->object->SetActive(player != nullptr);
    if (!player) return;
    inviter->SetData(player);
    // A friend's 2v2 invitation says nothing of his duel league.
    sRank1v1->object->SetActive(kind != kFriendRoom);
    if (kind == kFriendRoom) lRank->SetText("");
    const PvpUtil::ShownProgress progress = PvpUtil::Progress(player->levelValue);
    lLevel->SetText(ByDifficulty("level", progress.levelOf));
    lStars->SetText(ByDifficulty("star", progress.starsOf));
  }

  // A friend's duel or 2v2 invitation lives with the connection that brought it: the server cancels it when
  // the invited side's connection ends (a 2v2 one also with the inviter's), and a restarted server holds
  // none, so once the game has lost its own the invitation is gone, an acceptance sent just before it too.
  // An offer goes with it as well: a restarted server holds no search or room, and the word of its end
  // could not reach a game that was offline. A lapse closes it only when it is this invitation's: another's,
  // or the player's own, leaves it shown; the server tells one to the player's other devices once one of them
  // has answered. So does an offer's withdrawal, which says that the invitation has ended; a room's needs no
  // words.
  void OnEnabled() override {
    Online().account.session.connectionChanged.Add(this, [this] {
      if (Online().account.isConnectServer) return;
      if (shownKind == kTournamentOffer) return PopupManager::HideInvitePopupTournament();
      PopupManager::HideInvitePopup(false);
    });
    Online().coop.invitationLapsed.Add(this, [this](const SCCoopPvPInvite& lapse) {
      if (shownKind == kFriendRoom && shownPlayer && shownPlayer->code == lapse.code)
        PopupManager::HideInvitePopup(false);
    });
    Online().match.invitationLapsed.Add(this, [this](const SCPvPInvite& lapse) {
      if (shownKind == kFriendDuel && shownPlayer && shownPlayer->code == lapse.code)
        PopupManager::HideInvitePopup(false);
    });
    Online().match.offered.Add(this, [this](const SCOpponentWaitingNotify& offer) {
      if (offer.flag != SCOpponentWaitingNotify::FLAG_OFF || !Shows(kDuelOffer, offer.token)) return;
      PopupManager::HideInvitePopup(false);
      SayEnded();
    });
    Online().match.tournamentOffered.Add(this, [this](const SCOpponentWaitingNotify& offer) {
      if (offer.flag != SCOpponentWaitingNotify::FLAG_OFF || !Shows(kTournamentOffer, offer.token)) return;
      PopupManager::HideInvitePopupTournament();
      SayEnded();
    });
    // A duel offer whose stake the player no longer holds, as his gold falls, goes without words.
    Online().match.offerWithdrawn.Add(this, [this] {
      if (shownKind == kDuelOffer && CachePvp::GetGold() < shownGold) PopupManager::HideInvitePopup(false);
    });
    Online().coop.offered.Add(this, [this](const SCCoopPvPNotify& room) {
      if (room.flag == SCCoopPvPNotify::FLAG_OFF && Shows(kRoomOffer, room.roomId))
        PopupManager::HideInvitePopup(false);
    });
  }

  void OnDisabled() override {
    Online().account.session.connectionChanged.Remove(this);
    Online().coop.invitationLapsed.Remove(this);
    Online().match.invitationLapsed.Remove(this);
    Online().match.offered.Remove(this);
    Online().match.tournamentOffered.Remove(this);
    Online().match.offerWithdrawn.Remove(this);
    Online().coop.offered.Remove(this);
  }

  void ButtonGo() {
    Online::Picks().cachedPlayer = shownPlayer;
    const ChosenStakes chosen;
    if (shownKind == kFriendDuel) {
      if (!shownPlayer) return PopupManager::HideInvitePopup(false);
      // The popup stays until the answer: a refusal closes it, a success goes to the match.
      SornCacheGame::SetBettingAmountPvP(0);
      const PvPDataHelper& waves = PvPDataHelper::Instance();
      Online::Act(this,
                  CSPvPConfirm{.confirm = CSPvPConfirm::ACCEPT,
                               .code = shownPlayer->code,
                               .spaceship = CacheGame::GetSpaceShipUserSelected(),
                               .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne),
                               .waveCacheData = waves.GetMyDataString(PvPDataHelper::kOneVsOne)},
                  {.failed = [chosen](const ActionFailure& failure) {
                    ShowUnansweredOrWords(failure);
                    chosen.BackIfRefused(failure);
                  }});
      return;
    }
    // Every accepted invitation's stake becomes the duel stake, a team's too; a team's is also the lobby's.
    SornCacheGame::SetBettingAmountPvP(shownGold);
    if (shownType == CSFindOpponent::TYPE_2V2) {
      SornCacheGame::SetBettingAmountPvP2v2(shownGold);
      return AnswerTeam(CSCoopPvPConfirm::ACCEPT, chosen);
    }
    Online::Picks().typePVP = shownType;
    AnswerNotice(CSConfirmOpponentFindingNotify::ACCEPT, chosen);
  }

  void ButtonClose() {
    if (shownKind == kFriendDuel) {
      if (shownPlayer) {
        const PvPDataHelper& waves = PvPDataHelper::Instance();
        CSPvPConfirm{.confirm = CSPvPConfirm::DENIED,
                     .code = shownPlayer->code,
                     .spaceship = CacheGame::GetSpaceShipUserSelected(),
                     .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne),
                     .waveCacheData = waves.GetMyDataString(PvPDataHelper::kOneVsOne)}
            .Send();
      }
      return PopupManager::HideInvitePopup(false);
    }
    if (shownType == CSFindOpponent::TYPE_2V2) {
      PopupManager::HideInvitePopup(false);
      return AnswerTeam(CSCoopPvPConfirm::DENIED);
    }
    AnswerNotice(CSConfirmOpponentFindingNotify::DENIED);
  }

 private:
  bool Shows(int kind, const std::string& offer) const { return shownKind == kind && shownToken == offer; }

  static void SayEnded() {
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_invite_ended"), false, kWithdrawnSeconds, 0.1f);
  }

  // A friend's 2v2 invitation names the inviter; an open room, its id. An accepted one stays open until the
  // answer, which goes to the search or says why not. A declined one changes no stake, and awaits nothing.
  void AnswerTeam(int confirm, ChosenStakes chosen = {}) {
    Online::Picks().typePVP = CSFindOpponent::TYPE_2V2;
    const int ship = CacheGame::GetSpaceShipUserSelected();
    if (shownKind == kFriendRoom) {
      if (!shownPlayer) return PopupManager::HideInvitePopup(false);
      if (confirm != CSCoopPvPConfirm::ACCEPT)
        return CSCoopPvPConfirm::Make(CSCoopPvPConfirm::DENIED, shownPlayer->code, shownGold).Send();
      // The answer's handler goes to the search or says why not, but for a refusal of the player's own state
      // (a match of his, a stake that he lacks), which closes the invitation with the server's words.
      Online::Act(this, CSCoopPvPConfirm::Make(confirm, shownPlayer->code, shownGold),
                  {.failed = [chosen](const ActionFailure& failure) {
                    ShowUnansweredOrWords(failure);
                    chosen.BackIfRefused(failure);
                    if (failure.kind == ActionFailure::Kind::Refused && failure.status == SCMessage::ERROR)
                      PopupManager::HideInvitePopup(false);
                  }});
      return;
    }
    if (confirm != CSCoopPvPNotifyConfirm::ACCEPT) {
      return CSCoopPvPNotifyConfirm::Make(CSCoopPvPNotifyConfirm::DENIED, shownToken, shownGold, ship,
                                          PvPDataHelper::kTwoVsTwo)
          .Send();
    }
    // The popup stays until the room takes the player; a room that has gone is told by the answer's handler.
    Online::Act(this,
                CSCoopPvPNotifyConfirm::Make(confirm, shownToken, shownGold, ship, PvPDataHelper::kTwoVsTwo),
                {.answered = [](const SCCoopPvPNotifyConfirm&) { PopupManager::HideInvitePopup(false); },
                 .failed =
                     [chosen](const ActionFailure& failure) {
                       if (failure.kind != ActionFailure::Kind::Refused) return ShowFailure(failure);
                       chosen.BackIfRefused(failure);
                       PopupManager::HideInvitePopup(false);
                       // Its handler says what became of the room.
                       if (failure.status != SCCoopPvPNotifyConfirm::ROOM_NOT_EXIST &&
                           failure.status != SCCoopPvPNotifyConfirm::MATCH_ENDED)
                         ShowFailure(failure);
                     }});
  }

  // A matchmaking offer: the popup closes and the answer names the offer's token. An acceptance that does
  // not reach the server says so; a decline awaits nothing, so its failure says nothing.
  void AnswerNotice(int confirm, ChosenStakes chosen = {}) {
    const bool isTournament = shownType == CSFindOpponent::TYPE_MEGA;
    if (isTournament)
      PopupManager::HideInvitePopupTournament();
    else
      PopupManager::HideInvitePopup(false);
    const bool accepted = confirm == CSConfirmOpponentFindingNotify::ACCEPT;
    Log::Debug("CSConfirmOpponentFindingNotify : {}", confirm);
    const PvPDataHelper& waves = PvPDataHelper::Instance();
    const CSConfirmOpponentFindingNotify notice{
        .confirm = confirm,
        .gold = shownGold,
        .token = shownToken,
        .spaceship = isTournament && accepted ? CacheGame::GetSpaceShipTournament()
                                              : CacheGame::GetSpaceShipUserSelected(),
        .waveCacheIndex = PvPDataHelper::GetMyWaveCacheIndex(PvPDataHelper::kOneVsOne),
        .waveCacheData = waves.GetMyDataString(PvPDataHelper::kOneVsOne),
        .type = shownType};
    std::function<void(const ActionFailure&)> failed;
    if (accepted) {
      failed = [chosen](const ActionFailure& failure) {
        ShowUnanswered(failure);
        chosen.BackIfRefused(failure);
      };
    }
    Online::Act(kNoOwner, notice, {.failed = failed});
  }

  // The room's stake, and its taken and free places.
  void ShowRoom(int gold) {
    lTitle->SetText(Localize("title_2vs2_invitation"));
    const std::string stake = "[e1ac34]" + GameContext::FormatNumber(gold) + "[-]";
    lMessage2v2->SetText(Localize("msg_2vs2_invitation", {{"number", stake}}));
    const int taken = static_cast<int>(PopupManager::listPlayersInvite.size());
    lStatus2v2->SetText(fmt::format("{}: {}/{}", Localize("player"), taken, kRoomPlaces));
    for (int place = 0; place < std::ssize(listSpritePlayer2v2); ++place)
      listSpritePlayer2v2[place]->SetSprite(place < taken ? AVATAR_IN : AVATAR_OUT);
  }

  Ref<Object> g1vs1;
  Ref<Object> g2vs2;
  Ref<Image> sBackground;
  Ref<Label> lTitle;
  Ref<Label> lMessage;
  Ref<Label> lBetting;
  Ref<Label> lLevel;
  Ref<Label> lStars;
  Ref<PlayerRow> inviter;
  Ref<Label> lRank;
  Ref<Image> sRank1v1;
  Ref<Label> lMessage2v2;
  Ref<Label> lStatus2v2;
  std::vector<Ref<Image>> listSpritePlayer2v2;

  std::string shownToken;
  PlayerPtr shownPlayer;
  int shownGold = 0;
  int shownKind = kFriendDuel;
  int shownType = CSFindOpponent::TYPE_PVP;
};
REGISTER_COMPONENT(PopupPVPInvite);

}  // namespace
}  // namespace korvane
