#include "support/local_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <random>

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/base/folders.h"
#include "engine/base/strings.h"
#include "engine/net/network.h"

namespace support {
namespace {

std::string ServerFile(const std::string& name) {
  return engine::Folders::Project() + "/server/" + name;
}

// A local time read in `form`, moved by some seconds, in the form that the server's --calendar takes.
std::string MovedTime(const std::string& localTime, const char* form, std::time_t seconds) {
  std::tm local{};
  std::istringstream(localTime) >> std::get_time(&local, form);
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local) + seconds;
  std::tm moved{};
  localtime_r(&time, &moved);
  std::ostringstream text;
  text << std::put_time(&moved, "%Y-%m-%dT%H:%M:%S");
  return text.str();
}

}  // namespace

void InstallServerPackages() {
  [[maybe_unused]] static const std::string output = RunProgram({ServerFile("install.sh")});
}

LocalServer::LocalServer(std::vector<std::string> settings) : settings(std::move(settings)) {
  InstallServerPackages();
  Restart();
}

void LocalServer::Kill() {
  // What the games sent is handled first, as for an operator's command; a server that has hung is killed all
  // the same.
  if (IsRunning()) engine::Network::Settle(kLongestAnswer);
  if (IsRunning() && !calendar.empty() && !FollowsGame()) KeepCalendar();
  process.reset();
  engine::Network::ExpectTraffic();
}

// The calendar of a server that several games share was moved by their copies of this, and runs on the
// machine's clock, which a game slower than real time lags behind: only the server knows where it stands.
// A second is added to what it shows, since it may be late in that second, and a calendar set back could
// find what the server opened a moment ago still to begin.
void LocalServer::KeepCalendar() {
  std::string shown;
  try {
    shown = Operator({"calendar"});
  } catch (const std::runtime_error&) {
    // A server that has died goes on from where this reckons that it stood.
    return;
  }
  calendar = MovedTime(shown, "%d/%m/%Y %H:%M:%S", 1);
  calendarSetAt = std::chrono::steady_clock::now();
}

// A restart keeps its port, which lies below the range from which the system hands out ports of its own.
// While the server is down a socket of ours holds it, bound but not listening, so that a game is refused as
// by a server that has gone and no other program can bind it; each start binds another beside it, which
// the two share by SO_REUSEPORT, for the server to listen on. Only a program of the same user that asks
// for that sharing could bind it too, so another local server first claims the port by a name that the
// system gives to one process at a time.
constexpr int kFirstPort = 20000;
constexpr int kPorts = 12000;
constexpr int kPortTries = 20;

namespace {

Descriptor SharedPortSocket(int port) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (socket.Get() < 0 || setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
      bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return Descriptor();
  return socket;
}

// An abstract socket's name: the system frees it when the process ends, however it ends.
Descriptor PortClaim(int port) {
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
  const std::string name = fmt::format("korvane local server port {}", port);
  std::ranges::copy(name, address.sun_path + 1);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (socket.Get() < 0 || bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0)
    return Descriptor();
  return socket;
}

}  // namespace

void LocalServer::Restart() {
  Kill();
  if (port != 0) return Start();
  static std::mt19937 draw{std::random_device{}()};
  for (int tries = 1; tries <= kPortTries; ++tries) {
    port = kFirstPort + static_cast<int>(draw() % kPorts);
    portClaim = PortClaim(port);
    portHolder = SharedPortSocket(port);
    if (portClaim.Get() < 0 || portHolder.Get() < 0) continue;
    try {
      return Start();
    } catch (const std::runtime_error& failure) {
      // The relay takes the port after it, which may be another program's.
      if (std::string_view(failure.what()).find("EADDRINUSE") == std::string_view::npos) throw;
      process.reset();
    }
  }
  port = 0;
  portClaim = Descriptor();
  portHolder = Descriptor();
  throw std::runtime_error("A local server found no free port");
}

