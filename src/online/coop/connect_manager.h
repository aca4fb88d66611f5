// The link between the devices of a 2v2 match: a UDP socket to the server's relay. The relay forwards what a
// player sends to the teammate (and lives to the room) and sends both teams' scores. The link also keeps what
// each device knows of the enemies that all four fly against, by uid, so that an enemy dies once for a team.
//
// Received packets are applied on the main thread, at the start of a frame, and only while a 2v2 match has
// attached its receiver: a late packet never reaches the next match.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/prelude.h"
#include "online/coop/coop_packet.h"

namespace korvane {

class BaseEnemy;

class ConnectManager {
 public:
  enum class Packet {
    Position = CoopPacket::PLAYER_MOVE,
    EnemyDie = CoopPacket::ENEMY_DIE,
    EnemyHp = CoopPacket::ENEMY_HP,
    ActiveSkill = CoopPacket::ACTIVE_SKILL,
    PlayerDie = CoopPacket::PLAYER_HP,
    AddPowerUp = CoopPacket::PLAYER_BULLET,
    Shield = CoopPacket::PLAYER_SHIELD
  };
  using Ticket = std::array<int32_t, 4>;

  // Sends one event. EnemyDie: the uid, its score and the score bonus. EnemyHp: the uid, the hit points left
  // and the damage. The others take `id`. A failure is logged; the battle never hears of it.
  static void SendData(Packet type, Vec3 position, int id = 0, int score = 0, int hp = 0);
  // Tells the relay where this player is, with the ticket that the server gave this login. A link that cannot
  // send is opened again for the next one.
  static void HandShake();
  // Opens the socket to the relay, closing an earlier one.
  static void ConnectedToServer();
  static void Close();
  // The server's relay, as the login's session was told it. `host` is the game server's.
  static void SetRelay(const std::string& host, int port, const Ticket& ticket);
  static bool IsOpen();
  // Where the relay listens (address, port), for a fixture that speaks to it from a socket of its own.
  static std::pair<std::string, int> RelayAddress();

  // The running match takes every received packet while its owner lives. Attaching again replaces it.
  static void Attach(const Ref<Component>& owner, std::function<void(const CoopPacket&)> apply);
  // The datagrams as they arrive: checked, then applied or dropped. For tests without a socket.
  static void Receive(std::span<const uint8_t> datagram);
  // The datagrams sent, in order, when no socket is open: for tests.
  static inline std::function<void(const std::vector<uint8_t>&)> onSend;

  // While a 2v2 level loads: a player who is not ready within a minute counts one more no-show for the day.
  static void StartCountDown();
  static void StopCountDown();
  static bool IsCountingDown();
  // While the count-down is hooked, each fault of the engine goes to the server as an error report, once for
  // each condition and at most this many in a run: a fault that repeats (a handler that fails at each
  // message, a sprite missing from a row drawn each frame) would spend the player's share of the server's
  // rate ahead of his own requests.
  static constexpr size_t kMostFaultsReported = 16;
  static void AddListen();
  static void RemoveListen();
  static void HandleException(std::string_view condition);
  // How a fault goes to the server: the session, which stands above the link, fills it in at load.
  static bool ReportFaultsWith(std::function<void(std::string_view condition)> report);

  // The match's enemies by uid (CoopState::enemies), kept up by the level and the receiver.
  static std::map<int, Ref<BaseEnemy>>& dictionaryEnemy();
  static std::map<int, int>& dictionaryCurrentHPEnemy();
  static std::set<int>& hashSetIdDieEnemey();
  // When the match's level ends: the next match starts with none.
  static void ForgetEnemies();

 private:
  static bool Send(const std::vector<uint8_t>& datagram);
  static bool HaveCode();
};

}  // namespace korvane
