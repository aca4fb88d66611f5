#include "social/clan_war/clan_war_rankings.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/protocol/clan_messages.h"
#include "online/protocol/clan_war_messages.h"

namespace korvane {
namespace {

using Board = EventName::LoadLeaderboard;

// By board: world, then local.
constexpr Board kLoad[] = {Board::LoadWorldRankClanWar, Board::LoadLocalRankClanWar};
constexpr Board kLoaded[] = {Board::LoadedWorldRankClanWar, Board::LoadedLocalRankClanWar};
constexpr Board kLoadedCache[] = {Board::LoadedCacheWorldRankClanWar, Board::LoadedCacheLocalRankClanWar};
constexpr std::string_view kBoards[] = {"world", "local"};
constexpr Leaderboard kThrottles[] = {Leaderboard::WorldClanWar, Leaderboard::LocalClanWar};
constexpr int kRequests[] = {CSClanWarRanking::WORLD, CSClanWarRanking::LOCAL};
constexpr double kReloadSeconds = 10;
constexpr int kForced = 1;
constexpr std::string_view kTopFrames[] = {InfiniteItemWorldClanWar::PVP_TOP1_SPRITE_NAME,
                                           InfiniteItemWorldClanWar::PVP_TOP2_SPRITE_NAME,
                                           InfiniteItemWorldClanWar::PVP_TOP3_SPRITE_NAME};
constexpr Color kFullClan{0.6f, 0.17f, 0.29f, 1};

bool IsForced(const Message& message) {
  const int* data = message.TryData<int>();
  return data && *data == kForced;
}

}  // namespace

USES_ASSETS("sprite", "PVP_top{1..3}_frame", "PVP_local_titler_a", "PVP_local_titler_d");
USES_ASSETS("term", "leaderboard", "title_clan_trophy", "glory_point", "clan_open", "clan_closed");

void SendListenerManagerClanWar::Describe(Schema<SendListenerManagerClanWar>& s) {
  s.Base<Component>();
}
REGISTER_COMPONENT(SendListenerManagerClanWar);

void SendListenerManagerClanWar::OnCreated() {
  for (const bool isLocal : {false, true}) {
    Messages::Subscribe(this, kLoad[isLocal],
                        [this, isLocal](const Message& message) { OnLoad(message, isLocal); });
  }
}

void SendListenerManagerClanWar::OnLoad(const Message& message, bool isLocal) {
  if (IsForced(message)) return Load(isLocal, true);
  if (loadRank != kBoards[isLocal]) Load(isLocal, false);
}

// The first request of a run always goes out; later ones once more than ten seconds have passed.
void SendListenerManagerClanWar::Load(bool isLocal, bool force) {
  loadRank = kBoards[isLocal];
  ReloadThrottle& throttle = PopupManager::Throttle(kThrottles[isLocal]);
  if (throttle.canLoad || throttle.SecondsPassed() > kReloadSeconds) {
    CSClanWarRanking{.type = kRequests[isLocal]}.Send();
    throttle.Stamp();
    return;
  }
  if (force) {
    Messages::Send(kLoadedCache[isLocal], kForced, object);
  } else {
    Messages::Send(kLoadedCache[isLocal]);
  }
}

void InfiniteItemWorldClanWar::Describe(Schema<InfiniteItemWorldClanWar>& s) {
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

void InfiniteItemWorldClanWar::SetData(const ClanInfo& clan, int oldIndex) {
  object->SetActive(true);
  m_Clan = clan;
  const bool isTop = itemDataIndex >= 0 && itemDataIndex < std::ssize(kTopFrames);
  sBigFrame->object->SetActive(isTop);
  if (isTop) sBigFrame->SetSprite(kTopFrames[itemDataIndex]);
  lId->object->SetActive(!isTop);
  lId->SetText(std::to_string(itemDataIndex + 1));
  ClanWarSprites::ShowAvatar(*sAvatar, clan.avatar);

  const ClanWarLevelInfo league = clan.clanWarLevelInfo.value_or(ClanWarLevelInfo{});
  lTrophy->SetText(Localize("title_clan_trophy") + ": " + GameContext::FormatNumber(league.trophy));
  lGloryPoint->SetText(Localize("glory_point") + ": " +
                       GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  lTotalMember->SetColor(clan.size == clan.totalMember ? kFullClan : kWhite);
  lTotalMember->SetText(fmt::format("{}/{}", clan.totalMember, clan.size));
  lName->SetForeignText(clan.name);

  // "I" lights the middle star, "II" the outer two, "III" all three.
  const bool isTwo = league.name == "II";
  const bool isThree = league.name == "III";
  for (size_t star = 0; star < listStars.size(); ++star) {
    const bool isMiddle = star == 1;
    listStars[star]->SetActive(isThree || (isTwo ? !isMiddle : isMiddle));
  }
  const std::string_view badge = ClanWarSprites::League(league.code);
  sRank->object->SetActive(!badge.empty());
  sRank->SetSprite(badge);
  if (!badge.empty()) sRank->UseNativeSize();
}

void InfiniteItemWorldClanWar::OnClick() {
  CSClanInfo{.id = m_Clan.id}.Send();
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

void InfiniteListWorldClanWar::OnCreated() {
  Messages::Subscribe(this, kLoaded[isLocal], [this](const Message& message) { OnLoaded(message); });
  Messages::Subscribe(this, kLoadedCache[isLocal],
                      [this](const Message& message) { OnLoadedCache(message); });
  for (const Board other : {kLoaded[!isLocal], kLoadedCache[!isLocal]})
    Messages::Subscribe(this, other, [this] { loadRank = kBoards[!isLocal]; });
}

// Data of another kind is an empty ranking.
void InfiniteListWorldClanWar::OnLoaded(const Message& message) {
  loadRank = OwnBoard();
  const auto* clans = message.TryData<std::vector<ClanInfo>>();
  listClan = clans ? *clans : std::vector<ClanInfo>{};
  Fill();
}

// Draws the kept ranking again when forced, or when the other board was drawn since.
void InfiniteListWorldClanWar::OnLoadedCache(const Message& message) {
  if (!IsForced(message) && loadRank == OwnBoard()) return;
  loadRank = OwnBoard();
  Fill();
}

void InfiniteListWorldClanWar::BindRecord(Object& row, int realIndex, int itemDataIndex) {
  if (realIndex < 0 || realIndex >= RecordCount()) return;
  const Ref<InfiniteItemWorldClanWar> shown = row.GetComponent<InfiniteItemWorldClanWar>();
  shown->listPopulator = this;
  shown->itemDataIndex = itemDataIndex;
  shown->SetData(listClan[realIndex], itemDataIndex);
}

void InfiniteListWorldClanWar::RepositionList() {
  object->SetActive(true);
  list->View()->ResetPosition();
}

void InfiniteListWorldClanWar::Join(const ClanInfo& clan) {
  CSClanJoinRequest{.id = clan.id}.Send();
}

void InfiniteListPopulatorClanInfo::Describe(Schema<InfiniteListPopulatorClanInfo>& s) {
  s.Base<FriendshipList>();
}
REGISTER_COMPONENT(InfiniteListPopulatorClanInfo);

void InfiniteListPopulatorClanInfo::OnEnabled() {
  Hide();
  Messages::Subscribe(this, EventName::Clan::LoadedClanInfo, [this](const Message& message) {
    const auto* members = message.TryData<std::vector<std::shared_ptr<Pvp::Player>>>();
    Show(members ? *members : std::vector<std::shared_ptr<Pvp::Player>>{});
  });
}

void InfiniteListPopulatorClanInfo::OnDisabled() {
  Messages::Unsubscribe(this, EventName::Clan::LoadedClanInfo);
}

void PopupLeaderboardClanWar::Describe(Schema<PopupLeaderboardClanWar>& s) {
  s.Base<Component>().Fields(
      FIELD(panelClanInfo).Required(), FIELD(avatarClanInfo).Required(), FIELD(nameClanInfo).Required(),
      FIELD(memberClanInfo).Required(), FIELD(scoreValueClanInfo).Required(),
      FIELD(typeValueClanInfo).Required(), FIELD(levelRequiredValueClanInfo).Required(),
      FIELD(loading).Required(), FIELD(lTitle).Required(), FIELD(scrollviewWorld).Required(),
      FIELD(scrollviewLocal).Required(), FIELD(sBtnWorld).Required(), FIELD(sBtnLocal).Required());
  s.Operations(OP(OnClickBtnWorld), OP(OnClickBtnLocal), OP(OnClickClosePopup));
}
REGISTER_COMPONENT(PopupLeaderboardClanWar);

void PopupLeaderboardClanWar::OnCreated() {
  for (const bool isLocal : {false, true}) {
    Messages::Subscribe(this, kLoad[isLocal],
                        [this, isLocal](const Message& message) { OnLoad(message, isLocal); });
    for (const Board loaded : {kLoaded[isLocal], kLoadedCache[isLocal]})
      Messages::Subscribe(this, loaded, [this] { loading->SetActive(false); });
  }
}

void PopupLeaderboardClanWar::OnEnabled() {
  for (const Ref<Object>& view : {scrollviewWorld, scrollviewLocal}) {
    if (const Ref<RecyclingList> rows = view->GetComponent<RecyclingList>()) rows->Clear();
  }
  loading->SetActive(false);
  panelClanInfo->SetActive(false);
  loadRank = "local";
  lTitle->SetText(Localize("leaderboard"));
  Messages::Subscribe(this, EventName::Clan::ClanInfo, [this](const Message& message) {
    const auto* clan = message.TryData<std::optional<ClanInfo>>();
    if (!clan || !*clan) return;
    ci = **clan;
    ShowClanInfo(*ci);
  });
}

void PopupLeaderboardClanWar::OnDisabled() {
  Messages::Unsubscribe(this, EventName::Clan::ClanInfo);
}

void PopupLeaderboardClanWar::OnFrame() {
  if (backKey.Accept()) OnClickClosePopup();
}

void PopupLeaderboardClanWar::Click(bool isLocal) {
  if (loadRank == kBoards[isLocal]) return;
  loadRank = kBoards[isLocal];
  loading->SetActive(true);
  scrollviewLocal->SetActive(isLocal);
  scrollviewWorld->SetActive(!isLocal);
  Messages::Send(kLoad[isLocal]);
}

void PopupLeaderboardClanWar::OnLoad(const Message& message, bool isLocal) {
  if (IsForced(message) || loadRank != kBoards[isLocal]) loadRank = kBoards[isLocal];
  Select(isLocal);
}

// The board's view is the one shown, so that the last visit's other board does not stay under it.
void PopupLeaderboardClanWar::Select(bool isLocal) {
  sBtnWorld->SetSprite(isLocal ? UNSELECTED_SPRITE_NAME : SELECTED_SPRITE_NAME);
  sBtnLocal->SetSprite(isLocal ? SELECTED_SPRITE_NAME : UNSELECTED_SPRITE_NAME);
  scrollviewLocal->SetActive(isLocal);
  scrollviewWorld->SetActive(!isLocal);
}

void PopupLeaderboardClanWar::ShowClanInfo(const ClanInfo& clan) {
  panelClanInfo->SetActive(true);
  ClanWarSprites::ShowAvatar(*avatarClanInfo, clan.avatar);
  scoreValueClanInfo->SetText(GameContext::FormatNumber(static_cast<int32_t>(clan.score)));
  typeValueClanInfo->SetText(Localize(clan.IsClosed() ? "clan_closed" : "clan_open"));
  levelRequiredValueClanInfo->SetText(std::to_string(clan.requiredLevel));
  nameClanInfo->SetForeignText(clan.name);
  memberClanInfo->SetText(fmt::format("{}/{}", clan.totalMember, clan.size));
  Messages::Send(EventName::Clan::LoadedClanInfo, MembersByRole(clan), object);
}

void PopupLeaderboardClanWar::OnClickClosePopup() {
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
