#include "engine/net/http.h"
#include "engine/net/link.h"
#include "engine/net/socket_io_client.h"
#include "engine/time/calendar.h"
#include "tests/engine/net/peer.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Change = SocketIoClient::Change;

class NetTest : public support::EngineTest {
 protected:
  NetTest() { Restart({.offline = false}); }

  void Connect(const std::string& address) {
    changes.clear();
    client.emplace(address);
    client->SetQuery("name", "a b&c");
    client->OnChange([this](Change change) { changes.push_back(change); });
    client->On("query", [this](const Value& received) { query = received; });
    client->On("echo", [this](const Value& payload) { echoes.push_back(payload); });
    client->Open();
    Exchange();
  }

  void Exchange(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(Network::Settle(20s));
      Step();
    }
  }

  std::optional<SocketIoClient> client;
  std::vector<Change> changes;
  std::vector<Value> echoes;
  Value query;
};

TEST_F(NetTest, ReconnectsWithTheQueryAsItIsThen) {
  const support::Peer peer;
  Connect(peer.Address());
  EXPECT_EQ(query["name"], Value("a b&c"));

  const std::string firstId = client->Id();
  client->SetQuery("session", firstId);
  client->Emit("hang-up", {});
  Exchange(100);
  EXPECT_EQ(changes, std::vector({Change::Connected, Change::Disconnected, Change::Reconnecting,
                                  Change::Connected, Change::Reconnected}));
  EXPECT_EQ(query["session"], Value(firstId));
  EXPECT_NE(client->Id(), firstId);
}

TEST_F(NetTest, BadMessagesAndFailingHandlersLoseOnlyThemselves) {
  const support::Peer peer;
  Connect(peer.Address());
  client->On("fail", [](const Value&) { throw std::runtime_error("on purpose"); });
  const std::string deep = R"(2["echo",)" + std::string(100000, '[') + std::string(100001, ']');
  for (const char* packet :
       {R"(2["echo",{)", "2[]", "2[7]", "2{}", "2", "9", "0", R"(2["fail"])", deep.c_str()})
    client->Emit("raw", packet);
  client->Emit("huge", {});
  client->Emit("raw", R"(2["echo",127486127486127487])");
  Exchange();
  EXPECT_EQ(echoes, std::vector{Value(int64_t{127486127486127487})});
  EXPECT_EQ(changes, std::vector{Change::Connected});
  EXPECT_TRUE(Contains(TakeFaults(), "on purpose"));
}

// Messages that wait past their bound in bytes end the connection, rather than lose one (an answer, whose
// request would wait for nothing) on a connection that goes on: those that came before are handled first.
TEST_F(NetTest, MessagesBeyondTheBytesWaitingEndTheConnectionAfterThoseBefore) {
  const support::Peer peer;
  Connect(peer.Address());
  constexpr size_t kSent = 12;  // 36 MiB
  client->Emit("flood", static_cast<int>(kSent));
  Exchange();
  EXPECT_EQ(changes, std::vector({Change::Connected, Change::Disconnected}));
  ASSERT_FALSE(echoes.empty());
  EXPECT_LT(echoes.size(), kSent);
  for (size_t at = 0; at < echoes.size(); ++at)
    EXPECT_TRUE(echoes[at].AsText().starts_with(fmt::format("{} ", at))) << at;
}

// A hostile server's stand-in: each arrival becomes what the interception makes of it.
TEST_F(NetTest, AnInterceptionHandlesWhatItMakesOfAnArrivalInItsPlace) {
  const support::Peer peer;
  Connect(peer.Address());
  SocketIoClient::Intercept([](SocketIoClient::Arrival arrival) {
    return std::vector<SocketIoClient::Arrival>{{"unheard", 1}, arrival, {"echo", Value("again")}};
  });
  client->Emit("echo", 7);
  Exchange();
  SocketIoClient::Intercept({});
  client->Emit("echo", 8);
  Exchange();
  EXPECT_EQ(echoes, (std::vector{Value(7), Value("again"), Value(8)}));
}

