// A player's picture, fetched by the avatars' cache in the social layer, above the session that learns of
// it. That layer fills the hook in at load; before that (or without it) a request is only logged.
#pragma once

#include <functional>
#include <string>

namespace korvane {

class AvatarPictures {
 public:
  using Fetch = std::function<void(const std::string& url, const std::string& id)>;

  static void Download(const std::string& url, const std::string& id);
  // Call it once, at load: static const bool fetches = AvatarPictures::DownloadWith(...).
  static bool DownloadWith(Fetch fetch);
};

}  // namespace korvane
