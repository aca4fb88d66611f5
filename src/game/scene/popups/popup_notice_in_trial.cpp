// Asks before a trial flight with a ship, wingman or wing, and then starts it.
#include "core/device_looks.h"
#include "core/named_popups.h"
#include "core/popup_arguments.h"
#include "core/popup_key.h"
#include "core/popups_by_name.h"
#include "core/save/cache_game.h"
#include "core/scene_loading.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/ui/label.h"

namespace korvane {

USES_ASSETS("term", "msg_notice_in_trial");

// Each OpensWith base adds one OpenWith overload, so the popup can be opened by name with any of
// the three device types. The overloads all end in Show, which keeps the device until the confirm
// button lends it.
class PopupNoticeInTrial : public Component,
                           public OpensWith<AircraftTypeEnum>,
                           public OpensWith<WingmanTypeEnum, WingmanPosType>,
                           public OpensWith<WingTypeEnum> {
 public:
  static void Describe(Schema<PopupNoticeInTrial>& s) {
    s.Base<Component>().Fields(FIELD(lMessage).Required());
    s.Operations(OP(OnClickBtnConfirm), OP(OnClickBtnClose));
  }

  void OpenWith(const AircraftTypeEnum& ship) override { Show(ship); }
  void OpenWith(const WingTypeEnum& wing) override { Show(wing); }
  void OpenWith(const WingmanTypeEnum& wingman, const WingmanPosType& slot) override {
    // Only the Wingman case of LendDevice reads the slot, so the other overloads leave it as it
    // was.
    wingmanPosType = slot;
    Show(wingman);
  }

  // A wingman's trial starts without the click that the others make.
  void OnClickBtnConfirm() {
    if (device.kind != DeviceKind::Wingman) SoundManager::PlayClickButton();
    // These steps come before the load. RememberTheWayBack asks which scene is current and whether
    // the tournament popup is open, and both answers hold only while the player is still where the
    // popup was opened.
    LendDevice();
    RememberTheWayBack();
    GameContext::modeGamePlay = GameContext::ModeGamePlay::TryPlane;
    SceneLoading::BehindBattle(SceneNames::kTrial);
  }

  void OnClickBtnClose() { PopupsByName::Hide(NamedPopups::NoticeInTrial); }

 private:
  void Show(Device toTry) {
    device = toTry;
    lMessage->SetTerm("msg_notice_in_trial", {{"name", DeviceLooks::Name(device)}});
    object->SetActive(true);
  }

  void LendDevice() const {
    using Page = GameContext::TypeOpenPopupFromTry;
    using Side = GameContext::TypeTryWingman;
    switch (device.kind) {
      case DeviceKind::Aircraft:
        CacheGame::SetSpaceShipUserTry(device.type);
        GameContext::typeOpenPopupFromTry = Page::Aircraft;
        break;
      case DeviceKind::Wingman:
        // The trial of a wingman also needs a ship, so the player's selected one is put in the
        // trial place.
        CacheGame::SetSpaceShipUserTry(CacheGame::GetSpaceShipUserSelected());
        CacheGame::SetWingManUserTry(device.type);
        // Every slot but LeftWingman counts as right, None included.
        GameContext::typeTryWingman =
            wingmanPosType == WingmanPosType::LeftWingman ? Side::Left : Side::Right;
        GameContext::typeOpenPopupFromTry = Page::Wingman;
        break;
      case DeviceKind::Wing:
        CacheGame::SetWingUserTry(device.type);
        GameContext::typeOpenPopupFromTry = Page::Wing;
        break;
    }
  }

  static void RememberTheWayBack() {
    using Origin = GameContext::TypeOpenSceneFromTry;
    // The tournament is a popup over the home scene, so it is told apart by being active. From a
    // scene other than the map or home, the origin keeps its earlier value.
    if (Scenes::Current() == SceneNames::kMap) {
      GameContext::typeOpenSceneFromTry = Origin::SelectLevel;
    } else if (Scenes::Current() == SceneNames::kHome) {
      GameContext::typeOpenSceneFromTry =
          PopupsByName::IsActive(NamedPopups::Tournament) ? Origin::Tournament : Origin::Home;
    }
  }

  Ref<Label> lMessage;
  // A placeholder until Show stores the real device.
  Device device = AircraftTypeEnum::BataFD;
  WingmanPosType wingmanPosType = WingmanPosType::None;
};
REGISTER_COMPONENT(PopupNoticeInTrial);

}  // namespace korvane
