/*
 * Talks to a match server over one socket and offers the exchange to callers as static calls. A
 * call with a callback stores it in the client and emits an event; the answer arrives later
 * through the table of replies, which updates the players' records and then runs the stored
 * callback. Connecting creates the client and starts a countdown that a successful login stops.
 * The login request goes out when the socket opens, with the stored token if there is one. Without
 * a client the calls send nothing, and the getters fall back to stored or default values.
 */
#include "kit/multiplayer/api.h"

#include <algorithm>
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
#include "services/platform.h"

namespace korvane::Multiplayer {

using engine::Value;

namespace {

constexpr const char* kLocalServer = "http://127.0.0.1:7350";

// Values come as numbers or as their text; both must be whole numbers.
int IntOf(const Value& value) {
  const std::string text = value.IsText() ? value.AsText() : value.ToText();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end is checked as well because from_chars stops at the first character that does not fit:
  // "12abc" would otherwise pass as 12. Empty text and numbers beyond the range of int throw too,
  // and Client::Handle turns the exception into a log line.
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("not an integer: " + text);
  return number;
}

// The returned reference points into the object, so it must not outlive it.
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

// Fields are assigned as they are read, so a throw halfway leaves the earlier ones changed. The
// optional ones keep their former value when the server leaves them out, while the id and the four
// totals at the end must be there.
void PlayerInfo::Read(const Value& player) {
  id = TextOf(Required(player, "id"));
  if (const Value* value = player.Find("facebookId")) facebookId = TextOf(*value);
  const Value* firstName = player.Find("firstName");
  const Value* lastName = player.Find("lastName");
  const std::string first = firstName ? TextOf(*firstName) : "";
  const std::string last = lastName ? TextOf(*lastName) : "";
  // With both parts missing or empty the name stays as it was, which for a fresh record is empty.
  if (!(first + last).empty()) name = first + " " + last;
  if (const Value* value = player.Find("country")) country = TextOf(*value);
  if (const Value* value = player.Find("ranking")) ranking = IntOf(*value);
  win = IntOf(player["win"]);
  lose = IntOf(player["lose"]);
  exp = IntOf(player["exp"]);
  medal = IntOf(player["medal"]);
}

void PlayerInfo::ImportResult(const Value& entry) {
  // Client offers every entry to both players, and this test sorts out whose it is.
  if (TextOf(entry["accountId"]) != id) return;
  endGame.state = static_cast<EndGamePlayerState>(IntOf(entry["state"]));
  endGame.exp = IntOf(entry["exp"]);
  // Experience comes as the gain of the match and is added, while medals come as the new total and
  // replace the old one: with 120 exp and 5 medals, an entry of exp 30 and medal 8 leaves 150 and
  // 8.
  exp += endGame.exp;
  endGame.result = static_cast<EndGameState>(IntOf(entry["result"]));
  // A draw changes neither count.
  if (endGame.result == EndGameState::LOSE) lose += 1;
  if (endGame.result == EndGameState::WIN) win += 1;
  endGame.medal = IntOf(entry["medal"]);
  medal = endGame.medal;
  Fu::LogSC("ImportResult name = " + name);
}

// Client ---------------------------------------------------------------------------------------------------

struct Client::Reply {
  const char* event;
  // Whether its first argument must be an object; the others are only acknowledgements.
  bool carriesFields;
  // A plain function pointer, so the handlers capture nothing and get the client as an argument.
  // Being written inside a member of Client, they may still use its private methods.
  void (*handle)(Client& client, const Value& fields);
};

// One entry for each reply or push that the client listens to.
const std::vector<Client::Reply>& Client::Replies() {
  // Built once and never changed afterwards: the constructor hands the socket references to these
  // entries, which would dangle if the vector grew.
  static const std::vector<Reply> replies = {
      {Const::GET_TOKEN, true,
       [](Client& client, const Value& fields) {
         // After a failed login connectSuccess is not called, so during a first connection the
         // countdown keeps running and ends the attempt.
         if (const int status = IntOf(fields["status"]); status != 0)
           return Fu::LogError("GetToken Fail: status = " + std::to_string(status));
         client.token = TextOf(fields["token"]);
         // The token is stored before the request id is deleted, so an interruption between the
         // two still leaves a way back to the same player. Both come before the player is read, so
         // a malformed player object does not lose the token.
         engine::Storage::Secrets().SetString(Const::TOKEN_PLAYERPREFS_KEY, client.token);
         engine::Storage::Secrets().DeleteKey(Const::TOKEN_REQUEST_PLAYERPREFS_KEY);
         // A new account has no name on the server yet: leaving `me` unnamed makes the connection send it.
         client.ConnectionSuccess(fields["player"]);
       }},
      {Const::VALIDATE_TOKEN, true,
       [](Client& client, const Value& fields) {
         if (const int status = IntOf(fields["status"]); status != 0)
           return Fu::LogError("ValidateToken Fail: status = " + std::to_string(status));
         Fu::LogSC("ValidateToken OK");
         client.ConnectionSuccess(fields["player"]);
       }},
      {Const::DISPLAY_NAME, false, [](Client&, const Value&) { Fu::LogSC("Change player name success"); }},
      {Const::FACEBOOK_CONNECT, true,
       [](Client& client, const Value& fields) {
         const auto status = static_cast<FacebookConnectState>(IntOf(fields["status"]));
         // Only these two states read the player's record; the others go straight to the callback.
         // A record that does not fit throws, and then the callback is not run.
         if (status == FacebookConnectState::SUCCESS ||
             status == FacebookConnectState::FACEBOOK_USED_ON_ANOTHER_DEVICE)
           client.meOnFB.Read(fields["player"]);
         if (client.fbConnectCallback) client.fbConnectCallback(status);
       }},
      {Const::FACEBOOK_DATA_SYNC, false, [](Client&, const Value&) { Fu::LogSC("FBDataSync success"); }},
      {Const::FIND_OPPONENT, true,
       [](Client& client, const Value& fields) {
         const auto status = static_cast<FindState>(IntOf(fields["status"]));
         // Set before the callback, which can therefore already ask for FindOpponentTimeout. The
         // callback is kept after use, so it can hear WAITING first and the outcome later.
         if (status == FindState::WAITING) client.findOpponentTimeout = IntOf(fields["timeout"]);
         if (client.findOpponentCallback) client.findOpponentCallback(status);
       }},
      {Const::CANCEL_FIND_OPPONENT, false,
       [](Client&, const Value&) { Fu::LogSC("Cancel find opponent success"); }},
      // A debug line only, whatever the status: the callback carries the real one.
      {Const::CREATE_ROOM, true,
       [](Client& client, const Value& fields) {
         Fu::LogSC("CreateRoom success");
         const auto status = static_cast<CreateRoomState>(IntOf(fields["status"]));
         if (client.createRoomCallback) client.createRoomCallback(status);
       }},
      {Const::JOIN_ROOM, true,
       [](Client& client, const Value& fields) {
         Fu::LogSC("JoinRoom success");
         const auto status = static_cast<JoinRoomState>(IntOf(fields["status"]));
         if (client.joinRoomCallback) client.joinRoomCallback(status);
       }},
      {Const::LEAVE_ROOM, false, [](Client&, const Value&) { Fu::LogSC("LeaveRoom"); }},
      {Const::WAIT_FOR_READY, true,
       [](Client& client, const Value& fields) {
         const int map = IntOf(fields["map"]);
         const int delay = IntOf(fields["delayTime"]);
         // The id from the login tells the two apart: whoever is not `me` becomes the opponent.
         for (const Value& each : fields["players"].Items()) {
           // Read into a fresh record, so a malformed entry leaves neither player half updated,
           // and score, wave and end result start again from their defaults.
           PlayerInfo player;
           player.Read(each);
           (player.id == client.me.id ? client.me : client.opponent) = player;
         }
         if (client.onServerWaitForReady) client.onServerWaitForReady(map, delay);
       }},
      {Const::PLAYER_READY, false, [](Client&, const Value&) { Fu::LogSC("PlayerReady"); }},
      {Const::PLAYER_WIN, false, [](Client&, const Value&) { Fu::LogSC("PlayerWin"); }},
      {Const::PLAYER_DIED, true,
       [](Client& client, const Value& fields) {
         // A notice that names this player is ignored; only the opponent's death is passed on,
         // with its waiting time.
         if (TextOf(fields["accountId"]) == client.opponent.id && client.onOpponentDied)
           client.onOpponentDied(IntOf(fields["waitingTime"]));
       }},
      {Const::ROOM_DESTROY, false,
       [](Client& client, const Value&) {
         if (client.onRoomDestroy) client.onRoomDestroy();
       }},
      {Const::START_GAME, false,
       [](Client& client, const Value&) {
         if (client.onStartGame) client.onStartGame();
       }},
      {Const::SCORE, true,
       [](Client& client, const Value& fields) {
         if (TextOf(fields["accountId"]) != client.opponent.id) return;
         client.opponent.score = IntOf(fields["score"]);
         // A negative wave means no news of it: score 250 with wave -1 updates the score and keeps
         // the wave.
         if (const int wave = IntOf(fields["wave"]); wave >= 0) client.opponent.wave = wave;
         if (client.onOpponentScoreChange) client.onOpponentScoreChange(client.opponent.score);
       }},
      {Const::END_GAME, true,
       [](Client& client, const Value& fields) {
         // Results are applied to both players before the callback runs, so it sees the new
         // totals.
         for (const Value& entry : fields["infos"].Items()) {
           client.me.ImportResult(entry);
           client.opponent.ImportResult(entry);
         }
         if (client.onEndGame) client.onEndGame();
       }},
      {Const::LEADERBOARD, true,
       [](Client& client, const Value& fields) {
         const Value& board = fields["leaderboard"];
         // Not used, but it must be a number.
         IntOf(board["type"]);
         std::vector<PlayerInfo> players;
         // One entry that does not fit throws away the whole list, and the callback is not run.
         for (const Value& each : board["players"].Items())
           players.emplace_back().Read(each);
         if (client.onRefreshLeaderBoardSuccess) client.onRefreshLeaderBoardSuccess(players);
       }},
  };
  return replies;
}

// The handlers registered here keep `this`. That holds because a Client can be neither copied nor
// moved, and it owns the socket that calls them.
Client::Client(const std::string& address) : Manager(std::make_unique<engine::SocketIoClient>(address)) {
  Manager->OnChange([this](engine::SocketIoClient::Change change) {
    using Change = engine::SocketIoClient::Change;
    if (change == Change::Connected) {
      Fu::LogSC("OnServerConnect");
      Manager->SetQuery("session", Manager->Id());
      // The login request goes out before the caller's hook runs, so anything the hook emits
      // follows it.
      OnConnected();
      if (API::onServerConnect) API::onServerConnect();
    } else if (change == Change::Disconnected) {
      Fu::LogSC("OnServerDisconnect");
      if (API::onServerDisconnect) API::onServerDisconnect();
    }
  });
  for (const Reply& reply : Replies()) {
    Manager->On(reply.event, [this, &reply](const Value& fields) { Handle(reply, fields); });
  }
  // Opened last, once the handlers are in place, so no early event is missed.
  Manager->Open();
}

// Defined here because the header only declares SocketIoClient, and deleting it through the
// unique_ptr needs the full type.
Client::~Client() = default;

// The set-up request goes out each time the socket opens, since the socket drops what comes before and a
// new connection is not logged in.
void Client::OnConnected() {
  engine::KeyValueStore& secrets = engine::Storage::Secrets();
  if (secrets.HasKey(Const::TOKEN_PLAYERPREFS_KEY)) {
    // Kept in the client as well, since GetFBData sends it along.
    token = secrets.GetString(Const::TOKEN_PLAYERPREFS_KEY);
    Emit(Const::VALIDATE_TOKEN, Fields({{"token", token}}));
  } else {
    // The request is named, and the name kept until its token comes: asked again after its answer was lost,
    // it is given the player made then rather than a second one.
    if (!secrets.HasKey(Const::TOKEN_REQUEST_PLAYERPREFS_KEY))
      secrets.SetString(Const::TOKEN_REQUEST_PLAYERPREFS_KEY, services::NewUniqueId());
    Emit(Const::GET_TOKEN, Fields({{"requestId", secrets.GetString(Const::TOKEN_REQUEST_PLAYERPREFS_KEY)}}));
  }
}

void Client::Emit(const std::string& event, Value payload) {
  // The token is never logged, nor the id of the request that makes one.
  if (event != Const::VALIDATE_TOKEN && event != Const::FACEBOOK_CONNECT && event != Const::GET_TOKEN &&
      payload.IsMap())
    Fu::LogDictionary(event, payload, false);
  else
    Fu::LogCS(event);
  Manager->Emit(event, payload);
}

// Completes a login, whether the token was new or a stored one. It runs again when a later
// connection logs in, and so does connectSuccess.
void Client::ConnectionSuccess(const Value& player) {
  me.Read(player);
  Fu::LogSC("Me: " + me.id + " " + me.name);
  const std::string name = API::PlayerName();
  if (me.name != name && !name.empty()) {
    Emit(Const::DISPLAY_NAME, Fields({{"name", name}}));
    // Set at once, because the server's acknowledgement carries no name and its handler only logs.
    me.name = name;
  }
  if (connectSuccess) connectSuccess();
}

void Client::Receive(const std::string& event, const Value& payload) {
  const std::vector<Reply>& replies = Replies();
  const auto reply = std::ranges::find_if(replies, [&](const Reply& each) { return event == each.event; });
  // A name outside the table is logged and changes nothing.
  if (reply == replies.end()) return Fu::LogError(event + ": not a reply of this protocol");
  Handle(*reply, payload);
}

// The one way into the handlers, for the socket and for Receive alike. A reply that must carry
// fields is turned away here if it is not an object, so those handlers can look up keys directly.
void Client::Handle(const Reply& reply, const Value& payload) {
  if (reply.carriesFields && !payload.IsMap())
    return Fu::LogError(std::string(reply.event) + ": the reply is not an object");
  // Holds the latest payload that passed the check, even if its handler then fails.
  temp = payload;
  // Exceptions end here rather than in the socket's code, including those thrown by a caller's
  // callback. What the handler changed before the throw is not undone.
  try {
    reply.handle(*this, payload);
  } catch (const std::exception& error) {
    Fu::LogError(std::string(reply.event) + ": a reply that does not fit: " + error.what());
  }
}

// API ------------------------------------------------------------------------------------------------------

std::string API::defaultURI;
// Set as soon as connecting begins, so its presence does not mean that the login has succeeded.
std::unique_ptr<Client> API::client;
bool API::log = true;
bool API::logError = true;
std::function<void()> API::onServerConnect;
std::function<void()> API::onServerDisconnect;
std::function<void(int, int)> API::onStartLoading;
std::function<void()> API::onStopLoading;
// Apart from Client::opponent: this one changes only through SetOpponent, the other through the
// server's messages.
Pvp::Player API::opponent;
std::string API::_playerName;
UseFBState API::_useFB = UseFBState::NotChoose;
// Runs from ConnectToServer until a login succeeds, the time is up or Destroy stops it.
engine::RoutineHandle API::countTimeout;

std::string API::Address() {
  std::string base = defaultURI;
  if (base.empty()) base = engine::Run::Options().serverUrl;
  if (base.empty()) base = kLocalServer;
  // Const::PATH begins with a slash, so those at the end of the base are dropped to avoid doubling
  // it.
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return base + Const::PATH;
}

void API::ConnectToServer(std::function<void()> successCallback, std::function<void()> errorCallback,
                          engine::Component& host, float timeout) {
  // While a client exists a further call is ignored and neither of its callbacks is ever run;
  // Destroy has to come first.
  if (client) return;
  if (PlayerName().empty()) Fu::LogWarning("Player không có tên, kết nối với tên rỗng");
  client = std::make_unique<Client>(Address());
  // The countdown covers the whole login and not just the opening of the socket, since only
  // connectSuccess stops it.
  countTimeout = host.StartRoutine(CountTimeout(timeout, std::move(errorCallback)));
  client->connectSuccess = [successCallback = std::move(successCallback)] {
    if (successCallback) successCallback();
    countTimeout.Stop();
  };
}

// Both parameters are taken by value because the routine outlives the call that starts it.
engine::Routine API::CountTimeout(float seconds, std::function<void()> errorCallback) {
  co_await engine::Seconds(seconds);
  // Dropped before the callback, which therefore finds no client and is not turned away by the
  // check in ConnectToServer.
  client.reset();
  if (errorCallback) errorCallback();
}

void API::Destroy() {
  // Left running, the countdown would later drop whatever client exists by then and report an
  // error for an attempt already given up.
  countTimeout.Stop();
  client.reset();
  onServerConnect = nullptr;
  onServerDisconnect = nullptr;
}

void API::ClearMultiplayerData() {
  // Both login keys have to go: a token left behind would be validated again, and a request id
  // left behind would lead back to the player made for it.
  engine::Storage::Secrets().DeleteKey(Const::TOKEN_PLAYERPREFS_KEY);
  engine::Storage::Secrets().DeleteKey(Const::TOKEN_REQUEST_PLAYERPREFS_KEY);
  engine::Storage::Values().DeleteKey(Const::NAME_PLAYERPREFS_KEY);
  engine::Storage::Values().DeleteKey(Const::USE_FB_PLAYERPREFS_KEY);
}

// Without a client the stored name holds, as it does while the game's profile has no name.
std::string API::PlayerName() {
  if (Me().name.empty() || !client) {
    // An empty cache counts as not loaded, so storage is asked again on each call until it holds a
    // name.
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
  // NotChoose also stands for not loaded yet, so storage is read again until a choice has been
  // made.
  if (_useFB == UseFBState::NotChoose)
    _useFB = static_cast<UseFBState>(engine::Storage::Values().GetInt(Const::USE_FB_PLAYERPREFS_KEY, 0));
  return _useFB;
}

void API::SetUseFB(UseFBState value) {
  _useFB = value;
  engine::Storage::Values().SetInt(Const::USE_FB_PLAYERPREFS_KEY, static_cast<int>(value));
}

// The game's own profile, not the record that the match server keeps in client->me.
const Pvp::Player& API::Me() {
  return CachePvp::MyInfo();
}

PlayerInfo API::MeOnFB() {
  return client ? client->meOnFB : PlayerInfo{};
}

void API::GetFBData(const std::string& facebookToken, const std::string& id,
                    std::function<void(FacebookConnectState)> callback) {
  if (!client) return Fu::LogError("GetFBData needs a connection");
  // Remembered because FBDataSync sends it later, when the player has chosen which data to keep.
  client->facebookId = id;
  client->fbConnectCallback = std::move(callback);
  client->Emit(
      Const::FACEBOOK_CONNECT,
      Fields({{"systemToken", client->token}, {"facebookToken", facebookToken}, {"facebookId", id}}));
}

// Call it after GetFBData has reported a state that fills meOnFB; before that, choosing Facebook
// would replace `me` with an empty record. The local copy is made at once, without waiting for the
// server, whose acknowledgement is only logged.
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
  // Without a client the callback is dropped and not told of an error; the room and leaderboard
  // calls do the same.
  if (!client) return;
  client->findOpponentCallback = std::move(callback);
  client->Emit(Const::FIND_OPPONENT, Fields({{"goldBet", goldBet}}));
}

void API::Global::CancelFindOpponent() {
  if (client) client->Emit(Const::CANCEL_FIND_OPPONENT, Value());
}

// Zero until a WAITING reply has brought a value.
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
  // All four are in place before the message goes out, since the start of the game may follow it.
  // They replace those of the previous match, and an empty one simply means that the event is not
  // passed on.
  client->onStartGame = std::move(start);
  client->onRoomDestroy = std::move(roomDestroy);
  client->onOpponentDied = std::move(opponentDied);
  client->onEndGame = std::move(end);
  client->Emit(Const::PLAYER_READY, Value());
}

void API::InGame::Die() {
  // Carries no fields, although the same event arriving from the server names the player who died.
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
  // The ranking is sent as its number, so the values of RankType are part of the protocol: 0 for
  // world, 1 for country, 2 for friends.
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
  // Warnings share the switch of the errors.
  if (API::logError) engine::Log::Warning("Multiplayer: {}", text);
}

// Takes the text by value and appends to it: "find_opponent" with a goldBet of 100 becomes
// "find_opponent goldBet=100". Anything but a map logs the text alone.
void Fu::LogDictionary(std::string start, const Value& map, bool fromServer) {
  if (map.IsMap())
    for (const Value::Member& member : map.Members())
      start += " " + member.key + "=" + member.value.ToText();
  fromServer ? LogSC(start) : LogCS(start);
}

engine::Rect Fu::GetRect(int row) {
  constexpr float width = engine::view::kWidth;
  constexpr float height = engine::view::kHeight;
  // Rows are 7% of the height apart and 6.3% tall, which leaves a small gap between them. In a
  // view of 1000 by 1000, row 1 spans 220 to 283 from the top, row 2 starts at 290, and both run
  // from 300 to 700 across.
  const engine::Vec2 topLeft{std::trunc(width * 0.3f), row * 0.07f * height + std::trunc(height * 0.15f)};
  return {topLeft, topLeft + engine::Vec2(width * 0.4f, height * 0.063f)};
}

}  // namespace korvane::Multiplayer
