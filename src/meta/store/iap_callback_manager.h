// The game's side of the store: it asks for purchases, shows the wait while one runs, and hands each paid
// product to the offers on screen, which grant it. A purchase is finished with the store only once its goods
// are on disk; one that no offer on screen took is granted as it comes, and one paid while the game was not
// running the next time a menu opens (GrantLateWith).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/prelude.h"
#include "services/store.h"

namespace korvane {

using services::PurchasePlace;

struct IAPCallbackManager {
  // The offer on show was opened by a notice of the server.
  static inline bool isServerPush = false;

  // Gives true when it has granted the product. Every handler hears every product.
  using Handler = std::function<bool(const std::string& productName)>;
  // While the owner is enabled: subscribe in OnEnabled and unsubscribe in OnDisabled.
  static void Subscribe(Ref<Component> owner, Handler handler);
  static void Unsubscribe(Ref<Component> owner);

  // The payload is handed back with the purchase, to grant it the way this seller would after a kill.
  static void Buy(const std::string& productId, PurchasePlace place, const std::string& itemName = {},
                  const std::string& payload = {});
  // From the shop, or from a server notice while the marker is set.
  static PurchasePlace ShopOrPush() {
    return isServerPush ? PurchasePlace::push_server : PurchasePlace::shop;
  }

  // Starts the store with the price table. Later calls do nothing.
  static void StartStore();
  // Grants what was paid and never granted: after a kill, or while a copy of the saved game lacks it.
  static void DeliverUnfinished();
  // What a product grants when no offer on screen takes it: the received text, or nothing for a product that
  // the game does not sell. The shop, which knows every seller, fills it in at load:
  // static const bool grants = IAPCallbackManager::GrantLateWith(...).
  using LateGrant =
      std::function<std::optional<std::string>(const std::string& productId, const std::string& payload)>;
  static bool GrantLateWith(LateGrant grant);
  // The payload of the purchase being handed to the handlers; empty outside them.
  static const std::string& CurrentPayload();
};

}  // namespace korvane
