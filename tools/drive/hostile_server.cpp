#include "drive/hostile_server.h"

#include <fmt/core.h>

#include <cstdint>
#include <limits>

#include "engine/base/log.h"
#include "online/protocol/message.h"
#include "online/session/net_manager.h"
#include "support/hostile_values.h"

namespace drive {
namespace {

using engine::Value;

// Of each arrival.
constexpr float kSpoiled = 0.25f;
constexpr float kRepeated = 0.1f;
constexpr float kUnaskedToo = 0.1f;
// Of the monkey's turns.
constexpr float kPushedEachTurn = 0.3f;
// Of an unasked one: spoiled too, and made from what the server sent last for the event rather than a
// record's defaults.
constexpr float kUnaskedSpoiled = 0.7f;
constexpr float kUnaskedFromHeard = 0.5f;
// A spoil goes down into a part of a list or a map so often, and takes a member out of a map so often.
constexpr float kGoesDeeper = 0.7f;
constexpr float kTakesAMemberOut = 0.2f;
constexpr int kMostChanges = 3;
constexpr size_t kTricksKept = 6;
constexpr size_t kLongestNote = 240;
constexpr int kLongestList = 400;
constexpr int kLongestText = 40'000;
// A spoil keeps the kind of the value so often, and of a list's spoils so many empty it.
constexpr float kKeepsKind = 0.75f;
constexpr float kEmptiesAList = 0.3f;
// Nesting up to a little beyond what the game's parser takes.
constexpr int kDeepestNesting = 70;

// Colour marks, control characters and a long word, as a name that is not what it says.
std::string LongText(size_t length) {
  static constexpr std::string_view kPieces[] = {"[ff0000]", "\n", "\t", "%s", "{}", "ñ€語", "\x01", "W"};
  std::string text;
  for (size_t i = 0; text.size() < length; ++i)
    text += kPieces[i % std::size(kPieces)];
  return text;
}

// What a server can send is what the game's parser reads back; what it cannot read, the game drops.
std::optional<Value> AsSent(const Value& payload) {
  return engine::ParseJson(engine::WriteJson(payload));
}

Value Nested(Value value, int levels) {
  for (int level = 0; level < levels; ++level)
    value = level % 2 ? Value(Value::Map{{"a", std::move(value)}}) : Value(Value::List{std::move(value)});
  return value;
}

}  // namespace

void HostileServer::Intercept() {
  engine::SocketIoClient::Intercept([this](Arrival arrival) { return Tamper(std::move(arrival)); });
}

bool HostileServer::PushNow() {
  if (!Chance(kPushedEachTurn)) return false;
  ++invented;
  const Arrival pushed = Unasked();
  const std::optional<Value> sent = AsSent(pushed.second);
  if (!sent) return false;
  // As the connection hands a message to its handler: a handler that throws loses only that message.
  try {
    korvane::NetManager::Receive(pushed.first, *sent);
  } catch (const std::exception& error) {
    engine::Log::Fault("The handler of {} failed: {}", pushed.first, error.what());
  }
  return true;
}

std::vector<HostileServer::Arrival> HostileServer::Tamper(Arrival arrival) {
  ++arrivals;
  heard[arrival.first] = arrival.second;
  std::vector<Arrival> handled;
  if (Chance(kSpoiled)) {
    ++spoiled;
    arrival.second = Spoiled(std::move(arrival.second));
    Note("spoils", arrival);
  }
  handled.push_back(arrival);
  if (Chance(kRepeated)) {
    ++repeated;
    Note("repeats", arrival);
    handled.push_back(arrival);
  }
  if (Chance(kUnaskedToo)) {
    ++invented;
    handled.push_back(Unasked());
  }
  std::vector<Arrival> sent;
  for (auto& [event, payload] : handled) {
    if (std::optional<Value> read = AsSent(payload)) sent.emplace_back(event, std::move(*read));
  }
  return sent;
}

Value HostileServer::Spoiled(Value payload) {
  const int changes = dice.Range(1, kMostChanges + 1);
  for (int change = 0; change < changes; ++change)
    SpoilSomewhere(payload);
  return payload;
}

void HostileServer::SpoilSomewhere(Value& value) {
  if (value.IsMap() && !value.Members().empty()) {
    Value::Map& members = value.Members();
    const int chosen = Below(members.size());
    if (Chance(kTakesAMemberOut)) {
      members.erase(members.begin() + chosen);
      return;
    }
    if (Chance(kGoesDeeper)) return SpoilSomewhere(members[chosen].value);
  } else if (value.IsList() && !value.Items().empty() && Chance(kGoesDeeper)) {
    return SpoilSomewhere(value.Items()[Below(value.Items().size())]);
  }
  value = Replacement(value);
}

// Mostly a value of the old one's kind, which the game's reader takes, and now and then anything.
Value HostileServer::Replacement(const Value& old) {
  const bool keepsKind = Chance(kKeepsKind);
  if (old.IsNumber() && keepsKind) return Any(support::HostileNumbers());
  if (old.IsText() && keepsKind) return LongText(static_cast<size_t>(dice.Range(1, kLongestText)));
  if (old.IsList() && keepsKind) {
    if (old.Items().empty() || Chance(kEmptiesAList)) return Value::List{};
    return Value::List(static_cast<size_t>(dice.Range(2, kLongestList)),
                       old.Items()[Below(old.Items().size())]);
  }
  switch (dice.Range(0, 3)) {
    case 0:
      return Any(support::WrongKinds());
    case 1:
      return Any(support::HostileNumbers());
    default:
      return Nested(old, dice.Range(1, kDeepestNesting));
  }
}

HostileServer::Arrival HostileServer::Unasked() {
  const std::vector<korvane::ResponseType>& types = korvane::ResponseType::All();
  const korvane::ResponseType& type = types[Below(types.size())];
  Arrival arrival{type.event, Value(Value::Map{})};
  if (const auto known = heard.find(type.event); known != heard.end() && Chance(kUnaskedFromHeard)) {
    arrival.second = known->second;
  } else {
    const auto [response, record] = type.make();
    arrival.second = type.describe().Write(record);
  }
  if (Chance(kUnaskedSpoiled)) arrival.second = Spoiled(std::move(arrival.second));
  Note("sends unasked", arrival);
  return arrival;
}

std::string HostileServer::Tally() const {
  return fmt::format("of {} answers the server spoiled {}, repeated {} and invented {}", arrivals, spoiled,
                     repeated, invented);
}

void HostileServer::Note(std::string_view trick, const Arrival& arrival) {
  std::string sent = engine::WriteJson(arrival.second);
  if (sent.size() > kLongestNote)
    sent = sent.substr(0, kLongestNote) + fmt::format("… ({} bytes)", sent.size());
  tricks.push_back(fmt::format("server {} {} {}", trick, arrival.first, sent));
  if (tricks.size() > kTricksKept) tricks.pop_front();
}

}  // namespace drive
