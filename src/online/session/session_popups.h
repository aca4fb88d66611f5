// The popups that the session opens with its own records, beside those of core/named_popups.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/popups_by_name.h"
#include "online/protocol/notice_messages.h"
#include "online/state/player.h"

namespace korvane::NamedPopups {

// Which save to keep, the server's player's or this device's: the player and the link's token.
inline constexpr NamedPopup<PopupRegistry::Run, std::shared_ptr<Pvp::Player>, std::string> Sync{"sync"};
// The operator's notice: its id, link, text, picture, kind and the offers it promotes.
inline constexpr NamedPopup<PopupRegistry::Run, int64_t, std::string, std::string, std::string, int,
                            std::vector<PromotionItem>>
    Notify{"notify"};

}  // namespace korvane::NamedPopups
