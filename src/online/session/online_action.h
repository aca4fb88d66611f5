// A request that a screen sends, and how it ended: answered, or failed because the game was offline, the
// server did not answer in time, or it refused. A screen shows success only in `answered`.
//
//   Online::Act(this, CSDonate{.chatId = id}, {
//       .answered = [this](const SCDonate& answer) { ShowGiven(answer); },
//       .failed = [](const ActionFailure& failure) { ShowFailure(failure, kDonationRefusals); }});
//
// The answer's own handler (OnData) runs first, so the state that it writes is there when `answered` runs,
// and a late answer after a time-out still updates the state, though the action is over.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/topic.h"
#include "online/protocol/message.h"

namespace korvane {

struct ActionFailure {
  enum class Kind { Offline, TimedOut, Refused };

  Kind kind = Kind::Offline;
  // A refusal's status and the server's own words.
  int status = SCMessage::ERROR;
  std::string message;
};

template <class Answer>
struct ActionHandlers {
  std::function<void(const Answer&)> answered;
  std::function<void(const ActionFailure&)> failed;
};

// The term shown for a refusal of one status; a status that has none shows the server's message.
struct RefusalText {
  int status;
  const char* term;
};

enum class ActionStart { Started, Offline };

namespace Online {

// Seconds of real time that an action waits for its answer.
inline constexpr float kAnswerSeconds = 10;

// The untyped core of Act: the answer is the record that arrived for the request's event.
ActionStart Send(Owner owner, const CSMessage& request, std::function<void(const SCMessage&)> answered,
                 std::function<void(const ActionFailure&)> failed);

// `Request::Answer` names the record that answers it. Offline is known at once: nothing is sent, and
// `failed` has run when this returns.
template <class Request, class Answer = typename Request::Answer>
ActionStart Act(Owner owner, const Request& request, ActionHandlers<Answer> handlers) {
  return Send(
      owner, request.Encode(),
      [answered = std::move(handlers.answered)](const SCMessage& answer) {
        const auto* typed = dynamic_cast<const Answer*>(&answer);
        if (!typed) throw std::logic_error("an action's answer is not of the record that it names");
        if (answered) answered(*typed);
      },
      std::move(handlers.failed));
}

// Whether an action of the event waits for its answer; `Waiting` is raised whenever one starts or ends, for a
// screen that shows the wait.
bool IsWaiting(std::string_view event);
Topic<>& Waiting();

}  // namespace Online

// The shared texts of a failure: the disconnected toast, the server not answering, or the refusal's reason.
void ShowFailure(const ActionFailure& failure, std::span<const RefusalText> refusals = {});

}  // namespace korvane
