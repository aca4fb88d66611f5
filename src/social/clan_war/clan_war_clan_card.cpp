#include "social/clan_war/clan_war_clan_card.h"

#include "core/game_context.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/online_action.h"
#include "social/clan_war/clan_war_list.h"
#include "social/clan_war/member_lists.h"

namespace korvane {

void ClanWarClanCard::Describe(Schema<ClanWarClanCard>& s) {
  s.Base<Component>().Fields(FIELD(panelClanInfo).Required(), FIELD(avatarClanInfo).Required(),
                             FIELD(nameClanInfo).Required(), FIELD(memberClanInfo).Required(),
                             FIELD(scoreValueClanInfo).Required(), FIELD(typeValueClanInfo).Required(),
                             FIELD(levelRequiredValueClanInfo).Required(), FIELD(clanMembers).Required());
  s.Operations(OP(Close));
}
REGISTER_COMPONENT(ClanWarClanCard);

void ClanWarClanCard::OnEnabled() {
  Close();
}

// The card shows the clan that its showing asked for last: an answer that comes once the screen was left, or
// another clan asked for, opens nothing.
void ClanWarClanCard::Ask(const CSClanWarHistoryDetail& request) {
  askedClanId = request.clanId;
  Online::Act(this, request,
              {.answered = [this](const SCClanWarHistoryDetail& clan) { Show(clan); },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

// The panel opens first, so that its member list is enabled when it gets the members.
void ClanWarClanCard::Show(const SCClanWarHistoryDetail& clan) {
  if (clan.clanId != askedClanId) return;
  panelClanInfo->SetActive(true);
  ClanWarSprites::ShowAvatar(*avatarClanInfo, clan.avatar);
  nameClanInfo->SetForeignText(clan.clanName);
  memberClanInfo->SetText(fmt::format("{}/{}", clan.totalMember, ClanWarTables::kMemberLimit));
  scoreValueClanInfo->SetText(GameContext::FormatNumber(static_cast<int32_t>(clan.glory)));
  // The clans' own words: "close" is the button's.
  typeValueClanInfo->SetText(Localize(ClanInfo::AdmissionTerm(clan.type)));
  levelRequiredValueClanInfo->SetNumber(clan.requiredLevel);
  clanMembers->Show(clan.members.value_or(std::vector<ClanWarHistoryMemberInfo>{}));
}

void ClanWarClanCard::Close() {
  askedClanId = 0;
  panelClanInfo->SetActive(false);
}

bool ClanWarClanCard::IsOpen() const {
  return panelClanInfo->IsActiveInScene();
}

}  // namespace korvane
