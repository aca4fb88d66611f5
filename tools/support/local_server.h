// The real game server as a child process, on a free loopback port and a fresh folder, for tests and the
// headless player. Everything here throws if the server or its operator command fails.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace support {

// Makes sure that server/node_modules is there.
void InstallServerPackages();

class LocalServer {
 public:
  // How long a game waits for the server to handle all that it sent, as each frame and each command of the
  // headless player does. A busy machine may take seconds; only a server that is gone takes this long.
  static constexpr std::chrono::seconds kLongestAnswer{30};

  // Returns once the server is listening, with these settings ("NAME=VALUE") from its first start.
  explicit LocalServer(std::vector<std::string> settings = {});

  // It stays the same across restarts.
  const std::string& Address() const { return address; }
  bool IsRunning() const { return process.has_value(); }

  // Without warning, like a crash, but after it has handled what the games of this process sent.
  void Kill();
  // With the same port and data, its calendar going on from where it stood. A running server is killed first.
  void Restart();
  // A local time such as "2030-01-31T23:59:00". Games learn it at their next login. For a server that follows
  // the game's clock, it is where that clock stands, and what the server has been set ahead of it stays.
  void SetCalendar(const std::string& localTime);
  // As SetCalendar, but a server of its own clock that has passed that time stays where it is.
  void AdvanceCalendar(const std::string& localTime);
  // For a server that follows the game's clock, where that clock now stands (as SetCalendar was last given):
  // from now on, and across restarts, the server stands so many seconds ahead of it, as a server's own clock
  // stays where it is when a player sets his device's clock back or forward.
  void StayAheadOfGame(std::time_t seconds);
  // A setting of the server, "NAME=VALUE", for its next start; a running server starts again with it.
  void SetSetting(const std::string& assignment);
  // Runs server/operator.js, as in Operator({"toast", "Hello"}), and returns what it printed. The server
  // hears it after all that the games of this process sent before it.
  std::string Operator(const std::vector<std::string>& arguments);
  // All that the server has printed.
  std::string Output() const;

 private:
  void Start();
  // The operator's command for the calendar ("calendar" or "advance"), or "follow" for a server that
  // follows the game's clock.
  void SendCalendar(const std::string& command, const std::string& localTime);
  bool FollowsGame() const;
  // Takes the calendar from the running server, before it is killed.
  void KeepCalendar();
  // Where the server's calendar stands: it runs at the machine's pace from the moment that it was set.
  std::string CalendarNow() const;
  TemporaryFolder folder;
  std::string address;
  std::string calendar;
  std::chrono::steady_clock::time_point calendarSetAt;
  std::time_t aheadOfGame = 0;
  std::vector<std::string> settings;
  std::optional<ChildProcess> process;
  // The port, kept across restarts (see Restart), and what keeps it ours.
  int port = 0;
  Descriptor portClaim;
  Descriptor portHolder;
};

}  // namespace support
