/*
 * Runs the clan war's leaderboard as a popup with two boards, world and local, picked throughout
 * by one bool. Opening a board goes through the loader, which either sends a ranking request or
 * reports that it is too soon, in which case the board's list draws its stored records again.
 * Answers don't come back through the loader: the popup and both lists subscribe to the ranking
 * message, the popup to end the loading sign and each list to fill from its own board's answer. A
 * tapped row climbs to the popup, which asks for that clan and opens the details panel over the
 * board.
 */
#include "social/clan_war/clan_war_rankings.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"
#include "online/session/online_action.h"
#include "social/clans/clan_card.h"

namespace korvane {
namespace {

// These three tables are indexed by isLocal, so false (0) is the world board and true (1) the
// local one. Their order must stay the same in all three, or a board would be asked for under the
// other's throttle.
constexpr std::string_view kBoards[] = {"world", "local"};
constexpr Leaderboard kThrottles[] = {Leaderboard::WorldClanWar, Leaderboard::LocalClanWar};
constexpr int kRequests[] = {CSClanWarRanking::WORLD, CSClanWarRanking::LOCAL};
constexpr double kReloadSeconds = 10;
// Indexed by data position: position 0 takes the first frame, position 2 the last. The array's
// length also decides how many places get a frame instead of a number.
constexpr std::string_view kTopFrames[] = {InfiniteItemWorldClanWar::PVP_TOP1_SPRITE_NAME,
                                           InfiniteItemWorldClanWar::PVP_TOP2_SPRITE_NAME,
                                           InfiniteItemWorldClanWar::PVP_TOP3_SPRITE_NAME};

}  // namespace

// The braces cover the numbers 1 to 3, so this names the same three frames as the PVP_TOP
// constants; a renamed sprite has to be changed in both places.
USES_ASSETS("sprite", "PVP_top{1..3}_frame", "PVP_local_titler_a", "PVP_local_titler_d");
USES_ASSETS("term", "leaderboard", "title_clan_trophy", "glory_point");

void SendListenerManagerClanWar::Describe(Schema<SendListenerManagerClanWar>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(SendListenerManagerClanWar);

// The first request of a run always goes out; later ones once more than ten seconds have passed since one
// went.
bool SendListenerManagerClanWar::Load(bool isLocal, std::function<void(const ActionFailure&)> failed) {
  // Taken by reference, since Stamp below must reach the throttle that PopupManager holds. Each
  // board has its own, so opening the world board does not delay a request for the local one.
  ReloadThrottle& throttle = PopupManager::Throttle(kThrottles[isLocal]);
  if (!throttle.IsDue(kReloadSeconds)) return false;
  // A board not had is asked for again at the next opening.
  const auto notHad = [board = kThrottles[isLocal],
                       failed = std::move(failed)](const ActionFailure& failure) {
    // Undoes the wait for this board only, then passes the failure on to the caller, which still
    // has its loading sign to take down.
    PopupManager::Throttle(board).canLoad = true;
    failed(failure);
  };
  // Stamped only when the request really started, so that an ask which did not go out does not use
  // up the ten seconds.
  if (Online::Act(this, CSClanWarRanking{.type = kRequests[isLocal]}, {.failed = notHad}) ==
      ActionStart::Started)
    throttle.Stamp();
  return true;
}

void InfiniteItemWorldClanWar::Describe(Schema<InfiniteItemWorldClanWar>& s) {
  // All fields are required because SetData uses them without null checks.
  s.Base<Component>().Fields(FIELD(sBigFrame).Required(), FIELD(sAvatar).Required(), FIELD(lId).Required(),
                             FIELD(lName).Required(), FIELD(lTrophy).Required(),
                             FIELD(lGloryPoint).Required(), FIELD(lTotalMember).Required(),
                             FIELD(sRank).Required(), FIELD(listStars).Required());
  s.Operations(OP(OnClick), OP(OnPress), OP(OnRelease));
}
REGISTER_COMPONENT(InfiniteItemWorldClanWar);

void InfiniteItemLocalClanWar::Describe(Schema<InfiniteItemLocalClanWar>& s) {
  s.Base<InfiniteItemWorldClanWar>();
}
REGISTER_COMPONENT(InfiniteItemLocalClanWar);

// Rows are recycled, so every element is set both ways, on and off; anything left alone would
// still show the clan that the row held before. The place comes from itemDataIndex, which the list
// must set before this call; oldIndex is not read.
void InfiniteItemWorldClanWar::SetData(const ClanInfo& clan, int oldIndex) {
  object->SetActive(true);
  m_Clan = clan;
  // Positions 0 to 2 show a frame and hide the number; position 3 shows the number 4.
  const bool isTop = itemDataIndex >= 0 && itemDataIndex < std::ssize(kTopFrames);
  sBigFrame->object->SetActive(isTop);
  if (isTop) sBigFrame->SetSprite(kTopFrames[itemDataIndex]);
  lId->object->SetActive(!isTop);
  lId->SetNumber(itemDataIndex + 1);
  ClanWarSprites::ShowAvatar(*sAvatar, clan.avatar);

  // A clan without league data is drawn with the default values, not skipped.
  const ClanWarLevelInfo league = clan.clanWarLevelInfo.value_or(ClanWarLevelInfo{});
  lTrophy->SetText(Localize("title_clan_trophy") + ": " + GameContext::FormatNumber(league.trophy));
  lGloryPoint->SetText(Localize("glory_point") + ": " +
                       GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  ShowMemberCount(*lTotalMember, clan.totalMember, clan.size);
  lName->SetForeignText(clan.name);

  // "I" lights the middle star, "II" the outer two, "III" all three.
  const bool isTwo = league.name == "II";
  // A name that is neither "II" nor "III" lights the middle star alone, as "I" does.
  const bool isThree = league.name == "III";
  for (size_t star = 0; star < listStars.size(); ++star) {
    const bool isMiddle = star == 1;
    listStars[star]->SetActive(isThree || (isTwo ? !isMiddle : isMiddle));
  }
  const std::string_view badge = ClanWarSprites::League(league.code);
  sRank->object->SetActive(!badge.empty());
  sRank->SetSprite(badge);
  // Resized after the sprite is set, since badges may differ in size and the row may have held
  // another one.
  if (!badge.empty()) sRank->UseNativeSize();
}

void InfiniteItemWorldClanWar::OnClick() {
  // Goes straight to the popup above the row, not through the list's itemClicked, so a tap here
  // does not raise the list's click event.
  if (const Ref<PopupLeaderboardClanWar> popup = object->GetComponentInParent<PopupLeaderboardClanWar>())
    popup->AskClan(m_Clan.id);
}

void InfiniteItemWorldClanWar::OnPress() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, true);
}

void InfiniteItemWorldClanWar::OnRelease() {
  if (listPopulator) listPopulator->itemIsPressed(itemDataIndex, false);
}

void InfiniteListWorldClanWar::Describe(Schema<InfiniteListWorldClanWar>& s) {
  s.Base<ClanWarList>();
}
REGISTER_COMPONENT(InfiniteListWorldClanWar);

void InfiniteListLocalClanWar::Describe(Schema<InfiniteListLocalClanWar>& s) {
  s.Base<InfiniteListWorldClanWar>();
}
REGISTER_COMPONENT(InfiniteListLocalClanWar);

// The list keeps its board's last ranking for its whole life, also while its tab is hidden.
void InfiniteListWorldClanWar::OnCreated() {
  Online().clanWar.ranking.Add(this, [this](const SCClanWarRanking& answer) {
    // Both lists hear both boards' answers, so each drops the other's. isLocal is set in the local
    // list's constructor and thus holds before any answer comes.
    if (answer.type != kRequests[isLocal]) return;
    listClan = answer.clans;
    Fill();
  });
}

void InfiniteListWorldClanWar::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  const Ref<InfiniteItemWorldClanWar> shown = row.GetComponent<InfiniteItemWorldClanWar>();
  // The row's links are set before SetData, which reads itemDataIndex for the place. That position
  // equals the clan's rank less one only because Fill adds no headers; a header would shift the
  // places below it.
  shown->listPopulator = this;
  shown->itemDataIndex = itemDataIndex;
  shown->SetData(listClan[realIndex], itemDataIndex);
}

