/*
 * Gives each index an entry with an assumed height, and binds row objects only to the entries near
 * the view. Show and SetCount rebuild the entries; Update, run when the view moves and late in
 * each frame, releases, binds and measures rows, then places them. Entry tops count downwards from
 * 0 while content y runs upwards, hence the changes of sign. Rows that leave the view wait
 * inactive among the spares until an entry of their kind needs one.
 */
#include "engine/ui/recycling_list.h"

#include <stdexcept>

#include "engine/content/schema.h"
#include "engine/ui/geometry.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Rows this near to the view are bound too, so that they are measured before they show.
constexpr float kLookAhead = 64;
// Measuring rows can bring others into view; what is left after this many rounds waits a frame.
constexpr int kMostRounds = 4;

Rect AreaOf(const Object& row) {
  return ContentArea(row).value_or(Rect{});
}

}  // namespace

void RecyclingList::Describe(Schema<RecyclingList>& s) {
  s.Base<Component>().Fields(FIELD(row).Required(), FIELD(gap));
  s.Check([](RecyclingList& list) {
    if (!list.View()) throw std::invalid_argument("a RecyclingList needs a ScrollView on its object");
  });
}
REGISTER_COMPONENT(RecyclingList);

Ref<ScrollView> RecyclingList::View() const {
  return GetComponent<ScrollView>();
}

void RecyclingList::Show(size_t count, Binder bind, KindOf kinds) {
  binder = std::move(bind);
  kindOf = std::move(kinds);
  // Emptied first, because SetCount keeps the measured height of an entry whose kind is unchanged,
  // and those heights belong to the old content.
  SetCount(0);
  View()->ResetPosition();
  SetCount(count);
}

void RecyclingList::SetCount(size_t count) {
  // Every row is released, even one whose index stays, so that Update binds it anew.
  for (const auto& [index, shown] : std::exchange(bound, {}))
    Release(shown);

  std::vector<float> usualHeights;
  for (const Template& original : row)
    usualHeights.push_back(AreaOf(*original.Root()).Size().y);
  entries.resize(count);
  for (int index = 0; index < Count(); ++index) {
    const int kind = kindOf ? kindOf(index) : 0;
    Entry& entry = entries[index];
    // Until it is measured, an entry is taken to be as high as its template. A kind without a
    // template throws here.
    if (!entry.measured || entry.kind != kind) entry = {.kind = kind, .height = usualHeights.at(kind)};
  }
  StackEntries();
  Update();
}

Ref<Object> RecyclingList::RowAt(int index) const {
  const auto found = bound.find(index);
  return found == bound.end() ? nullptr : found->second.object;
}

void RecyclingList::ScrollTo(int index) {
  if (!entries.empty()) View()->SetOffset(entries[std::clamp(index, 0, Count() - 1)].top);
}

void RecyclingList::OnCreated() {
  View()->onMove.Add(this, [this] { Update(); });
}

// Rows can change height without any scrolling, so they are measured again each frame.
void RecyclingList::OnLateFrame() {
  Update();
}

void RecyclingList::Update() {
  // Binding or shifting may move the view or call SetCount, both of which lead back here while the
  // rows are being walked.
  if (updating || !object->IsActiveInScene()) return;
  updating = true;
  Guarded(this, [this] {
    for (int round = 0; round < kMostRounds; ++round) {
      const auto [first, end] = EntriesInView();
      // Walks a copy, since the loop erases from bound.
      for (const auto& [index, shown] : std::map(bound)) {
        if (index >= first && index < end) continue;
        bound.erase(index);
        Release(shown);
      }
      // Count is read anew each time, as a binder may have shortened the list.
      for (int index = first; index < std::min(end, Count()); ++index) {
        if (!RowAt(index)) Bind(index);
      }
      if (!MeasureRows()) break;
    }
    PlaceRows();
  });
  updating = false;
}

// The searches rely on entries being in order from top to bottom. With the view from y -100 down
// to -500, they take the entries whose bottom is at 36 or more and whose top is above 564.
std::pair<int, int> RecyclingList::EntriesInView() const {
  const Rect view = View()->VisibleContent();
  const auto first = std::ranges::partition_point(
      entries, [&](const Entry& entry) { return entry.top + entry.height < -view.max.y - kLookAhead; });
  const auto end = std::ranges::partition_point(
      entries, [&](const Entry& entry) { return entry.top < -view.min.y + kLookAhead; });
  return {first - entries.begin(), end - entries.begin()};
}

void RecyclingList::Bind(int index) {
  const int kind = entries[index].kind;
  const Ref<Object> shown = TakeRow(kind);
  // Recorded before the binder runs, so RowAt already finds the row from within it.
  bound[index] = {shown, kind};
  shown->name = "item" + std::to_string(index);
  shown->SetActive(true);
  // A copy, since binding may show another list.
  if (const Binder bind = binder) bind(*shown, index);
}

Ref<Object> RecyclingList::TakeRow(int kind) {
  std::erase_if(spare, [](const Row& kept) { return !kept.object; });
  const auto found = std::ranges::find(spare, kind, &Row::kind);
  if (found == spare.end()) return Instantiate(row.at(kind), View()->Content());
  const Ref<Object> reused = found->object;
  spare.erase(found);
  return reused;
}

void RecyclingList::Release(const Row& released) {
  if (!released.object) return;
  released.object->name = "spare";
  released.object->SetActive(false);
  spare.push_back(released);
}

bool RecyclingList::MeasureRows() {
  const float viewTop = -View()->VisibleContent().max.y;
  float grownAboveView = 0;
  bool changed = false;
  for (const auto& [index, shown] : bound) {
    if (!shown.object) continue;
    Entry& entry = entries.at(index);
    const float height = AreaOf(*shown.object).Size().y;
    // Only a first measurement counts, where a guess is replaced. A row wholly above the view that
    // was taken as 60 high and proves to be 90 adds 30, by which the view is then shifted to keep
    // the visible rows in place.
    if (!entry.measured && entry.top + entry.height <= viewTop) grownAboveView += height - entry.height;
    changed |= height != entry.height;
    entry.height = height;
    entry.measured = true;
  }
  if (!changed) return false;
  StackEntries();
  View()->Shift(grownAboveView);
  return true;
}

// Heights of 60 and 40 with a gap of 8 give tops of 0 and 68 and an extent of 108, without the gap
// after the last. An empty list would give -8, hence the floor at 0.
void RecyclingList::StackEntries() {
  float top = 0;
  for (Entry& entry : entries) {
    entry.top = top;
    top += entry.height + gap;
  }

  // The view measures its content by this widget, since most of the rows do not exist.
  const Ref<Object> content = View()->Content();
  Ref<Widget> extent = content->GetComponent<Widget>();
  if (!extent) extent = content->AddComponent<Widget>();
  extent->SetPivot(Pivot::Top);
  extent->SetSize({GetComponent<Widget>()->Width(), std::max(0.f, top - gap)});
}

void RecyclingList::PlaceRows() const {
  for (const auto& [index, shown] : bound) {
    if (!shown.object) continue;
    // Lines up the row's upper edge, wherever its origin lies: with a top of 68 and an area
    // reaching 20 above the origin, y is -88.
    const float y = -entries.at(index).top - AreaOf(*shown.object).max.y;
    shown.object->SetLocalPosition2D({shown.object->LocalPosition().x, y});
  }
}

}  // namespace engine
