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

  cache->DownloadImageFormUrl(peer.Address() + "/ann/picture", "ann");
  cache->DownloadImageFormUrl(peer.Address() + "/ann/picture", "ann");
  cache->DownloadImageFormUrl(peer.Address() + "/text", "bob");
  cache->DownloadImageFormUrl(peer.Address() + "/missing", "cat");
  ASSERT_TRUE(Network::Settle());
  Step(2);
  const std::shared_ptr<Texture> picture = cache->Find("ann");
  EXPECT_TRUE(picture);
  EXPECT_FALSE(cache->Find("bob") || cache->Find("cat"));
  EXPECT_EQ(refreshes, 2);

  cache->DownloadImageFormUrl("", "ann", std::make_shared<Texture>(2, 2));
  EXPECT_EQ(cache->Find("ann"), picture);
  EXPECT_EQ(refreshes, 3);
}

TEST_F(AvatarCacheTest, AnIdCannotChangeTheAddress) {
  EXPECT_EQ(PercentEncode("../me?x=1#"), "..%2Fme%3Fx%3D1%23");
  EXPECT_EQ(PercentEncode(".."), "%2E%2E");
}

}  // namespace
}  // namespace korvane
