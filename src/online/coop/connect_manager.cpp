/*
 * Carries the packets of a 2v2 match over a UDP link to a relay, and counts the days' no-shows
 * while a countdown waits. SetRelay stores the address and opens the link, HandShake then presents
 * the player's code and ticket, and SendData encodes and sends what happens in play. Incoming
 * datagrams go through Receive, which decodes and filters them before the function given to Attach
 * sees them. The relay, link, receiver and countdown are shared by the whole file and last until
 * the run ends.
 */
#include "online/coop/connect_manager.h"

#include <charconv>
#include <memory>
#include <set>
#include <string>

#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/net/udp_link.h"
#include "engine/scene/timers.h"
#include "engine/time/date_time.h"
#include "online/cache_pvp.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

// A port of 0 or less means that no relay is known: no link is opened and no handshake is sent.
struct Relay {
  std::string host;
  int port = 0;
  ConnectManager::Ticket ticket{};
};

Relay relay;
std::unique_ptr<UdpLink> link;
Ref<Component> receiverOwner;
std::function<void(const CoopPacket&)> receiver;
Subscription countDown;
bool isCountingDown = false;
bool toldUnsent = false;
// Written over for each packet sent: the ship sends one every frame, and one for each hit.
std::vector<uint8_t> outgoing;
// The conditions of the faults reported in this run.
std::set<std::string, std::less<>> faultsReported;

constexpr float kNoShowSeconds = 60;

bool IsTeamMatch() {
  return GameContext::modeGamePlay == GameContext::ModeGamePlay::PVP2vs2;
}

}  // namespace

// The countdown and the link go first, so that neither calls back into state being cleared. The
// function given to ReportFaultsWith is kept for the next run; only the list of conditions already
// reported starts afresh.
ON_RUN_END {
  ConnectManager::StopCountDown();
  ConnectManager::Close();
  relay = {};
  toldUnsent = false;
  receiverOwner = {};
  receiver = nullptr;
  ConnectManager::onSend = nullptr;
  faultsReported.clear();
}

void ConnectManager::SetRelay(const std::string& host, int port, const Ticket& ticket) {
  const bool moved = host != relay.host || port != relay.port;
  relay = {host == "localhost" ? "127.0.0.1" : host, port, ticket};
  // A new ticket alone is no reason to reopen: it is only stored here, and the next HandShake
  // carries it.
  if (moved || !IsOpen()) ConnectedToServer();
}

void ConnectManager::ConnectedToServer() {
  Close();
  if (relay.port <= 0) return;
  link = std::make_unique<UdpLink>(relay.host, relay.port);
  if (!link->IsOpen()) {
    // A link that failed to open is dropped, because IsOpen and Send take any link that exists for
    // an open one.
    link.reset();
    return;
  }
  link->onReceive = [](const UdpLink::Datagram& datagram) { Receive(datagram); };
}

void ConnectManager::Close() {
  link.reset();
}

bool ConnectManager::IsOpen() {
  return link != nullptr;
}

std::pair<std::string, int> ConnectManager::RelayAddress() {
  return {relay.host, relay.port};
}

// Makes sure that the player's code is in the online state as a number, parsing the stored text
// when it is still 0. Once it is set, the text is not read again.
bool ConnectManager::HaveCode() {
  if (Online().account.myCode != 0) return true;
  const std::string code = CachePvp::Code();
  int parsed = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), parsed);
  // The whole text must be a number that fits an int. "123" passes, while "12a" stops before its
  // end and is refused, as is a number too large.
  if (code.empty() || error != std::errc() || end != code.data() + code.size()) return false;
  Online::Edit().account.myCode = parsed;
  return true;
}

bool ConnectManager::Send(const std::vector<uint8_t>& datagram) {
  // An existing link takes the datagram even when onSend is set; onSend serves only when there is
  // no link. False means that the link refused it or that there was neither.
  if (link) return link->Send(datagram);
  if (onSend) {
    onSend(datagram);
    return true;
  }
  return false;
}

void ConnectManager::HandShake() {
  if (!HaveCode() || relay.port <= 0) {
    Log::Debug("co-op: no handshake yet, the code or the relay is unknown");
    return;
  }
  std::vector<uint8_t> datagram = CoopWire::Header(CoopPacket::HANDSHAKE, Online().account.myCode);
  for (const int32_t part : relay.ticket)
    CoopWire::Put(datagram, part);
  // A failed send reopens the link but does not repeat the handshake, so it takes another call to
  // send one over the new link.
  if (!Send(datagram)) ConnectedToServer();
}

void ConnectManager::SendData(Packet type, Vec3 position, int id, int score, int hp) {
  if (!HaveCode()) {
    Log::Debug("co-op: packet {} not sent, the player's code is not a number", ToInt(type));
    return;
  }
  const int32_t code = Online().account.myCode;
  // Each type uses only some of the arguments and ignores the rest: a position sends x and y, an
  // enemy's hit its id, score and hp. The buffer is overwritten by the next packet, so it is sent
  // before this call returns.
  switch (type) {
    case Packet::Position:
      CoopWire::EncodeMoveInto(outgoing, code, position.x, position.y);
      break;
    case Packet::EnemyDie:
      CoopWire::EncodeInto(outgoing, CoopPacket::ENEMY_DIE, code, std::array{id, score, 0, hp});
      break;
    case Packet::EnemyHp:
      CoopWire::EncodeInto(outgoing, CoopPacket::ENEMY_HP, code, std::array{id, score, hp});
      break;
    case Packet::ActiveSkill:
    case Packet::PlayerDie:
    case Packet::AddPowerUp:
    case Packet::Shield:
      CoopWire::EncodeInto(outgoing, ToInt(type), code, std::array{id});
      break;
    default:
      // Any other type sends nothing, and leaves the record of unsent packets as it was.
      return;
  }
  if (Send(outgoing)) {
    toldUnsent = false;
  } else if (!std::exchange(toldUnsent, true)) {
    // Once until a packet goes out again: the ship sends at every touch.
    Log::Debug("co-op: packet {} not sent", ToInt(type));
  }
}

