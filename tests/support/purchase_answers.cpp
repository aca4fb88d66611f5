/*
 * Keeps the ids of noted purchases in a queue for each event under which an answer will come, and
 * puts the oldest into the next answer of that event.
 */
#include "tests/support/purchase_answers.h"

#include "online/protocol/events.h"

namespace support {

void PurchaseAnswers::Note(const korvane::CSMessage& request) {
  const engine::Value* id = request.fields.Find("purchaseId");
  if (!id || !id->IsText()) return;
  const bool isTicket = request.GetEvent() == korvane::Events::MEGA_TOURNAMENT_BUY_TICKET;
  waiting[isTicket ? korvane::Events::MEGA_TOURNAMENT_INFO : request.GetEvent()].push_back(id->AsText());
}

engine::Value PurchaseAnswers::Answer(std::string_view event, engine::Value payload) {
  const auto found = waiting.find(event);
  // A payload that is not a map cannot carry an id, so it passes unchanged and the id keeps
  // waiting.
  if (found == waiting.end() || found->second.empty() || !payload.IsMap()) return payload;
  payload.Set("purchaseId", found->second.front());
  found->second.pop_front();
  return payload;
}

}  // namespace support
