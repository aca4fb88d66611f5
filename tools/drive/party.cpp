#include "drive/party.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "drive/script.h"
#include "engine/base/folders.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "engine/net/network.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace engine;

// The two ends that a player process keeps, wherever the pipes were opened.
constexpr int kOrders = 3;
constexpr int kAnswers = 4;

// A message is its length, then its JSON.
bool WriteMessage(int to, const Value& message) {
  const std::string json = WriteJson(message);
  const uint32_t length = static_cast<uint32_t>(json.size());
  const std::string bytes = std::string(reinterpret_cast<const char*>(&length), sizeof length) + json;
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t step = write(to, bytes.data() + written, bytes.size() - written);
    if (step <= 0) return false;
    written += static_cast<size_t>(step);
  }
  return true;
}

// Of the wall clock, for one line of one player: game time has limits of its own, and this one is for a
// frame that never ends.
constexpr int kLongestLineMilliseconds = 300'000;

bool ReadExactly(int from, char* into, size_t size) {
  for (size_t done = 0; done < size;) {
    pollfd waiting{.fd = from, .events = POLLIN};
    if (poll(&waiting, 1, kLongestLineMilliseconds) <= 0) return false;
    const ssize_t step = read(from, into + done, size - done);
    if (step <= 0) return false;
    done += static_cast<size_t>(step);
  }
  return true;
}

std::optional<Value> ReadMessage(int from) {
  uint32_t length = 0;
  if (!ReadExactly(from, reinterpret_cast<char*>(&length), sizeof length)) return std::nullopt;
  std::string json(length, '\0');
  if (!ReadExactly(from, json.data(), length)) return std::nullopt;
  return ParseJson(json);
}

Value ToValue(const std::map<std::string, Value>& remembered) {
  Value::Map members;
  for (const auto& [name, value] : remembered)
    members.push_back({name, value});
  return members;
}

std::map<std::string, Value> FromValue(const Value& value) {
  std::map<std::string, Value> remembered;
  for (const Value::Member& member : value.Members())
    remembered[member.key] = member.value;
  return remembered;
}

// As a script's `while`.
constexpr int kUsualMostRounds = 100;
// Steps that include steps, down to here, are looked into for the party's lines.
constexpr int kDeepestSteps = 16;

std::string StepPath(const std::string& name) {
  return "steps/" + name + ".drive";
}

std::optional<std::string> ReadStep(const std::string& name) {
  return ReadFile(Folders::Project() + "/tests/play/" + StepPath(name));
}

// The player's side: plays each line that it is sent until the party hangs up. What it prints goes back
// with the answer, so that the party can sign it.
void ServeAsPlayer(const SessionOptions& options, support::LocalServer& server, const Value& save) {
  const support::TemporaryFolder folder;
  const std::string printed = folder.Path() + "/printed";
  if (!std::freopen(printed.c_str(), "w+", stdout)) return;
  size_t printedBefore = 0;
  Script script(options);
  script.session.ShareServer(server);
  if (!save.IsNull()) script.session.ApplySave(save);
  while (const std::optional<Value> order = ReadMessage(kOrders)) {
    script.remembered = FromValue((*order)["remembered"]);
    std::vector<std::string> problems;
    // One frame takes in what the others' actions brought, so that even an `expect` sees it.
    if ((*order)["expectTraffic"] == Value(true) && script.session.IsStarted()) {
      Network::ExpectTraffic();
      try {
        script.session.Step();
      } catch (const std::exception& problem) {
        problems.emplace_back(problem.what());
      }
    }
    Verdict verdict{false, ""};
    const std::string condition = (*order)["judge"].AsText();
    if ((*order)["settleOnly"] == Value(true)) {
      if (!Network::Settle(support::LocalServer::kLongestAnswer))
        problems.emplace_back("the server did not answer in time");
    } else if (problems.empty() && !condition.empty()) {
      problems = script.Try([&] {
        Words words(condition);
        verdict = Judge(script, words);
        if (!words.AtEnd()) throw Failure("unexpected " + words.Rest());
      });
    } else if (problems.empty()) {
      problems = script.TryLine((*order)["line"].AsText());
    }
    std::fflush(stdout);
    const std::string output = ReadFile(printed).value_or("");
    Value::List failures(problems.begin(), problems.end());
    const Value answer = Value::Map{{"failures", failures},
                                    {"holds", verdict.holds},
                                    {"found", verdict.found},
                                    {"remembered", ToValue(script.remembered)},
                                    {"printed", output.substr(std::min(printedBefore, output.size()))}};
    printedBefore = output.size();
    if (!WriteMessage(kAnswers, answer)) return;
  }
}

}  // namespace

bool IsForSeveralPlayers(const std::string& text) {
  for (const std::string& line : Split(text, '\n')) {
    if (Words(line).Accept("player")) return true;
  }
  return false;
}

