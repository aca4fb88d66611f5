// The purchases that a screen's test sends, so that the test answers each as the server does: the answer
// names the purchase's id, and the game takes no answer that names none for a purchase.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/value.h"
#include "online/protocol/message.h"

namespace support {

class PurchaseAnswers {
 public:
  // For NetManager's onRequest.
  void Note(const korvane::CSMessage& request);
  // The payload as the server answers the oldest purchase of the event that it has not answered yet, with its
  // id; as it was where none waits. A purchase of tickets is answered under the standing's event.
  engine::Value Answer(std::string_view event, engine::Value payload);

 private:
  std::map<std::string, std::deque<std::string>, std::less<>> waiting;
};

}  // namespace support
