// Fixtures for a 2v2 match without a relay: the teammates of a script's match, and packets as the relay would
// deliver them, checked and applied as any other.
#include <string>
#include <vector>

#include "drive/script.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/coop/coop_packet.h"
#include "online/protocol/player.h"

namespace drive {
namespace {

using namespace korvane;

// "coopTeams OWN TEAMMATE OPPONENT OPPONENT", before the match starts: the four players, own team first.
COMMAND("coopTeams", [](Script&, Words& words) {
  CachePvp::listPlayers2v2.clear();
  for (int row = 0; row < 4; ++row) {
    auto player = std::make_shared<Pvp::Player>();
    player->code = words.Next();
    player->name = "Pilot " + player->code;
    CachePvp::listPlayers2v2.push_back(player);
  }
  CachePvp::SetCode(CachePvp::listPlayers2v2[0]->code);
  CachePvp::MyCode = 0;
  CachePvp::MyTeammateCode = std::stoi(CachePvp::listPlayers2v2[1]->code);
  CachePvp::MyTeamate = CachePvp::listPlayers2v2[1];
  CachePvp::myTeamIndex = 0;
  CachePvp::myIndex = 0;
  CachePvp::typePVP = 2;
  CachePvp::PlayTime = 90;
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

}  // namespace
}  // namespace drive
