// What the online scripts read of the session with the server.
#include "drive/script.h"
#include "online/cache_pvp.h"

namespace drive {
namespace {

using namespace korvane;

// The player's code on the server; empty until the first login.
READING("code", [](const std::string&) { return engine::Value(CachePvp::Code()); });

}  // namespace
}  // namespace drive
