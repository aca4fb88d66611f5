/*
 * Checks a link's scheme and passes an accepted one to the desktop's opener in a separate process.
 * OpenLink decides and OpenWithDesktop starts the program, so true means that the link was
 * accepted; a failure to start is only logged.
 */
#include "engine/net/link.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/scene/run.h"

namespace engine {
namespace {

void OpenWithDesktop(const std::string& link) {
  std::string program = "xdg-open";
  std::string argument = link;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  // A browser outlives the game, and must not keep its sockets or the lock on its save.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Closes descriptor 3 and all above it in the child, which keeps only the three standard
  // streams.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return Log::Warning("Cannot start {}: {}", program, std::strerror(error));
  // The child must be waited for or it would remain as a zombie, and a detached thread does this
  // without holding up the game.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

bool OpenLink(const std::string& link) {
  const std::optional<Url> url = Url::Parse(link);
  if (!url || (url->scheme != "http" && url->scheme != "https" && url->scheme != "market")) {
    Log::Warning("Refused to open a link that is no web or store address");
    return false;
  }
  Log::Info("Opening {}", link);
  if (!Run::Options().headless) OpenWithDesktop(link);
  return true;
}

}  // namespace engine
