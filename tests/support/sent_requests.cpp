/*
 * Records the event of each request through NetManager's single onRequest handler, which the
 * constructor takes over and the destructor replaces with one that does nothing.
 */
#include "tests/support/sent_requests.h"

#include "core/save/cache_game.h"
#include "online/cache_pvp.h"
#include "online/session/net_manager.h"
#include "online/state/online_state.h"

namespace support {

using namespace korvane;

SentRequests::SentRequests() {
  // The handler shares ownership of the list, so it never depends on this object's address.
  NetManager::Instance().onRequest = [events = events](const CSMessage& request) {
    events->push_back(request.event);
  };
  CachePvp::SetCode("100001");
  NetManager::Instance().UseTestPeer();
  Online::Edit().account.isConnectServer = true;
  CacheGame::SetMaxLevel("Normal", 40);
}

SentRequests::~SentRequests() {
  NetManager::Instance().onRequest = [](const CSMessage&) {};
}

}  // namespace support
