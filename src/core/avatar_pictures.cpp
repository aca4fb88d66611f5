/*
 * Hands each picture request to the one stored function, or logs the id when there is none.
 */
#include "core/avatar_pictures.h"

#include "core/prelude.h"
#include "engine/base/log.h"

namespace korvane {
namespace {

AvatarPictures::Fetch& Fetcher() {
  static AvatarPictures::Fetch fetch;
  return fetch;
}

}  // namespace

void AvatarPictures::Download(const std::string& url, const std::string& id) {
  if (Fetcher())
    Fetcher()(url, id);
  else
    Log::Info("A picture with nowhere to go: {}", id);
}

bool AvatarPictures::DownloadWith(Fetch fetch) {
  // A second call replaces the first function; requests logged earlier are not repeated.
  Fetcher() = std::move(fetch);
  return true;
}

}  // namespace korvane
