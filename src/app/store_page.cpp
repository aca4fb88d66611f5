#include "app/store_page.h"

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/net/link.h"
#include "services/platform.h"

namespace korvane {

void OpenStorePage(const std::string& identifier) {
  OpenLink("market://details?id=" + identifier);
}

void OpenOwnStorePage() {
  OpenStorePage(services::Platform::kAppIdentifier);
}

void MarkGameRated() {
  constexpr int kRateQuestDone = 2;
  SornCacheGame::SetAlreadyRate();
  CacheGame::SetNumberDailyQuestAchieved(EnumName(GameContext::TypeItemDailyQuest::RateGame), kRateQuestDone);
}

}  // namespace korvane
