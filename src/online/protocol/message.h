// What the game and the server say to each other: named events, each with one record as a JSON object.
// A record is declared in a header,
//
//   struct CSPlayerInfo {
//     std::string code;
//     REQUEST(CSPlayerInfo);
//   };
//
//   struct SCLevelModify : SCMessage {
//     double coeff = 0;
//     int level = 0;
//     RESPONSE(SCLevelModify);
//   };
//
// and defined in a .cpp file with the macros of define_message.h. A request is a plain aggregate, sent as
// CSPlayerInfo{.code = "100001"}.Send(). A response is filled in from what arrived, and then its OnData runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/class_info.h"

// Comes after the request's own fields. A request that a screen sends as an action (online_action.h) also
// names its answer: `using Answer = SCDonate;`. One that spends gold, gems, medals or tickets has a field
// `std::string purchaseId;`, which Act fills in (online/session/purchases.h). An important request that meets
// a closed socket is kept on disk and sent after the next login; any other is lost.
#define REQUEST(Type)                           \
  int64_t clientTime = ::korvane::ClientTime(); \
  void Send(bool isImportant = false) const;    \
  ::korvane::CSMessage Encode() const;          \
  static void Describe(::engine::Schema<Type>& s)

#define RESPONSE(Type)    \
  void OnData() override; \
  static void Describe(::engine::Schema<Type>& s)

// A response that the game takes without acting on it.
#define IGNORED_RESPONSE(Type) static void Describe(::engine::Schema<Type>& s)

namespace korvane {

// Milliseconds since 1970 on the local clock, not UTC.
int64_t ClientTime();

// Calls `send` from the next frame on, once what this frame stored has reached the disk: the server keeps a
// delivery until the game reports that it has it, so the report never goes before the store.
void SendOnceStored(std::function<void()> send);

// Any request, encoded.
struct CSMessage {
  std::string className;
  std::string event;
  Value fields;

  const std::string& GetEvent() const { return event; }
  void Send(bool isImportant = false) const;
  static void Describe(Schema<CSMessage>& s);
};

// Every response. Each message gets a record of its own, which a handler may keep.
struct SCMessage : std::enable_shared_from_this<SCMessage> {
  static constexpr int SUCCESS = 0;
  static constexpr int ERROR = 1;

  int status = SUCCESS;
  std::string message;
  int64_t timeServer = 0;
  std::string localTimeString;
  // Set before OnData: whether a request of the same event was sent and is still unanswered. A handler that
  // answers with a request of its own does so only for an answer, so that a server cannot draw requests.
  bool isAnswer = false;
  // Set before OnData: the answer to a purchase that the game sent again after a login, since its first
  // answer was lost. No screen waits for it: the handler takes what it charges and grants, and opens nothing.
  bool isSentAgain = false;

  virtual ~SCMessage() = default;
  virtual void OnData() {}
  // Whether the server sent this of its own accord, as another pilot's news under the event that also
  // answers a request of the player's: it answers nothing, however many of his requests wait, so that a
  // stranger's message never takes the place of the answer that the player's own request awaits.
  virtual bool IsNotice() const { return false; }
  static void Describe(Schema<SCMessage>& s);
};

// Whether an answer that names the id `named` (a week's, a season's, a chest's) is of another than the one
// `held` on screen, as one asked for again after a login once a newer one stands: it pays, but marks nothing
// of that one. An older server names none (0), and none held says nothing either.
inline bool IsOfAnother(int64_t named, int64_t held) {
  return named != 0 && held != 0 && named != held;
}

// Whether a refusal's message says why: one without words carries the wire's own "Error".
bool SaysWhy(std::string_view message);
// A refusal as a toast shows it: the server's words, drawn as they are, or the game's shared words where it
// said none, where the bare "Error" told the player nothing.
std::string RefusalToast(std::string_view message);
inline std::string RefusalToast(const SCMessage& answer) {
  return RefusalToast(answer.message);
}

// Every handler's first checks, which the login's handlers had first.
namespace Login {
// Whether the game never asked for this answer; if so, it is logged and its handler does nothing.
bool IsUnasked(const SCMessage& response);
// Whether the response failed. If so, and the debug log is on, a toast says why: the prefix (the record's
// name and a run of dashes), then " status : ", the status and the server's words.
bool ReportFailure(const SCMessage& response, std::string_view prefix);
}  // namespace Login

// In OnData: the record itself, to store or to publish.
template <class Response>
std::shared_ptr<Response> Shared(Response* response) {
  return std::static_pointer_cast<Response>(response->shared_from_this());
}

// A response class, as the session needs to know it.
// A request class, as the description of the wire lists it.
struct RequestType {
  const char* event;
  ClassGetter describe;
  // The record as a fresh one is sent.
  Value (*example)();

  static bool Register(RequestType type);
  static const std::vector<RequestType>& All();
};

// Every request and response record with its event and the kinds of its fields ("integer", "text", ...),
// ordered by event: what `drive wire` prints, and what the server's check of the wire reads.
Value DescribeWire();

struct ResponseType {
  const char* event;
  ClassGetter describe;
  // A fresh record, and the address that its description counts from.
  std::pair<std::shared_ptr<SCMessage>, void*> (*make)();

  static bool Register(ResponseType type);
  static const std::vector<ResponseType>& All();
};

}  // namespace korvane
