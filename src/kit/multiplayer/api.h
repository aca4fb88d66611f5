// The kit's sample match client: one Socket.IO connection of its own to the match server, a stored login
// token, and facades for global matching, private rooms, the running match and the leaderboard. The
// game's own online layer does not use it; its test screens do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "online/state/player.h"

namespace engine {
class SocketIoClient;
}

namespace korvane::Multiplayer {

// Named, so that the test screens print them as they are called.
NAMED_ENUM(FindState, SUCCESS = 0, ERROR = 1, WAITING = 2, TIMEOUT = 3);
NAMED_ENUM(FacebookConnectState, SUCCESS = 0, ERROR = 1, SYSTEM_TOKEN_INVALID = 2,
           FACEBOOK_USED_ON_ANOTHER_DEVICE = 3, FACEBOOK_TOKEN_INVALID = 4);
enum class UseFBState { NotChoose = 0, Yes = 1, No = 2 };
NAMED_ENUM(CreateRoomState, SUCCESS = 0, ERROR = 1, JOINED_ROOM = 2, EXISTED_ROOM = 3);
NAMED_ENUM(JoinRoomState, SUCCESS = 0, ERROR = 1, JOINED_ROOM = 2, NOT_EXIST_ROOM = 3);
enum class RankType { world = 0, country = 1, friend_ = 2 };
enum class EndGamePlayerState { DIED = 1, OUT = 2, READY = 3, UNREADY = 4 };
NAMED_ENUM(EndGameState, WIN = 1, LOSE = -1, DRAWN = 0);

struct EndGameResult {
  EndGamePlayerState state = EndGamePlayerState::UNREADY;
  int exp = 0;
  EndGameState result = EndGameState::DRAWN;
  int medal = 0;
};

struct PlayerInfo {
  std::string id;
  std::string facebookId;
  std::string name;
  std::string country;
  int win = 0;
  int lose = 0;
  int exp = 0;
  int medal = 0;
  int ranking = 0;
  int status = 0;
  bool offline = false;
  int score = 0;
  int wave = 0;
  EndGameResult endGame;

  float winrate() const { return win == 0 ? 0.f : static_cast<float>(win) / static_cast<float>(win + lose); }
  int bonus() const { return win % 10; }

  // Throws on a player object without its required fields or with numbers that are not integers.
  void Read(const engine::Value& player);
  // Takes the entry only when it is this player's.
  void ImportResult(const engine::Value& entry);
};

namespace Const {
inline constexpr const char* GET_TOKEN = "get_token";
inline constexpr const char* VALIDATE_TOKEN = "validate_token";
inline constexpr const char* DISPLAY_NAME = "display_name";
inline constexpr const char* FACEBOOK_CONNECT = "facebook_connect";
inline constexpr const char* FACEBOOK_DATA_SYNC = "facebook_data_sync";
inline constexpr const char* FIND_OPPONENT = "find_opponent";
inline constexpr const char* CANCEL_FIND_OPPONENT = "cancel_find_opponent";
inline constexpr const char* CREATE_ROOM = "create_room";
inline constexpr const char* JOIN_ROOM = "join_room";
inline constexpr const char* LEAVE_ROOM = "leave_room";
inline constexpr const char* WAIT_FOR_READY = "wait_for_ready";
inline constexpr const char* PLAYER_READY = "player_ready";
inline constexpr const char* PLAYER_DIED = "player_died";
inline constexpr const char* PLAYER_WIN = "player_win";
inline constexpr const char* START_GAME = "start_game";
inline constexpr const char* END_GAME = "end_game";
inline constexpr const char* SCORE = "score";
inline constexpr const char* ROOM_DESTROY = "room_destroy";
inline constexpr const char* LEADERBOARD = "leaderboard";
inline constexpr const char* TOKEN_PLAYERPREFS_KEY = "MultiplayerToken";
// The id of the login that makes the player, kept until its token comes (Client::OnConnected).
inline constexpr const char* TOKEN_REQUEST_PLAYERPREFS_KEY = "MultiplayerTokenRequest";
inline constexpr const char* NAME_PLAYERPREFS_KEY = "MultiplayerName";
inline constexpr const char* USE_FB_PLAYERPREFS_KEY = "MultiplayerUseFB";
inline constexpr const char* DEFAULT_NAME = "User";
inline constexpr const char* PATH = "/korvane-trelon/";
}  // namespace Const

class Client {
 public:
  explicit Client(const std::string& address);
  ~Client();

