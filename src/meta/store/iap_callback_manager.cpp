#include "meta/store/iap_callback_manager.h"

#include <algorithm>

#include "app/popups/popup_manager_orlen.h"
#include "core/home_init_data.h"
#include "core/save/cache_game.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/timers.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "meta/store/orlen_utils.h"
#include "meta/store/store_products.h"
#include "meta/store/test_store_sheet.h"
#include "meta/vip/vip_benefits.h"
#include "online/cache_pvp.h"
#include "services/store.h"

namespace korvane {
namespace {

using services::Purchase;
using services::Store;

// The orders granted lately, in the saved game itself: a grant and its mark reach the disk in one frame, so
// that a kill can neither lose the goods nor let them be granted twice.
constexpr char kGrantedOrdersKey[] = "store_granted_orders";
constexpr size_t kOrdersRemembered = 64;

IAPCallbackManager::LateGrant& LateGrants() {
  static IAPCallbackManager::LateGrant grant;
  return grant;
}

struct Listener {
  Ref<Component> owner;
  IAPCallbackManager::Handler handler;
};

std::vector<Listener> listeners;
std::string currentPayload;
bool isStarted = false;
RUN_WIDE(listeners, currentPayload, isStarted);

std::vector<std::string> GrantedOrders() {
  std::vector<std::string> orders = Split(engine::Storage::Values().GetString(kGrantedOrdersKey), ';');
  std::erase(orders, "");
  return orders;
}

bool IsGranted(const std::string& orderId) {
  return std::ranges::count(GrantedOrders(), orderId) > 0;
}

// What every paid product brings besides its goods, then the mark, then the store's release once on disk.
void Settle(const Purchase& purchase) {
  CacheGame::SetUsedInapp(1);
  if (const int points = VipPointsOfProduct(purchase.productId))
    CachePvp::SetMyVipPoint(CachePvp::myVipPoint() + points);
  OrlenUtils::TrackAppflyerPurchaseOld(purchase.productId);

  std::vector<std::string> orders = GrantedOrders();
  orders.push_back(purchase.orderId);
  if (orders.size() > kOrdersRemembered) orders.erase(orders.begin());
  engine::Storage::Values().SetString(kGrantedOrdersKey, Join(orders, ";"));
  engine::Storage::Values().Flush();
  engine::AfterSeconds(engine::kNoOwner, 0, [orderId = purchase.orderId] { Store::Get().Finish(orderId); });
}

// Gives true when an offer on screen took it.
bool HandOver(const Purchase& purchase) {
  std::erase_if(listeners, [](const Listener& listener) { return !listener.owner; });
  currentPayload = purchase.payload;
  bool isGranted = false;
  for (const Listener& listener : std::vector(listeners)) {
    if (listener.owner && listener.handler(purchase.productId)) isGranted = true;
  }
  currentPayload.clear();
  return isGranted;
}

void OnAnswer(const Purchase& purchase, const std::string& error) {
  PopupManagerOrlen::HidePopupLoadingPurchase();
  if (!error.empty()) {
    Log::Info("The purchase of {} ended: {}", purchase.productId, error);
    if (error != "Cancelled")
      PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_purchase_failed"), false);
    return;
  }
  if (IsGranted(purchase.orderId)) return Store::Get().Finish(purchase.orderId);
  if (HandOver(purchase)) return Settle(purchase);
  Log::Info("Nobody took {} ({}): it is granted when a menu opens", purchase.productId, purchase.orderId);
}

}  // namespace

USES_ASSETS("term", "notifi_purchase_failed", "notifi_purchase_delivered");

void IAPCallbackManager::Subscribe(Ref<Component> owner, Handler handler) {
  Unsubscribe(owner);
  listeners.push_back({owner, std::move(handler)});
}

void IAPCallbackManager::Unsubscribe(Ref<Component> owner) {
  std::erase_if(listeners, [&](const Listener& listener) { return listener.owner == owner; });
}

void IAPCallbackManager::StartStore() {
  if (std::exchange(isStarted, true)) return;
  Store& store = Store::Get();
  store.presenter = &TestStoreSheet::Present;
  store.listener = &OnAnswer;
  store.Start(StoreCatalogue());
  // A store tells at start-up whether a subscription runs; the royalty membership's are the only ones.
  for (const StoreProduct& product : StoreProducts()) {
    if (product.subscription && store.IsSubscribed(product.id)) HomeInitData::isRoyalPackSubscribed = true;
  }
}

void IAPCallbackManager::Buy(const std::string& productId, PurchasePlace place, const std::string& itemName,
                             const std::string& payload) {
  StartStore();
  PopupManagerOrlen::ShowPopupLoadingPurchase();
  Store::Get().Buy({.productId = productId, .place = place, .itemName = itemName, .payload = payload});
}

bool IAPCallbackManager::GrantLateWith(LateGrant grant) {
  LateGrants() = std::move(grant);
  return true;
}

void IAPCallbackManager::DeliverUnfinished() {
  StartStore();
  for (const Purchase& purchase : Store::Get().Unfinished()) {
    if (IsGranted(purchase.orderId)) {
      Store::Get().Finish(purchase.orderId);
      continue;
    }
    const LateGrant& grant = LateGrants();
    const std::optional<std::string> goods =
        grant ? grant(purchase.productId, purchase.payload) : std::nullopt;
    if (!goods) {
      Log::Error("The store delivered {}, which the game does not sell", purchase.productId);
      continue;
    }
    Log::Info("Delivered {} ({}) late", purchase.productId, purchase.orderId);
    Settle(purchase);
    const std::string shown(Trim(*goods));
    PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_purchase_delivered", {{"reward", shown}}), true,
                                           3);
  }
}

const std::string& IAPCallbackManager::CurrentPayload() {
  return currentPayload;
}

}  // namespace korvane
