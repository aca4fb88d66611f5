#include "meta/store/iap_callback_manager.h"

#include <algorithm>

#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_logger.h"
#include "core/home_init_data.h"
#include "core/save/cache_game.h"
#include "core/save/save_reports.h"
#include "core/save/settled_purchases.h"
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

// The orders granted lately are named in the saved game itself (GrantedOrders): a grant and its mark reach
// the disk in one frame, so that a kill can neither lose the goods nor let them be granted twice. Older
// versions named them here, which is still read.
constexpr char kOldGrantedOrdersKey[] = "store_granted_orders";
// What each of those orders bought, on this device alone, so that one that a copy of the saved game taken
// from the server drops can be granted again once the store has forgotten it.
constexpr char kGrantedGoodsKey[] = "store_granted_goods";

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

bool IsGranted(const std::string& orderId) {
  const std::vector<std::string> old = Split(engine::Storage::Values().GetString(kOldGrantedOrdersKey), ';');
  return GrantedOrders::Holds(orderId) || std::ranges::count(old, orderId) > 0;
}

engine::Value::List GrantedGoods() {
  const std::optional<engine::Value> stored =
      engine::ParseJson(engine::Storage::Values().GetString(kGrantedGoodsKey));
  return stored && stored->IsList() ? stored->Items() : engine::Value::List{};
}

std::optional<Purchase> GrantedGoodsOf(std::string_view orderId) {
  for (const engine::Value& goods : GrantedGoods()) {
    const engine::Value* order = goods.Find("order");
    const engine::Value* product = goods.Find("product");
    const engine::Value* payload = goods.Find("payload");
    if (!order || !order->IsText() || order->AsText() != orderId) continue;
    if (!product || !product->IsText() || !payload || !payload->IsText()) return std::nullopt;
    return Purchase{.orderId = order->AsText(), .productId = product->AsText(), .payload = payload->AsText()};
  }
  return std::nullopt;
}

// What every paid product brings besides its goods, and the order's mark, in the frame of the goods.
void Mark(const Purchase& purchase) {
  CacheGame::SetUsedInapp(1);
  if (const int points = VipPointsOfProduct(purchase.productId))
    CachePvp::SetMyVipPoint(CachePvp::myVipPoint() + points);
  GrantedOrders::Add(purchase.orderId);
  engine::Value::List goods = GrantedGoods();
  std::erase_if(goods, [&purchase](const engine::Value& one) {
    const engine::Value* order = one.Find("order");
    return order && order->IsText() && order->AsText() == purchase.orderId;
  });
  goods.emplace_back(engine::Value::Map{
      {"order", purchase.orderId}, {"product", purchase.productId}, {"payload", purchase.payload}});
  if (std::ssize(goods) > GrantedOrders::kKept) goods.erase(goods.begin());
  engine::Storage::Values().SetString(kGrantedGoodsKey, engine::WriteJson(goods));
  // Only a whole upload carries the mark, and goods such as an event pack's raise no sequence: the server's
  // copy at the game's sequence would go on lacking the order.
  save::Report().Profile("OrderGranted");
}

// The mark, then the store's release once on disk.
void Settle(const Purchase& purchase) {
  Mark(purchase);
  OrlenUtils::TrackAppflyerPurchaseOld(purchase.productId);
  KorvaneFirebaseLogger::FirstInApp(purchase.productId);
  engine::Storage::Values().Flush();
  engine::AfterSeconds(engine::kNoOwner, 0, [orderId = purchase.orderId] { Store::Get().Finish(orderId); });
}

// Grants through the seller's own grant; the text of the goods, or nothing for a product not sold.
std::optional<std::string> GrantLate(const Purchase& purchase) {
  const IAPCallbackManager::LateGrant& grant = LateGrants();
  const std::optional<std::string> goods = grant ? grant(purchase.productId, purchase.payload) : std::nullopt;
  if (!goods) Log::Error("The store delivered {}, which the game does not sell", purchase.productId);
  return goods;
}

void ToastDelivered(const std::string& goods) {
  const std::string shown(Trim(goods));
  PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_purchase_delivered", {{"reward", shown}}), true, 3);
}

// Grants what no offer on screen took, as its seller would, and tells of it.
void DeliverLate(const Purchase& purchase) {
  const std::optional<std::string> goods = GrantLate(purchase);
  if (!goods) return;
  Log::Info("Delivered {} ({}) late", purchase.productId, purchase.orderId);
  Settle(purchase);
  ToastDelivered(*goods);
}

// Orders granted here whose goods a copy of the saved game taken since lacks: the store has forgotten them,
// and they are granted again into that copy, once, as the store's unfinished ones are.
void GrantDroppedAgain() {
  for (const std::string& orderId : GrantedOrders::TakeDropped()) {
    // The store still had it, and has granted it just now.
    if (GrantedOrders::Holds(orderId)) continue;
    const std::optional<Purchase> purchase = GrantedGoodsOf(orderId);
    if (!purchase) {
      Log::Error("The order {} that a copy of the saved game dropped is not known here", orderId);
      continue;
    }
    const std::optional<std::string> goods = GrantLate(*purchase);
    if (!goods) continue;
    Log::Info("Granted {} ({}) again: the copy of the saved game taken lacked it", purchase->productId,
              orderId);
    // The VIP level that the order brought was congratulated when it was bought: this only restores it.
    CachePvp::SetRestoreVip(1);
    Mark(*purchase);
    CachePvp::SetRestoreVip(0);
    ToastDelivered(*goods);
  }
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
  // Paid, and no offer on screen took it (its popup had closed): it is granted now, whatever screen shows.
  DeliverLate(purchase);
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
    DeliverLate(purchase);
  }
  GrantDroppedAgain();
}

const std::string& IAPCallbackManager::CurrentPayload() {
  return currentPayload;
}

}  // namespace korvane
