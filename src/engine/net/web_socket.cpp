#include "engine/net/web_socket.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <thread>

#include "engine/base/log.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Error = beast::error_code;

// Everything but Post and Join runs on the connection's thread.
class WebSocket::Connection {
 public:
  Connection(WebSocket& owner, Url url, Listener listener)
      : owner(owner), url(std::move(url)), listener(std::move(listener)) {}
  virtual ~Connection() = default;

  void Start(std::string defaultPort) {
    Post([this, port = url.port.empty() ? std::move(defaultPort) : url.port] { Resolve(port); });
    thread = std::thread([this] { io.run(); });
  }

  void Post(std::function<void()> work) { asio::post(io, std::move(work)); }
  void Join() { thread.join(); }

  void Send(std::string text) {
    outbox.push_back(std::move(text));
    if (isOpen && outbox.size() == 1) WriteNext();
  }

  void SetSilenceLimit(std::chrono::milliseconds limit) {
    silenceLimit = limit;
    WatchSilence();
  }

  void Finish() {
    isFinishing = true;
    if (!isOpen || outbox.empty()) return Close("Closed by the game");
    CloseAfter(kTimeToFinish);
  }

 protected:
  using Done = std::function<void(Error)>;
  using Transferred = std::function<void(Error, size_t)>;

  virtual Tcp::socket& Socket() = 0;
  virtual void Secure(Done done) = 0;
  virtual void Upgrade(const std::string& host, const std::string& target, Done done) = 0;
  virtual void ReadSome(beast::flat_buffer& buffer, Transferred done) = 0;
  virtual bool IsMessageDone() = 0;
  virtual void Write(const std::string& text, Transferred done) = 0;

  WebSocket& owner;
  const Url url;
  asio::io_context io;

 private:
  static constexpr std::chrono::seconds kTimeToConnect{20};
  static constexpr std::chrono::milliseconds kTimeToFinish{500};

  // A completion that goes on with the next step, or closes the connection after an error.
  auto Then(void (Connection::*next)()) {
    return [this, next](Error error, const auto&...) { error ? Close(error.message()) : (this->*next)(); };
  }

  void Resolve(const std::string& port) {
    WatchSilence();
    resolver.async_resolve(url.host, port, [this](Error error, const Tcp::resolver::results_type& addresses) {
      if (error) return Close(error.message());
      asio::async_connect(Socket(), addresses, Then(&Connection::OnConnected));
    });
  }

  void OnConnected() {
    Error ignored;
    Socket().set_option(Tcp::no_delay(true), ignored);
    Secure(Then(&Connection::OnSecured));
  }

  void OnSecured() {
    std::string host = url.host.find(':') == std::string::npos ? url.host : "[" + url.host + "]";
    if (!url.port.empty()) host += ":" + url.port;
    Upgrade(host, url.path + "?" + url.query, Then(&Connection::OnOpened));
  }

  void OnOpened() {
    isOpen = true;
    if (!outbox.empty()) WriteNext();
    ReadSome(incoming, Then(&Connection::OnRead));
  }

  void OnRead() {
    WatchSilence();
    isSkipping |= incoming.size() > kLargestMessage;
    if (isSkipping) incoming.clear();
    if (IsMessageDone()) FinishMessage();
    ReadSome(incoming, Then(&Connection::OnRead));
  }

  void FinishMessage() {
    if (std::exchange(isSkipping, false)) return Log::Warning("Dropped a message that is too large");
    if (!isFinishing) listener.onText(owner, beast::buffers_to_string(incoming.data()));
    incoming.clear();
  }

  void WriteNext() { Write(outbox.front(), Then(&Connection::OnWritten)); }

  void OnWritten() {
    outbox.pop_front();
    if (!outbox.empty()) return WriteNext();
    if (isFinishing) Finish();
  }

  void WatchSilence() {
    if (!isFinishing) CloseAfter(silenceLimit);
  }

  void CloseAfter(std::chrono::milliseconds delay) {
    timer.expires_after(delay);
    timer.async_wait([this](Error cancelled) {
      if (!cancelled) Close("Timed out");
    });
  }

  void Close(const std::string& reason) {
    io.stop();
    Error ignored;
    Socket().close(ignored);
    if (!isFinishing) listener.onClosed(reason);
  }

  Listener listener;
  Tcp::resolver resolver{io};
  asio::steady_timer timer{io};
  std::thread thread;
  beast::flat_buffer incoming;
  std::deque<std::string> outbox;
  std::chrono::milliseconds silenceLimit = kTimeToConnect;
  bool isOpen = false;
  bool isSkipping = false;
  bool isFinishing = false;
};

namespace {

// The calls that depend on the layer below the WebSocket.
template <class Layer>
class LayeredConnection : public WebSocket::Connection {
 public:
  using Connection::Connection;

 protected:
  Tcp::socket& Socket() override { return static_cast<Tcp::socket&>(stream->next_layer().lowest_layer()); }
  bool IsMessageDone() override { return stream->is_message_done(); }

  void Upgrade(const std::string& host, const std::string& target, Done done) override {
    stream->read_message_max(0);  // Beast would close the connection; we skip the one message
    stream->async_handshake(host, target, std::move(done));
  }

  void ReadSome(beast::flat_buffer& buffer, Transferred done) override {
    stream->async_read_some(buffer, kLargestRead, std::move(done));
  }

  void Write(const std::string& text, Transferred done) override {
    stream->async_write(asio::buffer(text), std::move(done));
  }

  static constexpr size_t kLargestRead = 64 << 10;
  std::optional<beast::websocket::stream<Layer, false>> stream;
};

class PlainConnection final : public LayeredConnection<Tcp::socket> {
 public:
  PlainConnection(WebSocket& owner, const Url& url, WebSocket::Listener listener)
      : LayeredConnection(owner, url, std::move(listener)) {
    stream.emplace(io);
  }

 private:
  void Secure(Done done) override { done({}); }
};

class TlsConnection final : public LayeredConnection<asio::ssl::stream<Tcp::socket>> {
 public:
  TlsConnection(WebSocket& owner, const Url& url, WebSocket::Listener listener)
      : LayeredConnection(owner, url, std::move(listener)) {
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(context.native_handle());
    stream.emplace(io, context);
  }

 private:
  void Secure(Done done) override {
    auto& tls = stream->next_layer();
    SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str());
    if (!url.IsLoopback()) {
      tls.set_verify_mode(asio::ssl::verify_peer);
      tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
    }
    tls.async_handshake(asio::ssl::stream_base::client, std::move(done));
  }

  asio::ssl::context context{asio::ssl::context::tls_client};
};

}  // namespace

WebSocket::WebSocket(const Url& url, Listener listener) {
  const bool isSecure = url.scheme == "wss" || url.scheme == "https";
  if (isSecure) {
    connection = std::make_unique<TlsConnection>(*this, url, std::move(listener));
  } else {
    connection = std::make_unique<PlainConnection>(*this, url, std::move(listener));
  }
  connection->Start(isSecure ? "443" : "80");
}

WebSocket::~WebSocket() {
  connection->Post([this] { connection->Finish(); });
  connection->Join();
}

void WebSocket::Send(std::string text) {
  connection->Post([this, text = std::move(text)]() mutable { connection->Send(std::move(text)); });
}

void WebSocket::SetSilenceLimit(std::chrono::milliseconds limit) {
  connection->Post([this, limit] { connection->SetSilenceLimit(limit); });
}

}  // namespace engine
