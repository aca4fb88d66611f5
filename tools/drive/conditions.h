// The values and conditions of a play script.
#pragma once

#include "drive/script.h"

namespace drive {

struct Verdict {
  bool holds;
  // What was found, for the message.
  std::string found;
};

// Both read their words from the line.
engine::Value Evaluate(const Script& script, Words& words);
Verdict Judge(const Script& script, Words& words);

}  // namespace drive