  void Emit(const std::string& event, engine::Value payload = engine::Value::Map{});
  // Handles one reply as if it had come from the server; tests feed replies through it.
  void Receive(const std::string& event, const engine::Value& payload);

  std::function<void()> connectSuccess;
  std::function<void(FacebookConnectState)> fbConnectCallback;
  std::function<void(FindState)> findOpponentCallback;
  std::function<void(CreateRoomState)> createRoomCallback;
  std::function<void(JoinRoomState)> joinRoomCallback;
  int findOpponentTimeout = 0;
  std::function<void(int, int)> onServerWaitForReady;
  std::function<void()> onRoomDestroy;
  std::function<void()> onStartGame;
  std::function<void(int)> onOpponentScoreChange;
  std::function<void(int)> onOpponentDied;
  std::function<void()> onEndGame;
  std::function<void(const std::vector<PlayerInfo>&)> onRefreshLeaderBoardSuccess;
  engine::Value temp;
  PlayerInfo me;
  PlayerInfo meOnFB;
  PlayerInfo opponent;
  std::string token;
  std::string facebookId;

 private:
  struct Reply;
  static const std::vector<Reply>& Replies();

  void OnConnected();
  void ConnectionSuccess(const engine::Value& player);
  void Handle(const Reply& reply, const engine::Value& payload);

  // The connection, which also holds its options.
  std::unique_ptr<engine::SocketIoClient> Manager;
};

class API {
 public:
  static std::string defaultURI;  // scheme, host and port; empty: the game server's
  static std::unique_ptr<Client> client;
  static bool log;
  static bool logError;
  static std::function<void()> onServerConnect;
  static std::function<void()> onServerDisconnect;
  static std::function<void(int, int)> onStartLoading;
  static std::function<void()> onStopLoading;

  static void ConnectToServer(std::function<void()> successCallback, std::function<void()> errorCallback,
                              engine::Component& host, float timeout);
  static void Destroy();
  static void ClearMultiplayerData();
  static std::string PlayerName();
  static void SetPlayerName(const std::string& value);
  static UseFBState UseFB();
  static void SetUseFB(UseFBState value);
  static const Pvp::Player& Me();
  static PlayerInfo MeOnFB();
  static const Pvp::Player& Opponent() { return opponent; }
  static void SetOpponent(const Pvp::Player& value) { opponent = value; }
  static void GetFBData(const std::string& facebookToken, const std::string& id,
                        std::function<void(FacebookConnectState)> callback);
  static void FBDataSync(bool useFB);
  static std::string Address();

  struct Global {
    static void FindOpponent(int goldBet, std::function<void(FindState)> callback);
    static void CancelFindOpponent();
    static int FindOpponentTimeout();
  };
  struct Private {
    static void CreateRoom(const std::string& name, std::function<void(CreateRoomState)> callback);
    static void JoinRoom(const std::string& name, std::function<void(JoinRoomState)> callback);
    static void LeaveRoom();
  };
  struct InGame {
    static void Ready(std::function<void()> start, std::function<void()> roomDestroy,
                      std::function<void(int)> opponentDied, std::function<void()> end);
    static void Die();
    static void Win();
    static void SendScore(int score, int wave);
  };
  struct LeaderBoard {
    static void Get(RankType type, std::function<void(const std::vector<PlayerInfo>&)> callback);
  };

 private:
  static engine::Routine CountTimeout(float seconds, std::function<void()> errorCallback);

  static Pvp::Player opponent;
  static std::string _playerName;
  static UseFBState _useFB;
  static engine::RoutineHandle countTimeout;
};

namespace Fu {
void LogCS(const std::string& text);
void LogSC(const std::string& text);
void LogError(const std::string& text);
void LogWarning(const std::string& text);
void LogDictionary(std::string start, const engine::Value& map, bool fromServer);
// Where a test screen puts its control of that row, counted from 1: a rectangle of the screen in pixels,
// counted from its top left corner with y pointing down.
engine::Rect GetRect(int row);
}  // namespace Fu

}  // namespace korvane::Multiplayer
