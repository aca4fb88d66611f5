/*
 * Fills the member lists of the clan war and draws their rows, which are used again for other
 * members as the list moves. A list stores the records of an answer and calls Fill; BindRecord
 * then ties a row to the list through RowOf and has SetData draw one record. Taps go the other
 * way, through the list pointer and index that RowOf left on the row. Pictures come apart from the
 * rest: a row shows the default one, asks the avatar cache by facebookID, and looks there again at
 * each refresh event. Two lists get their records by Show, the contributor list from a topic it
 * listens to while enabled.
 */
#include "social/clan_war/member_lists.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "online/cache_pvp.h"
#include "online/protocol/service_messages.h"
#include "online/pvp_rank.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/avatars/cache_avatar_manager.h"

namespace korvane {
namespace {

using PlayerPtr = std::shared_ptr<Pvp::Player>;

constexpr char kDefaultAvatar[] = "avatar_default";
constexpr char kUnknownFlag[] = "unknown_flag";
constexpr size_t kShownDamages = 3;
// The indicator's full strength, a quarter of opaque; OnFrame moves the alpha between 0 and this.
constexpr float kIndicatorAlpha = 0.25f;
constexpr float kIndicatorFadeSeconds = 0.5f;
constexpr float kIndicatorStaySeconds = 1;

std::string IdText(std::string_view code) {
  return Localize("id_key") + ": " + std::string(code);
}

// A league that the table lacks, or none, is rank 0: "unknown", with no badge.
int RankOf(const std::optional<Pvp::PlayerLevel>& level) {
  if (!level) return 0;
  const auto found = CachePvp::dictionaryRank.find(level->code);
  return found == CachePvp::dictionaryRank.end() ? 0 : found->second;
}

// Runs before each SetData, since a row used again still holds the index of its last record. The
// row keeps itemDataIndex, not realIndex, because that is what it hands back to the list on a tap
// or press. The row's object must carry exactly the component asked for, as the result is used
// without a null test.
template <class Row>
Ref<Row> RowOf(Object& row, ClanWarList& list, int itemDataIndex) {
  const Ref<Row> shown = row.GetComponent<Row>();
  shown->listPopulator = &list;
  shown->itemDataIndex = itemDataIndex;
  return shown;
}

}  // namespace

// The numbered names are put together at run time: ShowVip makes 0 to 14 from VIP levels 1 to 15,
// and the contributor row makes 1 to 8 from the league's rank. A new level or rank needs its
// sprite listed here too.
USES_ASSETS("sprite", "Icon__VIP_{0..14}", "PVP_rank_{1..8}", "Clan_Master_laber", "Clan_Vice_laber",
            kDefaultAvatar, kUnknownFlag);
USES_ASSETS("term", "id_key", "title_damage");

void ClanWarMemberRow::Describe(Schema<ClanWarMemberRow>& s) {
  // The required parts are used below without a null test. The rune slots are not required:
  // ShowRunes walks as many as the template gives, even none.
  s.Base<Component>().Fields(FIELD(listRunes), FIELD(sAvatar).Required(), FIELD(sVipIcon).Required(),
                             FIELD(sFlag).Required(), FIELD(lName).Required(), FIELD(lId).Required());
  s.Operations(OP(OnClick), OP(OnPress), OP(OnRelease));
}

void ClanWarMemberRow::OnCreated() {
  // The event does not say whose picture came, so each row looks up its own facebookID. It only
  // looks and does not request, so a refresh starts no new loading. Because the id is read when
  // the event comes, a row that has moved on to another member cannot take the picture of the one
  // before.
  Messages::Subscribe(this, EventName::LoadProfile::RefreshAvatar, [this] {
    const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
    if (const auto picture = cache && !facebookID.empty() ? cache->Find(facebookID) : nullptr)
      sAvatar->SetPicture(picture);
  });
}

void ClanWarMemberRow::OnClick() {
  if (listPopulator) listPopulator->itemClicked(itemDataIndex);
}

void ClanWarMemberRow::OnPress() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, true);
}

