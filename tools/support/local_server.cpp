#include "support/local_server.h"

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
#include "engine/net/url.h"

namespace support {
namespace {

std::string ServerFile(const std::string& name) {
  return engine::Folders::Project() + "/server/" + name;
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
  process.reset();
  engine::Network::ExpectTraffic();
}

// A restart keeps its port, so the port lies below the range from which the system hands out ports of its
// own: while the server is down, no other program's connection or listener can be given it.
constexpr int kFirstPort = 20000;
constexpr int kPorts = 12000;
constexpr int kPortTries = 20;

void LocalServer::Restart() {
  Kill();
  if (!address.empty()) return Start(engine::Url::Parse(address)->port);
  static std::mt19937 draw{std::random_device{}()};
  for (int tries = 1;; ++tries) {
    try {
      return Start(std::to_string(kFirstPort + static_cast<int>(draw() % kPorts)));
    } catch (const std::runtime_error& failure) {
      // Another server of a test running beside this one has it, or the port after it.
      if (tries == kPortTries ||
          std::string_view(failure.what()).find("EADDRINUSE") == std::string_view::npos)
        throw;
      process.reset();
    }
  }
}

void LocalServer::Start(const std::string& port) {
  // The game's clock runs faster here than the server's, which would hold back every chat message. A test
  // holds the server's answers itself, with the operator's "answers hold" and "answers release".
  std::vector<std::string> command = {
      "node",      ServerFile("main.js"),     "--data",    folder.Path(),  "--port", port,
      "--setting", "chatPauseMilliseconds=0", "--setting", "answerHolds=1"};
  // A restarted server's calendar goes on from where the killed one's stood, as a machine's clock does, so
  // that what it opened a moment ago has not yet to begin.
  if (!calendar.empty()) command.insert(command.end(), {"--calendar", CalendarNow()});
  for (const std::string& setting : settings)
    command.insert(command.end(), {"--setting", setting});
  process.emplace(command, folder.Path() + "/output.log");
  address = process->AwaitLine("listening on ");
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

bool LocalServer::FollowsGame() const {
  return std::ranges::find(settings, "followGameClock=1") != settings.end();
}

std::string LocalServer::CalendarNow() const {
  // A server that follows the game's clock learns it again from the game.
  if (calendar.empty() || FollowsGame()) return calendar;
  std::tm local{};
  std::istringstream(calendar) >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
  local.tm_isdst = -1;
  const auto elapsed = std::chrono::steady_clock::now() - calendarSetAt;
  const std::time_t time =
      std::mktime(&local) + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  std::tm moved{};
  localtime_r(&time, &moved);
  std::ostringstream text;
  text << std::put_time(&moved, "%Y-%m-%dT%H:%M:%S");
  return text.str();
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
  std::vector<std::string> command = {"node", ServerFile("operator.js"), "--data", folder.Path()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  engine::Network::ExpectTraffic();
  return std::string(engine::Trim(RunProgram(command)));
}

std::string LocalServer::Output() const {
  return engine::ReadFile(folder.Path() + "/output.log").value_or("");
}

}  // namespace support
