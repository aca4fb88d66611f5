// The floating buttons through which a waiting player's offer of a match reaches the home and map
// screens, one flow each for 1v1, the tournament and 2v2, and the popups that answer them. A button lives
// 30 seconds of real time, the background's among them, until it is pressed, or until the offer is
// withdrawn or the scene changes. A newer offer of a flow replaces that flow's button; each button clears
// only what is still its own. Neither the expiry nor a withdrawal closes a popup: the invitation closes
// itself when its own offer goes, and another, a friend's say, stays open.
#include <array>
#include <string>

#include "app/popups/popup_cache.h"
#include "app/popups/popup_key.h"
#include "app/popups/popup_manager.h"
#include "core/scene_names.h"
#include "core/util/ui_utils.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/routine.h"
#include "engine/time/countdown.h"
#include "online/protocol/coop_messages.h"
#include "online/protocol/match_messages.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

enum Flow { kOneVsOne = 0, kTournament = 1, kTwoVsTwo = 2 };
constexpr int kInviteKindOffer = 0;
constexpr int kInviteKind2v2Room = 3;
constexpr int64_t kExpirySeconds = 30;

struct InviteFlow {
  const char* button;
  Ref<Object> shown;
  RoutineHandle expiry;
};

std::array<InviteFlow, 3>& Flows() {
  static std::array<InviteFlow, 3> flows{
      {{"invite/button_1v1"}, {"invite/button_tournament"}, {"invite/button_2v2"}}};
  return flows;
}

bool IsMenuScene() {
  const std::string& scene = Scenes::Current();
  return scene == SceneNames::kHome || scene == SceneNames::kMap;
}

void HideFlow(int flow) {
  InviteFlow& shown = Flows().at(flow);
  if (shown.shown) shown.shown->Destroy();
  shown.shown = nullptr;
  shown.expiry.Stop();
}

// The token of the offer, or the id of the room, that the flow's button was last placed for.
const std::string& OfferOf(int flow) {
  if (flow == kOneVsOne) return PopupManager::tempToken;
  if (flow == kTournament) return PopupManager::tempTokenTournament;
  return PopupManager::roomId2v2;
}

Routine Wait30s(int flow) {
  Countdown left;
  left.Start(kExpirySeconds);
  co_await Until([left] { return left.SecondsLeft() <= 0; });
  HideFlow(flow);
}

// The older button of the flow goes first, so that no button outlives its offer.
void PlaceButton(int flow) {
  const Ref<PopupManager> self = PopupManager::Instance();
  const Ref<Object> root = UIUtils::Root();
  if (!self || !root) return;
  HideFlow(flow);
  InviteFlow& shown = Flows().at(flow);
  shown.shown = Instantiate(Template::Named(shown.button), root);
  shown.shown->SetLocalScale({1, 1, 1});
  shown.shown->SetLocalPosition({0, 0, 0});
  shown.expiry = self->StartRoutine(Wait30s(flow));
}

// The server withdraws an offer whenever its search ends, or its room fills or goes. An older offer's
// withdrawal leaves the newer button of the flow.
void Withdraw(int flow, const std::string& offer) {
  if (offer == OfferOf(flow)) HideFlow(flow);
}

void DestroyOwn(int flow, const Ref<Object>& button) {
  InviteFlow& shown = Flows().at(flow);
  // The component sits on the button inside the placed object.
  if (!shown.shown || !button || (shown.shown != button && shown.shown != button->Parent())) return;
  shown.shown = nullptr;
  shown.expiry.Stop();
}

}  // namespace

void PopupManager::ShowInviteButton(const std::string& token, const PlayerPtr& player, int flag, int gold,
                                    int type) {
  if (flag == 1) return Withdraw(kOneVsOne, token);
  if (flag != 0 || !IsMenuScene()) return;
  PlaceButton(kOneVsOne);
  Online::Picks().cachedPlayer = player;
  tempToken = token;
  tempGold = gold;
  Online::Picks().typePVP = type;
}

void PopupManager::ShowInviteButtonTournament(const std::string& token, const PlayerPtr& player, int flag,
                                              int gold) {
  if (flag == 1) return Withdraw(kTournament, token);
  if (flag != 0 || !IsMenuScene()) return;
  PlaceButton(kTournament);
  Online::Picks().cachedPlayer = player;
  tempTokenTournament = token;
  tempGoldTournament = gold;
  Online::Picks().typePVP = 1;
}