void ClanWarMemberRow::OnRelease() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, false);
}

void ClanWarMemberRow::ShowAvatar(const std::string& facebookId) {
  // The id is stored even when the cache has no picture yet, for the refresh event looks it up
  // later. The default sprite goes in before the look-up, or a row used again would keep the last
  // member's face until the new one arrives.
  facebookID = facebookId;
  sAvatar->SetSprite(kDefaultAvatar);
  const Ref<CacheAvatarManager> cache = CacheAvatarManager::Existing();
  if (const auto picture = cache && !facebookID.empty() ? cache->FindOrRequest(facebookID) : nullptr)
    sAvatar->SetPicture(picture);
}

void ClanWarMemberRow::ShowVip(int vipPoints) {
  const int vip = CachePvp::GetVipFromVipPoint(vipPoints);
  // Level 0 has no icon and hides it. The sprites count from 0, so level 1 shows Icon__VIP_0 and
  // level 15 shows Icon__VIP_14.
  sVipIcon->object->SetActive(vip >= 1);
  if (vip >= 1) sVipIcon->SetSprite(fmt::format("Icon__VIP_{}", vip - 1));
}

void ClanWarMemberRow::ShowFlag(const std::string& country) {
  // An empty country takes the unknown flag by name; any other is put in lower case first, so "FR"
  // asks for "fr".
  sFlag->SetForeignSprite(country.empty() ? kUnknownFlag : Utf8Lower(country), kUnknownFlag);
}

void ClanWarMemberRow::ShowRunes(const std::vector<std::string>& names) {
  // Goes by slots, not by names, so that each slot is set anew: with four slots and two names, the
  // last two get the sprite for an empty name instead of a rune of the member shown before.
  for (size_t slot = 0; slot < listRunes.size(); ++slot)
    listRunes[slot]->SetSprite(ClanWarSprites::Rune(slot < names.size() ? names[slot] : ""));
}

void ItemClanInfoClanWar::Describe(Schema<ItemClanInfoClanWar>& s) {
  s.Base<ClanWarMemberRow>().Fields(FIELD(sIconMember).Required(), FIELD(lDamage).Required());
}
REGISTER_COMPONENT(ItemClanInfoClanWar);

void InfiniteItemWarResult::Describe(Schema<InfiniteItemWarResult>& s) {
  s.Base<ItemClanInfoClanWar>();
}
REGISTER_COMPONENT(InfiniteItemWarResult);

void ItemClanInfoClanWar::SetData(const ClanWarHistoryMemberInfo& member) {
  object->SetActive(true);
  ShowVip(member.vip);
  // A copy, so Member() stays valid when the list replaces its records.
  m_Player = member;
  lId->SetText(IdText(member.code));
  ShowFlag(member.country);

  std::string damages;
  // At most three rounds, with the slash before each but the first: damages of 5, 7, 9 and 4 read
  // 5/7/9. With no rounds, only the title and its colon remain.
  for (size_t round = 0; round < std::min(kShownDamages, member.damages.size()); ++round)
    damages += (round ? "/" : "") + GameContext::FormatNumber(member.damages[round]);
  lDamage->SetText(Localize("title_damage") + ": " + damages);
  ShowRunes(member.runeUsed);

  // A member without a code is nobody's row: it keeps nothing of the member shown before.
  ShowAvatar(member.code.empty() ? "" : member.facebookId);
  lName->SetForeignText(IsBlank(member.name) ? member.code : member.name);

  const bool isMarked = member.clanMemberType == ClanWarHistoryMemberInfo::VICE_MASTER ||
                        member.clanMemberType == ClanWarHistoryMemberInfo::MASTER;
  sIconMember->object->SetActive(isMarked);
  if (isMarked) {
    // Only the master and vice master get here; for others the icon is hidden and keeps its old
    // sprite unseen. The native size is taken after the sprite is set, because it follows from the
    // sprite.
    sIconMember->SetSprite(member.clanMemberType == ClanWarHistoryMemberInfo::MASTER ? ICON_MASTER
                                                                                     : ICON_VICE);
    sIconMember->UseNativeSize();
  }
}

