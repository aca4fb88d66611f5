// What scripts of the chat and the mailbox need beyond taps.
#include "drive/script.h"
#include "drive/session.h"
#include "online/cache_pvp.h"
#include "online/protocol/sync_messages.h"

namespace drive {
namespace {

using namespace korvane;

// "pilotName Ana": the name that the registration gives, here and on the server.
COMMAND("pilotName", [](Script& script, Words& words) {
  // Before a start it would write into no game's save, and the next start would lose the progress.
  script.session.Game();
  const std::string name = words.Next();
  CachePvp::SetName(name);
  CSChangeProfile{.name = name}.Send();
});

// The player leaves the game; "start" opens it again.
COMMAND("quit", [](Script& script, Words&) { script.session.Quit(); });

}  // namespace
}  // namespace drive
