// Every record that the server sends, each of its values in turn put at and past its bounds, given to its
// handler both as the answer to a request and unasked: the game drops what it cannot use, never fails, and
// never stores a purse below nothing.
#include <fmt/core.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <limits>
#include <set>

#include "core/save/cache_game.h"
#include "core/save/sorn/cards.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/message.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "support/hostile_values.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Path = std::vector<std::string>;

// Down to the levels of lists and maps that the grown example reaches.
constexpr int kGrowingRounds = 4;

Value Nested(int levels) {
  Value value = 1;
  for (int level = 0; level < levels; ++level)
    value = level % 2 ? Value(Value::Map{{"a", std::move(value)}}) : Value(Value::List{std::move(value)});
  return value;
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int time = 0; time < times; ++time)
    text += piece;
  return text;
}

std::vector<Value> TextsOfEveryKind() {
  return {Value(""), Value(std::string(100'000, 'W')), Value("[ff0000]{}%s%n\n\t\x01"), Value("-1"),
          Value("0"), Value("99999999999999999999"), Value("ñ€語🚀"), Value(Repeated("語", 30'000)),
          // Not UTF-8, as a text cut in the middle of a letter is.
          Value("\xff\xfe\xc3"), Value(std::numeric_limits<int64_t>::max())};
}

// The record as its handler would take it, written back; none if it does not fit.
std::optional<Value> Read(const ResponseType& type, const Value& payload) {
  const auto [response, record] = type.make();
  Reader reader{Reader::Format::Json};
  try {
    type.describe().Read(record, payload, reader);
  } catch (const ContentError&) {
    return std::nullopt;
  }
  return type.describe().Write(record);
}

Value* At(Value& value, const Path& path) {
  Value* node = &value;
  for (const std::string& step : path) {
    if (node->IsList()) {
      node = &node->Items()[std::stoul(step)];
    } else {
      node = &node->Members()[std::stoul(step)].value;
    }
  }
  return node;
}

void CollectPaths(const Value& value, Path& path, std::vector<Path>& paths) {
  paths.push_back(path);
  const size_t count = value.IsList() ? value.Items().size() : value.IsMap() ? value.Members().size() : 0;
  for (size_t i = 0; i < count; ++i) {
    path.push_back(std::to_string(i));
    CollectPaths(value.IsList() ? value.Items()[i] : value.Members()[i].value, path, paths);
    path.pop_back();
  }
}

std::vector<Path> Paths(const Value& value) {
  Path path;
  std::vector<Path> paths;
  CollectPaths(value, path, paths);
  return paths;
}

// A fresh record, with one element in each of its lists and maps and a value in each optional field, of
// whatever kind its reader takes, so that the values inside are reached too.
Value Grown(const ResponseType& type) {
  Value example = Read(type, Value::Map{}).value();
  for (const FieldInfo& field : type.describe().fields)
    if (!example.Find(field.name)) example.Members().push_back({std::string(field.name), Value()});
  const Value kElements[] = {Value(Value::Map{}), Value(1), Value("1")};
  for (int round = 0; round < kGrowingRounds; ++round) {
    for (const Path& path : Paths(example)) {
      const Value& node = *At(example, path);
      const bool isEmpty = node.IsNull() || (node.IsList() && node.Items().empty()) ||
                           (node.IsMap() && node.Members().empty() && !path.empty());
      if (!isEmpty) continue;
      for (const Value& element : kElements) {
        Value tried = example;
        Value& slot = *At(tried, path);
        if (slot.IsNull()) {
          slot = element;
        } else if (slot.IsList()) {
          slot = Value::List{element};
        } else {
          slot = Value::Map{{"1", element}};
        }
        if (std::optional<Value> read = Read(type, tried);
            read && Paths(*read).size() > Paths(example).size()) {
          example = std::move(*read);
          break;
        }
      }
    }
  }
  return example;
}

std::vector<Value> HostileValues(const Value& old) {
  std::vector<Value> values = support::WrongKinds();
  values.push_back(Nested(60));
  if (old.IsNumber())
    values.insert(values.end(), support::HostileNumbers().begin(), support::HostileNumbers().end());
  if (old.IsText()) {
    const std::vector<Value> texts = TextsOfEveryKind();
    values.insert(values.end(), texts.begin(), texts.end());
  }
  if (old.IsList() && !old.Items().empty()) values.push_back(Value::List(2000, old.Items().front()));
  return values;
}

// The server's own copy of the saved game, which it may force on the game at any time.
const std::set<std::string> kPushesThatPay = {"force_update"};

// What an unasked record starts may charge or grant later than the frame that took it, through a screen that
// it opens or a routine that waits a frame: past the currency bar's longest count and a popup's closing.
constexpr float kUnaskedSettlingSeconds = 3;

class HostileAnswersTest : public support::EngineTest {
 protected:
  HostileAnswersTest() {
    LoadScene("Home");
    NetManager::Instance().onRequest = [](const CSMessage&) {};
    CachePvp::SetCode("100001");
    Online::Edit().account.isConnectServer = true;
  }

  ~HostileAnswersTest() override { run.reset(); }

  // As the connection hands a message to its handler, once unasked and once as an answer. Each event's
  // first case of a problem is told, so that one fault does not bury the others.
  void Deliver(std::string_view event, const Value& payload, const std::string& what) {
    for (const bool asked : {false, true}) {
      // An answer dropped leaves its request unanswered, which an unasked case would answer.
      if (!asked) NetManager::Instance().BeginConnection();
      if (asked) CSMessage{"Asked", std::string(event), Value::Map{}}.Send();
      std::string problem;
      if (!asked) {
        CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
        CacheGame::SetTotalCoinVellQO(5000);
      }
      const std::string before = Purses();
      try {
        NetManager::Receive(event, payload);
        if (asked) {
          Step(1);
        } else {
          StepSeconds(kUnaskedSettlingSeconds);
        }
        // A record may switch the debug log on, which would write every case out.
        Log::SetEnabled(false);
      } catch (const std::exception& error) {
        problem = fmt::format("failed: {}", error.what());
      }
      if (const std::string faults = TakeFaults(); !faults.empty()) problem = "logged faults: " + faults;
      for (const int64_t purse :
           {CacheGame::GetTotalCoin(), CacheGame::GetTotalGem(), CacheGame::GetTotalEnergy()})
        if (purse < 0) problem = fmt::format("left a purse at {}", purse);
      if (!asked && Purses() != before && !kPushesThatPay.contains(std::string(event)))
        problem = fmt::format("changed the purses {} to {}", before, Purses());
      if (!problem.empty() && told.insert(fmt::format("{} {:.60}", event, problem)).second)
        ADD_FAILURE() << what << (asked ? " as an answer " : " unasked ") << problem;
    }
  }

  static std::string Purses() {
    return fmt::format("{} gold, {} gems, {} energy", CacheGame::GetTotalCoin(), CacheGame::GetTotalGem(),
                       CacheGame::GetTotalEnergy());
  }

  std::set<std::string> told;
};

TEST_F(HostileAnswersTest, EveryRecordTakesValuesPastItsBoundsWithoutAFault) {
  for (const ResponseType& type : ResponseType::All()) {
    Value example = Grown(type);
    for (const Path& path : Paths(example)) {
      const std::string where = fmt::format("{} at /{}", type.event, fmt::join(path, "/"));
      for (const Value& hostile : HostileValues(*At(example, path))) {
        Value payload = example;
        *At(payload, path) = hostile;
        Deliver(type.event, payload, fmt::format("{} = {:.40}", where, WriteJson(hostile)));
      }
      if (path.size() != 1) continue;
      // Left out, and given twice with a hostile copy first, which a lookup finds.
      const size_t index = std::stoul(path[0]);
      Value without = example;
      without.Members().erase(without.Members().begin() + static_cast<ptrdiff_t>(index));
      Deliver(type.event, without, where + " left out");
      Value twice = example;
      twice.Members().insert(twice.Members().begin(),
                             {example.Members()[index].key, Value(std::numeric_limits<int32_t>::max())});
      Deliver(type.event, twice, where + " given twice");
    }
  }
}

// A purchase's answer that the game never asked for, as a server sends it twice or to the wrong game,
// charges and grants nothing; the same answer to a purchase asked for does.
TEST_F(HostileAnswersTest, AnUnaskedPurchaseChargesAndGrantsNothing) {
  const std::pair<const char*, const char*> answers[] = {
      {"clan_create", R"({"info":{"id":7}})"},
      {"random_shop_reset", R"({"price":5,"shop":{}})"},
      {"random_shop_buy_item",
       R"({"itemId":1,"randomShop":{"shopItems":[{"id":1,"name":"Gold","quantity":50,"price":5}]}})"},
      {"donate", R"({"planeId":13,"medal":10})"},
      {"mega_tournament_info", R"({"info":{"ticket":3},"ticketBought":{"ticket":1,"gem":5}})"},
      {"mega_tournament_unlock_bonus", R"({"unlockBonusGem":5})"},
  };
  const Device ship6{DeviceKind::Aircraft, 6};
  save::Cards::SetDeviceCards(ship6, 1, Why_SourceSink::Test, Where_SourceSink::Test);
  const auto state = [&] {
    return fmt::format("{} gold, {} gems, {} medals, {} cards", CacheGame::GetTotalCoin(),
                       CacheGame::GetTotalGem(), CachePvp::Medal(), save::Cards::GetDeviceCards(ship6));
  };
  for (const auto& [event, json] : answers) {
    SCOPED_TRACE(event);
    CachePvp::SetGem(500, Why_SourceSink::Test, Where_SourceSink::Test);
    const std::string before = state();
    NetManager::Receive(event, ParseJson(json).value());
    StepSeconds(kUnaskedSettlingSeconds);
    EXPECT_EQ(state(), before);
    CSMessage{"Asked", event, Value::Map{}}.Send();
    NetManager::Receive(event, ParseJson(json).value());
    EXPECT_NE(state(), before);
  }
}

}  // namespace
}  // namespace korvane
