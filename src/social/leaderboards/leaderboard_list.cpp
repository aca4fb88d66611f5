#include "social/leaderboards/leaderboard_list.h"

#include "app/popups/popup_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "online/cache_pvp.h"
#include "online/protocol/leaderboard_messages.h"
#include "online/state/online_state.h"
#include "social/leaderboards/leaderboard_row.h"
#include "social/leaderboards/popup_leaderboard.h"

namespace korvane {
namespace {

constexpr std::string_view kKeys[3][2] = {{CachePvp::RANK_WORLD, CachePvp::RANK_WORLD_PVP},
                                          {CachePvp::RANK_LOCAL, CachePvp::RANK_LOCAL_PVP},
                                          {CachePvp::RANK_FACEBOOK, CachePvp::RANK_FACEBOOK_PVP}};
constexpr float kRepositionDelay = 0.1f;
// Rows that slide in when a board is drawn: more than a screen holds.
constexpr int kMostAppearing = 16;

// The type of the board that a tab shows now.
int ShownType(int tab) {
  if (Online::Picks().LoadMegaRank) return LeaderboardType::kMegaWorld + tab;
  switch (PopupManager::Instance()->typeRank) {
    case PopupManager::RankFamily::Pvp:
      return LeaderboardType::kPvpWorld + tab;
    case PopupManager::RankFamily::Coop:
      return LeaderboardType::kCoopWorld + tab;
    default:
      return LeaderboardType::kCampaignWorld + tab;
  }
}

}  // namespace

void InfiniteListPopulator::Describe(Schema<InfiniteListPopulator>& s) {
  s.Base<Component>().Fields(FIELD(popupLeaderboard).Required(), FIELD(list).Required(), FIELD(enableLog));
  s.Operations(OP(RefreshTableView), OP(NoSections), OP(ThreeSections), OP(JumpTo30));
}
REGISTER_COMPONENT(InfiniteListPopulator);
void InfiniteListPopulatorLocal::Describe(Schema<InfiniteListPopulatorLocal>& s) {
  s.Base<InfiniteListPopulator>();
}
REGISTER_COMPONENT(InfiniteListPopulatorLocal);
void InfiniteListPopulatorFacebook::Describe(Schema<InfiniteListPopulatorFacebook>& s) {
  s.Base<InfiniteListPopulator>();
}
REGISTER_COMPONENT(InfiniteListPopulatorFacebook);

// Every board reaches each list: its own tab's it keeps, and another tab's makes its own stale.
void InfiniteListPopulator::OnCreated() {
  Online().tournament.boardLoaded.Add(this, [this](const Pvp::Leaderboard& board) {
    const Tab boardTab = static_cast<Tab>(LeaderboardType::TabOf(board.type));
    if (boardTab == tab) return OnFresh(board);
    OnOtherTab(boardTab,
               board.type >= LeaderboardType::kMegaWorld && board.type < LeaderboardType::kCoopWorld);
  });
  popupLeaderboard->keptBoard.Add(this, [this](int kept, bool isMega, bool forced) {
    if (kept == ToInt(tab)) return OnKept(isMega, forced);
    OnOtherTab(static_cast<Tab>(kept), isMega);
  });
}

std::string_view InfiniteListPopulator::KeyOf(bool isPvpFamily) const {
  return kKeys[ToInt(tab)][isPvpFamily];
}

const std::vector<InfiniteListPopulator::PlayerPtr>& InfiniteListPopulator::Shown() const {
  return kept[PopupLeaderboard::IsPvpFamily()];
}

// The rows of another tab are drawn now: this list's own are stale.
void InfiniteListPopulator::OnOtherTab(Tab other, bool isMega) {
  const PopupManager::RankFamily kind = PopupManager::Instance()->typeRank;
  loadRank = kKeys[ToInt(other)][isMega || kind == PopupManager::RankFamily::Pvp];
}

// A board is kept by its own type, and drawn only if it is the board of the tab on screen: a late answer
// of another league is only kept.
void InfiniteListPopulator::OnFresh(const Pvp::Leaderboard& board) {
  if (enableLog) Log::Debug("{}: board {} of {} players", object->name, board.type, board.topRanking.size());
  const bool isPvpFamily = LeaderboardType::IsPvpFamily(board.type);
  kept[isPvpFamily] = board.topRanking;
  const std::string& shownTab = popupLeaderboard->LoadRank();
  if (board.type != ShownType(ToInt(tab)) || (shownTab != KeyOf(false) && shownTab != KeyOf(true))) return;
  loadRank = KeyOf(isPvpFamily);
  InitTableView(kept[isPvpFamily], {}, 0);
}

// The world's list tells of each kept board that it hears and of each that it draws, whatever enableLog says.
void InfiniteListPopulator::OnKept(bool isMega, bool isForced) {
  const bool isWorld = tab == Tab::World;
  if (isWorld) Log::Debug("{}", isMega ? "OnLoadedCacheWorldMegaRank" : "OnLoadedCacheWorldRank");
  const bool isPvpFamily = isMega || PopupManager::Instance()->typeRank == PopupManager::RankFamily::Pvp;
  if (!isForced && loadRank == KeyOf(isPvpFamily)) {
    // Its rows show its board still, but choosing another tab hid them, and no board of that tab has come
    // since to make them stale.
    if (!object->IsActiveSelf()) Reposition();
    return;
  }
  if (isWorld) Log::Debug("{}", isPvpFamily ? "LoadedCacheWorldRankPVP" : "LoadedCacheWorldRank");
  loadRank = KeyOf(isPvpFamily);
  InitTableView(kept[isPvpFamily], {}, 0);
}

void InfiniteListPopulator::InitTableView(const std::vector<PlayerPtr>& records, std::vector<int> sections,
                                          int inStartIndex) {
  originalData = records;
  dataList = records;
  sectionsIndices.clear();
  for (const int section : sections) {
    const int position = section + static_cast<int>(sectionsIndices.size());
    if (position < static_cast<int>(dataList.size())) {
      dataList.insert(dataList.begin() + position, nullptr);
      sectionsIndices.push_back(position);
    } else if (enableLog) {
      Log::Warning(
          "InfiniteListPopulator.InitTableView() section index {} value is larger than last data index "
          "and is ignored",
          section);
    }
  }
  startIndex = inStartIndex;

  const auto bind = [this](Object& row, int index) {
    const PlayerPtr& player = dataList.at(index);
    if (!player) {
      const auto ordinal = std::ranges::find(sectionsIndices, index) - sectionsIndices.begin();
      const Ref<InfiniteSectionBehavior> header = row.GetComponent<InfiniteSectionBehavior>();
      header->itemDataIndex = index;
      header->label->SetText(GetTitleForSection(static_cast<int>(ordinal)));
      return;
    }
    const Ref<InfiniteItemBehavior> shown = row.GetComponent<InfiniteItemBehavior>();
    shown->listPopulator = this;
    shown->itemDataIndex = index;
    shown->SetData(*player);
  };
  if (sectionsIndices.empty()) {
    list->Show(dataList.size(), bind);
  } else {
    list->Show(dataList.size(), bind, [this](int index) { return dataList.at(index) ? 0 : 1; });
  }
  if (startIndex > 0) list->ScrollTo(startIndex);

  pendingReposition.Cancel();
  pendingReposition = AfterSeconds(this, kRepositionDelay, [this] { Reposition(); }, TimeKind::Real);
}

void InfiniteListPopulator::RefreshTableView() {
  if (enableLog && originalData.empty())
    Log::Warning("InfiniteListPopulator.InitTableView() trying to refresh with no data");
  // The headers stand at list positions, each past the ones before it; they are given as data positions.
  std::vector<int> sections;
  for (const int position : sectionsIndices)
    sections.push_back(position - static_cast<int>(sections.size()));
  InitTableView(originalData, sections, startIndex);
}

// Shows the list, if its tab is still on screen, and slides its rows in.
void InfiniteListPopulator::Reposition() {
  const std::string& shownTab = popupLeaderboard->LoadRank();
  if (tab == Tab::World) Log::Debug("popupLeaderboard.loadRank : {}", shownTab);
  if (shownTab != KeyOf(false) && shownTab != KeyOf(true)) return;
  object->SetActive(true);
  list->Refresh();
  int appearing = 0;
  for (int index = startIndex; index < list->Count() && appearing < kMostAppearing; ++index) {
    const Ref<Object> row = list->RowAt(index);
    if (!row) break;
    if (const Ref<InfiniteItemBehavior> shown = row->GetComponent<InfiniteItemBehavior>())
      shown->TweenAppear(appearing);
    ++appearing;
  }
}

void InfiniteListPopulator::Clear() {
  list->Clear();
  loadRank.clear();
}

int InfiniteListPopulator::GetJumpIndexForItem(int itemDataIndex) const {
  for (int k = static_cast<int>(sectionsIndices.size()) - 1; k >= 0; --k) {
    if (sectionsIndices[k] < itemDataIndex) return itemDataIndex + k + 1;
  }
  return itemDataIndex;
}

int InfiniteListPopulator::GetRealIndexForItem(int itemDataIndex) const {
  for (int k = static_cast<int>(sectionsIndices.size()) - 1; k >= 0; --k) {
    if (sectionsIndices[k] < itemDataIndex) return itemDataIndex - (k + 1);
  }
  return itemDataIndex;
}

void InfiniteListPopulator::JumpTo30() {
  constexpr int kJump = 30;
  startIndex = GetJumpIndexForItem(kJump);
  RefreshTableView();
}

void InfiniteListPopulator::itemIsPressed(int itemDataIndex, bool isDown) {
  const int real = GetRealIndexForItem(itemDataIndex);
  if (enableLog) Log::Debug("Pressed down item {} {}", real, isDown ? "True" : "False");
  InfiniteItemIsPressedEvent.Raise(real, isDown);
}

void InfiniteListPopulator::itemClicked(int itemDataIndex) {
  const int real = GetRealIndexForItem(itemDataIndex);
  if (enableLog) Log::Debug("Clicked item {}", real);
  // The board drawn: the one kept for the league may since be a late answer of the other league of the list.
  if (real < 0 || real >= std::ssize(originalData)) return;
  PopupManager::ShowProfilePopup(originalData[real]);
  InfiniteItemIsClickedEvent.Raise(real);
}

void InfiniteSectionBehavior::Describe(Schema<InfiniteSectionBehavior>& s) {
  s.Base<Component>().Fields(FIELD(label).Required());
}
REGISTER_COMPONENT(InfiniteSectionBehavior);
}  // namespace korvane
