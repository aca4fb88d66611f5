// The tests' local server keeps its port across restarts: while it is down, a game that connects is refused
// as by a server that has gone, and another job's server that draws the same port cannot take it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

#include "engine/net/url.h"
#include "support/local_server.h"

namespace korvane {
namespace {

using support::Descriptor;

sockaddr_in Loopback(int port) {
  return {
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
}

// What another server does with a port that it drew: binds it, as node does, and listens.
Descriptor ListenOn(int port) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  const sockaddr_in address = Loopback(port);
  setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(socket.Get(), 1) != 0)
    return Descriptor();
  return socket;
}

bool Connects(int port) {
  const Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_in address = Loopback(port);
  return connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

TEST(LocalServerTest, ARestartKeepsThePortThatAnotherServerAskedForMeanwhile) {
  support::LocalServer server;
  const std::string address = server.Address();
  const int port = std::stoi(engine::Url::Parse(address)->port);
  EXPECT_TRUE(Connects(port));
  server.Kill();
  EXPECT_FALSE(Connects(port));
  const Descriptor other = ListenOn(port);
  EXPECT_LT(other.Get(), 0);
  server.Restart();
  EXPECT_EQ(server.Address(), address);
  EXPECT_TRUE(Connects(port));
}

// A player who sets his device's clock back three hours finds the server where it stood, and so after the
// server's restart, which starts it where the game's clock stands.
TEST(LocalServerTest, AServerThatFollowsTheGameStaysAheadOfItAcrossARestart) {
  support::LocalServer server({"followGameClock=1"});
  server.SetCalendar("2030-01-31T12:00:00");
  server.StayAheadOfGame(3 * 60 * 60);
  EXPECT_NE(server.Operator({"calendar"}).find("31/01/2030 15:00:00"), std::string::npos);
  server.Restart();
  EXPECT_NE(server.Operator({"calendar"}).find("31/01/2030 15:00:00"), std::string::npos);
  server.SetCalendar("2030-02-01T12:00:00");
  EXPECT_NE(server.Operator({"calendar"}).find("01/02/2030 15:00:00"), std::string::npos);
}

}  // namespace
}  // namespace korvane