void InfiniteItemContributorClanWar::Describe(Schema<InfiniteItemContributorClanWar>& s) {
  s.Base<ClanWarMemberRow>().Fields(FIELD(listLabelRunes), FIELD(lMedalRank).Required(),
                                    FIELD(sMedalRank).Required());
}
REGISTER_COMPONENT(InfiniteItemContributorClanWar);

void InfiniteItemContributorClanWar::SetData(const ClanWarContributorMemberInfo& member) {
  ShowVip(member.vip);
  // Keeps the order of runeInfos, so that the icon in a slot and the amount in the label of the
  // same slot belong to one rune.
  std::vector<std::string> names;
  for (const RuneInfo& rune : member.runeInfos)
    names.push_back(rune.name);
  ShowRunes(names);
  for (size_t slot = 0; slot < listLabelRunes.size(); ++slot) {
    const bool isHeld = slot < member.runeInfos.size();
    // Slots past the member's runes are blanked, or they would show amounts of the row's last
    // member.
    listLabelRunes[slot]->SetText(isHeld ? GameContext::FormatNumber(member.runeInfos[slot].amount) : "");
  }
  lId->SetText(IdText(member.code));

  const int rank = RankOf(member.level);
  lMedalRank->SetText(PvpRank::MedalText(rank, member.level ? member.level->name : ""));
  // Rank 0 has no badge sprite, so the badge is both hidden and emptied; the text beside it is
  // still set, with an empty league name if the member has no level.
  sMedalRank->object->SetActive(rank > 0);
  sMedalRank->SetSprite(rank > 0 ? fmt::format("PVP_rank_{}", rank) : "");

  lName->SetForeignText(IsBlank(member.name) ? IdText(member.code) : Utf8Upper(member.name));
  ShowAvatar(member.facebookId);
  ShowFlag(member.country);
}

void InfiniteListPopulatorClanInfoClanWar::Describe(Schema<InfiniteListPopulatorClanInfoClanWar>& s) {
  s.Base<ClanWarList>();
}
REGISTER_COMPONENT(InfiniteListPopulatorClanInfoClanWar);

// Clears the rows but not the records, so Members() still gives the last clan's until the next
// Show. Filling before the list is enabled would lose the new rows here.
void InfiniteListPopulatorClanInfoClanWar::OnEnabled() {
  list->Clear();
}

void InfiniteListPopulatorClanInfoClanWar::Show(std::vector<ClanWarHistoryMemberInfo> members) {
  // The records go in before Fill, because RecordCount and BindRecord read them from this vector.
  listClanWarHistoryMemberInfo = std::move(members);
  Fill();
}

void InfiniteListPopulatorClanInfoClanWar::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  // An index outside the records leaves the row untouched: with 20 members, 0 to 19 are drawn, and
  // -1 or 20 are not.
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  RowOf<ItemClanInfoClanWar>(row, *this, itemDataIndex)->SetData(listClanWarHistoryMemberInfo[realIndex]);
}

void InfiniteListPopulatorClanInfoClanWar::OnItemClicked(int realIndex) {
  if (enableLog) Log::Debug("itemDataIndex : {}", realIndex);
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  // The profile opens for the answer to this tap alone, not for another screen's look-up or a late answer.
  Online::Act(
      this, CSPlayerInfo{.code = listClanWarHistoryMemberInfo[realIndex].code},
      {.answered =
           [this](const SCPlayerInfo& answer) {
             // An answer without a player would open the own profile; one after the list has closed,
             // over the screen that followed.
             if (answer.player && object->IsActiveInScene() && !PopupManager::IsProfilePopupOnTopActive())
               PopupManager::ShowProfilePopupOnTop(answer.player);
           },
       .failed = ShowUnanswered});
}

void InfiniteListWarResult::Describe(Schema<InfiniteListWarResult>& s) {
  s.Base<ClanWarList>().Fields(FIELD(lWardayHasntComeYet).Required());
}
REGISTER_COMPONENT(InfiniteListWarResult);

