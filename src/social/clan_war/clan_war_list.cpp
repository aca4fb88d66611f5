/*
 * Shows a list of records with section headers mixed in, and picks the sprites for clan war runes,
 * leagues and avatars. InitTableView turns header positions counted in records into row positions
 * kept in sectionsIndices, and the row binding, the index conversions and a later RefreshTableView
 * all read that vector. Presses and clicks arrive as row indices and are passed on as record
 * indices, so listeners need not know about headers.
 */
#include "social/clan_war/clan_war_list.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/timers.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "online/clan_war/clan_war_tables.h"
#include "online/protocol/clan_messages.h"
#include "social/clan_war/popup_armory.h"

namespace korvane {
namespace {

// Row kinds handed to the list, so that a header and a record are told apart when rows are shown.
constexpr int kRow = 0;
constexpr int kHeader = 1;

}  // namespace

USES_ASSETS("sprite", "ClanWar_Item_Rune_{Purple,Blue,Red,Yellow,Green,Orange}", "ClanWar_Item_Empty",
            "ClanWar_Rank_{Bronze,Sliver,Gold,Legend}_0", "avt_Avt_{02..10}");

// The one table of runes and leagues, with the empty slot for an unknown rune.
std::string_view ClanWarSprites::Rune(std::string_view name) {
  const std::string_view sprite = ClanWarTables::RuneItemSprite(name);
  return sprite.empty() ? EMPTY_RUNE : sprite;
}

std::string_view ClanWarSprites::League(std::string_view levelCode) {
  return ClanWarTables::RankSprite(levelCode);
}

std::string ClanWarSprites::Avatar(int avatar) {
  return ClanInfo::AvatarSprite(avatar);
}

// The number comes from the server, so an unknown one is no fault.
void ClanWarSprites::ShowAvatar(Image& image, int avatar) {
  image.SetForeignSprite(Avatar(avatar), Avatar(0));
}

void ClanWarList::Describe(Schema<ClanWarList>& s) {
  s.Base<Component>().Fields(FIELD(list).Required(), FIELD(enableLog), FIELD(inviteFriendScript));
}

void SectionClanWar::Describe(Schema<SectionClanWar>& s) {
  s.Base<Component>().Fields(FIELD(label).Required());
}
REGISTER_COMPONENT(SectionClanWar);

void ClanWarList::RefreshTableView() {
  if (enableLog && RecordCount() == 0)
    Log::Warning("InfiniteListPopulator.InitTableView() trying to refresh with no data");
  // As the leaderboard's list: the headers are given again as data positions.
  std::vector<int> sections;
  // The headers already copied are the ones standing above this one, so taking off their number
  // undoes the shift: rows {0, 4} give back data positions {0, 3}.
  for (const int position : sectionsIndices)
    sections.push_back(position - static_cast<int>(sections.size()));
  InitTableView(sections, startIndex);
}

// Each header pushes the later ones down a place; one that would stand past the data is dropped.
void ClanWarList::InitTableView(std::vector<int> sections, int inStartIndex) {
  startIndex = inStartIndex;
  int count = RecordCount();
  sectionsIndices.clear();
  // Positions are expected in ascending order. With 5 records and {0, 3}, the first header stays
  // at 0 and the count becomes 6, then the second lands at 3 + 1 = 4 and the count becomes 7. With
  // no records every header is dropped, and a refresh starts from the kept ones only.
  for (const int section : sections) {
    const int position = section + static_cast<int>(sectionsIndices.size());
    if (position < count) {
      sectionsIndices.push_back(position);
      ++count;
    } else if (enableLog) {
      Log::Warning(
          "InfiniteListPopulator.InitTableView() section index {} value is larger than last data index and "
          "is ignored",
          section);
    }
  }

  const auto isHeader = [this](int index) {
    return std::ranges::find(sectionsIndices, index) != sectionsIndices.end();
  };
  const auto bind = [this, isHeader](Object& row, int index) {
    if (enableLog) Log::Debug("{}::{}", row.name, isHeader(index) ? "listSection" : "listItem");
    if (isHeader(index)) {
      // The title goes by the header's place among the kept headers, not by its row index.
      const auto ordinal = std::ranges::find(sectionsIndices, index) - sectionsIndices.begin();
      row.GetComponent<SectionClanWar>()->label->SetText(GetTitleForSection(static_cast<int>(ordinal)));
      return;
    }
    BindRecord(row, GetRealIndexForItem(index), index);
  };
  if (sectionsIndices.empty()) {
    list->Show(static_cast<size_t>(count), bind);
  } else {
    list->Show(static_cast<size_t>(count), bind,
               [isHeader](int index) { return isHeader(index) ? kHeader : kRow; });
  }
  if (startIndex > 0) list->ScrollTo(startIndex);

  // Cancelling first leaves one reposition pending when the list is set up again within the delay.
  pendingReposition.Cancel();
  pendingReposition = AfterSeconds(this, repositionDelay, [this] { RepositionList(); }, TimeKind::Real);
}

void ClanWarList::RepositionList() {
  list->View()->ResetPosition();
}

void ClanWarList::RestoreArmoryGeometry() {
  object->SetActive(true);
  if (inviteFriendScript) inviteFriendScript->RestorePanel(*object);
  list->View()->ResetPosition();
}

// Searches from the last header back, since k + 1 headers stand above the row: with headers at {0,
// 4}, row 5 is record 3. A header's own row gives the record after it, as row 4 also gives 3, so
// binding tests for a header first.
int ClanWarList::GetRealIndexForItem(int itemDataIndex) const {
  for (int k = static_cast<int>(sectionsIndices.size()) - 1; k >= 0; --k) {
    if (sectionsIndices[k] < itemDataIndex) return itemDataIndex - (k + 1);
  }
  return itemDataIndex;
}

int ClanWarList::GetJumpIndexForItem(int realIndex) const {
  for (int k = static_cast<int>(sectionsIndices.size()) - 1; k >= 0; --k) {
    if (sectionsIndices[k] < realIndex) return realIndex + k + 1;
  }
  return realIndex;
}

// The first index that currently has a row, or 0 when none has.
int ClanWarList::ScrollCursor() const {
  for (int index = 0; index < list->Count(); ++index) {
    if (list->RowAt(index)) return index;
  }
  return 0;
}

void ClanWarList::itemIsPressed(int itemDataIndex, bool isDown) {
  const int real = GetRealIndexForItem(itemDataIndex);
  if (enableLog) Log::Debug("Pressed down item {} {}", real, isDown ? "True" : "False");
  InfiniteItemIsPressedEvent.Raise(real, isDown);
}

void ClanWarList::itemClicked(int itemDataIndex) {
  const int real = GetRealIndexForItem(itemDataIndex);
  if (enableLog) Log::Debug("Clicked item {}", real);
  // The list's own handling runs before the event reaches its listeners.
  OnItemClicked(real);
  InfiniteItemIsClickedEvent.Raise(real);
}

}  // namespace korvane
