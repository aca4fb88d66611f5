/*
 * Reads, writes and deletes the player's code through one shared stored text, so the three
 * functions agree on its key.
 */
#include "core/save/player_code.h"

#include "core/save/stored_value.h"

namespace korvane::save {
namespace {

const StoredText kCode = Text("pvp_id");

}  // namespace

std::string PlayerCode() {
  return kCode.Get();
}

void SetPlayerCode(std::string_view code) {
  kCode.Set(code);
}

void ForgetPlayerCode() {
  kCode.Delete();
}

}  // namespace korvane::save
