// The hangar's page of wings. Their higher levels cost energy, so the currency bar shows that meanwhile.
#include "app/popups/popup_manager_orlen.h"
#include "core/save/cache_game.h"
#include "engine/content/schema.h"
#include "meta/hangar/selection/popup_select_device.h"
#include "meta/store/panel_coin_gem.h"

namespace korvane {

class PopupSelectWing : public PopupSelectDevice, public OpensWith<OpenSelectFromType, bool> {
 public:
  PopupSelectWing() : PopupSelectDevice(DeviceKind::Wing) {}
  static void Describe(Schema<PopupSelectWing>& s) { s.Base<PopupSelectDevice>(); }

  void OpenWith(const OpenSelectFromType& fromType, const bool& needToLoadFromTry) override {
    ShowPopUp(fromType, needToLoadFromTry);
  }

  // A scene may open the page before it has built its top bars, so they are looked after in every frame.
  void OnFrame() override {
    if (PopupManagerOrlen::IsActivePanelBtnVideoTop()) PopupManagerOrlen::HidePanelBtnVideoTop();
    const Ref<PanelCoinGem> bar = PanelCoinGem::Instance();
    if (bar && !std::exchange(showsEnergy, true)) bar->ShowEnergyButton();
  }

  void OnDisabled() override {
    PopupSelectDevice::OnDisabled();
    if (Scenes::IsClosing()) return;
    if (std::exchange(showsEnergy, false)) PanelCoinGem::Instance()->HideEnergyButton();
    PopupManagerOrlen::ShowPanelBtnVideoTop();
  }

 private:
  int EquippedType() const override { return CacheGame::GetWingUserSelected(); }
  void StoreEquipped(int type) override { CacheGame::SetWingUserSelected(type); }
  int TriedType() const override { return CacheGame::GetWingUserTry(); }
  void OfferTrial() const override {
    PopupManagerOrlen::ShowNoticeInTrialWingPopup(static_cast<WingTypeEnum>(Focus().type));
  }

  bool showsEnergy = false;
};
REGISTER_COMPONENT(PopupSelectWing);

}  // namespace korvane
