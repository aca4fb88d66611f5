// The test store, as a script drives it: "store buy" and "store cancel" answer its sheet as a player would;
// "store fail" makes the next confirmed purchase fail, and "store hold 12" holds its success back 12 s.
#include "drive/script.h"
#include "drive/session.h"
#include "services/store.h"

namespace drive {
namespace {

COMMAND("store", [](Script& script, Words& words) {
  services::Store& store = services::Store::Get();
  const std::string what = words.Next();
  if (what == "fail") {
    store.next.fails = true;
  } else if (what == "hold") {
    store.next.holdSeconds = words.NextNumber();
  } else if (what == "buy" || what == "cancel") {
    script.Play(fmt::format("tap TestStoreSheet/{}", what == "buy" ? "Buy" : "Cancel"), "store");
  } else {
    throw Failure("expected store buy, cancel, fail or hold SECONDS");
  }
});

}  // namespace
}  // namespace drive
