// The sorted grid of engines that the inventory and its rank-up, fusion and selling panels each have. It only
// lists; its panel says what a tap does and which marks an engine wears. Only the rows in view exist.
#pragma once

#include <functional>

#include "meta/hangar/engines/slot_engine.h"

namespace engine {
class RecyclingList;
}

namespace korvane {

NAMED_ENUM(SortingOrder, Ascend, Descend);

struct EngineMarks {
  bool focused = false;
  bool equipped = false;
  // Ignores taps.
  bool locked = false;
  bool redDot = false;
};

class EngineGrid : public Component {
 public:
  static void Describe(Schema<EngineGrid>& s);

  // Both start at the top. Open also goes back to the best first.
  void Open(std::vector<BaseEngine> listed);
  void Reload(std::vector<BaseEngine> listed);
  void Add(const BaseEngine& added);
  void Remove(const BaseEngine& removed);
  // After marks have changed.
  void Refresh();

  const std::vector<BaseEngine>& Engines() const { return engines; }

  std::function<void(const BaseEngine&)> onTouched;
  std::function<EngineMarks(const BaseEngine&)> marksOf;

 private:
  void OnClickBtnSort();
  void SortEngines();
  void FillRow(Object& row, int index);
  size_t RowCount() const;

  Ref<RecyclingList> list;
  Ref<Label> lSort;
  // Otherwise the slots of equal engines run in the grid's direction.
  bool tiesKeepSlotOrder = false;

  std::vector<BaseEngine> engines;
  SortingOrder sortingOrder = SortingOrder::Descend;
};

// One cell of the grid.
class InventoryEngine : public SlotEngine {
 public:
  static void Describe(Schema<InventoryEngine>& s);

  void Mark(const EngineMarks& marks);

 private:
  void OnTouched();

  Ref<Object> sFocus;
  Ref<Object> sSelected;
  Ref<Object> sLock;
  Ref<Object> sRedDot;
};

}  // namespace korvane
