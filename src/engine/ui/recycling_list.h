// A vertical list of any length that keeps only the rows in view, and reuses them as it scrolls. It sits
// beside a ScrollView. A row is as high as its widget and may change its height at any time, so fixed,
// measured and expanding rows need nothing special.
//
//   list->Show<FriendRow>(friends.size(), [this](FriendRow& row, int index) { row.Fill(friends.at(index));
//   });
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace engine {

class ScrollView;

class RecyclingList : public Component {
 public:
  // Must set everything on the row that can differ, for the row has shown another entry before.
  using Binder = std::function<void(Object& row, int index)>;
  // Picks an entry's template from `row`, in a list with headers or several kinds of row.
  using KindOf = std::function<int(int index)>;

  static void Describe(Schema<RecyclingList>& s);

  // Starts again at the top. The functions are kept, so what they capture must outlive the list.
  void Show(size_t count, Binder bind, KindOf kindOf = {});
  template <class Row, class Bind>
  void Show(size_t count, Bind bind) {
    Show(count, [bind](Object& row, int index) { bind(*row.GetComponent<Row>(), index); });
  }
  void Clear() { Show(0, {}); }

  int Count() const { return static_cast<int>(entries.size()); }
  // After entries came, went or changed: binds the rows again and stays where it is.
  void SetCount(size_t count);
  void Refresh() { SetCount(entries.size()); }

  // Empty while the entry is out of view.
  Ref<Object> RowAt(int index) const;
  // Brings the entry to the top, as far as the list's end allows.
  void ScrollTo(int index);
  Ref<ScrollView> View() const;

  void OnCreated() override;
  void OnLateFrame() override;

 private:
  struct Entry {
    int kind = 0;
    float top = 0;  // down from the list's start
    float height = 0;
    bool measured = false;
  };
  struct Row {
    Ref<Object> object;
    int kind = 0;
  };

  void Update();
  std::pair<int, int> EntriesInView() const;
  void Bind(int index);
  Ref<Object> TakeRow(int kind);
  void Release(const Row& released);
  // True if any height differed from what was assumed.
  bool MeasureRows();
  void StackEntries();
  void PlaceRows() const;

  std::vector<Template> row;
  float gap = 8;

  Binder binder;
  KindOf kindOf;
  std::vector<Entry> entries;
  std::map<int, Row> bound;
  std::vector<Row> spare;
  bool updating = false;
};

}  // namespace engine
