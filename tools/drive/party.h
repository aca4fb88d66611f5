// A script for several players against one server. Each player is a game process of its own, with its
// own saved game, so that what one does reaches the other only through the server:
//
//   player A new
//   player B veteran
//   as A
//   start
//   ...
//   as B
//   wait until active "=Friend request"
//
// The party plays the lines of players, servers, calendars and includes itself, and hands every other line to
// the player of the latest `as`. An `if` or a `while` whose line is one of the party's, or includes one, has
// its condition judged by that player and its line played by the party, so that a `server kill` stands for
// the party's server wherever it is written. What the players remember, they share.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drive/conditions.h"
#include "drive/session.h"

namespace drive {

class PlayerProcess;

// Whether the script has a `player` line.
bool IsForSeveralPlayers(const std::string& text);

class Party {
 public:
  explicit Party(SessionOptions options);
  ~Party();

  // Throws Failure, with the file, line and player, at the first step that fails or logs a fault.
  void Play(const std::string& text, const std::string& fileName);

 private:
  void PlayLine(const std::string& line);
  // Plays an `if` or a `while` whose line is the party's own; false, with nothing played, for another.
  bool PlayBranch(Words& words);
  // Whether the line, or a step that it includes, holds a line that the party plays itself.
  bool IsPartyLine(const std::string& line, int depth = 0) const;
  // The current player's judgement of a condition, as of the players' last lines.
  Verdict Judge(const std::string& condition);
  void AddPlayer(const std::string& name, const std::string& save);
  void SwitchTo(const std::string& name);
  // Waits until the server has handled what the player sent.
  void Settle(const std::string& name);
  void SettleAll();
  void ControlServer(const std::string& line);
  // The players' server, started with the first that needs it.
  support::LocalServer& Server();
  PlayerProcess& Current();

  const SessionOptions options;
  std::unique_ptr<support::LocalServer> server;
  std::map<std::string, std::unique_ptr<PlayerProcess>> players;
  std::string current;
  // Those who have not looked since another player or the server did something.
  std::set<std::string> owesTraffic;
  // Those who have played a line since the server last handled all that they sent.
  std::set<std::string> unsettled;
  std::map<std::string, engine::Value> remembered;
};

// Plays a Script in a process of its own. Throws Failure if the process cannot start.
class PlayerProcess {
 public:
  PlayerProcess(SessionOptions options, support::LocalServer& server, const engine::Value& save);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  struct Order {
    std::string line;
    // Pushes may be on their way, from what the others did.
    bool expectTraffic = false;
    // Only wait until what has been sent is handled.
    bool settleOnly = false;
    // Only judge this condition.
    std::string judge;
  };

  struct Reply {
    std::vector<std::string> failures;
    // For a condition judged.
    Verdict verdict{false, ""};
  };

  // Plays one line and gives what went wrong; the remembered values go both ways.
  Reply Play(const Order& order, std::map<std::string, engine::Value>& remembered);

 private:
  const std::string name;
  int toPlayer = -1;
  int fromPlayer = -1;
  int id = 0;
};

}  // namespace drive
