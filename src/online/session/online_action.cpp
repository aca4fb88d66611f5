/*
 * Passes a screen's request to the NetManager singleton and turns a failed one into text for the
 * player. Online's methods keep no state of their own: sending, the check for a pending answer and
 * the `waiting` topic all go straight to NetManager. The Show functions all end in ShowFailure,
 * except ShowListMissingLabel, which only sets a label; they differ in which refusals they let
 * through and whether a label is switched on as well.
 */
#include "online/session/online_action.h"

#include <algorithm>

#include "core/popups_by_name.h"
#include "core/toast.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/text/markup.h"
#include "engine/ui/label.h"
#include "online/session/net_manager.h"

namespace korvane {
namespace {

constexpr float kHeldRefusalSeconds = 1.5f;
constexpr float kHeldRefusalDelay = 0.1f;

}  // namespace

// The untyped end of Online::Act: `answered` arrives here already wrapped in the cast to the
// answer's own record.
ActionStart Online::Send(Owner owner, const CSMessage& request, std::string_view answerEvent,
                         std::function<void(const SCMessage&)> answered,
                         std::function<void(const ActionFailure&)> failed) {
  return NetManager::Instance().Act(owner, request, answerEvent, std::move(answered), std::move(failed));
}

bool Online::IsWaiting(std::string_view event) {
  return NetManager::Instance().IsWaiting(event);
}

Topic<>& Online::Waiting() {
  return NetManager::Instance().waiting;
}

// `refusals` and `time` matter only for a refusal: offline and timed out return first, with the
// shared toast even when Held is asked for.
void ShowFailure(const ActionFailure& failure, std::span<const RefusalText> refusals, RefusalTime time) {
  switch (failure.kind) {
    case ActionFailure::Kind::Offline:
      return Toast::Show(Localize("notifi_pvp_disconnect_server"));
    case ActionFailure::Kind::TimedOut:
      return Toast::Show(Localize("msg_server_not_answering"));
    case ActionFailure::Kind::Refused:
      break;
  }
  // The first row with the status wins, and its term goes before the server's own words.
  const auto term = std::ranges::find(refusals, failure.status, &RefusalText::status);
  // The server's own words are drawn literally; a refusal without words gets the shared one.
  const std::string text = term != refusals.end() ? Localize(term->term)
                           : failure.HasWords()   ? EscapeMarkup(failure.message)
                                                  : Localize("error");
  if (time == RefusalTime::Shared) return Toast::Show(text);
  PopupsByName::Notify(text, /*clickSuccess=*/false, kHeldRefusalSeconds, kHeldRefusalDelay);
}

// A refusal with status ERROR, no words and no row in the table stays silent here, where
// ShowFailure would show "error".
void ShowNamedFailure(const ActionFailure& failure, std::span<const RefusalText> refusals, RefusalTime time) {
  const bool isNamed = std::ranges::find(refusals, failure.status, &RefusalText::status) != refusals.end();
  const bool isPlainWithWords = failure.status == SCMessage::ERROR && failure.HasWords();
  if (isNamed || isPlainWithWords || failure.kind != ActionFailure::Kind::Refused)
    ShowFailure(failure, refusals, time);
}

void ShowUnanswered(const ActionFailure& failure) {
  if (failure.kind != ActionFailure::Kind::Refused) ShowFailure(failure);
}

void ShowUnansweredOrWords(const ActionFailure& failure) {
  if (failure.kind != ActionFailure::Kind::Refused || failure.status == SCMessage::ERROR)
    ShowFailure(failure);
}

void ShowListMissing(Label& label, const ActionFailure& failure) {
  ShowFailure(failure);
  if (failure.kind != ActionFailure::Kind::Refused) ShowListMissingLabel(label, failure.kind);
}

USES_ASSETS("term", "list_missing_offline", "list_missing_unanswered");

void ShowListMissingLabel(Label& label, ActionFailure::Kind kind) {
  // Any kind but Offline gets the unanswered term, so callers keep Refused out, as ShowListMissing
  // does.
  label.SetTerm(kind == ActionFailure::Kind::Offline ? "list_missing_offline" : "list_missing_unanswered");
  label.object->SetActive(true);
}

USES_ASSETS("term", "figures_old_offline", "figures_old_unanswered");

void ShowOldFigures(Label& label, const ActionFailure& failure) {
  // Returns before the toast, so a refusal leaves both the screen and the label untouched.
  if (failure.kind == ActionFailure::Kind::Refused) return;
  ShowFailure(failure);
  label.SetTerm(failure.kind == ActionFailure::Kind::Offline ? "figures_old_offline"
                                                             : "figures_old_unanswered");
  label.object->SetActive(true);
}

}  // namespace korvane