// An answer without members keeps the rows of the last one under the notice.
void InfiniteListWarResult::Show(const SCClanWarHistoryDetail& answer) {
  // A missing member list and an empty one count the same: both bring up the notice.
  const bool hasMembers = answer.members && !answer.members->empty();
  lWardayHasntComeYet->SetActive(!hasMembers);
  if (!hasMembers) return;
  listWorldClanWarHistoryMemberInfo = *answer.members;
  Fill();
}

void InfiniteListWarResult::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  RowOf<InfiniteItemWarResult>(row, *this, itemDataIndex)
      ->SetData(listWorldClanWarHistoryMemberInfo[realIndex]);
}

void InfiniteListWarResult::RepositionList() {
  RestoreArmoryGeometry();
  if (enableLog) Log::Debug("ResetPosition");
}

void InfiniteListContributorClanWar::Describe(Schema<InfiniteListContributorClanWar>& s) {
  s.Base<ClanWarList>().Fields(FIELD(scrollIndicator));
}
REGISTER_COMPONENT(InfiniteListContributorClanWar);

void InfiniteListContributorClanWar::OnEnabled() {
  // The list does not ask for its data itself: the armory's contributor tab sends the request
  // after it has opened the page, and the answer comes through this topic. OnDisabled must take
  // the handler off again, as it holds this list.
  Online().clanWar.contributors.Add(
      this, [this](const SCClanWarGetContributor& answer) { OnClanwarGetContributor(answer); });
}

void InfiniteListContributorClanWar::OnDisabled() {
  Online().clanWar.contributors.Remove(this);
}

void InfiniteListContributorClanWar::OnClanwarGetContributor(const SCClanWarGetContributor& answer) {
  if (answer.status != SCMessage::SUCCESS || answer.members.empty()) return;
  listWorldClanWarContributorMemberInfo = answer.members;
  Fill();
}

void InfiniteListContributorClanWar::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  RowOf<InfiniteItemContributorClanWar>(row, *this, itemDataIndex)
      ->SetData(listWorldClanWarContributorMemberInfo[realIndex]);
}

void InfiniteListContributorClanWar::RepositionList() {
  RestoreArmoryGeometry();
}

// Shows while the view moves, and fades a second after it stops.
void InfiniteListContributorClanWar::OnFrame() {
  if (!scrollIndicator) return;
  const Ref<ScrollView> view = list->View();
  // Time is counted in frames of a sixtieth of a second, not measured, so the durations hold at 60
  // frames a second.
  constexpr float kFrame = 1.f / 60;
  const bool isMoving = view->Momentum() != 0;
  stillSeconds = isMoving ? 0 : stillSeconds + kFrame;
  // A full fade takes half a second: 0.25 / 60 / 0.5 is about 0.0083 a frame, which covers 0.25 in
  // 30 frames.
  const float step = kIndicatorAlpha * kFrame / kIndicatorFadeSeconds;
  if (isMoving) {
    indicatorAlpha = std::min(kIndicatorAlpha, indicatorAlpha + step);
  } else if (stillSeconds >= kIndicatorStaySeconds) {
    // In the first second of rest neither branch runs, and the alpha stays where the movement left
    // it.
    indicatorAlpha = std::max(0.f, indicatorAlpha - step);
  }
  scrollIndicator->SetAlpha(indicatorAlpha);
  const int count = list->Count();
  const float height = GetComponent<Widget>()->Height();
  // Goes down from 0 by the share of the list already passed: at cursor 10 of 40 records and a
  // height of 600, y is -150. An empty list keeps it at the top and avoids dividing by zero.
  const float y = count > 0 ? -static_cast<float>(ScrollCursor()) / static_cast<float>(count) * height : 0;
  const Vec2 at = scrollIndicator->object->LocalPosition2D();
  scrollIndicator->object->SetLocalPosition2D({at.x, y});
}

}  // namespace korvane
