#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/markup.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/player.h"
#include "online/state/online_state.h"
#include "social/clans/clan_card.h"
#include "social/profiles/profile_parts.h"

namespace korvane {

void ProfileClan::Describe(Schema<ProfileClan>& s) {
  s.Base<Component>().Fields(FIELD(buttonNameClan).Required(), FIELD(lNameClan).Required(),
                             FIELD(panelClanInfo).Required());
  s.Operations(OP(bClanInfo), OP(bJoinClan), OP(bBackClanInfo));
}
REGISTER_COMPONENT(ProfileClan);

void ProfileClan::OnEnabled() {
  Messages::Subscribe(this, EventName::Clan::ClanInfo, [this](const Message& message) {
    const auto* info = message.TryData<std::optional<ClanInfo>>();
    if (info && *info) panelClanInfo->Fill(**info);
  });
  Online().clan.joinRequested.Add(this,
                                  [this](const SCClanJoinRequest& answer) { OnRequestedJoinClan(answer); });
}

void ProfileClan::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().clan.joinRequested.Remove(this);
}

void ProfileClan::Show(const ProfileShown& shown) {
  const Pvp::Player& player = shown.player;
  const std::string clanName = shown.isLocal       ? CachePvp::PlayerClan().name
                               : player.playerClan ? player.playerClan->name
                                                   : "";
  lNameClan->SetText(clanName.empty() ? "" : "[u]" + EscapeMarkup(clanName) + "[/u]");
  lNameClan->object->SetLocalPosition2D(
      {lNameClan->object->LocalPosition().x, clanName.empty() ? 42.f : 0.f});
  buttonNameClan->SetActive(!clanName.empty());
  shownClanId = shown.isLocal ? CachePvp::PlayerClan().id : player.playerClan ? player.playerClan->id : 0;
  panelClanInfo->Close();
}

bool ProfileClan::IsCardOpen() const {
  return panelClanInfo->IsOpen();
}

void ProfileClan::bClanInfo() {
  if (shownClanId == 0) return;
  panelClanInfo->Open(shownClanId);
  CSClanInfo{.id = shownClanId}.Send();
}

void ProfileClan::bJoinClan() {
  if (shownClanId != 0) AskToJoinClan(this, shownClanId);
}

// A refusal is told by the action that asked.
void ProfileClan::OnRequestedJoinClan(const SCClanJoinRequest& answer) {
  if (answer.status == SCMessage::SUCCESS && panelClanInfo->IsOpen() && panelClanInfo->ClanId() == answer.id)
    panelClanInfo->ShowRequested();
}

void ProfileClan::bBackClanInfo() {
  panelClanInfo->Close();
}

}  // namespace korvane
