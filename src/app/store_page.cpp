#include "app/store_page.h"

#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "engine/base/log.h"
#include "engine/net/link.h"
#include "engine/text/localization.h"
#include "services/platform.h"

namespace korvane {

USES_ASSETS("term", "store_page_unavailable");

void OpenStorePage(const std::string& identifier) {
  const std::string page = "market://details?id=" + identifier;
  if (services::Platform::Get().HasAppStore()) {
    OpenLink(page);
    return;
  }
  // Rather than nothing at all, the player learns why nothing opens.
  Log::Info("No app store to open {}", page);
  PopupManagerOrlen::ShowTextNotifiToast(Localize("store_page_unavailable"), /*clickSuccess=*/false);
}

void OpenOwnStorePage() {
  OpenStorePage(services::Platform::kAppIdentifier);
}

// The flag and the quest are saved separately. The quest's count is keyed by the enumerator's
// name, so renaming RateGame would change the key.
void MarkGameRated() {
  constexpr int kRateQuestDone = 2;
  SornCacheGame::SetAlreadyRate();
  CacheGame::SetNumberDailyQuestAchieved(EnumName(GameContext::TypeItemDailyQuest::RateGame), kRateQuestDone);
}

}  // namespace korvane
