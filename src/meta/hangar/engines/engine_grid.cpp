/*
 * Keeps a sorted copy of the engines it is given and lays them out in rows of five cells. Every
 * change to the copy ends by telling the list its new row count, and the list calls back into
 * FillRow for its rows. Taps travel the other way, from a cell up to its parent grid and on to
 * onTouched. The owner must set onTouched before a cell can be tapped, while marksOf may stay
 * unset.
 */
#include "meta/hangar/engines/engine_grid.h"

#include "engine/content/schema.h"
#include "engine/ui/label.h"
#include "engine/ui/recycling_list.h"

namespace korvane {
namespace {

constexpr size_t kColumns = 5;

// Compared left to right: rarity first, then stars, then the ID as a number, so that 10 ranks
// above 9, which a comparison as text would reverse.
auto Worth(const BaseEngine& listed) {
  return std::tuple(listed.Rarity, listed.StarLevel, std::atoi(listed.ID.c_str()));
}

}  // namespace

USES_ASSETS("term", "sort_ascend", "sort_descend");

void EngineGrid::Describe(Schema<EngineGrid>& s) {
  s.Base<Component>().Fields(FIELD(list).Required(), FIELD(lSort).Required(), FIELD(tiesKeepSlotOrder));
  s.Operations(OP(OnClickBtnSort));
}
REGISTER_COMPONENT(EngineGrid);

void EngineGrid::Open(std::vector<BaseEngine> listed) {
  sortingOrder = SortingOrder::Descend;
  Reload(std::move(listed));
}

void EngineGrid::Reload(std::vector<BaseEngine> listed) {
  engines = std::move(listed);
  SortEngines();
  list->Show(RowCount(), [this](Object& row, int index) { FillRow(row, index); });
}

void EngineGrid::Add(const BaseEngine& added) {
  engines.push_back(added);
  SortEngines();
  Refresh();
}

// Removal leaves the others in order, so no new sort is needed.
void EngineGrid::Remove(const BaseEngine& removed) {
  std::erase(engines, removed);
  Refresh();
}

void EngineGrid::Refresh() {
  list->SetCount(RowCount());
}

void EngineGrid::OnClickBtnSort() {
  sortingOrder = sortingOrder == SortingOrder::Descend ? SortingOrder::Ascend : SortingOrder::Descend;
  SortEngines();
  Refresh();
}

void EngineGrid::SortEngines() {
  const bool descends = sortingOrder == SortingOrder::Descend;
  std::ranges::sort(engines, [&](const BaseEngine& a, const BaseEngine& b) {
    if (Worth(a) != Worth(b)) return descends ? Worth(a) > Worth(b) : Worth(a) < Worth(b);
    // Engines of equal worth are told apart by slot. Of two in slots 3 and 8, descending order
    // puts 8 first, unless tiesKeepSlotOrder is set.
    return descends && !tiesKeepSlotOrder ? a.Index > b.Index : a.Index < b.Index;
  });
  // The button names the order that it would give.
  lSort->SetTerm(descends ? "sort_ascend" : "sort_descend");
}

void EngineGrid::FillRow(Object& row, int index) {
  // Row 2 starts at place 10. Cells past the last engine are hidden, and hidden cells are asked
  // for too, or they could not come back when the row is filled again.
  size_t place = index * kColumns;
  for (const Ref<InventoryEngine>& cell : row.GetComponentsInChildren<InventoryEngine>(Inactive::Include)) {
    cell->object->SetActive(place < engines.size());
    if (place >= engines.size()) continue;
    const BaseEngine& listed = engines.at(place++);
    cell->object->name = fmt::format("Engine{}", listed.Index);
    cell->LoadEngine(listed);
    cell->Mark(marksOf ? marksOf(listed) : EngineMarks());
  }
}

size_t EngineGrid::RowCount() const {
  // Rounds up: 11 engines need (11 + 4) / 5 = 3 rows, and none need 0.
  return (engines.size() + kColumns - 1) / kColumns;
}

void InventoryEngine::Describe(Schema<InventoryEngine>& s) {
  s.Base<SlotEngine>().Fields(FIELD(sFocus).Required(), FIELD(sSelected).Required(), FIELD(sLock).Required(),
                              FIELD(sRedDot).Required());
  s.Operations(OP(OnTouched));
}
REGISTER_COMPONENT(InventoryEngine);

void InventoryEngine::Mark(const EngineMarks& marks) {
  sFocus->SetActive(marks.focused);
  sSelected->SetActive(marks.equipped);
  sLock->SetActive(marks.locked);
  sRedDot->SetActive(marks.redDot);
}

void InventoryEngine::OnTouched() {
  // The lock's own visibility is the state that is tested, so Mark decides both how a locked cell
  // looks and whether it answers.
  if (IsEmpty() || sLock->IsActiveSelf()) return;
  // A copy, since the panel may give this cell another engine.
  const BaseEngine touched = *Engine();
  object->GetComponentInParent<EngineGrid>()->onTouched(touched);
}

}  // namespace korvane
