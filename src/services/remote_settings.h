// Numbers that the makers can tune without a new build. On a desktop they come from "remote_settings.json" in
// the data folder, if there is one: an object of numbers by key.
#pragma once

#include <optional>
#include <string_view>

#include "services/service.h"

namespace services {

class RemoteSettings : public Service<RemoteSettings> {
 public:
  static std::unique_ptr<RemoteSettings> MakeDesktop();

  // The handler is called whenever new values have arrived.
  virtual void OnUpdated(std::function<void()> handler) = 0;

  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;

 private:
  virtual std::optional<double> Find(std::string_view key) const = 0;
};

}  // namespace services