void PopupManager::ShowInviteButton2v2(const std::string& roomId,
                                       const std::vector<std::shared_ptr<CoopPvPPlayerData>>& players,
                                       int flag, int gold) {
  if (flag == 1) return Withdraw(kTwoVsTwo, roomId);
  if (flag != 0 || !IsMenuScene()) return;
  PlaceButton(kTwoVsTwo);
  listPlayersInvite = players;
  roomId2v2 = roomId;
  tempGold2v2 = gold;
  Online::Picks().typePVP = 2;
}

void PopupManager::HideInviteButton() {
  HideFlow(kOneVsOne);
}
void PopupManager::HideInviteButtonTournament() {
  HideFlow(kTournament);
}
void PopupManager::HideInviteButton2v2() {
  HideFlow(kTwoVsTwo);
}
void PopupManager::DestroyInviteButton(const Ref<Object>& button) {
  DestroyOwn(kOneVsOne, button);
}
void PopupManager::DestroyInviteButtonTournament(const Ref<Object>& button) {
  DestroyOwn(kTournament, button);
}
void PopupManager::DestroyInviteButton2v2(const Ref<Object>& button) {
  DestroyOwn(kTwoVsTwo, button);
}
Ref<Object> PopupManager::InviteButton(int flow) {
  return Flows().at(flow).shown;
}

void PopupManager::ListenForOffers() {
  Online().match.offered.Add(this, [](const SCOpponentWaitingNotify& offer) {
    ShowInviteButton(offer.token, offer.player, offer.flag, offer.gold, offer.type);
  });
  Online().match.tournamentOffered.Add(this, [](const SCOpponentWaitingNotify& offer) {
    ShowInviteButtonTournament(offer.token, offer.player, offer.flag, offer.gold);
  });
  Online().coop.offered.Add(this, [](const SCCoopPvPNotify& room) {
    ShowInviteButton2v2(room.roomId, room.players, room.flag, room.gold);
  });
  Online().match.offerWithdrawn.Add(this, [] { HideInviteButton(); });
  // A lost connection ends every offer shown: a restarted server holds no search or room, and the word of an
  // end could not reach the game while it was offline.
  Online().account.session.connectionChanged.Add(this, [] {
    if (Online().account.isConnectServer) return;
    for (const int flow : {kOneVsOne, kTournament, kTwoVsTwo})
      HideFlow(flow);
  });
}

void PopupManager::EndOneVsOneExpiry() {
  Flows().at(kOneVsOne).expiry.Stop();
}

void PopupManager::ShowInvitePopup(int kind, int gold) {
  HandOver(Show(POPUP_INVITE), kind, gold);
}

// Declining answers with the invitation that the popup shows, as its own decline button does. Any
// closing ends the 1v1 button's expiry.
void PopupManager::HideInvitePopup(bool fromPopup) {
  EndOneVsOneExpiry();
  if (fromPopup && IsActive(POPUP_INVITE)) return CallPopup(Find(POPUP_INVITE), "ButtonClose");
  Hide(POPUP_INVITE);
}

void PopupManager::ShowInvitePopupTournament() {
  HandOver(Show(POPUP_INVITE_TOURNAMENT), 2, tempGoldTournament);
}

void PopupManager::HideInvitePopupTournament() {
  Hide(POPUP_INVITE_TOURNAMENT);
  Flows().at(kTournament).expiry.Stop();
}

// The floating button of one flow. An ordinary component: the three flows' buttons live side by side.
class ButtonInvitePVP : public Component {
 public:
  static void Describe(Schema<ButtonInvitePVP>& s) {
    s.Base<Component>();
    s.Operations(OP(ButtonInvite), OP(ButtonInviteTournament), OP(ButtonInvite2v2));
  }

  void ButtonInvite() {
    Online::Picks().typePVP = 0;
    PopupManager::ShowInvitePopup(kInviteKindOffer, 0);
    PopupManager::HideInviteButton();
  }

  void ButtonInviteTournament() {
    Online::Picks().typePVP = 1;
    PopupManager::ShowInvitePopupTournament();
    PopupManager::HideInviteButtonTournament();
  }

  void ButtonInvite2v2() {
    Online::Picks().typePVP = 2;
    PopupManager::ShowInvitePopup(kInviteKind2v2Room, 0);
    PopupManager::HideInviteButton2v2();
  }

  void OnDestroyed() override {
    PopupManager::DestroyInviteButton(object);
    PopupManager::DestroyInviteButtonTournament(object);
    PopupManager::DestroyInviteButton2v2(object);
  }
};
REGISTER_COMPONENT(ButtonInvitePVP);

}  // namespace korvane
