// The hangar's page of ships, with the engines on a second tab. The first visit to that tab brings a gift.
#include "app/popups/popup_manager_orlen.h"
#include "app/popups/unlock_toast.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/hangar/engines/engines_tab.h"
#include "meta/hangar/selection/popup_select_device.h"

namespace korvane {
namespace {

constexpr int kLevelToClearForEngines = 21;
constexpr float kUnlockToastSeconds = 1.5f;
constexpr Color kLockedTitleColor{140 / 255.f, 138 / 255.f, 138 / 255.f, 1};

bool AreEnginesUnlocked() {
  // The comparison is strict: a saved value of 21 keeps the engines locked, and 22 is the first
  // that opens them.
  return CacheGame::GetMaxLevel3Difficult() > kLevelToClearForEngines;
}

// The claimed flag is set together with the two engines. Without it each visit to the tab would
// add both again.
void GrantFirstEngines() {
  SornCacheGame::AddEngineToInventory(EngineTypeEnum::MainGunDamage, "1", 1, EngineRarity::Common);
  SornCacheGame::AddEngineToInventory(EngineTypeEnum::ActiveSkillDamage, "3", 1, EngineRarity::Common);
  SornCacheGame::SetAlreadyClaimFirstGiftEngines(true);
}

}  // namespace

class PopupSelectAircraft : public PopupSelectDevice, public OpensWith<OpenSelectFromType, bool> {
 public:
  PopupSelectAircraft() : PopupSelectDevice(DeviceKind::Aircraft) {}

  static void Describe(Schema<PopupSelectAircraft>& s) {
    s.Base<PopupSelectDevice>().Fields(
        FIELD(aircraftTab_BG).Required(), FIELD(engineTab_BG).Required(), FIELD(aircraftObjs).Required(),
        FIELD(enginesTab).Required(), FIELD(lockEngine).Required(), FIELD(redDotEngine).Required(),
        FIELD(lTitleEngine).Required(), FIELD(panelFirstGiftEngines).Required());
    s.Operations(OP(OnClickAircraftTab), OP(OnClickEnginesTab), OP(OnClickBtnClaimFirstGiftEngines));
  }

  void OpenWith(const OpenSelectFromType& fromType, const bool& needToLoadFromTry) override {
    // The page may have been left on the engines tab, so the ships' tab is put back before
    // ShowPopUp turns the page on.
    OnClickAircraftTab();
    ShowPopUp(fromType, needToLoadFromTry);
  }

  void OnClickAircraftTab() {
    ShowEnginesButton();
    ShowTab(/*engines=*/false);
  }

  // A tap on the open tab does nothing, and a locked one ends in the toast before the gift is
  // looked at. The gift is stored ahead of ReloadUI, so the new engines are in the inventory by
  // the time the tab loads.
  void OnClickEnginesTab() {
    if (IsOnEnginesTab()) return;
    if (!AreEnginesUnlocked()) return ShowUnlockToast(kLevelToClearForEngines, kUnlockToastSeconds);
    if (!SornCacheGame::IsAlreadyClaimFirstGiftEngines()) {
      GrantFirstEngines();
      panelFirstGiftEngines->SetActive(true);
    }
    ShowTab(/*engines=*/true);
    enginesTab->ReloadUI();
  }

  // Only closes the panel. The engines were stored when the tab was opened, so the gift does not
  // hang on this tap.
  void OnClickBtnClaimFirstGiftEngines() { panelFirstGiftEngines->SetActive(false); }

  void OnClickBtnBack() override {
    // While the gift panel shows, the test stops there and Back only clicks; without it the
    // engines tab is asked whether it used the tap. The sound is played here because the base
    // method, which has its own, is not reached.
    const bool staysOpen =
        IsOnEnginesTab() && (panelFirstGiftEngines->IsActiveSelf() || enginesTab->OnClickBtnBack());
    if (staysOpen) return SoundManager::PlayClickButton();
    PopupSelectDevice::OnClickBtnBack();
  }

  void OnClickBtnEquip() override {
    // The choice is saved before the message goes out, so a listener that reads the saved game
    // finds the new ship.
    PopupSelectDevice::OnClickBtnEquip();
    Messages::Send(EventName::ClanWar::ClanWarChooseAirCraft, static_cast<AircraftTypeEnum>(Focus().type),
                   this);
  }

 private:
  int EquippedType() const override { return CacheGame::GetSpaceShipUserSelected(); }
  void StoreEquipped(int type) override { CacheGame::SetSpaceShipUserSelected(type); }
  int TriedType() const override { return CacheGame::GetSpaceShipUserTry(); }
  void OfferTrial() const override {
    PopupManagerOrlen::ShowNoticeInTrialAircraftPopup(static_cast<AircraftTypeEnum>(Focus().type));
  }

  bool IsOnEnginesTab() const { return enginesTab->object->IsActiveInScene(); }

  void ShowEnginesButton() {
    lockEngine->SetActive(!AreEnginesUnlocked());
    lTitleEngine->SetColor(AreEnginesUnlocked() ? kWhite : kLockedTitleColor);
    redDotEngine->SetActive(EnginesTab::HasBetterEngine());
  }

  // The copy's engines and levels: whether the engines are open, and a better one to equip.
  void ShowCopyTaken() override { ShowEnginesButton(); }

  // One flag drives both pairs, so one tab's contents replace the other's.
  void ShowTab(bool engines) {
    aircraftTab_BG->SetActive(!engines);
    aircraftObjs->SetActive(!engines);
    engineTab_BG->SetActive(engines);
    enginesTab->object->SetActive(engines);
  }

  Ref<Object> aircraftTab_BG;
  Ref<Object> engineTab_BG;
  Ref<Object> aircraftObjs;
  Ref<EnginesTab> enginesTab;
  Ref<Object> lockEngine;
  Ref<Object> redDotEngine;
  Ref<Label> lTitleEngine;
  Ref<Object> panelFirstGiftEngines;
};
REGISTER_COMPONENT(PopupSelectAircraft);

}  // namespace korvane
