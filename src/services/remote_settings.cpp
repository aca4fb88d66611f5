/*
 * Serves numbers by key from a JSON file that is read once, when the implementation is
 * constructed. The typed getters go through the private Find and return the caller's fallback when
 * it has nothing.
 */
#include "services/remote_settings.h"

#include "engine/base/value.h"
#include "engine/storage/storage.h"

namespace services {
namespace {

using engine::Value;

class DesktopRemoteSettings final : public RemoteSettings {
 public:
  void OnUpdated(std::function<void()> handler) override {
    // The values stay as they were read, so a handler runs at most once, and not at all without a
    // map.
    if (values.IsMap()) Later(std::move(handler));
  }

 private:
  std::optional<double> Find(std::string_view key) const override {
    const Value* value = values.IsMap() ? values.Find(key) : nullptr;
    return value && value->IsNumber() ? std::optional(value->AsNumber()) : std::nullopt;
  }

  Value values =
      engine::ParseJson(engine::Storage::Files().Read("remote_settings.json").value_or("")).value_or(Value());
};

}  // namespace

std::unique_ptr<RemoteSettings> RemoteSettings::MakeDesktop() {
  return std::make_unique<DesktopRemoteSettings>();
}

int RemoteSettings::GetInt(std::string_view key, int fallback) const {
  const double number = Find(key).value_or(fallback);
  // The range is checked before the cast, since converting a double that int cannot hold is
  // undefined: 2.7 gives 2, and 3e9 gives the fallback.
  return std::abs(number) <= std::numeric_limits<int>::max() ? static_cast<int>(number) : fallback;
}

float RemoteSettings::GetFloat(std::string_view key, float fallback) const {
  return static_cast<float>(Find(key).value_or(fallback));
}

}  // namespace services
