// The 2v2 link: its byte order, its packets, which of them reach a match, and the socket's queue.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

#include "core/game_context.h"
#include "engine/base/log.h"
#include "engine/net/udp_link.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/calendar.h"
#include "engine/time/date_time.h"
#include "online/cache_pvp.h"
#include "online/coop/connect_manager.h"
#include "online/coop/endian_utilities.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using Bytes = std::vector<uint8_t>;

// Inputs are picked so that the reversed bytes are easy to follow. The integer 1 is 00 00 00 01,
// which reverses to 01 00 00 00, or 16777216. As a 16-bit value 128 is 00 80, which reverses to 80
// 00; that sets the sign bit and gives -32768.
TEST(EndianUtilitiesTest, ASwapReversesTheBytesOfEachTypeAndTwoGiveTheValueBack) {
  EXPECT_EQ(EndianUtilities::Swap(int32_t{1}), 16777216);
  EXPECT_EQ(EndianUtilities::Swap(int32_t{16777216}), 1);
  EXPECT_EQ(EndianUtilities::Swap(int16_t{128}), -32768);
  EXPECT_EQ(EndianUtilities::Swap(uint16_t{0x1234}), 0x3412);
  EXPECT_EQ(EndianUtilities::Swap(uint64_t{0x0102030405060708}), 0x0807060504030201u);
  EXPECT_EQ(EndianUtilities::Swap(int64_t{-2}), int64_t(0xfeffffffffffffffu));
  // A swapped float is compared as bits, since its bytes no longer spell a meaningful number: 1.0f
  // is 3f 80 00 00 and becomes 00 00 80 3f.
  EXPECT_EQ(std::bit_cast<uint32_t>(EndianUtilities::Swap(1.0f)), 0x0000803fu);
  EXPECT_EQ(EndianUtilities::Swap(EndianUtilities::Swap(1.0f)), 1.0f);
  EXPECT_EQ(EndianUtilities::Swap(EndianUtilities::Swap(-0.1)), -0.1);
  EXPECT_EQ(EndianUtilities::Swap(EndianUtilities::Swap(int32_t{-123456})), -123456);
}

// Builds a datagram by hand, each field as four bytes with the highest first, so 300 becomes 00 00
// 01 2c. It uses shifts and not EndianUtilities, so the expected bytes depend neither on the code
// under test nor on the host's byte order.
Bytes Fields(std::initializer_list<uint32_t> fields) {
  Bytes bytes;
  for (const uint32_t field : fields) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(uint8_t(field >> shift));
  }
  return bytes;
}

// Puts the link in a 2v2 match with own code 1000 and teammate 2000. Outgoing datagrams land in
// sent and accepted packets in applied, so most tests need no socket.
class ConnectManagerTest : public support::EngineTest {
 protected:
  ConnectManagerTest() {
    CachePvp::SetCode("1000");
    // Zero here, while the code's text is already set, lets a test see that sending fills in the
    // number.
    Online::Edit().account.myCode = 0;
    Online::Edit().coop.myTeammateCode = 2000;
    GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
    ConnectManager::onSend = [this](const Bytes& datagram) { sent.push_back(datagram); };
    match = Spawn("name: Match\nSpriteRenderer: {}");
    ConnectManager::Attach(match->GetComponent<SpriteRenderer>(),
                           [this](const CoopPacket& packet) { applied.push_back(packet); });
  }

  // The socket's thread works in real time, however fast the frames go: the frames go on until it has
  // delivered, however long a busy machine keeps it from a core. A link that never delivers hangs until the
  // runner's limit, as the relay's Take waits for a datagram that never comes.
  void StepUntilArrived(const std::function<bool()>& condition) {
    while (!condition()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // A datagram is handed over by a frame, not by the socket's thread, so sleeping alone would
      // never meet the condition.
      Step();
    }
  }

  std::vector<Bytes> sent;
  std::vector<CoopPacket> applied;
  Ref<Object> match;
};