PlayerProcess::PlayerProcess(SessionOptions options, support::LocalServer& server, const Value& save)
    : name(options.player) {
  int orders[2];
  int answers[2];
  if (pipe(orders) != 0 || pipe(answers) != 0) throw Failure("cannot open pipes to a player");
  std::fflush(stdout);
  id = fork();
  if (id < 0) throw Failure("cannot start a player");
  if (id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Only its own ends stay open, so that each player sees the end of its orders when the party goes.
    const int from = dup(orders[0]);
    const int to = dup(answers[1]);
    dup2(from, kOrders);
    dup2(to, kAnswers);
    closefrom(kAnswers + 1);
    ServeAsPlayer(options, server, save);
    std::fflush(stdout);
    _exit(0);
  }
  close(orders[0]);
  close(answers[1]);
  toPlayer = orders[1];
  fromPlayer = answers[0];
}

PlayerProcess::~PlayerProcess() {
  close(toPlayer);
  close(fromPlayer);
  if (id <= 0) return;
  // It leaves at once, unless a frame hangs.
  if (waitpid(id, nullptr, WNOHANG) == 0) {
    for (int tries = 0; tries < 200 && waitpid(id, nullptr, WNOHANG) == 0; ++tries)
      usleep(10'000);
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
  }
}

PlayerProcess::Reply PlayerProcess::Play(const Order& order, std::map<std::string, Value>& remembered) {
  const Value message = Value::Map{{"line", order.line},
                                   {"expectTraffic", order.expectTraffic},
                                   {"settleOnly", order.settleOnly},
                                   {"judge", order.judge},
                                   {"remembered", ToValue(remembered)}};
  std::optional<Value> answer;
  if (WriteMessage(toPlayer, message)) answer = ReadMessage(fromPlayer);
  if (!answer) {
    // A player that has ended is reaped at once; one that still runs has hung.
    int status = 0;
    for (int tries = 0; tries < 100 && waitpid(id, &status, WNOHANG) == 0; ++tries)
      usleep(10'000);
    if (kill(id, 0) == 0 && waitpid(id, &status, WNOHANG) == 0) {
      kill(id, SIGKILL);
      waitpid(id, nullptr, 0);
      id = 0;
      throw Failure(name + " did not finish the line in time");
    }
    id = 0;
    throw Failure(WIFSIGNALED(status) ? fmt::format("{} crashed: {}", name, strsignal(WTERMSIG(status)))
                                      : name + " has gone");
  }
  for (const std::string& line : Split((*answer)["printed"].AsText(), '\n')) {
    if (!line.empty()) fmt::print("{}: {}\n", name, line);
  }
  remembered = FromValue((*answer)["remembered"]);
  Reply reply{.verdict = {(*answer)["holds"] == Value(true), (*answer)["found"].AsText()}};
  for (const Value& failure : (*answer)["failures"].Items())
    reply.failures.push_back(failure.AsText());
  return reply;
}

Party::Party(SessionOptions options) : options(std::move(options)) {
  // A player that has crashed makes writing to it fail, instead of ending the party.
  signal(SIGPIPE, SIG_IGN);
}

Party::~Party() = default;

void Party::Play(const std::string& text, const std::string& fileName) {
  int number = 0;
  for (const std::string& line : Split(text, '\n')) {
    ++number;
    std::vector<std::string> problems;
    const std::string who = current;
    try {
      PlayLine(line);
    } catch (const Failure& failure) {
      problems.emplace_back(failure.what());
    } catch (const std::exception& problem) {
      problems.emplace_back(problem.what());
    }
    if (problems.empty()) continue;
    const std::string player = who.empty() ? "" : fmt::format(" ({})", who);
    throw Failure(
        fmt::format("{}:{}{}: {}\n    {}", fileName, number, player, Trim(line), Join(problems, "\n    ")));
  }
}

void Party::PlayLine(const std::string& line) {
  Words words(FillIn(line, remembered));
  if (words.AtEnd()) return;
  if (words.Accept("player")) {
    const std::string name = words.Next();
    return AddPlayer(name, words.Rest());
  }
  if (words.Accept("as")) {
    const std::string name = words.Next();
    if (!words.AtEnd()) throw Failure("unexpected " + words.Rest());
    return SwitchTo(name);
  }
  if (words.Accept("server")) return ControlServer(words.Rest());
  if (words.Accept("include")) {
    const std::string name = words.Next();
    const std::optional<std::string> text = ReadStep(name);
    if (!text) throw Failure("there is no " + StepPath(name));
    return Play(*text, StepPath(name));
  }
  if (Words branch = words; PlayBranch(branch)) return;
  // Each game has a calendar of its own, and all move together.
  const bool isForAll = words.Accept("calendar");
  if (players.empty() || (!isForAll && current.empty()))
    throw Failure("no player yet: `player NAME SAVE` first");
  // Each moves the server's calendar too, which must not overtake what another sent.
  if (isForAll) SettleAll();
  for (auto& [name, player] : players) {
    if (!isForAll && name != current) continue;
    const bool expectTraffic = owesTraffic.erase(name) > 0;
    unsettled.insert(name);
    const std::vector<std::string> problems = player->Play({line, expectTraffic}, remembered).failures;
    if (!problems.empty())
      throw Failure(fmt::format("{}{}", isForAll ? name + ": " : "", Join(problems, "\n    ")));
    // What it did may reach the others by the server.
    for (const auto& [other, ignored] : players) {
      if (other != name) owesTraffic.insert(other);
    }
  }
}

bool Party::PlayBranch(Words& words) {
  const bool isWhile = words.Accept("while");
  if (!isWhile && !words.Accept("if")) return false;
  std::optional<std::string> condition = words.Before(isWhile ? "do" : "then");
  const std::string line = words.Rest();
  if (!condition || !IsPartyLine(line)) return false;
  if (!isWhile) {
    if (Judge(*condition).holds) PlayLine(line);
    return true;
  }
  Words bound(*condition);
  int mostRounds = kUsualMostRounds;
  if (std::optional<std::string> before = bound.Before("most")) {
    condition = before;
    mostRounds = RoundToInt(bound.NextNumber());
    if (!bound.AtEnd()) throw Failure("unexpected " + bound.Rest());
  }
  for (int round = 0;; ++round) {
    const Verdict verdict = Judge(*condition);
    if (!verdict.holds) return true;
    if (round == mostRounds) throw Failure(fmt::format("still so after {} rounds: {}", round, verdict.found));
    PlayLine(line);
  }
}

bool Party::IsPartyLine(const std::string& line, int depth) const {
  Words words(FillIn(line, remembered));
  for (const char* own : {"player", "as", "server", "calendar"}) {
    if (words.Accept(own)) return true;
  }
  // A step that includes itself is the player's to refuse.
  if (depth == kDeepestSteps) return false;
  if (words.Accept("include")) {
    const std::optional<std::string> text = words.AtEnd() ? std::nullopt : ReadStep(words.Next());
    return text && std::ranges::any_of(Split(*text, '\n'),
                                       [&](const std::string& each) { return IsPartyLine(each, depth + 1); });
  }
  const bool isWhile = words.Accept("while");
  if (!isWhile && !words.Accept("if")) return false;
  return words.Before(isWhile ? "do" : "then") && IsPartyLine(words.Rest(), depth + 1);
}

Verdict Party::Judge(const std::string& condition) {
  if (players.empty() || current.empty()) throw Failure("no player yet: `player NAME SAVE` first");
  const bool expectTraffic = owesTraffic.erase(current) > 0;
  unsettled.insert(current);
  PlayerProcess::Reply reply =
      Current().Play({.expectTraffic = expectTraffic, .judge = condition}, remembered);
  if (!reply.failures.empty()) throw Failure(Join(reply.failures, "\n    "));
  return reply.verdict;
}

void Party::AddPlayer(const std::string& name, const std::string& save) {
  if (players.contains(name)) throw Failure(name + " is already playing");
  Value values;
  if (save.starts_with('{')) {
    values = ParseYaml(save, "player");
  } else if (!save.empty() && save != "new") {
    values = NamedSave(save);
  }
  SessionOptions own = options;
  own.player = name;
  own.dataFolder.clear();
  own.seed = options.seed + 1000 * players.size();
  players[name] = std::make_unique<PlayerProcess>(own, Server(), values);
  if (current.empty()) current = name;
}

void Party::SwitchTo(const std::string& name) {
  if (!players.contains(name)) throw Failure("there is no player " + name);
  // What the one sent is handled, and its pushes are on the way, before the other looks.
  if (!current.empty() && current != name) Settle(current);
  current = name;
}

void Party::SettleAll() {
  // A copy of the name: Settle erases the set's own before it reads the name again.
  while (!unsettled.empty())
    Settle(std::string(*unsettled.begin()));
}

void Party::Settle(const std::string& name) {
  if (unsettled.erase(name) == 0) return;
  const std::vector<std::string> problems = players.at(name)->Play({.settleOnly = true}, remembered).failures;
  if (!problems.empty()) throw Failure(name + ": " + Join(problems, "\n    "));
}

support::LocalServer& Party::Server() {
  if (!server) {
    server = std::make_unique<support::LocalServer>();
    DateSharedServer(*server);
  }
  return *server;
}

void Party::ControlServer(const std::string& rest) {
  Server();
  // The server hears the operator, a kill or a restart after all that the players sent before.
  SettleAll();
  Words words(rest);
  if (words.Accept("kill")) {
    server->Kill();
  } else if (words.Accept("restart")) {
    server->Restart();
  } else if (words.Accept("setting")) {
    server->SetSetting(words.Next());
  } else if (!words.Accept("on")) {
    std::vector<std::string> arguments;
    while (!words.AtEnd())
      arguments.push_back(words.Next());
    remembered["reply"] = Value(server->Operator(arguments));
  }
  if (!words.AtEnd()) throw Failure("unexpected " + words.Rest());
  for (const auto& [name, player] : players)
    owesTraffic.insert(name);
}

PlayerProcess& Party::Current() {
  return *players.at(current);
}

}  // namespace drive