void InfiniteListWorldClanWar::RepositionList() {
  object->SetActive(true);
  list->View()->ResetPosition();
}

void InfiniteListWorldClanWar::Join(const ClanInfo& clan) {
  AskToJoinClan(this, clan.id);
}

void InfiniteListPopulatorClanInfo::Describe(Schema<InfiniteListPopulatorClanInfo>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListPopulatorClanInfo);

void InfiniteListPopulatorClanInfo::OnEnabled() {
  Hide();
}

void PopupLeaderboardClanWar::Describe(Schema<PopupLeaderboardClanWar>& s) {
  s.Base<Component>().Fields(
      FIELD(panelClanInfo).Required(), FIELD(avatarClanInfo).Required(), FIELD(nameClanInfo).Required(),
      FIELD(memberClanInfo).Required(), FIELD(scoreValueClanInfo).Required(),
      FIELD(typeValueClanInfo).Required(), FIELD(levelRequiredValueClanInfo).Required(),
      FIELD(loading).Required(), FIELD(lTitle).Required(), FIELD(scrollviewWorld).Required(),
      FIELD(scrollviewLocal).Required(), FIELD(sBtnWorld).Required(), FIELD(sBtnLocal).Required(),
      FIELD(loader).Required(), FIELD(worldList).Required(), FIELD(localList).Required(),
      FIELD(clanMembers).Required());
  s.Operations(OP(OnClickBtnWorld), OP(OnClickBtnLocal), OP(OnClickClosePopup), OP(OpenLocal));
}
REGISTER_COMPONENT(PopupLeaderboardClanWar);

