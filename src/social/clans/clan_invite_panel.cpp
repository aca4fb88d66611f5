#include "social/clans/clan_invite_panel.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/service_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/chat/chat_list.h"
#include "social/clans/clan_card.h"
#include "social/friends/friend_lists.h"

namespace korvane {
namespace {

// The top of the background, its heights without and with the found pilot's row, and the height of the
// bottom buttons' middle above its foot.
constexpr float kInviteTop = 188.5f;
constexpr float kInviteIdleHeight = 377;
constexpr float kInviteFoundHeight = 514;
constexpr float kInviteButtonsAboveFoot = 58;

}  // namespace

USES_ASSETS("term", "msg_you_not_member_in_clan", "msg_player_was_member_your_clan",
            "msg_player_joined_other_clan", "msg_player_not_exist", "msg_own_clan_full",
            "msg_permission_error", "msg_code_invalid", "error");

void ClanInvitePanel::Describe(Schema<ClanInvitePanel>& s) {
  s.Base<Component>().Fields(FIELD(inputInvite).Required(), FIELD(buttonFindInviteMember).Required(),
                             FIELD(buttonFindInviteMemberDeactive).Required(),
                             FIELD(itemInviteMember).Required(), FIELD(buttonSendInviteMember).Required(),
                             FIELD(buttonSendInviteMemberDeactive).Required(),
                             FIELD(sBackgroundInviteMember).Required(), FIELD(gInviteFoot).Required());
  s.Operations(OP(OnChangeInputInviteMember), OP(bFindMemberInvite), OP(bSendMemberInvite),
               OP(bCancelInviteMember));
}
REGISTER_COMPONENT(ClanInvitePanel);

void ClanInvitePanel::Open() {
  if (object->IsActiveSelf()) return;
  ++lookUps;
  inputInvite->Clear();
  playerFound.reset();
  object->SetActive(true);
  ShowInviteStep(InviteStep::Idle);
}

void ClanInvitePanel::ShowInviteStep(InviteStep step) {
  shownStep = step;
  if (step == InviteStep::Idle || step == InviteStep::Found) {
    const float height = step == InviteStep::Found ? kInviteFoundHeight : kInviteIdleHeight;
    sBackgroundInviteMember->SetHeight(height);
    sBackgroundInviteMember->object->SetLocalPosition(Vec3{0, kInviteTop - height / 2, 0});
    gInviteFoot->SetLocalPosition(Vec3{0, kInviteTop - height + kInviteButtonsAboveFoot, 0});
  }
  itemInviteMember->object->SetActive(step == InviteStep::Found || step == InviteStep::Sent);
  buttonFindInviteMember->SetActive(step == InviteStep::Idle);
  buttonFindInviteMemberDeactive->SetActive(step == InviteStep::LookingUp);
  buttonSendInviteMember->SetActive(step == InviteStep::Found);
  buttonSendInviteMemberDeactive->SetActive(step == InviteStep::Sent);
}

void ClanInvitePanel::OnChangeInputInviteMember() {
  ++lookUps;
  ShowInviteStep(InviteStep::Idle);
}

// Only the answer to this look-up fills the panel, while it is the last one and its ID stands: one left
// behind by an ID typed over, or by the panel closed and opened again, would offer its pilot under another
// ID. One that fails offers the search again.
void ClanInvitePanel::bFindMemberInvite() {
  if (inputInvite->Text().empty()) {
    ShowInviteStep(InviteStep::Idle);
    return ClanToast("msg_code_invalid");
  }
  const ActionStart start = Online::Act(this, CSPlayerInfo{.code = inputInvite->Text()},
                                        {.answered =
                                             [this, lookUp = ++lookUps](const SCPlayerInfo& answer) {
                                               if (lookUp == lookUps) OnPlayerInfo(answer);
                                             },
                                         .failed =
                                             [this](const ActionFailure& failure) {
                                               ShowInviteStep(InviteStep::Idle);
                                               if (failure.kind == ActionFailure::Kind::Refused)
                                                 return ClanToast("error");
                                               ShowFailure(failure);
                                             }});
  if (start == ActionStart::Started) ShowInviteStep(InviteStep::LookingUp);
}

void ClanInvitePanel::OnPlayerInfo(const SCPlayerInfo& answer) {
  if (!object->IsActiveSelf()) return;
  if (!answer.player) {
    ShowInviteStep(InviteStep::Idle);
    return ClanToast("msg_player_not_exist");
  }
  playerFound = answer.player;
  itemInviteMember->SetData(playerFound);
  ShowInviteStep(InviteStep::Found);
}

// The invitation waits for the server's word. A refusal stands for this pilot, so it is not offered again;
// one that went unanswered is. A new ID or look-up starts over.
void ClanInvitePanel::bSendMemberInvite() {
  if (!playerFound) return;
  const ActionStart start = Online::Act(
      this, CSClanInvitation{.member = playerFound->code}, {.failed = [this](const ActionFailure& failure) {
        const bool isRefused = failure.kind == ActionFailure::Kind::Refused;
        if (!isRefused && object->IsActiveSelf() && shownStep == InviteStep::Sent)
          ShowInviteStep(InviteStep::Found);
        ShowInvitationFailure(failure);
      }});
  if (start == ActionStart::Started) ShowInviteStep(InviteStep::Sent);
}

void ClanInvitePanel::bCancelInviteMember() {
  object->SetActive(false);
}

}  // namespace korvane
