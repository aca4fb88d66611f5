// The hangar's page of wingmen. It edits one of the ship's two slots, shows Calamity and Salvation fused when
// both fly, and leads a new player to equip a first wingman.
#include "app/popups/popup_manager_orlen.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/hangar/selection/popup_select_device.h"
#include "meta/hangar/selection/select_item.h"

namespace korvane {
namespace {

using Side = WingmanPosType;

// Outlives the page, since a trial flight returns to the slot that it left from.
Side wingmanPosType = Side::LeftWingman;
RUN_WIDE(wingmanPosType);

bool EditsRight() {
  return wingmanPosType == Side::RightWingman;
}

Side OtherSide() {
  return EditsRight() ? Side::LeftWingman : Side::RightWingman;
}

int TypeIn(Side side) {
  return side == Side::RightWingman ? CacheGame::GetWingManRightUserSelected()
                                    : CacheGame::GetWingManLeftUserSelected();
}

void StoreIn(Side side, int type) {
  if (side == Side::RightWingman) return CacheGame::SetWingManRightUserSelected(type);
  CacheGame::SetWingManLeftUserSelected(type);
}

Side SideOf(Device wingman) {
  if (wingman.type == TypeIn(Side::LeftWingman)) return Side::LeftWingman;
  return wingman.type == TypeIn(Side::RightWingman) ? Side::RightWingman : Side::None;
}

bool IsFused(Device wingman) {
  constexpr Device kCalamity = WingmanTypeEnum::Calamity;
  constexpr Device kSalvation = WingmanTypeEnum::Salvation;
  const bool bothFly = SideOf(kCalamity) != Side::None && SideOf(kSalvation) != Side::None;
  return bothFly && (wingman == kCalamity || wingman == kSalvation);
}

}  // namespace

USES_ASSETS("term", "hangar_{left,right}_drone");

class PopupSelectWingman : public PopupSelectDevice, public OpensWith<Side, OpenSelectFromType, bool> {
 public:
  PopupSelectWingman() : PopupSelectDevice(DeviceKind::Wingman) {}

  static void Describe(Schema<PopupSelectWingman>& s) {
    s.Base<PopupSelectDevice>().Fields(FIELD(layerLockButtonClick).Required(), FIELD(lSide).Required(),
                                       FIELD(sSide).Required(), FIELD(sTitleBG).Required(),
                                       FIELD(fxEquipDroneTut).Required(), FIELD(fxBackDroneTut).Required());
    s.Operations(OP(OnClickBtnEquipTut), OP(OnclickBtnBackDroneTut));
  }

  // Side::None keeps the slot that was edited last.
  void OpenWith(const Side& side, const OpenSelectFromType& fromType,
                const bool& needToLoadFromTry) override {
    if (side != Side::None) wingmanPosType = side;
    lSide->SetTerm(EditsRight() ? "hangar_right_drone" : "hangar_left_drone");
    sSide->SetSprite(EditsRight() ? "Item_laber_R" : "Item_laber_L");
    sTitleBG->SetSprite(EditsRight() ? "Popup_titler_red" : "Popup_titler_blue");
    ShowPopUp(fromType, needToLoadFromTry);
  }

  void OnEnabled() override {
    PopupSelectDevice::OnEnabled();
    fxEquipDroneTut->SetActive(CacheGame::GetMaxLevel3Difficult() == 1 && TypeIn(Side::LeftWingman) == 0);
    fxBackDroneTut->SetActive(false);
    // The page may have been closed in the middle of a fusion.
    layerLockButtonClick->SetActive(false);
    Messages::Subscribe(this, WingmanItem::kLockMessage,
                        [this](const Message& lock) { layerLockButtonClick->SetActive(lock.Data<bool>()); });
  }

  void OnClickBtnEquip() override {
    if (fxEquipDroneTut->IsActiveSelf()) return OnClickBtnEquipTut();
    PopupSelectDevice::OnClickBtnEquip();
    AnnounceChoice();
    for (const Ref<BaseSelectItem>& item : Items()) {
      if (IsFused(item->GetDevice())) item->GetComponent<WingmanItem>()->PlayFusion();
    }
  }

  void OnClickBtnBack() override {
    if (fxBackDroneTut->IsActiveSelf()) return OnclickBtnBackDroneTut();
    PopupSelectDevice::OnClickBtnBack();
  }

  // The first wingman is only shown in its slot here; going back stores it.
  void OnClickBtnEquipTut() {
    SoundManager::PlayClickButton();
    for (const Ref<BaseSelectItem>& item : Items()) {
      if (item->GetDevice() == Focus()) item->GetComponent<WingmanItem>()->ShowSide(wingmanPosType);
    }
    ShowAsEquipped(true);
    fxEquipDroneTut->SetActive(false);
    fxBackDroneTut->SetActive(true);
  }

  // Back to the level, with the wingman in the left slot whichever slot was edited. One that flew on the
  // right moves over, as the equip button moves it.
  void OnclickBtnBackDroneTut() {
    SoundManager::PlayClickButton();
    fxBackDroneTut->SetActive(false);
    if (TypeIn(Side::RightWingman) == Focus().type) StoreIn(Side::RightWingman, 0);
    StoreIn(Side::LeftWingman, Focus().type);
    PopupManagerOrlen::ShowSelectLevelPopup();
    object->SetActive(false);
  }

  void OnClickBtnUpgrade() override {
    SoundManager::PlayClickButton();
    PopupSelectDevice::OnClickBtnUpgrade();
  }

  void OnClickBtnUnequip() override {
    PopupSelectDevice::OnClickBtnUnequip();
    AnnounceChoice();
  }

 private:
  int EquippedType() const override { return TypeIn(wingmanPosType); }
  int TriedType() const override { return CacheGame::GetWingManUserTry(); }
  int DefaultFocus() const override { return TypeIn(OtherSide()) == 1 ? 2 : 1; }

  std::vector<int> AllEquippedTypes() const override {
    return {TypeIn(Side::LeftWingman), TypeIn(Side::RightWingman)};
  }

  // The wingman of the other slot moves over.
  void StoreEquipped(int type) override {
    if (TypeIn(OtherSide()) == type) StoreIn(OtherSide(), 0);
    StoreIn(wingmanPosType, type);
  }

  void OfferTrial() const override {
    PopupManagerOrlen::ShowNoticeInTrialWingmanPopup(static_cast<WingmanTypeEnum>(Focus().type),
                                                     wingmanPosType);
  }

  void ShowItems() override {
    PopupSelectDevice::ShowItems();
    for (const Ref<BaseSelectItem>& item : Items()) {
      const Ref<WingmanItem> cell = item->GetComponent<WingmanItem>();
      cell->ShowSide(SideOf(cell->GetDevice()));
      if (IsFused(cell->GetDevice())) cell->ShowFused();
    }
  }

  void AnnounceChoice() {
    using Name = EventName::ExtraMode;
    Messages::Send(EditsRight() ? Name::ChooseRightDrone : Name::ChooseLeftDrone,
                   static_cast<WingmanTypeEnum>(EquippedType()), this);
  }

  Ref<Object> layerLockButtonClick;
  Ref<Label> lSide;
  Ref<Image> sSide;
  Ref<Image> sTitleBG;
  Ref<Object> fxEquipDroneTut;
  Ref<Object> fxBackDroneTut;
};
REGISTER_COMPONENT(PopupSelectWingman);

}  // namespace korvane
