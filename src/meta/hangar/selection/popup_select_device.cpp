/*
 * Runs a hangar page around one piece of state, the device in focus. A tap in the list moves the
 * focus, the buttons act on it, and Refresh redraws the cells, the details and the buttons to
 * match. ShowPopUp chooses the first focus and turns the page on; the subscriptions then last from
 * OnEnabled to OnDisabled. A purchase in the store comes in two halves: the button notes the
 * product, and OnPurchased completes it when the answer arrives.
 */
#include "meta/hangar/selection/popup_select_device.h"

#include "app/popups/popup_manager.h"
#include "app/popups/refusal_toast.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/render/particle_system.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_messages.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/device_upgrade.h"
#include "meta/hangar/device_views.h"
#include "meta/hangar/evolve/panel_congratulations.h"
#include "meta/hangar/evolve/panel_evolve.h"
#include "meta/hangar/select_device_handler.h"
#include "meta/hangar/selection/device_progress.h"
#include "meta/hangar/selection/select_item.h"
#include "meta/hangar/skills/panel_skill_ui_manager.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/popup_quest_open_iap.h"
#include "meta/store/store_products.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Stage = BaseSelectItem::ItemStage;

constexpr float kSweepWidth = 720;
constexpr float kLevelToastSeconds = 1;
constexpr float kPurchaseToastSeconds = 1.88f;
constexpr float kPurchaseToastDelay = 0.56f;

}  // namespace

USES_ASSETS("term", "notifi_shop_upgraded");

void PopupSelectDevice::Describe(Schema<PopupSelectDevice>& s) {
  s.Base<Component>().Fields(
      FIELD(items).Required(), FIELD(stagePreview).Required(), FIELD(sRankTitle).Required(),
      FIELD(lDeviceName).Required(), FIELD(lDescription).Required(), FIELD(panelSkill).Required(),
      FIELD(progress).Required(), FIELD(panelEvolve).Required(), FIELD(panelCongratulations).Required(),
      FIELD(btnEquip).Required(), FIELD(btnUnequip).Required(), FIELD(btnTry).Required(),
      FIELD(btnPurchase).Required(), FIELD(movingEffect).Required(), FIELD(fxLevelUp).Required(),
      FIELD(movingTime), FIELD(purchaseLevel), FIELD(levelCapToast).Required());
  s.Operations(OP(OnClickBtnBack), OP(OnClickBtnEquip), OP(OnClickBtnUnequip), OP(OnClickBtnTry),
               OP(OnClickBtnUnlock), OP(OnClickBtnBuyGold), OP(OnClickBtnBuyGem), OP(OnClickBtnPurchase),
               OP(OnClickBtnUpgrade), OP(OnClickBtnEvolve));
}

// Whatever is subscribed here has to be released in OnDisabled, because the callbacks hold a
// pointer to this page.
void PopupSelectDevice::OnEnabled() {
  Messages::Subscribe(this, HangarMessages::kItemChanged,
                      [this](const Message& message) { OnClickItem(message.Data<Device>()); });
  Messages::Subscribe(this, HangarMessages::kRewarded, [this] { Refresh(); });
  Messages::Subscribe(this, HangarMessages::kEvolved, [this] { Refresh(); });
  // A copy of the saved game taken meanwhile, another device's, may hold other levels, ranks and cards, and
  // other devices equipped: the page starts again on the equipped one, as it opens.
  Online().account.session.loadedProfile.Add(this, [this] {
    focus.type = EquippedType() != 0 ? EquippedType() : DefaultFocus();
    OrderItems();
    Refresh();
    // The evolve panel may be open on the device that had the focus before the copy, so it is
    // handed the new one.
    if (panelEvolve->object->IsActiveSelf()) panelEvolve->TakeCopy(focus);
    ShowCopyTaken();
  });
  IAPCallbackManager::Subscribe(this, [this](const std::string& product) { return OnPurchased(product); });
}

void PopupSelectDevice::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
  IAPCallbackManager::Unsubscribe(this);
  // While scenes close, the other objects may already be gone, so only the subscriptions are
  // released.
  if (Scenes::IsClosing()) return;
  // A sweep cut off halfway is finished, so that it neither leaves the effect off its place nor
  // blocks the first tap of the next opening.
  sweep.Complete();
  panelEvolve->object->SetActive(false);
  Messages::Send(SelectDeviceHandler::kDevicesChangedMessage);
}

void PopupSelectDevice::ShowPopUp(OpenSelectFromType fromType, bool needToLoadFromTry) {
  openSelectFromType = fromType;
  // With the tried type 4 and the equipped type 2, a return from a trial gives 4 and any other
  // opening gives 2. If nothing was tried the equipped type is used, and if that is 0 too,
  // DefaultFocus decides.
  const int wanted = needToLoadFromTry && TriedType() != 0 ? TriedType() : EquippedType();
  focus.type = wanted != 0 ? wanted : DefaultFocus();
  object->SetActive(true);
  OrderItems();
  Refresh();
}

