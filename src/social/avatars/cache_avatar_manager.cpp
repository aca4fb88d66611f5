/*
 * Keeps downloaded player pictures in memory by id and drops the one asked for longest ago when
 * there are too many. A request passes from FindOrRequest through DownloadImageFormUrl to the
 * Download routine, which ends in Store, and Store announces the picture. The set of ids being
 * downloaded keeps a second request for the same picture from starting.
 */
#include "social/avatars/cache_avatar_manager.h"

#include <algorithm>

#include "core/avatar_pictures.h"
#include "core/event_name.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/render/texture.h"
#include "engine/scene/messages.h"
#include "services/social.h"

namespace korvane {

void CacheAvatarManager::Describe(Schema<CacheAvatarManager>& s) {
  s.Base<Component>().Fields(FIELD(defaultAvatar));
}
REGISTER_COMPONENT(CacheAvatarManager);

// Registered during static initialization, before any manager need exist; a request that comes
// while there is no instance is dropped.
static const bool fetches = AvatarPictures::DownloadWith([](const std::string& url, const std::string& id) {
  if (const Ref<CacheAvatarManager> cache = CacheAvatarManager::Instance())
    cache->DownloadImageFormUrl(url, id);
});

std::shared_ptr<Texture> CacheAvatarManager::Find(const std::string& id) const {
  const auto found = pictures.find(id);
  return found == pictures.end() ? nullptr : found->second.picture;
}

std::shared_ptr<Texture> CacheAvatarManager::FindOrRequest(const std::string& id) {
  const auto found = pictures.find(id);
  if (found != pictures.end()) {
    // A counter serves as the clock: the higher the number, the more recent the request. Find
    // leaves it alone, so looking there does not keep a picture from being dropped.
    found->second.lastAsked = ++asks;
    return found->second.picture;
  }
  if (!id.empty()) DownloadImageFormUrl(PictureAddress(id), id);
  return nullptr;
}

void CacheAvatarManager::DownloadImageFormUrl(std::string imageLink, std::string id,
                                              std::shared_ptr<Texture> texture) {
  if (texture) return Store(id, std::move(texture));
  // The insert comes last, so an id is marked only when its download really starts. An empty
  // address, as where the platform has no pictures, ends here too.
  if (imageLink.empty() || pictures.contains(id) || !downloading.insert(id).second) return;
  StartRoutine(Download(std::move(imageLink), std::move(id)));
}

std::string CacheAvatarManager::PictureAddress(const std::string& id) {
  const std::string endpoint = services::Social::Get().PictureEndpoint();
  if (endpoint.empty()) return "";
  return fmt::format("{}/{}/picture?type=small&width=135&height=135", endpoint, PercentEncode(id));
}

Routine CacheAvatarManager::Download(std::string imageLink, std::string id) {
  HttpRequest request(imageLink);
  co_await Until([&] { return request.IsDone(); });
  // A body that does not decode counts as a failed download.
  std::shared_ptr<Texture> picture = request.Succeeded() ? Texture::Decode(request.Body()) : nullptr;
  if (!picture) {
    // Every arrival has the rows look again, so a picture that cannot be had would be asked for at each.
    co_await RealSeconds(kSecondsBeforeAskingAgain);
    // The id stays marked through the wait, which is what turns new requests away.
    downloading.erase(id);
    co_return;
  }
  downloading.erase(id);
  Store(id, std::move(picture));
}

void CacheAvatarManager::Store(const std::string& id, std::shared_ptr<Texture> picture) {
  // An id that is already there keeps its picture, for instance one handed in while the download
  // was running.
  pictures.try_emplace(id, Kept{.picture = std::move(picture), .lastAsked = ++asks});
  // Each call adds at most one entry, so dropping one is enough. The new entry has the highest
  // number and is never the one dropped.
  if (pictures.size() > kPicturesKept) {
    const auto oldest =
        std::ranges::min_element(pictures, {}, [](const auto& entry) { return entry.second.lastAsked; });
    pictures.erase(oldest);
  }
  Messages::Send(EventName::LoadProfile::RefreshAvatar);
}

}  // namespace korvane