void ConnectManager::Attach(const Ref<Component>& owner, std::function<void(const CoopPacket&)> apply) {
  // There is one receiver at a time: a new one replaces the last. The owner is kept beside it so
  // that Receive can stop calling once the reference is empty.
  receiverOwner = owner;
  receiver = std::move(apply);
}

// Every type but the frequent moves, deaths, hits and scores is logged by its number, those dropped too.
void ConnectManager::Receive(std::span<const uint8_t> datagram) {
  const std::optional<int32_t> type = CoopWire::TypeOf(datagram);
  if (type && *type != CoopPacket::PLAYER_MOVE && *type != CoopPacket::ENEMY_DIE &&
      *type != CoopPacket::ENEMY_HP && *type != CoopPacket::SCORE) {
    Log::Debug("co-op: packet {}", *type);
  }
  const std::optional<CoopPacket> packet = CoopWire::Decode(datagram);
  if (!packet) {
    Log::Debug("co-op: dropped a datagram of {} bytes that is not a packet the game takes", datagram.size());
    return;
  }
  // Some types count only when they come from the teammate, so the sender's code must match the
  // one held for this match.
  if (CoopPacket::IsTeammateOnly(packet->type) && packet->code != Online().coop.myTeammateCode) return;
  // Packets that come with no receiver attached, or outside a 2v2 match, are dropped and not kept
  // for later.
  if (!receiverOwner || !receiver || !IsTeamMatch()) return;
  receiver(*packet);
}

void ConnectManager::AddListen() {
  Log::SetFaultListener([](std::string_view condition) { HandleException(condition); });
}

void ConnectManager::RemoveListen() {
  Log::SetFaultListener(nullptr);
}

std::function<void(std::string_view)>& FaultReport() {
  static std::function<void(std::string_view)> report;
  return report;
}

bool ConnectManager::ReportFaultsWith(std::function<void(std::string_view condition)> report) {
  FaultReport() = std::move(report);
  return true;
}

void ConnectManager::HandleException(std::string_view condition) {
  // With no report function the condition is not recorded either, so it can still be reported once
  // there is one.
  if (!FaultReport() || faultsReported.size() >= kMostFaultsReported) return;
  // The insertion succeeds only for a new text, so each condition is reported once in a run. It is
  // recorded before the call, so the same fault raised while reporting does not report itself
  // again.
  if (faultsReported.emplace(condition).second) FaultReport()(condition);
}

void ConnectManager::StartCountDown() {
  Log::Debug("StartCountDown");
  AddListen();
  // Starting again during a countdown drops the old timer, so the full 60 seconds begin anew and
  // only one no-show can be counted.
  countDown.Cancel();
  isCountingDown = true;
  countDown = AfterSeconds(
      kNoOwner, kNoShowSeconds,
      [] {
        isCountingDown = false;
        const std::string day =
            DateTime::FromEpochMilliseconds(Online().coop.roomServerTime).Format("dd-MM-yyyy");
        // The day is taken from the room's server time. With 2 no-shows stored for that same day
        // the count becomes 3; for another day it starts again at 1.
        CachePvp::SetNumberCantConnect(
            day == CachePvp::dateTimeStartCountDown() ? CachePvp::numberCantConnect() + 1 : 1);
        Log::Debug("no-show on {}: {} on {}", day, CachePvp::numberCantConnect(),
                   CachePvp::dateTimeStartCountDown());
      },
      TimeKind::Real);
}

void ConnectManager::StopCountDown() {
  // Stopping when nothing runs is allowed, as at the end of a run, and is then not logged.
  if (isCountingDown) Log::Debug("StopCountDown");
  RemoveListen();
  countDown.Cancel();
  isCountingDown = false;
}

bool ConnectManager::IsCountingDown() {
  return isCountingDown;
}

std::map<int, Ref<BaseEnemy>>& ConnectManager::dictionaryEnemy() {
  // This is a reference to the run's own map, not a copy, so what a caller writes through it stays
  // in the online state.
  return Online::Edit().coop.enemies.dictionaryEnemy;
}

std::map<int, int>& ConnectManager::dictionaryCurrentHPEnemy() {
  return Online::Edit().coop.enemies.dictionaryCurrentHPEnemy;
}

std::set<int>& ConnectManager::hashSetIdDieEnemey() {
  return Online::Edit().coop.enemies.hashSetIdDieEnemey;
}

void ConnectManager::ForgetEnemies() {
  // Empties the enemy maps and the set of dead ids together, so no id from an earlier fight is
  // left in one of them. Iterators into them do not survive this.
  Online::Edit().coop.enemies = {};
}

}  // namespace korvane
