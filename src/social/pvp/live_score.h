// The live score: the running matches of one kind, each a row with both players, their scores pulling a
// bar between them, the time left and, once the match is over, how it ended. The list is asked for when
// the popup opens, on the refresh button and two minutes after each rebuild; the server pushes single
// rooms in between. Nothing here lets a player watch or enter a match: a row offers each player's profile.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/routine.h"
#include "online/state/relogin.h"

namespace engine {
class Image;
class Label;
class RecyclingList;
}  // namespace engine

namespace korvane {

struct RoomInfo;
struct PlayerResult;
struct CoopPvPRoomData;
struct ActionFailure;
namespace Pvp {
struct Player;
}
struct SCLiveScoreJoin;
struct SCLiveScore;

class PopupLiveScore : public Component {
 public:
  static void Describe(Schema<PopupLiveScore>& s);

  void ButtonClose();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int joinedType = -1;
};

// One room: in the 1v1 layout, which the mega tournament's rooms share, or in the 2v2 layout.
class InfiniteItemLiveScore : public Component {
 public:
  static void Describe(Schema<InfiniteItemLiveScore>& s);

  static constexpr char HEALTH_BAR_BLUE_1[] = "healbar_blueplayer_1";
  static constexpr char HEALTH_BAR_BLUE_2[] = "healbar_blueplayer_2";
  static constexpr char HEALTH_BAR_RED_1[] = "healbar_redplayer_1";
  static constexpr char HEALTH_BAR_RED_2[] = "healbar_redplayer_2";

  // "mm:ss", minutes unbounded.
  static std::string TimeText(int64_t seconds);
  // The ship that a player flies, as "aircraft{type}_e{level}_idle_0".
  static std::string AircraftSprite(const PlayerResult& player);
  // The same from a 2v2 member's uploaded profile, which may not be readable.
  static std::string AircraftSprite2v2(const Pvp::Player& player);

  void SetData(const std::shared_ptr<RoomInfo>& room, int oldIndex);
  // A pushed copy of the room that the row shows.
  void UpdateData(const RoomInfo& room);
  void SetData2v2(const std::shared_ptr<CoopPvPRoomData>& room, int oldIndex);
  void UpdateData2v2(const CoopPvPRoomData& room);
  void UpdateStatusHealthBar();
  void ShowInfoP1();
  void ShowInfoP2();
  void showInfoP1Team1() { ShowInfoAt(0); }
  void showInfoP2Team1() { ShowInfoAt(1); }
  void showInfoP1Team2() { ShowInfoAt(2); }
  void showInfoP2Team2() { ShowInfoAt(3); }

  const std::shared_ptr<RoomInfo>& Room() const { return is1v1 ? m_RoomInfo : kNoRoom; }
  const std::shared_ptr<CoopPvPRoomData>& Room2v2() const { return is1v1 ? kNoRoom2v2 : m_RoomInfo2v2; }

  void OnCreated() override;

 private:
  struct Side;
  Side SideOf(int index);
  void ShowTime(const RoomInfo& room);
  void FillPlayer(int index, const PlayerResult& player, bool isEnded);
  void ShowResult(int index, const PlayerResult& player);
  void ShowTeams(const CoopPvPRoomData& room);
  void ShowInfoAt(size_t slot);
  void AskProfile(const std::string& code);
  void SetRowHeight(float height);
  void OnRefreshAvatar();

  static inline const std::shared_ptr<RoomInfo> kNoRoom;
  static inline const std::shared_ptr<CoopPvPRoomData> kNoRoom2v2;

  Ref<Object> pvp1v1;
  Ref<Image> sBackground;
  Ref<Label> lTimeRemaining;
  Ref<Image> sHealthBarP1, sAvatarP1, sFlagP1, sVipIconP1, sRankP1, sShipP1;
  Ref<Label> lNameP1, lScoreP1, lRankP1;
  Ref<Object> gWinP1, gQuitP1;
  Ref<Image> sHealthBarP2, sAvatarP2, sFlagP2, sVipIconP2, sRankP2, sShipP2;
  Ref<Label> lNameP2, lScoreP2, lRankP2;
  Ref<Object> gWinP2, gQuitP2;
  Ref<Object> gDraw;

  Ref<Object> pvp2v2;
  Ref<Image> sBackground2v2;
  Ref<Label> lTimeRemaining2v2;
  Ref<Image> sHealthBarTeam1, sHealthBarTeam2;
  Ref<Label> lScoreTeam1, lScoreTeam2;
  std::vector<Ref<Image>> listAvatar2v2, listFlag2v2, listVipIcon2v2, listShip2v2;
  std::vector<Ref<Label>> listName2v2;
  std::vector<Ref<Object>> listQuit2v2;
  Ref<Object> gWinTeam1, gWinTeam2, gDraw2v2;
  std::vector<std::string> listFacebookID2v2, listCode2v2;
  std::int64_t scoreTeam1 = 0;
  std::int64_t scoreTeam2 = 0;
  std::shared_ptr<CoopPvPRoomData> m_RoomInfo2v2;

  std::string facebookIDP1, facebookIDP2;
  std::string codeP1, codeP2;
  // With the bonus, which an int may not hold once added.
  std::int64_t scoreP1 = 0;
  std::int64_t scoreP2 = 0;
  bool is1v1 = true;
  std::shared_ptr<RoomInfo> m_RoomInfo;
};

class InfiniteListPopupLiveScore : public Component {
 public:
  static void Describe(Schema<InfiniteListPopupLiveScore>& s);

  static constexpr float kRefreshSeconds = 120;

  void ButtonRefresh();
  void OnLoadedListRoom(const SCLiveScoreJoin& answer);
  void OnLoadedRoomInfo(const SCLiveScore& push);
  void InitTableView(const std::vector<std::shared_ptr<RoomInfo>>& rooms);
  void InitTableView2v2(const std::vector<std::shared_ptr<CoopPvPRoomData>>& rooms);
  void RefreshTableView();
  // The row in view that shows that data index, or none.
  Ref<InfiniteItemLiveScore> GetItemByDataIndex(int index) const;

  bool IsRefreshing() const { return isRefreshing; }
  const std::vector<std::shared_ptr<RoomInfo>>& Rooms() const { return listRoomInfo; }
  const std::vector<std::shared_ptr<CoopPvPRoomData>>& Rooms2v2() const { return listRoom2v2Info; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowTotal(size_t count);
  // Asks for the rooms of the kind shown, and shows the wait.
  void Ask();
  void ShowWhyEmpty(const ActionFailure& failure);
  // Asks again once the game is logged in again.
  // The connection is lost: the rooms that it brought go, and the list says why.
  void ShowOffline();
  std::vector<Ref<InfiniteItemLiveScore>> RowsInView() const;
  Routine Wait2Minutes();

  Ref<Label> lTotalMatch;
  Ref<Object> fxLoading;
  // Says that no match runs, where the list would be empty.
  Ref<Object> lEmpty;
  Ref<RecyclingList> list;
  bool enableLog = true;

  std::vector<std::shared_ptr<RoomInfo>> listRoomInfo;
  std::map<std::string, std::shared_ptr<RoomInfo>> dictionaryRoomInfo;
  std::vector<std::shared_ptr<CoopPvPRoomData>> listRoom2v2Info;
  std::map<std::string, std::shared_ptr<CoopPvPRoomData>> dictionaryRoom2v2Info;
  bool isRefreshing = true;
  Relogin relogin;
  RoutineHandle wait2Minutes;
};

}  // namespace korvane
