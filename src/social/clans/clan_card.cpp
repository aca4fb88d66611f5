/*
 * Draws a clan's card and sends the two requests that can be made from it, to join and to accept
 * an invitation. A popup opens the card for a clan id, then hands it the clan's record once that
 * arrives. Answers may come after the card has closed or moved to another clan, so both the
 * filling and the requests' callbacks compare the id and the open state before they touch it. The
 * join button and its greyed twin are switched as a pair.
 */
#include "social/clans/clan_card.h"

#include <algorithm>

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/session/net_manager.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "social/friends/friend_lists.h"

namespace korvane {
namespace {

constexpr RefusalText kJoinRefusals[] = {{SCClanJoinRequest::JOINED_CLAN, "msg_you_had_in_clan"},
                                         {SCClanJoinRequest::JOIN_REQUEST_EXISTED, "msg_you_had_requested"},
                                         {SCClanJoinRequest::CLAN_FULL_MEMBER, "msg_clan_have_full_member"},
                                         {SCClanJoinRequest::NOT_ENOUGH_LEVEL, "msg_not_enough_level"},
                                         {SCClanJoinRequest::CLAN_NOT_EXIST, "msg_clan_not_exist"}};

constexpr RefusalText kAcceptRefusals[] = {
    {SCClanInvitationAccept::INVITATION_NOT_EXIST, "msg_invitation_not_exist"},
    {SCClanInvitationAccept::CLAN_NOT_FOUND, "msg_clan_not_exist"},
    {SCClanInvitationAccept::FULL_MEMBER, "msg_clan_have_full_member"},
    {SCClanInvitationAccept::JOINED_CLAN, "msg_you_had_in_clan"}};
constexpr float kToastSeconds = 1.5f;

}  // namespace

// The terms of both refusal tables are listed here, so a new row there brings its term along.
USES_ASSETS("term", "msg_invitation_not_exist", "msg_you_had_in_clan", "msg_you_had_requested",
            "msg_clan_have_full_member", "msg_not_enough_level", "msg_clan_not_exist",
            "notifi_pvp_disconnect_server", "msg_server_not_answering", "error");

void AskToJoinClan(engine::Owner owner, int64_t clanId, Ref<ClanCard> card) {
  if (NetManager::Instance().IsOnline()) PvpUtil::SendUpdatePlayer("Clan", "Join");
  // The greyed button comes before the request goes, so that a failure told at once still has the
  // last word on the buttons.
  if (card) card->ShowRequested();
  Online::Act(owner, CSClanJoinRequest{.id = clanId},
              {.failed = [card, clanId](const ActionFailure& failure) {
                // A request that the server holds already, as one whose answer was lost, stands.
                const bool stands = failure.kind == ActionFailure::Kind::Refused &&
                                    failure.status == SCClanJoinRequest::JOIN_REQUEST_EXISTED;
                // If the card asked for clan 7 and now shows clan 9, the failure of 7 leaves the
                // buttons of 9 alone; its toast still shows.
                if (!stands && card && card->IsOpen() && card->ClanId() == clanId) card->ShowJoin();
                ShowNamedFailure(failure, kJoinRefusals);
              }});
}

void AcceptInvitation(engine::Owner owner, int64_t clanId, Ref<ClanCard> card,
                      std::function<void()> accepted) {
  // Both callbacks hold a copy of this test and run it when the answer comes, not when the request
  // goes.
  const auto showsClan = [card, clanId] { return card && card->IsOpen() && card->ClanId() == clanId; };
  if (card) card->ShowRequested();
  Online::Act(owner, CSClanInvitationAccept{.clanId = clanId},
              {.answered =
                   [showsClan, card, accepted](const SCClanInvitationAccept&) {
                     if (showsClan()) card->Close();
                     // Runs even when no card was given or the card has moved on, since the
                     // invitation is taken either way.
                     if (accepted) accepted();
                   },
               .failed =
                   [showsClan, card](const ActionFailure& failure) {
                     if (showsClan() && failure.kind != ActionFailure::Kind::Refused) card->ShowJoin();
                     ShowNamedFailure(failure, kAcceptRefusals, RefusalTime::Held);
                   }});
}

void ClanToast(const std::string& term, bool success) {
  PopupManagerOrlen::ShowTextNotifiToast(Localize(term), success, kToastSeconds);
}

void ShowMemberCount(engine::Label& label, int totalMember, int size, const std::string& caption) {
  constexpr Color kFullClan{0.6f, 0.17f, 0.29f, 1};
  // A count past the size is full too: 50/50 and 51/50 are red, 49/50 is white.
  label.SetColor(totalMember >= size ? kFullClan : kWhite);
  const std::string count = fmt::format("{}/{}", totalMember, size);
  // With the caption "Members", 12 of 50 reads "Members: 12/50"; without one, "12/50".
  label.SetText(caption.empty() ? count : caption + ": " + count);
}

void ClanCard::Describe(Schema<ClanCard>& s) {
  // Each field is required because the methods below use them without a null test.
  s.Base<Component>().Fields(
      FIELD(avatarClanInfo).Required(), FIELD(nameClanInfo).Required(), FIELD(memberClanInfo).Required(),
      FIELD(scoreValueClanInfo).Required(), FIELD(typeValueClanInfo).Required(),
      FIELD(levelRequiredValueClanInfo).Required(), FIELD(buttonJoinClanInfo).Required(),
      FIELD(buttonJoinDeactiveClanInfo).Required(), FIELD(buttonDenyInvite).Required(),
      FIELD(clanMemberList).Required());
}
REGISTER_COMPONENT(ClanCard);

void ClanCard::Open(int64_t id) {
  // From here on, only answers for this id can change the card.
  clanId = id;
  object->SetActive(true);
  // Whether the pilot may join is known only from the clan's record, so neither button shows until
  // Fill decides.
  buttonJoinClanInfo->SetActive(false);
  buttonJoinDeactiveClanInfo->SetActive(false);
  // An invitation's popup must call ShowDeny after Open, which hides the button each time.
  buttonDenyInvite->SetActive(false);
  clanMemberList->Hide();
}

void ClanCard::Close() {
  object->SetActive(false);
}

bool ClanCard::IsOpen() const {
  return object->IsActiveSelf();
}

bool ClanCard::Fill(const ClanInfo& clan, Order order) {
  // The test comes before any drawing, so a late record leaves the card as it was.
  if (!IsOpen() || clan.id != clanId) return false;
  avatarClanInfo->SetForeignSprite(ClanInfo::AvatarSprite(clan.avatar), ClanInfo::AvatarSprite(0));
  scoreValueClanInfo->SetText(GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  typeValueClanInfo->SetText(Localize(clan.AdmissionTerm()));
  levelRequiredValueClanInfo->SetNumber(clan.requiredLevel);
  nameClanInfo->SetForeignText(clan.name);
  memberClanInfo->SetText(fmt::format("{}/{}", clan.totalMember, clan.size));

  // With 49 of 50 places taken and level 20 required, a clanless pilot whose highest level is 20
  // can join; at 19 he cannot.
  const bool canJoin = Online().clan.TypeMemberClan == CachePvp::HAS_NO_CLAN &&
                       clan.totalMember < clan.size &&
                       CacheGame::GetMaxLevel(GameContext::DIFFICULT_NOMAL) >= clan.requiredLevel;
  const bool asked =
      std::ranges::find(Online().clan.listClanIdRequest, clan.id) != Online().clan.listClanIdRequest.end();
  // At most one of the pair shows: the live button, the greyed one if the clan is already among
  // those asked, or neither when joining is impossible.
  buttonJoinClanInfo->SetActive(canJoin && !asked);
  buttonJoinDeactiveClanInfo->SetActive(canJoin && asked);

  clanMemberList->Show(order == Order::AsSent ? MembersAsSent(clan) : MembersByRole(clan));
  return true;
}

void ClanCard::ShowRequested() {
  buttonJoinClanInfo->SetActive(false);
  buttonJoinDeactiveClanInfo->SetActive(true);
}

void ClanCard::ShowJoin() {
  // Joining is not checked again here, so this suits only a card that had offered the button
  // before ShowRequested.
  buttonJoinClanInfo->SetActive(true);
  buttonJoinDeactiveClanInfo->SetActive(false);
}

void ClanCard::ShowDeny(bool shown) {
  // Fill does not touch this button, so the choice lasts until the next Open.
  buttonDenyInvite->SetActive(shown);
}

}  // namespace korvane
