#include "kit/multiplayer/api.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/socket_io_client.h"
#include "engine/render/view.h"
#include "engine/scene/run.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"

namespace korvane::Multiplayer {

using engine::Value;

namespace {

constexpr const char* kLocalServer = "http://127.0.0.1:7350";

// Values come as numbers or as their text; both must be whole numbers.
int IntOf(const Value& value) {
  const std::string text = value.IsText() ? value.AsText() : value.ToText();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not an integer: " + text);
  return number;
}

const Value& Required(const Value& object, std::string_view key) {
  const Value* value = object.Find(key);
  if (!value) throw std::invalid_argument("no " + std::string(key));
  return *value;
}

std::string TextOf(const Value& value) {
  return value.IsText() ? value.AsText() : value.ToText();
}

Value Fields(std::initializer_list<std::pair<const char*, Value>> fields) {
  Value::Map map;
  for (const auto& [key, value] : fields)
    map.push_back({key, value});
  return Value(std::move(map));
}

}  // namespace

std::string NameOf(FindState state) {
  static const char* names[] = {"SUCCESS", "ERROR", "WAITING", "TIMEOUT"};
  return names[static_cast<int>(state) & 3];
}

std::string NameOf(FacebookConnectState state) {
  static const char* names[] = {"SUCCESS", "ERROR", "SYSTEM_TOKEN_INVALID", "FACEBOOK_USED_ON_ANOTHER_DEVICE",
                                "FACEBOOK_TOKEN_INVALID"};
  const int index = static_cast<int>(state);
  return index >= 0 && index < 5 ? names[index] : std::to_string(index);
}

std::string NameOf(CreateRoomState state) {
  static const char* names[] = {"SUCCESS", "ERROR", "JOINED_ROOM", "EXISTED_ROOM"};
  return names[static_cast<int>(state) & 3];
}

std::string NameOf(JoinRoomState state) {
  static const char* names[] = {"SUCCESS", "ERROR", "JOINED_ROOM", "NOT_EXIST_ROOM"};
  return names[static_cast<int>(state) & 3];
}

void PlayerInfo::Read(const Value& player) {
  id = TextOf(Required(player, "id"));
  if (const Value* value = player.Find("facebookId")) facebookId = TextOf(*value);
  const Value* firstName = player.Find("firstName");
  const Value* lastName = player.Find("lastName");
  const std::string first = firstName ? TextOf(*firstName) : "";
  const std::string last = lastName ? TextOf(*lastName) : "";
  if (!(first + last).empty()) name = first + " " + last;
  if (const Value* value = player.Find("country")) country = TextOf(*value);
  if (const Value* value = player.Find("ranking")) ranking = IntOf(*value);
  win = IntOf(player["win"]);
  lose = IntOf(player["lose"]);
  exp = IntOf(player["exp"]);
  medal = IntOf(player["medal"]);
}

void PlayerInfo::ImportResult(const Value& entry) {
  if (TextOf(entry["accountId"]) != id) return;
  endGame.state = static_cast<EndGamePlayerState>(IntOf(entry["state"]));
  endGame.exp = IntOf(entry["exp"]);
  exp += endGame.exp;
  endGame.result = static_cast<EndGameState>(IntOf(entry["result"]));
  if (endGame.result == EndGameState::LOSE) lose += 1;
  if (endGame.result == EndGameState::WIN) win += 1;
  endGame.medal = IntOf(entry["medal"]);
  medal = endGame.medal;
  Fu::LogSC("ImportResult name = " + name);
}

// Client ---------------------------------------------------------------------------------------------------

namespace {
const char* const kReplies[] = {
    Const::GET_TOKEN,
    Const::VALIDATE_TOKEN,
    Const::DISPLAY_NAME,
    Const::FACEBOOK_CONNECT,
    Const::FACEBOOK_DATA_SYNC,
    Const::FIND_OPPONENT,
    Const::CANCEL_FIND_OPPONENT,
    Const::CREATE_ROOM,
    Const::JOIN_ROOM,
    Const::LEAVE_ROOM,
    Const::WAIT_FOR_READY,
    Const::PLAYER_READY,
    Const::PLAYER_DIED,
    Const::PLAYER_WIN,
    Const::ROOM_DESTROY,
    Const::START_GAME,
    Const::SCORE,
    Const::END_GAME,
    Const::LEADERBOARD,
};
}  // namespace

Client::Client(const std::string& address) : Manager(std::make_unique<engine::SocketIoClient>(address)) {
  Manager->OnChange([this](engine::SocketIoClient::Change change) {
    using Change = engine::SocketIoClient::Change;
    if (change == Change::Connected) {
      Fu::LogSC("OnServerConnect");
      Manager->SetQuery("session", Manager->Id());
      OnConnected();
      if (API::onServerConnect) API::onServerConnect();
    } else if (change == Change::Disconnected) {
      Fu::LogSC("OnServerDisconnect");
      if (API::onServerDisconnect) API::onServerDisconnect();
    }
  });
  for (const char* event : kReplies) {
    Manager->On(event, [this, name = std::string(event)](const Value& payload) { Receive(name, payload); });
  }
  Manager->Open();
}

Client::~Client() = default;

// The set-up request goes out each time the socket opens, since the socket drops what comes before and a
// new connection is not logged in.
void Client::OnConnected() {
  engine::KeyValueStore& secrets = engine::Storage::Secrets();
  if (secrets.HasKey(Const::TOKEN_PLAYERPREFS_KEY)) {
    token = secrets.GetString(Const::TOKEN_PLAYERPREFS_KEY);
    Emit(Const::VALIDATE_TOKEN, Fields({{"token", token}}));
  } else {
    Emit(Const::GET_TOKEN, Value());
  }
}

void Client::Emit(const std::string& event, Value payload) {
  // The token is never logged.
  if (event != Const::VALIDATE_TOKEN && event != Const::FACEBOOK_CONNECT && payload.IsMap())
    Fu::LogDictionary(event, payload, false);
  else
    Fu::LogCS(event);
  Manager->Emit(event, payload);
}

void Client::ConnectionSuccess(const Value& player) {
  me.Read(player);
  Fu::LogSC("Me: " + me.id + " " + me.name);
  const std::string name = API::PlayerName();
  if (me.name != name && !name.empty()) {
    Emit(Const::DISPLAY_NAME, Fields({{"name", name}}));
    me.name = name;
  }
  if (connectSuccess) connectSuccess();
}

void Client::Receive(const std::string& event, const Value& payload) {
  if (!payload.IsMap()) {
    bool needsPayload = event != Const::DISPLAY_NAME && event != Const::FACEBOOK_DATA_SYNC &&
                        event != Const::CANCEL_FIND_OPPONENT && event != Const::LEAVE_ROOM &&
                        event != Const::PLAYER_READY && event != Const::PLAYER_WIN &&
                        event != Const::ROOM_DESTROY && event != Const::START_GAME;
    if (needsPayload) return Fu::LogError(event + ": the reply is not an object");
  }
  temp = payload;
  try {
    if (event == Const::GET_TOKEN || event == Const::VALIDATE_TOKEN) {
      const int status = IntOf(payload["status"]);
      if (status != 0) {
        return Fu::LogError(
            (event == Const::GET_TOKEN ? "GetToken Fail: status = " : "ValidateToken Fail: status = ") +
            std::to_string(status));
      }
      if (event == Const::GET_TOKEN) {
        token = TextOf(payload["token"]);
        engine::Storage::Secrets().SetString(Const::TOKEN_PLAYERPREFS_KEY, token);
        // A new account has no name on the server yet: leaving `me` unnamed makes the connection send it.
      } else {
        Fu::LogSC("ValidateToken OK");
      }
      return ConnectionSuccess(payload["player"]);
    }
    if (event == Const::DISPLAY_NAME) return Fu::LogSC("Change player name success");
    if (event == Const::FACEBOOK_CONNECT) {
      const auto status = static_cast<FacebookConnectState>(IntOf(payload["status"]));
      if (status == FacebookConnectState::SUCCESS ||
          status == FacebookConnectState::FACEBOOK_USED_ON_ANOTHER_DEVICE)
        meOnFB.Read(payload["player"]);
      if (fbConnectCallback) fbConnectCallback(status);
      return;
    }
    if (event == Const::FACEBOOK_DATA_SYNC) return Fu::LogSC("FBDataSync success");
    if (event == Const::FIND_OPPONENT) {
      const auto status = static_cast<FindState>(IntOf(payload["status"]));
      if (status == FindState::WAITING) findOpponentTimeout = IntOf(payload["timeout"]);
      if (findOpponentCallback) findOpponentCallback(status);
      return;
    }
    if (event == Const::CANCEL_FIND_OPPONENT) return Fu::LogSC("Cancel find opponent success");
    // A debug line only: the callback carries the real status.
    if (event == Const::CREATE_ROOM) {
      Fu::LogSC("CreateRoom success");
      if (createRoomCallback) createRoomCallback(static_cast<CreateRoomState>(IntOf(payload["status"])));
      return;
    }
    if (event == Const::JOIN_ROOM) {
      Fu::LogSC("JoinRoom success");
      if (joinRoomCallback) joinRoomCallback(static_cast<JoinRoomState>(IntOf(payload["status"])));
      return;
    }
    if (event == Const::LEAVE_ROOM) return Fu::LogSC("LeaveRoom");
    if (event == Const::WAIT_FOR_READY) {
      const int map = IntOf(payload["map"]);
      const int delay = IntOf(payload["delayTime"]);
      for (const Value& each : payload["players"].Items()) {
        PlayerInfo player;
        player.Read(each);
        if (player.id == me.id)
          me = player;
        else
          opponent = player;
      }
      if (onServerWaitForReady) onServerWaitForReady(map, delay);
      return;
    }
    if (event == Const::PLAYER_READY) return Fu::LogSC("PlayerReady");
    if (event == Const::PLAYER_WIN) return Fu::LogSC("PlayerWin");
    if (event == Const::PLAYER_DIED) {
      if (TextOf(payload["accountId"]) == opponent.id && onOpponentDied)
        onOpponentDied(IntOf(payload["waitingTime"]));
      return;
    }
    if (event == Const::ROOM_DESTROY) {
      if (onRoomDestroy) onRoomDestroy();
      return;
    }
    if (event == Const::START_GAME) {
      if (onStartGame) onStartGame();
      return;
    }
    if (event == Const::SCORE) {
      if (TextOf(payload["accountId"]) != opponent.id) return;
      opponent.score = IntOf(payload["score"]);
      const int wave = IntOf(payload["wave"]);
      if (wave >= 0) opponent.wave = wave;
      if (onOpponentScoreChange) onOpponentScoreChange(opponent.score);
      return;
    }
    if (event == Const::END_GAME) {
      for (const Value& entry : payload["infos"].Items()) {
        me.ImportResult(entry);
        opponent.ImportResult(entry);
      }
      if (onEndGame) onEndGame();
      return;
    }
    if (event == Const::LEADERBOARD) {
      const Value& board = payload["leaderboard"];
      IntOf(board["type"]);
      std::vector<PlayerInfo> players;
      for (const Value& each : board["players"].Items())
        players.emplace_back().Read(each);
      if (onRefreshLeaderBoardSuccess) onRefreshLeaderBoardSuccess(players);
    }
  } catch (const std::exception& error) {
    Fu::LogError(event + ": a reply that does not fit: " + error.what());
  }
}

// API ------------------------------------------------------------------------------------------------------

std::string API::defaultURI;
std::unique_ptr<Client> API::client;
bool API::log = true;
bool API::logError = true;
std::function<void()> API::onServerConnect;
std::function<void()> API::onServerDisconnect;
std::function<void(int, int)> API::onStartLoading;
std::function<void()> API::onStopLoading;
Pvp::Player API::opponent;
std::string API::_playerName;
UseFBState API::_useFB = UseFBState::NotChoose;
engine::RoutineHandle API::countTimeout;

std::string API::Address() {
  std::string base = defaultURI;
  if (base.empty()) base = engine::Run::Options().serverUrl;
  if (base.empty()) base = kLocalServer;
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return base + Const::PATH;
}

void API::ConnectToServer(std::function<void()> successCallback, std::function<void()> errorCallback,
                          engine::Component& host, float timeout) {
  if (client) return;
  if (PlayerName().empty()) Fu::LogWarning("Player không có tên, kết nối với tên rỗng");
  client = std::make_unique<Client>(Address());
  countTimeout = host.StartRoutine(CountTimeout(timeout, std::move(errorCallback)));
  client->connectSuccess = [successCallback = std::move(successCallback)] {
    if (successCallback) successCallback();
    countTimeout.Stop();
  };
}

engine::Routine API::CountTimeout(float seconds, std::function<void()> errorCallback) {
  co_await engine::Seconds(seconds);
  client.reset();
  if (errorCallback) errorCallback();
}

void API::Destroy() {
  countTimeout.Stop();
  client.reset();
  onServerConnect = nullptr;
  onServerDisconnect = nullptr;
}

void API::ClearMultiplayerData() {
  engine::Storage::Secrets().DeleteKey(Const::TOKEN_PLAYERPREFS_KEY);
  engine::Storage::Values().DeleteKey(Const::NAME_PLAYERPREFS_KEY);
  engine::Storage::Values().DeleteKey(Const::USE_FB_PLAYERPREFS_KEY);
}

// Without a client the stored name holds, as it does while the game's profile has no name.
std::string API::PlayerName() {
  if (Me().name.empty() || !client) {
    if (_playerName.empty()) _playerName = engine::Storage::Values().GetString(Const::NAME_PLAYERPREFS_KEY);
    return _playerName;
  }
  return client->me.name;
}

void API::SetPlayerName(const std::string& value) {
  _playerName = value;
  engine::Storage::Values().SetString(Const::NAME_PLAYERPREFS_KEY, value);
  if (!client) return;
  client->Emit(Const::DISPLAY_NAME, Fields({{"name", value}}));
  Fu::LogCS("SendDisplayName: " + value);
}

UseFBState API::UseFB() {
  if (_useFB == UseFBState::NotChoose)
    _useFB = static_cast<UseFBState>(engine::Storage::Values().GetInt(Const::USE_FB_PLAYERPREFS_KEY, 0));
  return _useFB;
}

void API::SetUseFB(UseFBState value) {
  _useFB = value;
  engine::Storage::Values().SetInt(Const::USE_FB_PLAYERPREFS_KEY, static_cast<int>(value));
}

const Pvp::Player& API::Me() {
  return CachePvp::MyInfo();
}

PlayerInfo API::MeOnFB() {
  return client ? client->meOnFB : PlayerInfo{};
}

void API::GetFBData(const std::string& facebookToken, const std::string& id,
                    std::function<void(FacebookConnectState)> callback) {
  if (!client) return Fu::LogError("GetFBData needs a connection");
  client->facebookId = id;
  client->fbConnectCallback = std::move(callback);
  client->Emit(
      Const::FACEBOOK_CONNECT,
      Fields({{"systemToken", client->token}, {"facebookToken", facebookToken}, {"facebookId", id}}));
}

void API::FBDataSync(bool useFB) {
  if (!client) return Fu::LogError("FBDataSync needs a connection");
  client->Emit(Const::FACEBOOK_DATA_SYNC,
               Fields({{"facebookId", client->facebookId}, {"syncType", useFB ? 0 : 1}}));
  if (useFB) {
    client->me = client->meOnFB;
    SetUseFB(UseFBState::Yes);
  } else {
    client->meOnFB = client->me;
    SetUseFB(UseFBState::No);
  }
}

void API::Global::FindOpponent(int goldBet, std::function<void(FindState)> callback) {
  if (!client) return;
  client->findOpponentCallback = std::move(callback);
  client->Emit(Const::FIND_OPPONENT, Fields({{"goldBet", goldBet}}));
}

void API::Global::CancelFindOpponent() {
  if (client) client->Emit(Const::CANCEL_FIND_OPPONENT, Value());
}

int API::Global::FindOpponentTimeout() {
  return client ? client->findOpponentTimeout : 0;
}

void API::Private::CreateRoom(const std::string& name, std::function<void(CreateRoomState)> callback) {
  if (!client) return;
  client->createRoomCallback = std::move(callback);
  client->Emit(Const::CREATE_ROOM, Fields({{"name", name}}));
}

void API::Private::JoinRoom(const std::string& name, std::function<void(JoinRoomState)> callback) {
  if (!client) return;
  client->joinRoomCallback = std::move(callback);
  client->Emit(Const::JOIN_ROOM, Fields({{"name", name}}));
}

void API::Private::LeaveRoom() {
  if (client) client->Emit(Const::LEAVE_ROOM, Value());
}

void API::InGame::Ready(std::function<void()> start, std::function<void()> roomDestroy,
                        std::function<void(int)> opponentDied, std::function<void()> end) {
  if (!client) return;
  client->onStartGame = std::move(start);
  client->onRoomDestroy = std::move(roomDestroy);
  client->onOpponentDied = std::move(opponentDied);
  client->onEndGame = std::move(end);
  client->Emit(Const::PLAYER_READY, Value());
}

void API::InGame::Die() {
  if (client) client->Emit(Const::PLAYER_DIED, Value());
}

void API::InGame::Win() {
  if (client) client->Emit(Const::PLAYER_WIN, Value());
}

void API::InGame::SendScore(int score, int wave) {
  if (client) client->Emit(Const::SCORE, Fields({{"score", score}, {"wave", wave}}));
}

void API::LeaderBoard::Get(RankType type, std::function<void(const std::vector<PlayerInfo>&)> callback) {
  if (!client) return;
  client->onRefreshLeaderBoardSuccess = std::move(callback);
  client->Emit(Const::LEADERBOARD, Fields({{"by", static_cast<int>(type)}}));
}

// Fu -------------------------------------------------------------------------------------------------------

void Fu::LogCS(const std::string& text) {
  if (API::log) engine::Log::Debug("Multiplayer C==>: {}", text);
}

void Fu::LogSC(const std::string& text) {
  if (API::log) engine::Log::Debug("Multiplayer <==S: {}", text);
}

void Fu::LogError(const std::string& text) {
  if (API::logError) engine::Log::Error("Multiplayer: {}", text);
}

void Fu::LogWarning(const std::string& text) {
  if (API::logError) engine::Log::Warning("Multiplayer: {}", text);
}

void Fu::LogDictionary(std::string start, const Value& map, bool fromServer) {
  if (map.IsMap())
    for (const Value::Member& member : map.Members())
      start += " " + member.key + "=" + member.value.ToText();
  fromServer ? LogSC(start) : LogCS(start);
}

engine::Rect Fu::GetRect(int row) {
  constexpr float width = engine::view::kWidth;
  constexpr float height = engine::view::kHeight;
  const engine::Vec2 topLeft{std::trunc(width * 0.3f), row * 0.07f * height + std::trunc(height * 0.15f)};
  return {topLeft, topLeft + engine::Vec2(width * 0.4f, height * 0.063f)};
}

}  // namespace korvane::Multiplayer
