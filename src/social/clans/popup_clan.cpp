#include "social/clans/popup_clan.h"

#include <algorithm>

#include "app/feature_gates.h"
#include "app/popups/popup_cache.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/popup_arguments.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_input.h"
#include "online/cache_pvp.h"
#include "online/protocol/chat_messages.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/protocol/config_messages.h"
#include "online/protocol/events.h"
#include "online/protocol/service_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/chat/chat_list.h"
#include "social/clans/clan_card.h"
#include "social/clans/clan_chat_tab.h"
#include "social/clans/clan_my_tab.h"
#include "social/clans/clan_world_tab.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;

Ref<PopupClan> OpenPopup() {
  const Ref<Object> popup = PopupManager::Find(PopupManager::POPUP_CLAN);
  return popup ? popup->GetComponent<PopupClan>() : Ref<PopupClan>{};
}

}  // namespace

USES_ASSETS("term", "msg_clan_request_sent", "msg_join_team_to_open", "Notifi_HaveReceived_ChangeKey",
            "clan_medal", "score", "title_member");

// ---- Rows.

void ItemClan::Describe(Schema<ItemClan>& s) {
  s.Base<Component>().Fields(FIELD(lId).Required(), FIELD(sAvatar).Required(), FIELD(lName).Required(),
                             FIELD(lMember).Required(), FIELD(lScore).Required(), FIELD(lType).Required(),
                             FIELD(buttonJoin).Required(), FIELD(buttonRequested).Required(),
                             FIELD(buttonAccept).Required(), FIELD(buttonDeny).Required());
  s.Operations(OP(bInfo), OP(bJoin), OP(bAccept), OP(bDeny));
}
REGISTER_COMPONENT(ItemClan);

