// "showPopup NAME": opens one of the popups that the game shows only on a rare turn (a league climbed) or on
// nothing yet, so that a script can look at it.
#include <array>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "drive/script.h"
#include "drive/session.h"

namespace drive {
namespace {

using namespace korvane;

struct RarePopup {
  PopupKey key;
  Ref<Object> (*show)(PopupKey);
};

constexpr std::array kRarePopups = {
    RarePopup{PopupManager::POPUP_CONGRATULATION, PopupManager::Show},
    RarePopup{PopupManager::POPUP_PROMOTION, PopupManager::Show},
    RarePopup{PopupManager::POPUP_COMPLETE_LEVEL_CLAN_WAR, PopupManager::Show},
    RarePopup{PopupManagerOrlen::POPUP_NOTIFI_FINISH_EVENT, PopupManagerOrlen::Show},
};

COMMAND("showPopup", [](Script&, Words& words) {
  const std::string name = words.Next();
  for (const RarePopup& popup : kRarePopups) {
    if (popup.key.name == name) {
      popup.show(popup.key);
      return;
    }
  }
  throw Failure("showPopup knows no popup " + name);
});

}  // namespace
}  // namespace drive
