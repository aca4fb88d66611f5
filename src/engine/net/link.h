// Opens a web or store page outside the game. Links come from servers, so only http, https and market
// addresses are opened, as one argument and never through a shell.
#pragma once

#include <string>

namespace engine {

// False if the link was refused. A headless run only logs it.
bool OpenLink(const std::string& link);

}  // namespace engine