void ItemClan::SetData(const ClanInfo& clan, bool isInvitation, int position) {
  clanId = clan.id;
  fromInvite = isInvitation;
  lId->SetNumber(position);
  sAvatar->SetForeignSprite(ClanInfo::AvatarSprite(clan.avatar), ClanInfo::AvatarSprite(0));
  lName->SetForeignText(clan.name);
  // An invitation names what its count is, as the lists of clans to join need not.
  ShowMemberCount(*lMember, clan.totalMember, clan.size, isInvitation ? Localize("title_member") : "");
  lScore->SetText(Localize("score") + ": " + GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  lType->SetText(Localize(ClanInfo::AdmissionTerm(clan.type)));
  const bool requested =
      std::ranges::find(Online().clan.listClanIdRequest, clan.id) != Online().clan.listClanIdRequest.end();
  // A member sees the world's clans without joining them.
  const bool canAsk = !isInvitation && Online().clan.TypeMemberClan < CachePvp::CLAN_MEMBER;
  buttonJoin->SetActive(canAsk && !requested);
  buttonRequested->SetActive(canAsk && requested);
  buttonAccept->SetActive(isInvitation);
  buttonDeny->SetActive(isInvitation);
}

void ItemClan::bJoin() {
  AskToJoinClan(this, clanId);
}

void ItemClan::bInfo() {
  if (const Ref<PopupClan> popup = OpenPopup()) popup->ShowClanInfo(clanId, fromInvite);
}

void ItemClan::bAccept() {
  AcceptInvitation(this, clanId);
}

void ItemClan::bDeny() {
  ActOnClan(this, CSClanInvitationReject{.clanId = clanId});
}

// ---- The popup.

void PopupClan::Describe(Schema<PopupClan>& s) {
  s.Base<Component>().Fields(
      FIELD(panelClanInfo).Required(), FIELD(myClanObject).Required(), FIELD(chatObject).Required(),
      FIELD(worldObject).Required(), FIELD(gWar).Required(), FIELD(groupButonClanWar).Required(),
      FIELD(sBtnMyClan).Required(), FIELD(sBtnChat).Required(), FIELD(sBtnWorld).Required(),
      FIELD(sBtnWar).Required(), FIELD(iconWarning).Required(), FIELD(buttonGloryChest).Required(),
      FIELD(lStatusTime).Required(), FIELD(panelLoading).Required());
  s.Operations(OP(bBack), OP(bMyClan), OP(bJoinClanInfo), OP(bDenyClan), OP(bBackClanInfo), OP(bWorld),
               OP(bChat), OP(bWar), OP(bWarActiveClanWar), OP(bGloryChest));
}
REGISTER_COMPONENT(PopupClan);

void PopupClan::OnEnabled() {
  fromInvite = false;
  panelClanInfo->Close();
  panelLoading->SetActive(false);
  buttonGloryChest->SetActive(false);
  lStatusTime->SetText("00:00:00");
  worldObject->Forget();
  for (const Ref<Image>& tab : {sBtnMyClan, sBtnChat, sBtnWorld, sBtnWar})
    tab->SetSprite(UNSELECTED_SPRITE_NAME);
  Online().clanWar.info.Add(this, [this](const SCClanWarInfo&) { ShowWarWarning(); });
  myClanObject->clanLoaded.Add(this, [this] { OnClanLoaded(); });
  const ClanView& clan = Online().clan;
  // The warning is the leaders': a role given or taken while the popup shows moves it.
  clan.changed.Add(this, [this] { ShowWarWarning(); });
  clan.gloryChest.Add(this, [this](const SCTournamentInfo& answer) { OnTournamentInfo(answer); });
  clan.info.Add(this, [this](const SCClanInfo& answer) {
    if (answer.info) panelClanInfo->Fill(*answer.info, ClanCard::Order::AsSent);
  });
  // Refusals are told by the actions that asked; a late yes still shows, but only one that the game asked for
  // is told as sent.
  clan.joinRequested.Add(this, [this](const SCClanJoinRequest& answer) {
    if (!answer.Stands()) return;
    if (panelClanInfo->IsOpen() && panelClanInfo->ClanId() == answer.id) panelClanInfo->ShowRequested();
    if (answer.status == SCMessage::SUCCESS && answer.isAnswer) ClanToast("msg_clan_request_sent", true);
  });
  // A new clan is one more of the world's.
  clan.created.Add(this, [this](const SCClanCreate& answer) {
    if (answer.status == SCMessage::SUCCESS) worldObject->Forget();
  });
  // A refusal is told by the row that gave; a gift that the game never sent took nothing, and is not told.
  clan.donated.Add(this, [](const SCDonate& answer) {
    if (answer.status == SCMessage::SUCCESS && answer.isAnswer)
      PopupManagerOrlen::ShowTextNotifiToast(
          Localize("Notifi_HaveReceived_ChangeKey",
                   {{"reward", " +" + GameContext::AmountOf(answer.incrementMedal, "clan_medal")}}),
          true, kToastSeconds);
  });
  // The loading panel shows while a gift or a join request waits for the server's answer.
  Online::Waiting().Add(this, [this] {
    panelLoading->SetActive(Online::IsWaiting(Events::CLAN_DONATE) ||
                            Online::IsWaiting(Events::CLAN_JOIN_REQUEST));
  });
  ShowWarWarning();
  relogin.Reset();
  // A pilot without a clan has nothing to read in the clan's chat: he starts on the clans that he can join,
  // which the answer lists.
  if (Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN) {
    HideTabs();
    SelectTab(sBtnMyClan);
    myClanObject->Wait();
  } else {
    bChat();
  }
  myClanObject->AskMyClan();
}

void PopupClan::OnDisabled() {
  Online::Waiting().Remove(this);
  const ClanView& clan = Online().clan;
  for (engine::ListenerList* topic : std::initializer_list<engine::ListenerList*>{
           &Online().clanWar.info, &myClanObject->clanLoaded, &clan.changed, &clan.gloryChest, &clan.info,
           &clan.joinRequested, &clan.created, &clan.donated})
    topic->Remove(this);
}

// A request sent while the server was away is never answered, and a popup opened then would stay empty.
void PopupClan::OnFrame() {
  if (backKey.Accept()) StepBack();
  if (relogin.Came()) {
    if (IsCurrent(sBtnChat)) chatObject->Rejoin();
    myClanObject->AskAgainAfterLogin();
  }
}

bool PopupClan::IsCurrent(const Ref<Image>& tab) const {
  return tab->Sprite() == SELECTED_SPRITE_NAME;
}

void PopupClan::SelectTab(const Ref<Image>& tab) {
  for (const Ref<Image>& each : {sBtnMyClan, sBtnChat, sBtnWorld, sBtnWar})
    each->SetSprite(each == tab ? SELECTED_SPRITE_NAME : UNSELECTED_SPRITE_NAME);
}

void PopupClan::HideTabs() {
  myClanObject->Hide();
  worldObject->object->SetActive(false);
  chatObject->object->SetActive(false);
  DeactivePanelWar();
}

void PopupClan::ActivePanelWar(bool withButtons) {
  gWar->SetActive(true);
  groupButonClanWar->SetActive(withButtons);
}

void PopupClan::DeactivePanelWar() {
  gWar->SetActive(false);
  groupButonClanWar->SetActive(false);
}

void PopupClan::ShowWarWarning() {
  const int state = Online().clan.TypeMemberClan;
  iconWarning->SetActive(Online().clanWar.clanwarInfo && Online().clanWar.clanwarInfo->info &&
                         Online().clanWar.clanwarInfo->info->timeToNextWar > 0 &&
                         (state == CachePvp::CLAN_MASTER || state == CachePvp::CLAN_VICE_MASTER));
}

void PopupClan::OnClanLoaded() {
  ShowWarWarning();
  if (Online().clan.clanInfo) {
    if (!IsCurrent(sBtnWar)) buttonGloryChest->SetActive(true);
    isGloryChestActive = true;
    Online::Act(this, CSTournamentInfo{}, {.failed = ShowUnanswered});
    return;
  }
  buttonGloryChest->SetActive(false);
  // A pilot who has just lost his clan has nothing left to buy or give there: the chat tab's popups of its
  // shop, the shop's restock, its donations and the cards to ask of its members close with it, where the shop
  // went on offering what the server refused.
  for (const PopupKey& popup : {PopupManager::POPUP_RESET_SHOP_CLAN, PopupManager::POPUP_SHOP_CLAN,
                                PopupManager::POPUP_DONATE_INFO, PopupManager::POPUP_SELECT_CARDTYPE})
    PopupManager::Hide(popup);
  // Nor to read in its chat.
  if (!IsCurrent(sBtnChat)) return;
  HideTabs();
  SelectTab(sBtnMyClan);
  myClanObject->ShowAnswered();
}

void PopupClan::OnTournamentInfo(const SCTournamentInfo& answer) {
  if (answer.status != SCMessage::SUCCESS) return;
  timeRemaining = CountdownLabel::ShownSeconds(answer.remainTime);
  lStatusTime->SetText(CountdownLabel::HoursText(timeRemaining));
  StopRoutine("countdown");
  if (timeRemaining >= 1) StartRoutine("countdown", CountDown2Minutes());
}

Routine PopupClan::CountDown2Minutes() {
  co_await CountDown(timeRemaining, [this](int64_t left) {
    timeRemaining = left;
    lStatusTime->SetText(CountdownLabel::HoursText(left));
  });
  lStatusTime->SetText("00:00:00");
}

void PopupClan::ShowClanInfo(int64_t clanId, bool invite) {
  fromInvite = invite;
  panelClanInfo->Open(clanId);
  panelClanInfo->ShowDeny(invite);
  Online::Act(this, CSClanInfo{.id = clanId}, {.failed = ShowUnanswered});
}

void PopupClan::bJoinClanInfo() {
  if (!panelClanInfo->IsOpen()) return;
  if (fromInvite) return AcceptInvitation(this, panelClanInfo->ClanId(), panelClanInfo);
  AskToJoinClan(this, panelClanInfo->ClanId(), panelClanInfo);
}

// The invitation list leaves out the clan once the server has taken the refusal.
void PopupClan::bDenyClan() {
  if (!panelClanInfo->IsOpen() || !fromInvite) return;
  panelClanInfo->Close();
  ActOnClan(this, CSClanInvitationReject{.clanId = panelClanInfo->ClanId()});
}

void PopupClan::bBackClanInfo() {
  panelClanInfo->Close();
}

void PopupClan::bMyClan() {
  if (IsCurrent(sBtnMyClan)) return myClanObject->AskAgainIfMissing();
  HideTabs();
  SelectTab(sBtnMyClan);
  buttonGloryChest->SetActive(isGloryChestActive);
  myClanObject->Show();
}

void PopupClan::bChat() {
  if (IsCurrent(sBtnChat)) return chatObject->AskAgainIfMissing();
  HideTabs();
  SelectTab(sBtnChat);
  chatObject->Show();
  // Also to a pilot who has left his clan, whom its tap tells to join one, as the My Clan tab does.
  buttonGloryChest->SetActive(isGloryChestActive);
}

void PopupClan::bWorld() {
  if (IsCurrent(sBtnWorld)) return worldObject->AskAgainIfMissing();
  HideTabs();
  SelectTab(sBtnWorld);
  buttonGloryChest->SetActive(false);
  worldObject->Show();
}

void PopupClan::bWar() {
  const SCVersionConfig config = CachePvp::sCVersionConfig();
  if (!config.canClanWar) return PopupManager::ShowForceUpdatePopup(config.isMaintainClanWar);
  if (IsCurrent(sBtnWar)) return CallPopup(gWar, "AskAgainIfMissing");
  bWarActiveClanWar();
  groupButonClanWar->SetActive(Online().clan.TypeMemberClan != CachePvp::HAS_NO_CLAN);
}

void PopupClan::bWarActiveClanWar() {
  if (IsCurrent(sBtnWar)) return;
  HideTabs();
  SelectTab(sBtnWar);
  buttonGloryChest->SetActive(false);
  ActivePanelWar(true);
}

void PopupClan::bGloryChest() {
  if (Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN) return ClanToast("msg_join_team_to_open");
  PopupManager::ShowGloryChestPopup();
}

// The war tab's content, the profile and the clan war's lists keep chains of their own, and a claim waits to
// be taken.
void PopupClan::StepBack() {
  using Popups = PopupManager;
  using ScenePopups = PopupManagerOrlen;
  backKey.Walk({
      {[this] {
        return panelLoading->IsActiveSelf() || gWar->IsActiveInScene() || Popups::IsClaimPopupActive();
      }},
      {[] { return Popups::IsProfilePopupActive() || Popups::IsHistoryClanWarPopupActive(); }},
      {Popups::IsLeaderboardClanWarActive},
      {ScenePopups::IsActiveShopPopup, ScenePopups::StepBackInShop},
      {Popups::IsVideoRewardPopupActive, Popups::HideVideoRewardPopup},
      {Popups::IsSpecialVideoRewardPopupActive, Popups::HideSpecialVideoRewardPopup},
      {Popups::IsProfilePopupOnTopActive, Popups::HideProfilePopupOnTop},
      {Popups::IsResultWeekPopupActive, Popups::HideResultWeekPopup},
      {Popups::IsClanCongratulationPopupActive, Popups::HideClanCongratulationPopup},
      {Popups::IsGloryChestPopupActive,
       [] { CallPopup(Popups::Find(Popups::POPUP_GLORY_CHEST), "bExitGloryChest"); }},
      {Popups::IsReceiveRequestPopupActive, Popups::HideReceiveRequestPopup},
      {Popups::IsTeamMailPopupActive, Popups::HideTeamMailPopup},
      {Popups::IsSelectCardTypePopupActive, Popups::HideSelectCardTypePopup},
      {Popups::IsResetShopClanPopupActive, Popups::HideResetShopClanPopup},
      {Popups::IsShopClanPopupActive, Popups::HideShopClanPopup},
      {Popups::IsDonateInfoPopupActive, Popups::HideDonateInfoPopup},
      {BackKey::Otherwise, [this] { bBack(); }},
  });
}

void PopupClan::bBack() {
  if (panelClanInfo->IsOpen()) return bBackClanInfo();
  if (myClanObject->Back()) return;
  PopupManager::HideClanPopup();
}

}  // namespace korvane
