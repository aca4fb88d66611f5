// The three lists of the leaderboard popup: world, local and friends. Each keeps the last board of its tab
// twice, one for the campaign and 2v2 leagues and one for the 1v1 and mega-tournament leagues, and draws
// the one of the league on screen. Fresh boards come from the server's topic, kept ones when the loader
// says so through the popup.
//
// Rows are recycled by the RecyclingList on the same object. A list may hold section headers, at data
// positions given to InitTableView; the boards have none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/event.h"

namespace engine {
class Label;
class RecyclingList;
}  // namespace engine

namespace korvane {

namespace Pvp {
struct Leaderboard;
struct Player;
}  // namespace Pvp
class PopupLeaderboard;

class InfiniteListPopulator : public Component {
 public:
  using PlayerPtr = std::shared_ptr<Pvp::Player>;
  NESTED_ENUM(Tab, World, Local, Facebook);

  static void Describe(Schema<InfiniteListPopulator>& s);

  // With a header before each of the given data positions (list positions once headers are counted).
  void InitTableView(const std::vector<PlayerPtr>& records, std::vector<int> sections, int startIndex);
  void RefreshTableView();
  void NoSections() { InitTableView(originalData, {}, 0); }
  void ThreeSections() { InitTableView(originalData, {0, 5, 10}, 0); }
  void JumpTo30();
  // Draws nothing until a board comes, its tab's kept one too.
  void Clear();
  // For the next refresh; nothing is drawn again.
  void SetStartIndex(int inStartIndex) { startIndex = GetJumpIndexForItem(inStartIndex); }
  void SetOriginalData(const std::vector<PlayerPtr>& records) { originalData = records; }
  void SetSectionIndices(std::vector<int> sections) { sectionsIndices = std::move(sections); }

  // A data index to its list position, and back.
  int GetJumpIndexForItem(int itemDataIndex) const;
  int GetRealIndexForItem(int itemDataIndex) const;
  static std::string GetTitleForSection(int i) { return "Section " + std::to_string(i); }

  // Opens the profile of the player at that list position.
  void itemClicked(int itemDataIndex);
  void itemIsPressed(int itemDataIndex, bool isDown);

  // The tab's keys for the campaign and the 1v1 families: "world" and "world_pvp" and so on.
  std::string_view KeyOf(bool isPvpFamily) const;
  const std::string& LoadRank() const { return loadRank; }
  // The rows that the list would draw now.
  const std::vector<PlayerPtr>& Shown() const;
  Ref<RecyclingList> List() const { return list; }

  // With the record's index, not the list position.
  Event<int> InfiniteItemIsClickedEvent;
  Event<int, bool> InfiniteItemIsPressedEvent;

  void OnCreated() override;

 protected:
  Tab tab = Tab::World;

 private:
  void OnFresh(const Pvp::Leaderboard& board);
  void OnKept(bool isMega, bool isForced);
  void OnOtherTab(Tab other, bool isMega);
  void Reposition();

  std::string loadRank;
  Ref<PopupLeaderboard> popupLeaderboard;
  Ref<RecyclingList> list;
  bool enableLog = true;

  // The kept boards: listWorldPlayer and listWorldPlayerPVP, listLocalPlayer and listLocalPlayerPVP, and
  // listFacebookPlayer and listFacebookPlayerPVP.
  std::vector<PlayerPtr> kept[2];

  std::vector<PlayerPtr> originalData;
  std::vector<PlayerPtr> dataList;  // Empty where a header stands.
  std::vector<int> sectionsIndices;
  int startIndex = 0;
  Subscription pendingReposition;
};

class InfiniteListPopulatorLocal : public InfiniteListPopulator {
 public:
  InfiniteListPopulatorLocal() { tab = Tab::Local; }
  static void Describe(Schema<InfiniteListPopulatorLocal>& s);
};

class InfiniteListPopulatorFacebook : public InfiniteListPopulator {
 public:
  InfiniteListPopulatorFacebook() { tab = Tab::Facebook; }
  static void Describe(Schema<InfiniteListPopulatorFacebook>& s);
};

// A list's section header: a title.
class InfiniteSectionBehavior : public Component {
 public:
  static void Describe(Schema<InfiniteSectionBehavior>& s);

  Ref<Label> label;
  int itemDataIndex = 0;
};

}  // namespace korvane
