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
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/scene/topic.h"
#include "online/protocol/message.h"
#include "online/state/online_state.h"

namespace engine {
class Label;
}

namespace korvane {

struct ActionFailure {
  enum class Kind { Offline, TimedOut, Refused };

  Kind kind = Kind::Offline;
  // A refusal's status and the server's own words.
  int status = SCMessage::ERROR;
  std::string message;

  // Whether the server said why, where a refusal without words carries the wire's own "Error".
  bool HasWords() const { return SaysWhy(message); }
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

// The event of a request's answer: its own, unless the request names another, as a purchase that the server
// answers with the whole standing does: `static constexpr const char* answerEvent = Events::...;`.
template <class Request>
std::string_view AnswerEventOf(const CSMessage& encoded) {
  if constexpr (requires { Request::answerEvent; })
    return Request::answerEvent;
  else
    return encoded.GetEvent();
}

// Online's actions, declared with the state that their answers write (online/state/online_state.h).
template <class Request, class Answer>
ActionStart Online::Act(Owner owner, const Request& request, ActionHandlers<Answer> handlers) {
  const CSMessage encoded = request.Encode();
  return Send(
      owner, encoded, AnswerEventOf<Request>(encoded),
      [answered = std::move(handlers.answered)](const SCMessage& answer) {
        const auto* typed = dynamic_cast<const Answer*>(&answer);
        if (!typed) throw std::logic_error("an action's answer is not of the record that it names");
        if (answered) answered(*typed);
      },
      std::move(handlers.failed));
}

// Where a refusal is told: the shared short toast, or the scene's failure toast, which stays 1.5 s.
enum class RefusalTime { Shared, Held };

// The shared texts of a failure: the disconnected toast, the server not answering, or the refusal's reason.
void ShowFailure(const ActionFailure& failure, std::span<const RefusalText> refusals = {},
                 RefusalTime time = RefusalTime::Shared);

// The same, save that a refusal of a status that the table does not name says nothing: the clan's screens
// tell only the refusals that they know, and the plain one where the server gave its reason.
void ShowNamedFailure(const ActionFailure& failure, std::span<const RefusalText> refusals,
                      RefusalTime time = RefusalTime::Shared);

// The failure of an action whose answer's handler shows every status itself, as an asking for figures that
// the handler draws: only offline and unanswered are left to say.
void ShowUnanswered(const ActionFailure& failure);

// The same for a handler whose statuses leave the plain refusal (status 1) without a case, such as a match
// of the asker's own: that refusal shows the server's words.
void ShowUnansweredOrWords(const ActionFailure& failure);

// For a screen that keeps showing the last figures that the server sent when it could not ask for new ones:
// the shared toast, and the label says that the figures may be old and why. A refusal is an answer, which
// its handler shows.
void ShowOldFigures(Label& label, const ActionFailure& failure);

// For a tab whose list could not be asked for: the shared toast, and the label, in place of the list, says
// why and that a tap on the tab asks again. A refusal is an answer, which its handler shows.
void ShowListMissing(Label& label, const ActionFailure& failure);
// The label alone, for a list shown again while it is still missing.
void ShowListMissingLabel(Label& label, ActionFailure::Kind kind);

}  // namespace korvane
