// A server that cannot be trusted, between the game and the local one. Of what arrives it spoils some (wrong
// types, huge and negative numbers, missing fields, deep nesting, long texts, long lists), hands some on
// twice, and adds answers and pushes that nobody asked for. The game must drop what it cannot use, without a
// fault.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/net/socket_io_client.h"

namespace drive {

class HostileServer {
 public:
  using Arrival = engine::SocketIoClient::Arrival;

  explicit HostileServer(uint64_t seed) : dice(seed) {}

  // What arrives from now on goes through this one, which must outlive the game's connections.
  void Intercept();
  // Now and then, between two frames of the running game, a push that nobody asked for. True where one came.
  bool PushNow();
  // The latest tricks, with what they sent, for a failure's report.
  std::vector<std::string> LastTricks() const { return {tricks.begin(), tricks.end()}; }
  // "of 120 answers it spoiled 30, repeated 12 and invented 11".
  std::string Tally() const;

  // What the game meets in place of one arrival.
  std::vector<Arrival> Tamper(Arrival arrival);
  // The same, with one to three changes somewhere in it.
  engine::Value Spoiled(engine::Value payload);

 private:
  void SpoilSomewhere(engine::Value& value);
  engine::Value Replacement(const engine::Value& old);
  Arrival Unasked();
  void Note(std::string_view trick, const Arrival& arrival);
  bool Chance(float probability) { return dice.Value() < probability; }
  int Below(size_t count) { return dice.Range(0, static_cast<int>(count)); }
  const engine::Value& Any(const std::vector<engine::Value>& values) { return values[Below(values.size())]; }

  engine::RandomStream dice;
  // The latest payload of each event, as the real server sent it.
  std::map<std::string, engine::Value> heard;
  std::deque<std::string> tricks;
  int arrivals = 0;
  int spoiled = 0;
  int repeated = 0;
  int invented = 0;
};

}  // namespace drive
