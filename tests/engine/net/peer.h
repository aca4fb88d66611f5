// Runs peer.js: a server that misbehaves on request.
#pragma once

#include "engine/base/folders.h"
#include "support/local_server.h"

namespace support {

class Peer {
 public:
  explicit Peer(std::vector<std::string> arguments = {}) {
    InstallServerPackages();
    arguments.insert(arguments.begin(), {"node", engine::Folders::Project() + "/tests/engine/net/peer.js"});
    process.emplace(arguments, folder.Path() + "/output");
    // Blocks until the server reports its port, so a constructed Peer can be connected to at once.
    port = process->AwaitLine("listening on ");
  }

  std::string Address() const { return "http://127.0.0.1:" + port; }

  // Declared before the process and so destroyed after it, as the process's output goes into this
  // folder.
  TemporaryFolder folder;
  std::optional<ChildProcess> process;
  std::string port;
};

}  // namespace support
