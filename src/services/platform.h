// What the game may know about its own build and about the device that it runs on.
#pragma once

#include <string>
#include <string_view>

#include "services/service.h"

namespace services {

class Platform : public Service<Platform> {
 public:
  static std::unique_ptr<Platform> MakeDesktop();

  // One decimal number, because the server's minimum versions are compared with it.
  static constexpr char kAppVersion[] = "1.0";
  static constexpr char kAppIdentifier[] = "com.korvane.trelon";

  virtual std::string DeviceModel() const = 0;
  virtual std::string ProcessorType() const = 0;
  // Its English name, such as "French"; "Unknown" for one that the game has no name for.
  virtual std::string SystemLanguage() const = 0;
  // Whether another application is on the device. A desktop has no way to tell.
  virtual bool IsAppInstalled(const std::string& identifier) const { return false; }
  // Whether "market:" pages open in an app store. A desktop has none.
  virtual bool HasAppStore() const { return false; }

  // The system's API level, where it numbers its versions so; 0 where it does not.
  virtual int ApiLevel() const { return 0; }
  // The system's share sheet with a text, a link and a picture. A desktop has none: it keeps a copy of the
  // picture in the user's pictures folder and answers where, so that the game can say so.
  using OnShared = std::function<void(const std::string& error, const std::string& keptAt)>;
  virtual void ShareFile(const std::string& text, const std::string& link, const std::string& picture,
                         OnShared onShared) = 0;

  // Answers in a later frame, or returns false and never does. The identifier opens the player's account:
  // it is unguessable, made once for each installation and kept apart from the saved game. Never log it.
  virtual bool RequestAdvertisingId(std::function<void(const std::string& id)> onAnswer) = 0;
};

// What the server takes as a device id: visible ASCII characters, at most this many.
inline constexpr size_t kLongestDeviceId = 512;
bool IsUsableDeviceId(std::string_view id);

// 128 bits from the system's random source, as "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
std::string NewUniqueId();

}  // namespace services