// Nine calls give seven datagrams. Each starts with the type and the sender's own code, and the
// rest depends on the type.
TEST_F(ConnectManagerTest, EachEventIsOnePacketOfBigEndianFieldsAndAScoreIsNeverSent) {
  using P = ConnectManager::Packet;
  // Only x and y travel: 1 is 0x3f800000, -2 is 0xc0000000, and the 5 in z appears nowhere.
  ConnectManager::SendData(P::Position, {1, -2, 5});
  // A death carries a zero between its second and third numbers, which the otherwise similar hit
  // packet does not.
  ConnectManager::SendData(P::EnemyDie, {}, 7, 300, 15);
  ConnectManager::SendData(P::EnemyHp, {}, 7, 40, 12);
  ConnectManager::SendData(P::ActiveSkill, {}, 1);
  ConnectManager::SendData(P::PlayerDie, {}, 2);
  ConnectManager::SendData(P::AddPowerUp, {}, -1);
  ConnectManager::SendData(P::Shield, {}, 0);
  // Types 5 and 8 are cast from bare numbers, and neither gives a datagram, whatever its
  // arguments.
  ConnectManager::SendData(P(5), {}, 1, 2, 3);
  ConnectManager::SendData(P(8), {}, 1, 2, 3);
  const std::vector<Bytes> expected = {
      Fields({1, 1000, 0x3f800000, 0xc0000000}),
      Fields({2, 1000, 7, 300, 0, 15}),
      Fields({3, 1000, 7, 40, 12}),
      Fields({4, 1000, 1}),
      Fields({6, 1000, 2}),
      Fields({7, 1000, 0xffffffff}),
      Fields({9, 1000, 0}),
  };
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(Online().account.myCode, 1000);
}

// An empty code and one with a trailing letter are both refused, so "12x" is not taken as 12. The
// refusal covers game events and the handshake alike, and logs no fault.
TEST_F(ConnectManagerTest, WithoutANumberForACodeNothingIsSentAndTheBattleGoesOn) {
  CachePvp::SetCode("");
  ConnectManager::SendData(ConnectManager::Packet::EnemyDie, {}, 7, 300, 15);
  CachePvp::SetCode("12x");
  ConnectManager::HandShake();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(TakeFaults(), "");
}

// Each case differs in type, length, sender or value. A position must come from the teammate, so
// 3000 is refused there, while the same sender's lives packet is taken.
TEST_F(ConnectManagerTest, OnlyWholePacketsFromTheRightSenderWithFinitePositionsReachTheMatch) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Bytes datagram;
    bool applied;
  } cases[] = {
      {Fields({1, 2000, 0x3f800000, 0x40000000}), true},
      {Fields({1, 3000, 0x3f800000, 0x40000000}), false},  // an opponent's move
      {Fields({1, 2000, std::bit_cast<uint32_t>(nan), 0}), false},
      {Fields({1, 2000, 0, std::bit_cast<uint32_t>(inf)}), false},
      {Fields({1, 2000, 0x3f800000}), false},  // short
      {Fields({2, 2000, 7, 300}), false},      // 16 bytes: no third field
      {Fields({2, 2000, 7, 300, 0}), true},    // the bonus is never read
      {Fields({3, 2000, 7, 40}), false},
      {Fields({6, 3000, 1}), true},      // lives, from anyone
      {Fields({5, 0, 100, 200}), true},  // scores, from the relay
      {Fields({0, 2000}), false},        // a handshake
      {Fields({8, 2000, 1}), false},
      {Fields({4, 2000, 1, 99, 99}), true},  // trailing bytes are ignored
      {Bytes{0, 0, 0}, false},
  };
  // Every type but the frequent moves, deaths, hits and scores goes to the log by its number, taken or not.
  const std::set<int> frequent = {1, 2, 3, 5};
  std::vector<std::string> logged;
  Log::SetObserver([&](Log::Level, std::string_view line) {
    if (line.starts_with("co-op: packet ")) logged.emplace_back(line);
  });
  for (const Case& one : cases) {
    applied.clear();
    logged.clear();
    ConnectManager::Receive(one.datagram);
    EXPECT_EQ(applied.size(), one.applied ? 1u : 0u) << testing::PrintToString(one.datagram);
    // The types are below 256, so the last byte of the first field is the type.
    const int type = one.datagram.size() >= 4 ? one.datagram[3] : -1;
    // A datagram too short to hold a type logs nothing. Types 0 and 8 are expected in the log
    // although the match never gets them.
    std::vector<std::string> expected;
    if (type >= 0 && !frequent.contains(type)) expected.push_back(fmt::format("co-op: packet {}", type));
    EXPECT_EQ(logged, expected) << testing::PrintToString(one.datagram);
  }
  // The observer holds references to this test's locals, so it must be gone before they are.
  Log::SetObserver(nullptr);
  applied.clear();
  ConnectManager::Receive(Fields({2, 2000, 7, 300, 0, 15}));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].values[0], 7);
  ConnectManager::Receive(Fields({1, 2000, 0x3f800000, 0xc0000000}));
  EXPECT_EQ(applied[1].x, 1);
  EXPECT_EQ(applied[1].y, -2);
}