// Only at an opening, so that no cell moves away under the finger.
void PopupSelectDevice::OrderItems() {
  const std::vector<int> equipped = AllEquippedTypes();
  // A copy is sorted: items itself keeps its type order, and only the places on screen change.
  std::vector<Ref<BaseSelectItem>> ordered = items;
  // The key is the equipped slot, then locked after unlocked, then the type. A device that is not
  // equipped gets the slot one past the last. With 3 equipped, 1 unlocked and 2 and 4 locked, the
  // keys are (0, false, 3), (1, false, 1), (1, true, 2) and (1, true, 4), so the list reads 3, 1,
  // 2, 4.
  std::ranges::sort(ordered, {}, [&](const Ref<BaseSelectItem>& item) {
    const Device device = item->GetDevice();
    const auto slot = std::ranges::find(equipped, device.type) - equipped.begin();
    return std::tuple(slot, !CacheGame::GetDeviceIsUnlocked(device), device.type);
  });
  for (int i = 0; i < std::ssize(ordered); ++i)
    ordered[i]->object->SetSiblingIndex(i);
}

void PopupSelectDevice::Refresh() {
  ShowItems();
  ShowDetails();
  ShowButtons();
}

void PopupSelectDevice::ShowItems() {
  const std::vector<int> equipped = AllEquippedTypes();
  for (const Ref<BaseSelectItem>& item : items) {
    const Device device = item->GetDevice();
    Stage stage = std::ranges::count(equipped, device.type) > 0 ? Stage::Selected : Stage::Normal;
    // Checked last so that it wins: a device that is not unlocked shows as locked even if a slot
    // holds it.
    if (!CacheGame::GetDeviceIsUnlocked(device)) stage = Stage::Locked;
    item->Show(stage, device == focus);
  }
}

void PopupSelectDevice::ShowDetails() {
  const Rank rank = CacheGame::GetDeviceRank(focus);
  lDeviceName->SetText(HangarValue::DeviceName(focus));
  lDescription->SetText(HangarValue::DeviceDescription(focus));
  sRankTitle->Show(rank);
  stagePreview->Show(focus, rank);
  panelSkill->LoadSkills(focus);
  progress->Show(focus);
}

void PopupSelectDevice::ShowButtons() {
  const bool isOwned = IsFocusOwned();
  // Compares with the slot being edited, not with every slot of the kind, so a wingman that flies
  // in the other slot can still be equipped in this one.
  const bool isEquipped = focus.type == EquippedType();
  btnEquip->SetActive(isOwned && !isEquipped);
  btnUnequip->SetActive(isOwned && isEquipped);
  btnTry->SetActive(!isOwned);
  // Shown only for a device that has a store product, and from purchaseLevel on: with the default
  // of 3, a saved level of 2 hides the button and 3 shows it.
  btnPurchase->SetActive(!isOwned && !DeviceUpgrade::UnlockTermsOf(focus).productId.empty() &&
                         CacheGame::GetMaxLevel3Difficult() >= purchaseLevel);
}

// Lasts until the next Refresh, which sets both buttons from the saved game again.
void PopupSelectDevice::ShowAsEquipped(bool equipped) {
  btnEquip->SetActive(!equipped);
  btnUnequip->SetActive(equipped);
}

bool PopupSelectDevice::IsFocusOwned() const {
  return CacheGame::GetDeviceIsUnlocked(focus);
}

void PopupSelectDevice::OnClickItem(Device device) {
  // The message carries devices of any kind, so those of another are ignored. Taps during a sweep
  // are dropped, which keeps two sweeps from moving the same effect.
  if (device.kind != focus.kind || sweep.IsActive()) return;
  SoundManager::PlayClickButton();
  // Places are read from the scene, since OrderItems makes them differ from the order of items. A
  // device without a cell counts as place 0.
  const auto placeOf = [this](Device wanted) {
    const auto item =
        std::ranges::find_if(items, [&](const auto& each) { return each->GetDevice() == wanted; });
    return item != items.end() ? (*item)->object->SiblingIndex() : 0;
  };
  // Has to come before the focus changes, as it compares the old place with the new one.
  Sweep(placeOf(device) > placeOf(focus));
  focus = device;
  Refresh();
}

// Moving to a later cell starts the effect at x = -720, to an earlier one at 720; both end at 0,
// and y is kept.
void PopupSelectDevice::Sweep(bool toTheRight) {
  movingEffect->SetLocalPosition2D(
      {toTheRight ? -kSweepWidth : kSweepWidth, movingEffect->LocalPosition().y});
  sweep = Tweens::MoveLocalX(movingEffect, 0, movingTime).SetEase(Ease::OutCubic).InRealTime();
}

void PopupSelectDevice::OnClickBtnEquip() {
  SoundManager::PlayClickButton();
  StoreEquipped(focus.type);
  Refresh();
}

void PopupSelectDevice::OnClickBtnUnequip() {
  SoundManager::PlayClickButton();
  StoreEquipped(0);
  Refresh();
}

void PopupSelectDevice::OnClickBtnTry() {
  SoundManager::PlayClickButton();
  OfferTrial();
}

