#include "app/popups/popup_manager_orlen.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "online/state/player.h"
#include "social/clans/clan_card.h"
#include "social/profiles/profile_parts.h"

namespace korvane {
namespace {

constexpr float kToastSeconds = 1.5f;

}  // namespace

USES_ASSETS("term", "msg_clan_request_sent");

void ProfileClan::Describe(Schema<ProfileClan>& s) {
  s.Base<Component>().Fields(FIELD(buttonNameClan).Required(), FIELD(lNameClan).Required(),
                             FIELD(panelClanInfo).Required());
  s.Operations(OP(bClanInfo), OP(bJoinClan), OP(bBackClanInfo));
}
REGISTER_COMPONENT(ProfileClan);

void ProfileClan::OnEnabled() {
  Online().clan.joinRequested.Add(this,
                                  [this](const SCClanJoinRequest& answer) { OnRequestedJoinClan(answer); });
}

void ProfileClan::OnDisabled() {
  Online().clan.joinRequested.Remove(this);
}

void ProfileClan::Show(const ProfileShown& shown) {
  const Pvp::Player& player = shown.player;
  const std::string clanName = shown.isLocal       ? CachePvp::PlayerClan().name
                               : player.playerClan ? player.playerClan->name
                                                   : "";
  if (clanName.empty())
    lNameClan->SetText("");
  else
    lNameClan->SetTextWithName(clanName, [](const std::string& name) { return "[u]" + name + "[/u]"; });
  lNameClan->object->SetLocalPosition2D(
      {lNameClan->object->LocalPosition().x, clanName.empty() ? 42.f : 0.f});
  buttonNameClan->SetActive(!clanName.empty());
  shownClanId = shown.isLocal ? CachePvp::PlayerClan().id : player.playerClan ? player.playerClan->id : 0;
  panelClanInfo->Close();
}

bool ProfileClan::IsCardOpen() const {
  return panelClanInfo->IsOpen();
}

// Another screen may ask for a clan too, so the card fills only with the clan that it asked for; offline or
// refused, it closes and says why.
void ProfileClan::bClanInfo() {
  if (shownClanId == 0) return;
  const int64_t id = shownClanId;
  panelClanInfo->Open(id);
  Online::Act(this, CSClanInfo{.id = id},
              {.answered =
                   [this, id](const SCClanInfo& answer) {
                     if (answer.info && answer.info->id == id && panelClanInfo->ClanId() == id)
                       panelClanInfo->Fill(*answer.info);
                   },
               .failed =
                   [this](const ActionFailure& failure) {
                     panelClanInfo->Close();
                     ShowFailure(failure);
                   }});
}

void ProfileClan::bJoinClan() {
  if (shownClanId != 0) AskToJoinClan(this, shownClanId, panelClanInfo);
}

// A refusal is told by the action that asked; the request sent looks as it does in the clan popup, and is
// told only in answer to a request that the game sent.
void ProfileClan::OnRequestedJoinClan(const SCClanJoinRequest& answer) {
  if (!answer.Stands() || !panelClanInfo->IsOpen() || panelClanInfo->ClanId() != answer.id) return;
  panelClanInfo->ShowRequested();
  if (answer.status == SCMessage::SUCCESS && answer.isAnswer)
    PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_clan_request_sent"), true, kToastSeconds);
}

void ProfileClan::bBackClanInfo() {
  panelClanInfo->Close();
}

}  // namespace korvane