// The sender is compared with the teammate's code even while that is still zero, so 2000 is
// refused and 0 matches.
TEST_F(ConnectManagerTest, BeforeTheTeammateIsKnownOnlyCodeZeroPasses) {
  Online::Edit().coop.myTeammateCode = 0;
  ConnectManager::Receive(Fields({4, 2000, 1}));
  ConnectManager::Receive(Fields({4, 0, 1}));
  EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ConnectManagerTest, PacketsOutsideAMatchAreDropped) {
  const Bytes death = Fields({2, 2000, 7, 300, 0, 15});
  GameContext::modeGamePlay = GameContext::ModeGamePlay::pvp;
  ConnectManager::Receive(death);
  // The mode is put back first, so that only the destroyed match can stop the second packet.
  GameContext::modeGamePlay = GameContext::ModeGamePlay::PVP2vs2;
  match->Destroy();
  Step();
  ConnectManager::Receive(death);
  EXPECT_TRUE(applied.empty());
}

// The relay's side, on the loopback address.
class FakeRelay {
 public:
  FakeRelay() {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 lets the system pick a free port, which getsockname then reads back for the test to
    // connect to.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~FakeRelay() { close(fd); }

  // Waits for one datagram and remembers who sent it.
  Bytes Take() {
    uint8_t buffer[512];
    // recvfrom reads this as the room for the address and overwrites it with the length used, so
    // it is set anew for each call.
    socklen_t size = sizeof peer;
    const ssize_t got = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer), &size);
    // A failed receive returns -1, which is raised to 0 and gives an empty datagram.
    return Bytes(buffer, buffer + std::max<ssize_t>(got, 0));
  }
  // Answers the sender of the last datagram taken, so Take must have succeeded once before this is
  // called.
  void Send(const Bytes& bytes) {
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
  }

  int fd = -1;
  int port = 0;
  sockaddr_in peer{};
};

TEST_F(ConnectManagerTest, TheSocketsThreadQueuesEveryDatagramInOrderForTheFrame) {
  FakeRelay relay;
  UdpLink link("127.0.0.1", relay.port);
  ASSERT_TRUE(link.IsOpen());
  // The link speaks first, because the relay learns the address to answer from this datagram.
  ASSERT_TRUE(link.Send(Fields({0, 1000})));
  EXPECT_EQ(relay.Take(), Fields({0, 1000}));
  std::vector<Bytes> delivered;
  link.onReceive = [&](const Bytes& datagram) { delivered.push_back(datagram); };
  // All fifty are sent before the test runs another frame, so they have to wait in the queue; the
  // number in each shows its place.
  for (uint32_t i = 0; i < 50; ++i)
    relay.Send(Fields({4, 2000, i}));
  StepUntilArrived([&] { return delivered.size() == 50; });
  for (uint32_t i = 0; i < 50; ++i)
    EXPECT_EQ(delivered[i], Fields({4, 2000, i}));
}

