/*
 * Fills a player row's badge and points from the player's clan record; ShowState reads the points
 * through the virtual Points, so a derived row can count something else.
 */
#include "social/clans/clan_member_row.h"

#include "core/game_context.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/state/player.h"

namespace korvane {

USES_ASSETS("sprite", ClanMemberRow::ICON_MASTER, ClanMemberRow::ICON_VICE);

void ClanMemberRow::Describe(Schema<ClanMemberRow>& s) {
  s.Base<PlayerRow>().Fields(FIELD(sIconMember).Required(), FIELD(lScore).Required());
}

// A player with no clan record counts as a plain member, so his row shows no badge.
int ClanMemberRow::Role() const {
  return m_player->playerClan ? m_player->playerClan->type : CachePvp::CLAN_MEMBER;
}

void ClanMemberRow::ShowState() {
  const int role = Role();
  sIconMember->object->SetActive(role == CachePvp::CLAN_MASTER || role == CachePvp::CLAN_VICE_MASTER);
  // A plain member gets the vice sprite too, but his icon is already hidden above.
  sIconMember->SetSprite(role == CachePvp::CLAN_MASTER ? ICON_MASTER : ICON_VICE);
  lScore->SetText(GameContext::FormatNumber(Points()));
}

int64_t ClanMemberRow::Points() const {
  return m_player->playerClan ? m_player->playerClan->score : 0;
}

// Adds no fields: the icon and score label required by the base are all it needs.
void ItemClanInfo::Describe(Schema<ItemClanInfo>& s) {
  s.Base<ClanMemberRow>();
}
REGISTER_COMPONENT(ItemClanInfo);

}  // namespace korvane
