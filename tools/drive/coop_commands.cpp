// Fixtures for a 2v2 match without a relay: the teammates of a script's match, and packets as the relay would
// deliver them, checked and applied as any other.
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "drive/script.h"
#include "engine/base/value.h"
#include "engine/content/scenes.h"
#include "engine/net/udp_link.h"
#include "game/fight/bullets/bullet_player_value.h"
#include "game/fight/player_init.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "online/protocol/events.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "online/state/player.h"

namespace drive {
namespace {

using namespace korvane;

// "coopTeams OWN TEAMMATE OPPONENT OPPONENT", before the match starts: the four players, own team first.
COMMAND("coopTeams", [](Script&, Words& words) {
  Online::Edit().coop.listPlayers2v2.clear();
  for (int row = 0; row < 4; ++row) {
    auto player = std::make_shared<Pvp::Player>();
    player->code = words.Next();
    player->name = "Pilot " + player->code;
    Online::Edit().coop.listPlayers2v2.push_back(player);
  }
  CachePvp::SetCode(Online().coop.listPlayers2v2[0]->code);
  Online::Edit().account.myCode = 0;
  Online::Edit().coop.myTeammateCode = std::stoi(Online().coop.listPlayers2v2[1]->code);
  Online::Edit().coop.MyTeamate = Online().coop.listPlayers2v2[1];
  Online::Edit().coop.myTeamIndex = 0;
  Online::Edit().coop.myIndex = 0;
  Online::Picks().typePVP = 2;
  Online::Edit().match.PlayTime = 90;
});

// "coopPacket TYPE CODE VALUE...": one datagram from the relay; a move takes two numbers for x and y.
COMMAND("coopPacket", [](Script&, Words& words) {
  const int type = std::stoi(words.Next());
  const int code = std::stoi(words.Next());
  if (type == CoopPacket::PLAYER_MOVE) {
    // std::stof also reads "nan" and "inf", which a broken peer might send.
    const float x = std::stof(words.Next());
    ConnectManager::Receive(CoopWire::EncodeMove(code, x, std::stof(words.Next())));
    return;
  }
  std::vector<int32_t> values;
  while (!words.AtEnd())
    values.push_back(static_cast<int32_t>(words.NextNumber()));
  ConnectManager::Receive(CoopWire::Encode(type, code, values));
});

// "coopForge CODE X Y": a move in that player's name, sent to the relay from a socket that is not his.
COMMAND("coopForge", [](Script&, Words& words) {
  const int code = std::stoi(words.Next());
  const float x = std::stof(words.Next());
  const float y = std::stof(words.Next());
  const auto [host, port] = ConnectManager::RelayAddress();
  if (port <= 0) throw std::runtime_error("coopForge: the game has not been told where the relay is");
  UdpLink forger(host, port);
  if (!forger.IsOpen() || !forger.Send(CoopWire::EncodeMove(code, x, y)))
    throw std::runtime_error("coopForge: the datagram could not be sent");
});

// The partner's copy's bullets in flight.
READING("partnerShots", [](const std::string&) {
  int shots = 0;
  for (const Ref<BulletPlayerValue>& bullet : Scenes::FindAllByType<BulletPlayerValue>()) {
    const Ref<PlayerInit> shooter = bullet->PlayerInitIns();
    if (bullet->object->IsActiveInScene() && shooter && !shooter->IsLocal()) ++shots;
  }
  return Value(shots);
});

// "coopRoom STATE [RESULT] [BET]": the server's room of the four players, in that state; the own team's
// result (1 won, -1 lost, 0 drawn) and each member's stake.
COMMAND("coopRoom", [](Script&, Words& words) {
  const int state = std::stoi(words.Next());
  const int result = words.AtEnd() ? 0 : std::stoi(words.Next());
  const int bet = words.AtEnd() ? 0 : std::stoi(words.Next());
  std::string teams;
  for (int team = 0; team < 2; ++team) {
    std::string members;
    for (int slot = 0; slot < 2; ++slot) {
      const auto& player = Online().coop.listPlayers2v2.at(team * 2 + slot);
      members += fmt::format(R"({}{{"state": 3, "goldBet": {}, "player": {{"code": "{}"}}}})",
                             slot ? "," : "", bet, player->code);
    }
    teams += fmt::format(R"({}{{"index": {}, "members": [{}], "result": {}}})", team ? "," : "", team,
                         members, team == 0 ? result : -result);
  }
  const std::string room = fmt::format(
      R"({{"data": {{"id": "room", "state": {}, "playTime": 90, "teams": [{}]}}}})", state, teams);
  NetManager::Receive(Events::COOP_PVP_ROOM_INFO, *ParseJson(room));
});

}  // namespace
}  // namespace drive