TEST_F(ConnectManagerTest, TheHandshakeCarriesTheLoginsTicketToTheRelay) {
  FakeRelay relay;
  // Without the fixture's hook the datagram goes out through the real socket.
  ConnectManager::onSend = nullptr;
  ConnectManager::SetRelay("localhost", relay.port, {1, 2, 3, -1});
  ASSERT_TRUE(ConnectManager::IsOpen());
  ConnectManager::HandShake();
  // The ticket's four numbers follow the type and the own code, with -1 sent as 0xffffffff.
  EXPECT_EQ(relay.Take(), Fields({0, 1000, 1, 2, 3, 0xffffffff}));
  relay.Send(Fields({5, 0, 10, 20}));
  StepUntilArrived([&] { return !applied.empty(); });
  EXPECT_EQ(applied[0].values[0], 10);
  EXPECT_EQ(applied[0].values[1], 20);
}

TEST_F(ConnectManagerTest, ALinkToNoAddressStaysClosedAndSendsNothing) {
  UdpLink link("not an address", 7000);
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.Send(Fields({1, 2})));
}

TEST_F(ConnectManagerTest, WhileALevelLoadsAFaultIsReportedAndAMissedMinuteCountsOncePerDay) {
  std::vector<CSMessage> reports;
  NetManager::Instance().onRequest = [&](const CSMessage& request) {
    if (request.event == "log_exception") reports.push_back(request);
  };
  CachePvp::SetNumberCantConnect(4);
  Online::Edit().coop.roomServerTime = Calendar::Now().EpochMilliseconds();
  // The stored day is the room's own, so the count of 4 belongs to today and a missed minute
  // raises it to 5.
  CachePvp::SetDateTimeStartCountDown(
      DateTime::FromEpochMilliseconds(Online::Edit().coop.roomServerTime).Format("dd-MM-yyyy"));
  ConnectManager::StartCountDown();
  // A second start while the first runs adds nothing: the fault is reported once and the count
  // rises by one.
  ConnectManager::StartCountDown();
  Log::Fault("a broken level");
  EXPECT_EQ(TakeFaults(), "a broken level");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].fields["condition"].AsText(), "a broken level");
  StepSeconds(61);
  EXPECT_EQ(CachePvp::numberCantConnect(), 5);

  // Moves the room to the next day. Starting alone leaves the count at 5, and so does a countdown
  // stopped after 30 seconds, though 70 pass in all. Only a full minute begins the new day's
  // count, at 1 and not 6.
  Online::Edit().coop.roomServerTime += 24 * 3600 * 1000;
  ConnectManager::StartCountDown();
  StepSeconds(30);
  ConnectManager::StopCountDown();
  StepSeconds(40);
  EXPECT_EQ(CachePvp::numberCantConnect(), 5);
  ConnectManager::StartCountDown();
  StepSeconds(61);
  EXPECT_EQ(CachePvp::numberCantConnect(), 1);
  ConnectManager::StopCountDown();
  // Once the countdown has stopped, a fault is still logged but no longer sent, so the reports
  // stay at one.
  Log::Fault("after the load");
  TakeFaults();
  EXPECT_EQ(reports.size(), 1u);
}

// A fault that repeats, as a sprite missing from a row drawn each frame, is reported once, and the reports of
// a run are bounded: each spends the player's share of the server's rate ahead of his own requests.
TEST_F(ConnectManagerTest, AFaultIsReportedOnceAndARunsReportsAreBounded) {
  std::vector<std::string> reported;
  NetManager::Instance().onRequest = [&](const CSMessage& request) {
    if (request.event == "log_exception") reported.push_back(request.fields["condition"].AsText());
  };
  ConnectManager::StartCountDown();
  // A hundred repeats take a single place among the reports, which leaves the others to the
  // distinct faults below.
  for (int frame = 0; frame < 100; ++frame)
    Log::Fault("an unknown sprite");
  for (int kind = 0; kind < 100; ++kind)
    Log::Fault("fault {}", kind);
  ConnectManager::StopCountDown();
  TakeFaults();
  ASSERT_EQ(reported.size(), ConnectManager::kMostFaultsReported);
  EXPECT_EQ(std::ranges::count(reported, "an unknown sprite"), 1);
  // The sprite's fault takes the first place and numbering starts at 0, hence the 2: with a limit
  // of 10, the last one reported would be fault 8.
  EXPECT_EQ(reported.back(), fmt::format("fault {}", ConnectManager::kMostFaultsReported - 2));
}

}  // namespace
}  // namespace korvane
