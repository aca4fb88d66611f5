/*
 * Answers questions about the device from the system's names, the environment and a stored
 * installation id. The id is read from the data files, checked by IsUsableDeviceId() and replaced
 * by one from NewUniqueId() if it fails, so later runs find the same one. Sharing copies the
 * picture into a folder and reports the place or the error through Later().
 */
#include "services/platform.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/storage.h"

namespace services {
namespace {

constexpr char kInstallationFile[] = "installation-id";
constexpr char kSetAsideFile[] = "installation-id.unusable";

// "C" is what LocaleName() falls back on, so a system with no locale set counts as English.
constexpr std::pair<std::string_view, const char*> kLanguages[] = {
    {"en", "English"},    {"ru", "Russian"}, {"ko", "Korean"},     {"ja", "Japanese"},   {"zh", "Chinese"},
    {"es", "Spanish"},    {"th", "Thai"},    {"de", "German"},     {"pt", "Portuguese"}, {"it", "Italian"},
    {"id", "Indonesian"}, {"tr", "Turkish"}, {"vi", "Vietnamese"}, {"fr", "French"},     {"C", "English"},
};

// The first variable that is set and not empty wins, LC_ALL before LANG. The view may point into
// the environment, so use it at once.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

utsname SystemNames() {
  // Zeroed first, so that the names are empty texts if uname() fails.
  utsname names{};
  uname(&names);
  return names;
}

// A file that holds no usable id is kept aside, and a new id begins. The id itself is never logged.
std::string InstallationId() {
  engine::DataFiles& files = engine::Storage::Files();
  const std::string stored = files.Read(kInstallationFile).value_or("");
  // Trimmed, so a line break at the end of the file does not spoil the id. The view points into
  // `stored`, which must outlive it.
  const std::string_view id = engine::Trim(stored);
  if (IsUsableDeviceId(id)) return std::string(id);
  // A missing or blank file holds nothing worth keeping and goes straight to a new id.
  if (!id.empty()) {
    engine::Log::Warning(
        "The installation id in {} is unusable ({} characters): a new one is made, and the old "
        "file is kept as {}",
        kInstallationFile, stored.size(), kSetAsideFile);
    // Must come before the new id is written over the same file.
    files.Write(kSetAsideFile, stored);
  }
  std::string made = NewUniqueId();
  files.Write(kInstallationFile, made);
  return made;
}

class DesktopPlatform final : public Platform {
 public:
  std::string DeviceModel() const override { return fmt::format("{} desktop", SystemNames().sysname); }
  std::string ProcessorType() const override { return SystemNames().machine; }

  std::string SystemLanguage() const override {
    const std::string_view locale = LocaleName();
    for (const auto& [code, name] : kLanguages) {
      // "pt_BR.UTF-8" is cut to "pt" and gives Portuguese; a name without a separator is compared
      // whole.
      if (code == locale.substr(0, locale.find_first_of("_.@"))) return name;
    }
    return "Unknown";
  }

  bool RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) override {
    Later([onAnswer] { onAnswer(InstallationId()); });
    return true;
  }

  void ShareFile(const std::string& text, const std::string& link, const std::string& picture,
                 OnShared onShared) override {
    std::error_code failure;
    const std::filesystem::path folder = PicturesFolder() / "Korvane";
    std::filesystem::create_directories(folder, failure);
    const std::filesystem::path kept = folder / std::filesystem::path(picture).filename();
    // Skipped if the folder failed, so that the first error is the one reported.
    if (!failure)
      std::filesystem::copy_file(picture, kept, std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) {
      engine::Log::Warning("The picture could not be kept in {}: {}", folder.string(), failure.message());
      // The message is copied into the callback, because `failure` is gone by the time it runs.
      return Later([onShared, why = failure.message()] { onShared(why, ""); });
    }
    engine::Log::Info("Shared {} with {}{}", kept.string(), link, text.empty() ? "" : " and a text");
    Later([onShared, where = kept.string()] { onShared("", where); });
  }

 private:
  // As the desktop names it, else the usual one in the home folder.
  static std::filesystem::path PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / "Pictures";
  }
};

}  // namespace

std::unique_ptr<Platform> Platform::MakeDesktop() {
  return std::make_unique<DesktopPlatform>();
}

bool IsUsableDeviceId(std::string_view id) {
  // Accepts 0x21 to 0x7e, so a space inside an id makes it unusable.
  const auto isVisible = [](unsigned char c) { return c > ' ' && c < 0x7f; };
  return !id.empty() && id.size() <= kLongestDeviceId && std::ranges::all_of(id, isVisible);
}

std::string NewUniqueId() {
  std::array<uint16_t, 8> bits;
  // Throws rather than build an id from unfilled memory.
  if (getentropy(bits.data(), sizeof bits) != 0) throw std::runtime_error("The system has no random source");
  // Eight groups of four digits and four hyphens make 36 characters, which IsUsableDeviceId()
  // accepts when the file is read back.
  return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", bits[0], bits[1], bits[2],
                     bits[3], bits[4], bits[5], bits[6], bits[7]);
}

}  // namespace services
