// The live score: the running matches of one kind, then each change of one while the list is open.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "online/protocol/message.h"
#include "online/protocol/room_info.h"

namespace korvane {

struct CoopPvPRoomData;
struct SCLiveScoreJoin;

struct CSLiveScoreJoin {
  using Answer = SCLiveScoreJoin;
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;
  static constexpr int TYPE_PVP_2VS2 = 2;

  int type = TYPE_PVP;
  REQUEST(CSLiveScoreJoin);
};

struct CSLiveScoreLeave {
  static constexpr int TYPE_PVP = 0;
  static constexpr int TYPE_MEGA = 1;
  static constexpr int TYPE_PVP_2VS2 = 2;

  int type = TYPE_PVP;
  REQUEST(CSLiveScoreLeave);
};

// Published whatever its status; the list takes it only on success.
struct SCLiveScoreJoin : SCMessage {
  int type = 0;
  std::optional<std::vector<std::shared_ptr<RoomInfo>>> rooms;             // 1v1 and tournament rooms
  std::optional<std::vector<std::shared_ptr<CoopPvPRoomData>>> roomDatas;  // 2v2 rooms
  RESPONSE(SCLiveScoreJoin);
};

// One room has changed; dropped while the live score is not shown.
struct SCLiveScore : SCMessage {
  int type = 0;
  std::shared_ptr<RoomInfo> room;
  std::shared_ptr<CoopPvPRoomData> roomData;
  RESPONSE(SCLiveScore);
};

}  // namespace korvane