void LocalServer::Start() {
  const Descriptor listener = SharedPortSocket(port);
  if (listener.Get() < 0) throw std::runtime_error(fmt::format("Cannot bind port {}", port));
  // The game's clock runs faster here than the server's, which would hold back every chat message, outrun
  // the notices that wait for each other by the server's clock, and find every clan-war collection level won
  // sooner than it can be flown. A test holds the server's answers itself, with the operator's "answers
  // hold" and "answers release". Its games and operator are this machine's, which a busy machine can hold
  // off their cores between a connection and its first request past the server's short time for one: it
  // gives them all the time that they take.
  std::vector<std::string> command = {"node",        ServerFile("main.js"),
                                      "--data",      folder.Path(),
                                      "--listen-fd", "3",
                                      "--setting",   "chatPauseMilliseconds=0",
                                      "--setting",   "noticeGatherMilliseconds=0",
                                      "--setting",   "collectionLevelLeastSeconds=0",
                                      "--setting",   "firstRequestMilliseconds=0",
                                      "--setting",   "answerHolds=1"};
  // A restarted server's calendar goes on from where the killed one's stood, as a machine's clock does, so
  // that what it opened a moment ago has not yet to begin.
  if (!calendar.empty()) command.insert(command.end(), {"--calendar", CalendarNow()});
  for (const std::string& setting : settings)
    command.insert(command.end(), {"--setting", setting});
  process.emplace(command, folder.Path() + "/output.log", listener);
  address = process->AwaitLine("listening on ");
  // A server that follows the game starts where the game's clock stood, and so stands ahead of it anew.
  if (FollowsGame() && aheadOfGame != 0 && !calendar.empty())
    Operator({"calendar", MovedTime(calendar, "%Y-%m-%dT%H:%M:%S", aheadOfGame)});
}

void LocalServer::SetSetting(const std::string& assignment) {
  settings.push_back(assignment);
  if (IsRunning()) Restart();
}

void LocalServer::SetCalendar(const std::string& localTime) {
  calendar = localTime;
  calendarSetAt = std::chrono::steady_clock::now();
  SendCalendar("calendar", localTime);
}

void LocalServer::AdvanceCalendar(const std::string& localTime) {
  // The texts' fixed form orders them as their times.
  if (calendar.empty() || localTime > CalendarNow()) {
    calendar = localTime;
    calendarSetAt = std::chrono::steady_clock::now();
  }
  SendCalendar("advance", localTime);
}

void LocalServer::StayAheadOfGame(std::time_t seconds) {
  aheadOfGame = seconds;
  // The operator's calendar sets how far the server stands ahead of the clock that it follows.
  if (IsRunning() && FollowsGame() && !calendar.empty())
    Operator({"calendar", MovedTime(calendar, "%Y-%m-%dT%H:%M:%S", aheadOfGame)});
}

bool LocalServer::FollowsGame() const {
  return std::ranges::find(settings, "followGameClock=1") != settings.end();
}

std::string LocalServer::CalendarNow() const {
  // A server that follows the game's clock learns it again from the game.
  if (calendar.empty() || FollowsGame()) return calendar;
  const auto elapsed = std::chrono::steady_clock::now() - calendarSetAt;
  return MovedTime(calendar, "%Y-%m-%dT%H:%M:%S",
                   std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

void LocalServer::SendCalendar(const std::string& command, const std::string& localTime) {
  if (!IsRunning()) return;
  try {
    Operator(FollowsGame() ? std::vector<std::string>{"follow", localTime + ".000"}
                           : std::vector<std::string>{command, localTime});
  } catch (const std::runtime_error& failure) {
    // A player of a party holds a copy of the party's server and cannot see it killed; the server learns
    // the calendar again at the game's next start.
    if (std::string_view(failure.what()).find("no server is running") == std::string_view::npos) throw;
  }
}

std::string LocalServer::Operator(const std::vector<std::string>& arguments) {
  // A game's requests and the command come by different connections, so a server that is slow to take the
  // game's (a busy one, or one that paces them) could hear the command first.
  if (!engine::Network::Settle(kLongestAnswer))
    throw std::runtime_error("The server did not handle what the game sent in time");
  std::vector<std::string> command = {"node", ServerFile("operator.js"), "--data", folder.Path()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  engine::Network::ExpectTraffic();
  return std::string(engine::Trim(RunProgram(command)));
}

std::string LocalServer::Output() const {
  return engine::ReadFile(folder.Path() + "/output.log").value_or("");
}

}  // namespace support
