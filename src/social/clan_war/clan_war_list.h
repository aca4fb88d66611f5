// What the clan war's lists share: the member lists of a week fight, the armory's contributors, the rankings
// and the live log. Each is a component beside a RecyclingList, which keeps only the rows in view. A list
// never asks for its data: its host sends the request, and the list fills from the answer's message.
//
// A list may put section headers before given data positions (the positions once earlier headers are
// counted); the clan war's own lists are filled without any. Rows are told their data position, and a tap
// comes back here to be turned into the record's index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/event.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
}  // namespace engine

namespace korvane {

class PopupArmory;

class ClanWarList : public Component {
 public:
  static void Describe(Schema<ClanWarList>& s);

  // Fills again from the records that the list holds, with headers before the given positions.
  void InitTableView(std::vector<int> sections, int startIndex);
  void RefreshTableView();
  void SetSectionIndices(std::vector<int> sections) { sectionsIndices = std::move(sections); }
  // For the next refresh.
  void SetStartIndex(int realIndex) { startIndex = GetJumpIndexForItem(realIndex); }

  int GetRealIndexForItem(int itemDataIndex) const;
  int GetJumpIndexForItem(int realIndex) const;
  static std::string GetTitleForSection(int section) { return "Section " + std::to_string(section); }

  void itemIsPressed(int itemDataIndex, bool isDown);
  void itemClicked(int itemDataIndex);

  const std::vector<int>& SectionIndices() const { return sectionsIndices; }
  // The first data position in view: what the scroll indicator follows.
  int ScrollCursor() const;
  Ref<RecyclingList> List() const { return list; }

  // With the record's index, not the data position.
  Event<int, bool> InfiniteItemIsPressedEvent;
  Event<int> InfiniteItemIsClickedEvent;

 protected:
  // Records held now, headers not counted.
  virtual int RecordCount() const = 0;
  virtual void BindRecord(Object& row, int realIndex, int itemDataIndex) = 0;
  virtual void OnItemClicked(int realIndex) {}
  // After a fill, once the rows have been laid out: back to the start of the content.
  virtual void RepositionList();
  // Fills from the records, without headers, from the top.
  void Fill() { InitTableView({}, 0); }
  // Puts the list back where the armory measured it, once it has.
  void RestoreArmoryGeometry();

  Ref<RecyclingList> list;
  bool enableLog = true;
  // Seconds of real time from a fill to the layout.
  float repositionDelay = 0.1f;
  // The armory whose measured panel the contributor and war-result lists return to.
  Ref<PopupArmory> inviteFriendScript;
  int startIndex = 0;

 private:
  std::vector<int> sectionsIndices;
  Subscription pendingReposition;
};

// A header between a list's rows.
class SectionClanWar : public Component {
 public:
  static void Describe(Schema<SectionClanWar>& s);
  Ref<Label> label;
};

// The sprites that the clan war's screens share.
namespace ClanWarSprites {
inline constexpr std::string_view EMPTY_RUNE = "ClanWar_Item_Empty";
// A rune's item picture by its name; the empty slot's for any other.
std::string_view Rune(std::string_view name);
// The league's badge by its code; empty for an unknown code.
std::string_view League(std::string_view levelCode);
// A clan's emblem by its avatar number: avatar 0 is "avt_Avt_02".
std::string Avatar(int avatar);
// Shows the emblem, falling back to the first where the number is unknown.
void ShowAvatar(Image& image, int avatar);
}  // namespace ClanWarSprites

}  // namespace korvane
