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
#include "online/state/online_state.h"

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

// Online's actions, declared with the state that their answers write (online/state/online_state.h).
template <class Request, class Answer>
ActionStart Online::Act(Owner owner, const Request& request, ActionHandlers<Answer> handlers) {
  return Send(
      owner, request.Encode(),
      [answered = std::move(handlers.answered)](const SCMessage& answer) {
        const auto* typed = dynamic_cast<const Answer*>(&answer);
        if (!typed) throw std::logic_error("an action's answer is not of the record that it names");
        if (answered) answered(*typed);
      },
      std::move(handlers.failed));
}

// The shared texts of a failure: the disconnected toast, the server not answering, or the refusal's reason.
void ShowFailure(const ActionFailure& failure, std::span<const RefusalText> refusals = {});

}  // namespace korvane
