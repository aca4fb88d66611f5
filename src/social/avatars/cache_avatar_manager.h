// The players' pictures, by social-network id. Each is downloaded when a row first asks for it, once however
// many rows ask while it comes, and kept among those that rows asked for last; every arrival is announced
// with RefreshAvatar, on which the rows look again. One that failed is asked for anew only after a while.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/persistent_singleton.h"

namespace engine {
class Texture;
}

namespace korvane {

class CacheAvatarManager : public PersistentSingleton<CacheAvatarManager> {
 public:
  static void Describe(Schema<CacheAvatarManager>& s);

  // The players seen in a run have no bound, and each picture is a texture.
  static constexpr size_t kPicturesKept = 256;
  // A picture that failed to come is not asked for again meanwhile.
  static constexpr float kSecondsBeforeAskingAgain = 60;

  // Null until the picture has arrived: show defaultAvatar meanwhile.
  std::shared_ptr<Texture> Find(const std::string& id) const;
  // The same, but asks for a picture that is missing. A player without an id has none.
  std::shared_ptr<Texture> FindOrRequest(const std::string& id);

  // With a picture given, that one is stored and nothing is downloaded. An entry is never replaced.
  void DownloadImageFormUrl(std::string imageLink, std::string id,
                            std::shared_ptr<Texture> texture = nullptr);

  // The id comes from other players, so it is encoded. Empty where the platform has no pictures.
  static std::string PictureAddress(const std::string& id);
  // Game-service accounts have no pictures.
  static std::shared_ptr<Texture> GetTextureByGamecenterId(const std::string& id) { return nullptr; }

  SpriteName defaultAvatar;

 private:
  Routine Download(std::string imageLink, std::string id);
  void Store(const std::string& id, std::shared_ptr<Texture> picture);

  struct Kept {
    std::shared_ptr<Texture> picture;
    uint64_t lastAsked = 0;
  };
  std::map<std::string, Kept> pictures;
  std::set<std::string> downloading;
  uint64_t asks = 0;
};

}  // namespace korvane
