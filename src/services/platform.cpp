#include "services/platform.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "engine/storage/storage.h"

namespace services {
namespace {

constexpr char kInstallationFile[] = "installation-id";

constexpr std::pair<std::string_view, const char*> kLanguages[] = {
    {"en", "English"},    {"ru", "Russian"}, {"ko", "Korean"},     {"ja", "Japanese"},   {"zh", "Chinese"},
    {"es", "Spanish"},    {"th", "Thai"},    {"de", "German"},     {"pt", "Portuguese"}, {"it", "Italian"},
    {"id", "Indonesian"}, {"tr", "Turkish"}, {"vi", "Vietnamese"}, {"fr", "French"},     {"C", "English"},
};

std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

utsname SystemNames() {
  utsname names{};
  uname(&names);
  return names;
}

std::string InstallationId() {
  std::string id = engine::Storage::Files().Read(kInstallationFile).value_or("");
  if (id.empty()) {
    id = NewUniqueId();
    engine::Storage::Files().Write(kInstallationFile, id);
  }
  return id;
}

class DesktopPlatform final : public Platform {
 public:
  std::string DeviceModel() const override { return fmt::format("{} desktop", SystemNames().sysname); }
  std::string ProcessorType() const override { return SystemNames().machine; }

  std::string SystemLanguage() const override {
    const std::string_view locale = LocaleName();
    for (const auto& [code, name] : kLanguages) {
      if (code == locale.substr(0, locale.find_first_of("_.@"))) return name;
    }
    return "Unknown";
  }

  bool RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) override {
    Later([onAnswer] { onAnswer(InstallationId()); });
    return true;
  }
};

}  // namespace

std::unique_ptr<Platform> Platform::MakeDesktop() {
  return std::make_unique<DesktopPlatform>();
}

std::string NewUniqueId() {
  std::array<uint16_t, 8> bits;
  if (getentropy(bits.data(), sizeof bits) != 0) throw std::runtime_error("The system has no random source");
  return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", bits[0], bits[1], bits[2],
                     bits[3], bits[4], bits[5], bits[6], bits[7]);
}

}  // namespace services
