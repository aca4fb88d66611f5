// What the scripts read of the system's share sheet: the desktop's own sheet, which the game's run keeps,
// with the last request that it was handed remembered beside it.
#include <filesystem>
#include <memory>
#include <string>

#include "drive/script.h"
#include "engine/base/run_wide.h"
#include "services/platform.h"

namespace drive {
namespace {

struct ShareRequest {
  std::string link;
  std::string picture;
  bool pictureWasThere = false;
};

ShareRequest lastShare;

class WatchedPlatform final : public services::Platform {
 public:
  std::string DeviceModel() const override { return desktop->DeviceModel(); }
  std::string ProcessorType() const override { return desktop->ProcessorType(); }
  std::string SystemLanguage() const override { return desktop->SystemLanguage(); }
  bool IsAppInstalled(const std::string& identifier) const override {
    return desktop->IsAppInstalled(identifier);
  }
  bool HasAppStore() const override { return desktop->HasAppStore(); }
  int ApiLevel() const override { return desktop->ApiLevel(); }
  bool RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) override {
    return desktop->RequestAdvertisingId(std::move(onAnswer));
  }

  void ShareFile(const std::string& text, const std::string& link, const std::string& picture,
                 OnShared onShared) override {
    std::error_code ignored;
    lastShare = {link, picture, std::filesystem::is_regular_file(picture, ignored)};
    desktop->ShareFile(text, link, picture, std::move(onShared));
  }

 private:
  std::unique_ptr<services::Platform> desktop = services::Platform::MakeDesktop();
};

ON_RUN_START {
  lastShare = {};
  services::Platform::Install<WatchedPlatform>();
}

// "shared:link": the link of the last request handed to the share sheet in this run; "shared:picture" the
// file name of its picture, empty where the file was not there when the sheet was asked.
READING("shared", [](const std::string& detail) {
  if (detail == "link") return engine::Value(lastShare.link);
  if (detail != "picture") throw Failure(fmt::format("shared:{} is not a reading: link or picture", detail));
  if (!lastShare.pictureWasThere) return engine::Value(std::string());
  return engine::Value(std::filesystem::path(lastShare.picture).filename().string());
});

}  // namespace
}  // namespace drive
