// The login conversation, which the server opens after every connect. The handlers are in session/login.cpp,
// those of social accounts in session/social_login.cpp.
#pragma once

#include "online/cache_pvp.h"
#include "online/protocol/message.h"
#include "online/protocol/room_info.h"

namespace korvane {

// The payload of the messages SyncFromClientToServer and SyncFromServerToClient.
struct DataSync {
  std::string token;
  std::shared_ptr<Pvp::Player> player;
  // The rotation that the copy's rotating values are of, where it names none (an older game's); 0: unknown.
  int64_t rotateId = 0;
};

// Whose saved game was kept when a social account is linked.
inline constexpr int kDataSyncLocalWins = 1;
inline constexpr int kDataSyncServerWins = 2;

struct SCSessionInfo : SCMessage {
  static constexpr int LOGGED_IN = 0;
  static constexpr int NOT_LOGGED_IN = 1;

  int state = LOGGED_IN;
  std::shared_ptr<Pvp::Player> player;
  std::shared_ptr<RoomInfo> roomInfo;
  std::string roomId;
  RESPONSE(SCSessionInfo);
};

struct CSValidateToken {
  std::string token = CachePvp::Token();
  std::string code = CachePvp::Code();
  std::string deviceId = CachePvp::deviceId();
  std::string facebookId = CachePvp::FacebookId();
  // The game's own, which the server measures against the changes of this game that it heard of: it moves no
  // sequence.
  int sequence = CachePvp::sequence();
  REQUEST(CSValidateToken);
};

struct SCValidateToken : SCMessage {
  static constexpr int TOKEN_INVALID = 2;
  static constexpr int DEVICE_OUT_OF_DATE = 3;

  bool pushFriends = false;
  bool facebookConnected = false;
  bool appCenterConnected = false;
  std::shared_ptr<Pvp::Player> player;
  int sequence = 0;
  // The rotation that the rotating event's values in the player's saved game are of (0: an older server's
  // answer, which names none). Wide, so that an id past what the saved game holds fails no login.
  int64_t rotateId = 0;
  RESPONSE(SCValidateToken);
};

struct CSGetToken {
  std::string deviceId = CachePvp::deviceId();
  std::string facebookId = CachePvp::FacebookId();
  std::string code = CachePvp::Code();
  std::string requestId = CachePvp::AccountRequestId();
  REQUEST(CSGetToken);
};

struct SCGetToken : SCMessage {
  std::string token;
  std::string code;
  // The rotation that the rotating event's values in the account's saved game are of, as a token login's.
  int64_t rotateId = 0;
  RESPONSE(SCGetToken);
};

struct CSValidateDeviceId {
  std::string deviceId = CachePvp::deviceId();
  std::string facebookId = CachePvp::FacebookId();
  std::string code = CachePvp::Code();
  REQUEST(CSValidateDeviceId);
};

struct SCValidateDeviceId : SCMessage {
  std::string token;
  std::shared_ptr<Pvp::Player> player;
  int sequence = 0;
  // The rotation that the rotating event's values in the account's saved game are of, as a token login's.
  int64_t rotateId = 0;
  RESPONSE(SCValidateDeviceId);
};

struct CSUpdateDeviceId {
  std::string deviceId = CachePvp::deviceId();
  REQUEST(CSUpdateDeviceId);
};

struct SCUpdateDeviceId : SCMessage {
  RESPONSE(SCUpdateDeviceId);
};

struct SCValidateFacebookId;
struct CSValidateFacebookId {
  using Answer = SCValidateFacebookId;
  std::string facebookId;
  std::string deviceId = CachePvp::deviceId();
  std::string code = CachePvp::Code();
  REQUEST(CSValidateFacebookId);
};

struct SCValidateFacebookId : SCMessage {
  std::shared_ptr<Pvp::Player> player;
  int countSwitchDevice = -1;
  int sequence = 0;
  // The rotation that the rotating event's values in the player's saved game are of, as a token login's.
  int64_t rotateId = 0;
  RESPONSE(SCValidateFacebookId);
};

struct SCValidateAppCenterId;
struct CSValidateAppCenterId {
  using Answer = SCValidateAppCenterId;
  std::string appCenterId;
  REQUEST(CSValidateAppCenterId);
};

struct SCValidateAppCenterId : SCMessage {
  std::shared_ptr<Pvp::Player> player;
  RESPONSE(SCValidateAppCenterId);
};

struct CSFacebookConnect {
  int dataSyncType = kDataSyncLocalWins;
  std::string facebookToken;
  std::string facebookId;
  std::string name;
  std::string code = CachePvp::Code();
  std::string deviceId = CachePvp::deviceId();
  REQUEST(CSFacebookConnect);
};

struct SCFacebookConnect : SCMessage {
  static constexpr int HAS_CONNECTED_BEFORE = 2;

  std::shared_ptr<Pvp::Player> player;
  std::string token;
  RESPONSE(SCFacebookConnect);
};

struct CSAppCenterConnect {
  int dataSyncType = kDataSyncLocalWins;
  std::string appCenterToken;
  std::string appCenterId;
  std::string name;
  REQUEST(CSAppCenterConnect);
};

struct SCAppCenterConnect : SCMessage {
  std::shared_ptr<Pvp::Player> player;
  std::string token;
  RESPONSE(SCAppCenterConnect);
};

struct CSHomeOK {
  int pvpVersion = 0;
  REQUEST(CSHomeOK);
};

struct CSLoadingTime {
  int64_t timeSinceStartUp = 0;
  std::string deviceId;
  std::string deviceName;
  std::string platform;
  std::string code;
  std::string packageName;
  std::string processType;
  REQUEST(CSLoadingTime);
};

struct CSClientInfo {
  int pvpVersion = CachePvp::PvpVersion();
  std::string fcmToken = CachePvp::FcmToken();
  REQUEST(CSClientInfo);
};

}  // namespace korvane
