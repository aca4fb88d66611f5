// Two developer screens of the sample match client, a column of buttons each: "Global" tries the login,
// the leaderboard, the test-account link and global matching; "Private" tries private rooms. Both print
// what comes back to the debug log and to their own output lines.
#include <deque>

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/render/view.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "engine/ui/widget.h"
#include "kit/multiplayer/api.h"

namespace korvane::Multiplayer {

namespace {

constexpr float kTimeoutSeconds = 10;
constexpr size_t kOutputLines = 9;

}  // namespace

// What both screens share: the connection for the scene's life, the match buttons and the output.
class TestScreen : public Component {
 public:
  static void Describe(Schema<TestScreen>& s) {
    s.Base<Component>().Fields(FIELD(output), FIELD(rows));
    s.Operations(OP(Ready), OP(SendScore), OP(Die), OP(Win));
  }

  void OnStarted() override {
    PlaceRows();
    if (API::PlayerName().empty())
      API::SetPlayerName(fmt::format("P{:05X}", engine::Random::Cosmetic().Range(1000, 100000)));
    API::ConnectToServer([this] { Print("OK name:" + API::Me().name); }, [this] { Print("Fail"); }, *this,
                         kTimeoutSeconds);
    API::onStartLoading = [this](int map, int delay) {
      Print(fmt::format("map: {} delayTime: {}", map, delay));
    };
    if (!API::client) return;
    // Nothing else tells when a match is set up, so the screen hears it too, and the opponent's scores.
    API::client->onServerWaitForReady = [this](int map, int delay) {
      if (API::onStartLoading) API::onStartLoading(map, delay);
      Print("vs " + API::client->opponent.name);
    };
    API::client->onOpponentScoreChange = [this](int score) {
      Print(fmt::format("Opponent score: {}", score));
    };
  }

  void OnDestroyed() override {
    API::onStartLoading = nullptr;
    API::Destroy();
  }

  void Ready() {
    API::InGame::Ready(
        [this] { Print("Start Game"); }, [this] { Print("Room Destroy"); },
        [this](int seconds) { Print(fmt::format("Opponent player die: Time to end game = {}", seconds)); },
        [this] {
          Print("End Game");
          if (!API::client) return;
          const PlayerInfo& me = API::client->me;
          Print(fmt::format("{}: {} win {} lose {} medal {}", me.name, EnumName(me.endGame.result), me.win,
                            me.lose, me.medal));
        });
  }

  void SendScore() { API::InGame::SendScore(engine::Random::Cosmetic().Range(100, 100000), -1); }
  void Die() { API::InGame::Die(); }
  void Win() { API::InGame::Win(); }

 protected:
  void Print(const std::string& text) {
    engine::Log::Debug("{}", text);
    lines.push_back(text);
    while (lines.size() > kOutputLines)
      lines.pop_front();
    if (!output) return;
    std::string all;
    for (const std::string& line : lines)
      all += (all.empty() ? "" : "\n") + line;
    output->SetText(all);
  }

 private:
  // Each at its row's rectangle, as tall as it and centred on it; a button keeps its own width so that its
  // label reads.
  void PlaceRows() {
    for (size_t index = 0; index < rows.size(); ++index) {
      const Ref<Widget> row = rows[index];
      if (!row) continue;
      const Rect rect = Fu::GetRect(static_cast<int>(index) + 1);
      const Vec2 centre = rect.Centre();
      row->object->SetLocalPosition2D(
          {centre.x - engine::view::kWidth / 2.f, engine::view::kHeight / 2.f - centre.y});
      row->SetHeight(rect.Size().y);
    }
  }

  Ref<Label> output;
  // The controls from the first row down; an empty entry leaves its row free.
  std::vector<Ref<Widget>> rows;
  std::deque<std::string> lines;
};
REGISTER_COMPONENT(TestScreen);

class GlobalScreen : public TestScreen {
 public:
  static void Describe(Schema<GlobalScreen>& s) {
    s.Base<TestScreen>().Fields(FIELD(fbToken), FIELD(fbid));
    s.Operations(OP(LeaderBoard), OP(ClearMultiplayerData), OP(LinkTestAccount), OP(FindOpponent),
                 OP(CancelFindOpponent), OP(Private));
  }

  void LeaderBoard() {
    API::LeaderBoard::Get(RankType::country, [this](const std::vector<PlayerInfo>& players) {
      for (const PlayerInfo& player : players)
        Print(fmt::format("name: {} rank: {}", player.name, player.ranking));
    });
  }

  void ClearMultiplayerData() { API::ClearMultiplayerData(); }

  void LinkTestAccount() {
    if (!API::client) return;
    API::GetFBData(fbToken, fbid, [this](FacebookConnectState state) {
      Print("Status: " + EnumName(state));
      if (state == FacebookConnectState::SUCCESS) API::FBDataSync(true);
    });
  }

  void FindOpponent() {
    API::Global::FindOpponent(100, [this](FindState state) {
      Print(EnumName(state));
      if (state == FindState::WAITING) Print(fmt::format("TIME: {}", API::Global::FindOpponentTimeout()));
    });
  }

  void CancelFindOpponent() { API::Global::CancelFindOpponent(); }
  void Private() { engine::Scenes::Load("Private"); }

 private:
  std::string fbToken;
  std::string fbid;
};
REGISTER_COMPONENT(GlobalScreen);

class PrivateScreen : public TestScreen {
 public:
  static void Describe(Schema<PrivateScreen>& s) {
    s.Base<TestScreen>().Fields(FIELD(roomName), FIELD(roomField));
    s.Operations(OP(CreateRoom), OP(LeaveRoom), OP(JoinRoom), OP(Global));
  }

  void OnStarted() override {
    TestScreen::OnStarted();
    if (roomField) roomField->SetText(roomName);
  }

  void CreateRoom() {
    API::Private::CreateRoom(Room(), [this](CreateRoomState state) { Print(EnumName(state)); });
  }

  void LeaveRoom() { API::Private::LeaveRoom(); }

  void JoinRoom() {
    API::Private::JoinRoom(Room(), [this](JoinRoomState state) { Print(EnumName(state)); });
  }

  void Global() { engine::Scenes::Load("Global"); }

 private:
  std::string Room() {
    if (roomField) roomName = roomField->Text();
    return roomName;
  }

  std::string roomName = "RoomName";
  Ref<TextInput> roomField;
};
REGISTER_COMPONENT(PrivateScreen);

}  // namespace korvane::Multiplayer
