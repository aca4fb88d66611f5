#include <fstream>

#include "core/event_name.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "engine/render/texture.h"
#include "engine/scene/messages.h"
#include "social/avatars/cache_avatar_manager.h"
#include "tests/engine/net/peer.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using AvatarCacheTest = support::EngineTest;

TEST_F(AvatarCacheTest, KeepsTheFirstPictureAndAnnouncesEachArrival) {
  const support::Peer peer;
  Restart({.offline = false});
  const auto cache = Spawn("CacheAvatarManager: {}")->GetComponent<CacheAvatarManager>();
  int refreshes = 0;
  Messages::Subscribe(cache, EventName::LoadProfile::RefreshAvatar, [&] { ++refreshes; });

  // A picture on its way is not asked for again, however many rows look for it meanwhile.
  cache->DownloadImageFormUrl(peer.Address() + "/ann/picture", "ann");
  cache->DownloadImageFormUrl(peer.Address() + "/ann/picture", "ann");
  cache->DownloadImageFormUrl(peer.Address() + "/text", "bob");
  cache->DownloadImageFormUrl(peer.Address() + "/missing", "cat");
  ASSERT_TRUE(Network::Settle());
  Step(2);
  const std::shared_ptr<Texture> picture = cache->Find("ann");
  EXPECT_TRUE(picture);
  EXPECT_FALSE(cache->Find("bob") || cache->Find("cat"));
  EXPECT_EQ(refreshes, 1);
  const auto asked = [&](std::string_view path) {
    std::ifstream output(peer.folder.Path() + "/output");
    int count = 0;
    for (std::string line; std::getline(output, line);)
      count += line == fmt::format("GET {}", path) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(asked("/ann/picture"), 1);

  // Each arrival has the rows look again; one that failed is asked for anew only after a while.
  const auto askForTheFailed = [&] {
    cache->DownloadImageFormUrl(peer.Address() + "/text", "bob");
    cache->DownloadImageFormUrl(peer.Address() + "/missing", "cat");
    EXPECT_TRUE(Network::Settle());
    Step(2);
  };
  cache->DownloadImageFormUrl("", "ann", std::make_shared<Texture>(2, 2));
  EXPECT_EQ(cache->Find("ann"), picture);
  EXPECT_EQ(refreshes, 2);
  askForTheFailed();
  EXPECT_EQ(asked("/text") + asked("/missing"), 2);
  StepSeconds(CacheAvatarManager::kSecondsBeforeAskingAgain + 1);
  askForTheFailed();
  EXPECT_EQ(asked("/text") + asked("/missing"), 4);
}

// The players seen in a run have no bound: past the pictures kept, the one that a row asked for longest ago
// goes, and a row that asks again downloads it anew.
TEST_F(AvatarCacheTest, KeepsThePicturesAskedForLast) {
  const auto cache = Spawn("CacheAvatarManager: {}")->GetComponent<CacheAvatarManager>();
  const auto store = [&](int first, int last) {
    for (int id = first; id < last; ++id)
      cache->DownloadImageFormUrl("", std::to_string(id), std::make_shared<Texture>(1, 1));
  };
  store(0, CacheAvatarManager::kPicturesKept);
  EXPECT_TRUE(cache->FindOrRequest("0"));
  store(CacheAvatarManager::kPicturesKept, CacheAvatarManager::kPicturesKept + 2);
  const std::pair<int, bool> cases[] = {
      {0, true}, {1, false}, {2, false}, {3, true}, {CacheAvatarManager::kPicturesKept + 1, true}};
  for (const auto& [id, kept] : cases)
    EXPECT_EQ(cache->Find(std::to_string(id)) != nullptr, kept) << id;
}

TEST_F(AvatarCacheTest, AnIdCannotChangeTheAddress) {
  EXPECT_EQ(PercentEncode("../me?x=1#"), "..%2Fme%3Fx%3D1%23");
  EXPECT_EQ(PercentEncode(".."), "%2E%2E");
}

}  // namespace
}  // namespace korvane
