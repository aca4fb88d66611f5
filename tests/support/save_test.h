// The fixture for tests of the saved game: it records the requests that the game makes to the server.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/base/strings.h"
#include "online/session/net_manager.h"
#include "tests/support/engine_test.h"

namespace support {

class SaveTest : public EngineTest {
 protected:
  SaveTest() { Watch(); }
  ~SaveTest() override { run.reset(); }

  // Again after each restart.
  void Watch() {
    korvane::NetManager::Instance().onRequest = [this](const korvane::CSMessage& request) {
      requests.push_back(request);
    };
  }

  // The requests of one event since the last call, each as the values of `fields`, joined by spaces.
  std::vector<std::string> Take(std::string_view event, const std::vector<std::string>& fields) {
    std::vector<std::string> lines;
    for (const korvane::CSMessage& request : requests) {
      if (request.event != event) continue;
      std::vector<std::string> values;
      for (const std::string& field : fields) {
        const engine::Value& value = request.fields[field];
        values.push_back(value.IsText() ? value.AsText() : engine::WriteJson(value));
      }
      lines.push_back(engine::Join(values, " "));
    }
    std::erase_if(requests, [event](const korvane::CSMessage& request) { return request.event == event; });
    return lines;
  }

  std::vector<korvane::CSMessage> requests;
};

}  // namespace support