void PopupSelectDevice::OnClickBtnUnlock() {
  SoundManager::PlayClickButton();
  // Having exactly the needed number is enough: of 30 cards, 29 stop here and 30 unlock. An owned
  // device is turned away first, so a repeated tap spends nothing.
  if (IsFocusOwned() || SornCacheGame::GetDeviceCards(focus) < DeviceUpgrade::UnlockTermsOf(focus).cards)
    return;
  DeviceUpgrade::UnlockWithCards(focus);
  WelcomeNewDevice();
}

void PopupSelectDevice::OnClickBtnBuyGold() {
  Buy(BuyType::Gold, DeviceUpgrade::UnlockTermsOf(focus).gold);
}

void PopupSelectDevice::OnClickBtnBuyGem() {
  Buy(BuyType::Gem, DeviceUpgrade::UnlockTermsOf(focus).gems);
}

void PopupSelectDevice::Buy(BuyType currency, int price) {
  SoundManager::PlayClickButton();
  // Ownership is tested first, so no shortage is explained for a device that needs no payment.
  if (IsFocusOwned() || !CanPayOrExplain(currency, price)) return;
  DeviceUpgrade::UnlockFor(focus, {currency, price});
  WelcomeNewDevice();
}

// Expects the focus to be unlocked already. The device is equipped before the redraw, so that the
// page under the panel shows it in its slot.
void PopupSelectDevice::WelcomeNewDevice() {
  StoreEquipped(focus.type);
  Refresh();
  panelCongratulations->ShowPanel(focus, PanelCongratulations::CongraType::NewItem);
}

// The store sells the device: it is unlocked once the store says that it is paid for, not at the tap.
void PopupSelectDevice::OnClickBtnPurchase() {
  SoundManager::PlayClickButton();
  const std::string product = DeviceUpgrade::UnlockTermsOf(focus).productId;
  if (IsFocusOwned() || product.empty()) return;
  // Noted before the store is called, so that even an immediate answer finds it.
  purchasing = product;
  IAPCallbackManager::Buy(product, PurchasePlace::shop, HangarValue::DeviceName(focus), SellerNote::kHangar);
}

// Only the purchase that this page asked for: another seller may sell the same product its own way, and its
// success may come while this page waits on a sheet of its own, or after one that was cancelled.
bool PopupSelectDevice::OnPurchased(const std::string& product) {
  const std::optional<Device> device = DeviceUpgrade::DeviceOfProduct(product);
  if (purchasing.empty() || product != purchasing ||
      IAPCallbackManager::CurrentPayload() != SellerNote::kHangar || !device || device->kind != focus.kind)
    return false;
  // Cleared so that one request is answered once. The focus then returns to the device that was
  // bought, as the player may have moved to another while the store was busy.
  purchasing.clear();
  focus = *device;
  CacheGame::SetDeviceIsUnlocked(focus, true);
  StoreEquipped(focus.type);
  Refresh();
  PopupManagerOrlen::ShowTextNotifiToast(HangarValue::GetUnlockDeviceNotify(HangarValue::DeviceName(focus)),
                                         /*clickSuccess=*/true, kPurchaseToastSeconds, kPurchaseToastDelay);
  return true;
}

void PopupSelectDevice::OnClickBtnUpgrade() {
  const int level = CacheGame::GetDeviceLevel(focus);
  // The cap is checked before the price is read, because value() needs a next level to exist.
  if (level >= DeviceUpgrade::LevelCap(focus)) return ShowRefusal(Localize(levelCapToast));
  const DeviceUpgrade::Price price = DeviceUpgrade::PriceOfNextLevel(focus).value();
  if (!CanPayOrExplain(price.currency, price.amount)) return;

  DeviceUpgrade::LevelUp(focus);
  progress->Show(focus);
  fxLevelUp->Restart();
  // The level was read before LevelUp, so the toast adds one: a rise from 4 announces 5.
  PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_shop_upgraded", {{"level_number", level + 1}}),
                                         /*clickSuccess=*/true, kLevelToastSeconds);
}

// Nothing is redrawn here; the page refreshes when kEvolved arrives.
void PopupSelectDevice::OnClickBtnEvolve() {
  SoundManager::PlayClickButton();
  panelEvolve->ShowPanel(focus);
}

void PopupSelectDevice::OnClickBtnBack() {
  if (!object->IsActiveSelf()) return;
  SoundManager::PlayClickButton();
  // Each tap takes away one layer: the trial notice, then the congratulations, then the evolve
  // panel, and only then the page itself.
  if (PopupManagerOrlen::IsActiveNoticeInTrialPopup()) return PopupManagerOrlen::HideNoticeInTrialPopup();
  for (Object* panel : {panelCongratulations->object.Get(), panelEvolve->object.Get()}) {
    if (panel->IsActiveSelf()) return panel->SetActive(false);
  }
  // Pages opened from the level choice or the tournament go back there; other origins need no
  // popup of their own reopened.
  if (openSelectFromType == OpenSelectFromType::FromSelectLevel) PopupManagerOrlen::ShowSelectLevelPopup();
  if (openSelectFromType == OpenSelectFromType::FromTournament) PopupManager::ShowTournamentPopup();
  object->SetActive(false);
  PopupManager::ShowChatWorldPopup();
}

}  // namespace korvane