void PopupLeaderboardClanWar::OnCreated() {
  Online().clanWar.ranking.Add(this, [this](const SCClanWarRanking&) { loading->SetActive(false); });
}

void PopupLeaderboardClanWar::OnEnabled() {
  // Only the drawn rows are cleared. The lists keep their records, so a board opened again too
  // soon for a new request can still be drawn from them.
  for (const Ref<Object>& view : {scrollviewWorld, scrollviewLocal}) {
    if (const Ref<RecyclingList> rows = view->GetComponent<RecyclingList>()) rows->Clear();
  }
  // Makes answers still on their way from the previous opening stale, as AskClan compares its copy
  // with this count.
  ++openings;
  loading->SetActive(false);
  panelClanInfo->SetActive(false);
  loadRank = "local";
  lTitle->SetText(Localize("leaderboard"));
}

// Another screen may ask for a clan too, so only the clan asked for opens the card, and only in the opening
// of the board that asked: one that comes once the board was closed and opened again opens nothing.
void PopupLeaderboardClanWar::AskClan(int64_t id) {
  Online::Act(this, CSClanInfo{.id = id},
              {.answered =
                   [this, id, opening = openings](const SCClanInfo& answer) {
                     // The opening and the id were copied when the request went out. With clan 7
                     // asked for, an answer for clan 9, or one without details, leaves the panel
                     // as it is.
                     if (opening != openings || !answer.info || answer.info->id != id) return;
                     ci = *answer.info;
                     ShowClanInfo(*ci);
                   },
               .failed = [](const ActionFailure& failure) { ShowFailure(failure); }});
}

void PopupLeaderboardClanWar::OnFrame() {
  if (backKey.Accept()) OnClickClosePopup();
}

void PopupLeaderboardClanWar::Click(bool isLocal) {
  // A tap on the board already chosen does nothing. OpenLocal calls Open directly because
  // OnEnabled has already set loadRank to "local", and this test would swallow the first opening.
  if (loadRank != kBoards[isLocal]) Open(isLocal);
}

// A board within ten seconds of its last answer draws that answer again.
void PopupLeaderboardClanWar::Open(bool isLocal) {
  loadRank = kBoards[isLocal];
  Select(isLocal);
  // Raised before the request, so that a failure reported during the call still takes it down. On
  // success the ranking subscription from OnCreated does so.
  loading->SetActive(true);
  const bool asked = loader->Load(isLocal, [this](const ActionFailure& failure) {
    loading->SetActive(false);
    ShowFailure(failure);
  });
  if (asked) return;
  // No request went out, so no answer will come to end the loading sign.
  loading->SetActive(false);
  (isLocal ? localList : worldList)->DrawKept();
}

// The board's view is the one shown, so that the last visit's other board does not stay under it.
void PopupLeaderboardClanWar::Select(bool isLocal) {
  sBtnWorld->SetSprite(isLocal ? UNSELECTED_SPRITE_NAME : SELECTED_SPRITE_NAME);
  sBtnLocal->SetSprite(isLocal ? SELECTED_SPRITE_NAME : UNSELECTED_SPRITE_NAME);
  scrollviewLocal->SetActive(isLocal);
  scrollviewWorld->SetActive(!isLocal);
}

void PopupLeaderboardClanWar::ShowClanInfo(const ClanInfo& clan) {
  // The panel is activated first and the members are shown last: the member list hides itself when
  // it becomes enabled, which would undo an earlier Show.
  panelClanInfo->SetActive(true);
  ClanWarSprites::ShowAvatar(*avatarClanInfo, clan.avatar);
  scoreValueClanInfo->SetText(GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  typeValueClanInfo->SetText(Localize(clan.AdmissionTerm()));
  levelRequiredValueClanInfo->SetNumber(clan.requiredLevel);
  nameClanInfo->SetForeignText(clan.name);
  memberClanInfo->SetText(fmt::format("{}/{}", clan.totalMember, clan.size));
  clanMembers->Show(MembersByRole(clan));
}

void PopupLeaderboardClanWar::OnClickClosePopup() {
  // Serves both the close button and the back key. The order runs from what lies on top down to
  // the board itself, so with the details open one press closes only the panel, and the next
  // closes the leaderboard. The catch-all entry must stay last.
  backKey.Walk({
      {PopupManagerOrlen::IsActiveShopPopup, PopupManagerOrlen::StepBackInShop},
      {PopupManager::IsVideoRewardPopupActive, PopupManager::HideVideoRewardPopup},
      {PopupManager::IsSpecialVideoRewardPopupActive, PopupManager::HideSpecialVideoRewardPopup},
      {PopupManager::IsProfilePopupOnTopActive, PopupManager::HideProfilePopupOnTop},
      {[this] { return panelClanInfo->IsActiveSelf(); }, [this] { panelClanInfo->SetActive(false); }},
      {BackKey::Otherwise, PopupManager::HideLeaderboardClanWar},
  });
}

}  // namespace korvane
