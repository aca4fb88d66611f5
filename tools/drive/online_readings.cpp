// What the online scripts read of the session with the server.
#include "drive/script.h"
#include "drive/selector.h"
#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/session/purchases.h"

namespace drive {
namespace {

using namespace korvane;

// The player's code on the server; empty until the first login.
READING("code", [](const std::string&) { return engine::Value(CachePvp::Code()); });
// True once connected and logged in: after the server comes back, the game takes a few seconds to find it.
READING("online", [](const std::string&) { return engine::Value(NetManager::Instance().IsOnline()); });
// True while an action of the event awaits its answer, for a script that puts a push behind that answer.
READING("waiting",
        [](const std::string& event) { return engine::Value(NetManager::Instance().IsWaiting(event)); });
// The id of the newest purchase that the event answers, for a script that answers in the server's place.
READING("purchase", [](const std::string& event) { return engine::Value(Purchases::NewestId(event)); });
// The names on the rows of a leaderboard (`ownRows:scrollviewLocal`) that it marks as the player's own,
// joined by ", ": which pilot the board takes for the player.
READING("ownRows", [](const std::string& board) {
  std::vector<std::string> names;
  for (const engine::Ref<engine::Object>& row : Select(board + "/@InfiniteItemBehavior")) {
    const engine::Ref<engine::Object> plate = row->Find("backgroundSprite");
    const engine::Ref<engine::Object> name = row->Find("item/lName");
    if (!plate || !name || !plate->GetComponent<engine::Image>()->Sprite().ends_with("_you")) continue;
    names.push_back(name->GetComponent<engine::Label>()->Text());
  }
  return engine::Value(engine::Join(names, ", "));
});

}  // namespace
}  // namespace drive