// The socket's thread answers pings while no frame runs: the peer counts ten pongs, one after it stalled
// 1.2 s. A silence is then noticed at the pace that the peer asked for: the held peer never pings and never
// ends a connection, and once frozen it passes no barrier, so only the client's clock ends it.
TEST_F(NetTest, AnswersHeartbeatsWithoutFramesAndNoticesSilence) {
  support::Peer peer;
  Connect(peer.Address());
  client->Emit("stall", 1200);
  peer.process->AwaitLine("pong 10");
  client->Emit("echo", 1);
  Exchange();
  EXPECT_EQ(echoes.size(), 1u);
  EXPECT_EQ(changes, std::vector{Change::Connected});

  const support::Peer held({"--held"});
  Connect(held.Address());
  client->Emit("freeze", {});
  Exchange();
  EXPECT_EQ(changes, std::vector({Change::Connected, Change::Disconnected}));
}

// A server that follows a headless player's clock hears it before each request, so that it handles the
// request at the time when it was sent rather than at the last barrier's, however long the game was quiet
// before.
TEST_F(NetTest, ARequestFollowsTheClockAtWhichItIsSent) {
  const support::Peer peer;
  Connect(peer.Address());
  Calendar::Move(TimeSpan::FromHours(25));
  const std::string sent = Calendar::Now().Format("yyyy-MM-ddTHH:mm:ss");
  client->Emit("clock", {});
  Exchange();
  ASSERT_EQ(echoes.size(), 1u);
  EXPECT_TRUE(echoes[0].AsText().starts_with(sent)) << echoes[0].AsText() << " sent at " << sent;
}

TEST_F(NetTest, TlsNeedsATrustedCertificateForThatHost) {
  const support::TemporaryFolder folder;
  const std::string key = folder.Path() + "/key";
  const std::string certificate = folder.Path() + "/certificate";
  const auto connects = [&](const std::string& certifiedHost, bool isTrusted) {
    support::RunProgram({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=peer",
                         "-addext", "subjectAltName=IP:" + certifiedHost, "-keyout", key, "-out",
                         certificate});
    const support::Peer peer({key, certificate});
    if (isTrusted) setenv("SSL_CERT_FILE", certificate.c_str(), true);
    Connect("wss://127.0.0.2:" + peer.port);
    unsetenv("SSL_CERT_FILE");
    return client->IsOpen();
  };
  EXPECT_TRUE(connects("127.0.0.2", true));
  EXPECT_FALSE(connects("127.0.0.2", false));
  EXPECT_FALSE(connects("127.0.0.3", true));
}

TEST_F(NetTest, DownloadsOnlyFromTheWebAndOnlyWithANetwork) {
  const support::Peer peer;
  const auto download = [&](const std::string& address) {
    HttpRequest request(address);
    Exchange();
    return request.Succeeded() ? request.Body() : "failed";
  };
  EXPECT_EQ(download(peer.Address() + "/text"), "hello");
  EXPECT_EQ(download(peer.Address() + "/missing"), "failed");
  EXPECT_EQ(download(peer.Address() + "/to-file"), "failed");
  EXPECT_EQ(download("file://localhost/etc/passwd"), "failed");
  {
    const HttpRequest abandoned(peer.Address() + "/never");
  }

  Restart({.offline = true});
  EXPECT_EQ(download(peer.Address() + "/text"), "failed");
  Connect(peer.Address());
  EXPECT_TRUE(changes.empty());
}

TEST_F(NetTest, DownloadsCarryHeadersAndTellTheAnswersOwn) {
  const support::Peer peer;
  const HttpRequest first(peer.Address() + "/tagged");
  Exchange();
  EXPECT_EQ(first.Status(), 200);
  EXPECT_EQ(first.Body(), "tagged");
  EXPECT_EQ(first.Header("ETag"), "\"v1\"");
  EXPECT_EQ(first.Header("x-missing"), "");

  const HttpRequest again(peer.Address() + "/tagged", {"If-None-Match: " + first.Header("etag")});
  Exchange();
  EXPECT_TRUE(again.Succeeded());
  EXPECT_EQ(again.Status(), 304);
  EXPECT_EQ(again.Body(), "");
}

TEST_F(NetTest, OpensOnlyWebAndStoreLinks) {
  for (const char* link : {"http://example.org", "https://example.org/a?b=c", "market://details?id=x"})
    EXPECT_TRUE(OpenLink(link)) << link;
  for (const char* link :
       {"", "file://host/etc", "--help", "javascript:x", "http://", "http://a b", "http://a\n"})
    EXPECT_FALSE(OpenLink(link)) << link;
}

}  // namespace
}  // namespace engine
