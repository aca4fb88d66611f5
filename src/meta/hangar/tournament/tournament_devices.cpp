// The tournament's own devices: every pilot flies every type at its top rank and level, so these lists offer
// all types, one of which is chosen, and store it in the tournament's slots, apart from the hangar's.
#include <memory>
#include <vector>

#include "app/popups/popup_key.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/device_types.h"
#include "core/event_name.h"
#include "core/save/cache_game.h"
#include "core/tables/device_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/hangar_value.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr char kSelectedMessage[] = "OnCallingBackup";
constexpr char SPRITE_LEFT[] = "Item_laber_L";
constexpr char SPRITE_RIGHT[] = "Item_laber_R";
constexpr char kConfirmOn[] = "PVP_btn_fight";
constexpr char kConfirmOff[] = "PVP_btn_fight_d";
constexpr int kShipTopRank = 13;
constexpr int kSupportTopRank = 7;

USES_ASSETS("sprite", SPRITE_LEFT, SPRITE_RIGHT, kConfirmOn, kConfirmOff);
USES_ASSETS("term", "msg_use_another_aircraft");

// Wingmen and wings share the lower top, so whatever is not a ship gets 7.
int TopRank(DeviceKind kind) {
  return kind == DeviceKind::Aircraft ? kShipTopRank : kSupportTopRank;
}

// One type of a list; the wingman's also tags the side that flies it.
class ElementSelectTournament : public Component {
 public:
  static void Describe(Schema<ElementSelectTournament>& s) {
    // sPosition alone is optional, since only a wingman's element has a side to show; CreateItem
    // tests it before use.
    s.Base<Component>().Fields(FIELD(sIcon).Required(), FIELD(sRank).Required(), FIELD(lLevel).Required(),
                               FIELD(sSelected).Required(), FIELD(sPosition));
    s.Operations(OP(OnClickAircraft));
  }

  int Type() const { return type; }

  // Runs again whenever the list is rebuilt, so it resets what an earlier run or a tap left
  // behind. It clears the selection without a message; the list picks the stored element
  // afterwards.
  void CreateItem(DeviceKind kind, int deviceType) {
    type = deviceType;
    sSelected->SetActive(false);
    if (kind == DeviceKind::Wingman && sPosition) {
      // Hidden first, because the type may have left its side since the last build. Store keeps a
      // type from being on both sides, so at most one tag applies.
      sPosition->object->SetActive(false);
      if (type == CacheGame::GetWingManLeftTournament()) {
        sPosition->object->SetActive(true);
        sPosition->SetSprite(SPRITE_LEFT);
      } else if (type == CacheGame::GetWingManRightTournament()) {
        sPosition->object->SetActive(true);
        sPosition->SetSprite(SPRITE_RIGHT);
      }
    }
    const int rank = TopRank(kind);
    sIcon->SetSprite(HangarValue::DeviceIconSpriteName(Device(kind, type), rank));
    sRank->SetSprite(HangarValue::RankSpriteName(static_cast<Rank>(rank)));
    lLevel->SetNumber(RankSheet::Get(rank).max_level);
  }

  void OnClickAircraft() {
    // A tap on the selected element does nothing: it neither deselects it nor sends the message
    // again.
    if (!sSelected->IsActiveSelf()) SetAsSelected();
  }

  // Marks only this element. The list that hears the message takes the mark off the previous one,
  // so calling this with no list listening would leave two marked.
  void SetAsSelected() {
    sSelected->SetActive(true);
    Messages::Send(kSelectedMessage, type, this);
  }

  // Sends no message, so the list can call it while it handles a selection without setting off
  // another.
  void SetAsDeselected() { sSelected->SetActive(false); }

 private:
  Ref<Image> sIcon;
  Ref<Image> sRank;
  Ref<Label> lLevel;
  Ref<Object> sSelected;
  Ref<Image> sPosition;
  int type = 1;
};
REGISTER_COMPONENT(ElementSelectTournament);

// This and the two types below add no behaviour, only a registered type of their own for each kind
// of device.
struct ElementSelectAircraftTournament : ElementSelectTournament {
  static void Describe(Schema<ElementSelectAircraftTournament>& s) { s.Base<ElementSelectTournament>(); }
};
REGISTER_COMPONENT(ElementSelectAircraftTournament);
struct ElementSelectWingTournament : ElementSelectTournament {
  static void Describe(Schema<ElementSelectWingTournament>& s) { s.Base<ElementSelectTournament>(); }
};
REGISTER_COMPONENT(ElementSelectWingTournament);
struct ElementSelectWingmanTournament : ElementSelectTournament {
  static void Describe(Schema<ElementSelectWingmanTournament>& s) { s.Base<ElementSelectTournament>(); }
};
REGISTER_COMPONENT(ElementSelectWingmanTournament);

// A list of one kind of device, its confirm and its skip. The kind's rules are in its subclass.
class PopupSelectTournament : public Component {
 public:
  static void Describe(Schema<PopupSelectTournament>& s) {
    s.Base<Component>().Fields(FIELD(listElements).Required(), FIELD(btnConfirm).Required());
    s.Operations(OP(OnClickBtnConfirm), OP(OnSkip));
  }

  void OnEnabled() override {
    // Has to come before InitListElements, which selects the stored element by this same message.
    // Unheard, it would leave selected empty and the confirm button off although an element is
    // marked.
    Messages::Subscribe(this, kSelectedMessage, [this](const Message& message) { OnSelected(message); });
    // A copy of the saved game taken meanwhile, another device's, may hold another choice: the list starts
    // again on it, as it opens.
    Online().account.session.loadedProfile.Add(this, [this] { InitListElements(); });
    if (BuildsWhenShown()) InitListElements();
  }

  // Takes back both registrations of OnEnabled, so a hidden list is not rebuilt by a profile that
  // loads later.
  void OnDisabled() override {
    Messages::Unsubscribe(this, kSelectedMessage);
    Online().account.session.loadedProfile.Remove(this);
  }

  void OnClickBtnConfirm() {
    // With nothing selected the list stays open and only a toast appears.
    if (!selected) {
      PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_use_another_aircraft"), false, 1.5f, 0.1f);
      return;
    }
    // Stored before RefreshSelected goes out, so that a listener that reads the save finds the new
    // choice.
    Store(selected->Type());
    Hide();
    Messages::Send(EventName::Tournament::RefreshSelected);
  }

  // Leaves the stored choice as it was and sends no refresh, whatever was tapped meanwhile.
  void OnSkip() { Hide(); }

 protected:
  virtual DeviceKind Kind() const = 0;
  // The element of each type, in list order.
  virtual int TypeAt(int element) const { return element + 1; }
  // The element that the stored choice names.
  virtual int StoredElement() const = 0;
  virtual void Store(int type) = 0;
  virtual void Hide() = 0;
  virtual bool BuildsWhenShown() const { return true; }

  // Order matters: the old selection is dropped, the elements are rebuilt, which clears their
  // marks, and only then is the stored one selected. Selecting it earlier would lose its mark to
  // CreateItem.
  void InitListElements() {
    btnConfirm->SetSprite(kConfirmOff);
    selected = {};
    for (int i = 0; i < std::ssize(listElements); ++i)
      listElements[i]->CreateItem(Kind(), TypeAt(i));
    const int stored = StoredElement();
    // A stored choice outside the list selects nothing, so the list opens with confirm off. A ship
    // stored as 0 does this, as it gives element -1.
    if (stored >= 0 && stored < std::ssize(listElements)) listElements[stored]->SetAsSelected();
  }

 private:
  // Only this list's own elements count: the same message serves other lists.
  void OnSelected(const Message& message) {
    // Matched by the identity of the sender, not by the type in the message, since lists of
    // different kinds use the same type numbers.
    const auto own = std::ranges::find_if(listElements, [&](const Ref<ElementSelectTournament>& element) {
      return Ref<Entity>(element) == message.sender;
    });
    if (own == listElements.end()) return;
    btnConfirm->SetSprite(kConfirmOn);
    // The second test matters when the selected element reports again: without it, its own mark
    // would be taken off.
    if (selected && selected != *own) selected->SetAsDeselected();
    selected = *own;
  }

  std::vector<Ref<ElementSelectTournament>> listElements;
  Ref<Image> btnConfirm;
  Ref<ElementSelectTournament> selected;
};

class PopupSelectAircraftTournament : public PopupSelectTournament {
 public:
  static void Describe(Schema<PopupSelectAircraftTournament>& s) { s.Base<PopupSelectTournament>(); }

 protected:
  DeviceKind Kind() const override { return DeviceKind::Aircraft; }
  // Types 4 and 5 are not offered.
  int TypeAt(int element) const override { return element < 3 ? element + 1 : element + 3; }
  // The inverse of TypeAt for the types on offer: ship 3 is element 2, and ship 6 is element 3,
  // for which TypeAt gives 6 again. The two have to change together.
  int StoredElement() const override {
    const int ship = CacheGame::GetSpaceShipTournament();
    return ship <= 3 ? ship - 1 : ship - 3;
  }
  void Store(int type) override { CacheGame::SetSpaceShipTournament(type); }
  void Hide() override { PopupManager::HideSelectAircraftPopup(); }
};
REGISTER_COMPONENT(PopupSelectAircraftTournament);

class PopupSelectWingTournament : public PopupSelectTournament {
 public:
  static void Describe(Schema<PopupSelectWingTournament>& s) { s.Base<PopupSelectTournament>(); }

 protected:
  DeviceKind Kind() const override { return DeviceKind::Wing; }
  // Wing 4 is element 3. A stored 0 would give -1 and is raised to 0, so the list then opens on
  // its first wing.
  int StoredElement() const override { return std::max(CacheGame::GetWingTournament() - 1, 0); }
  void Store(int type) override { CacheGame::SetWingTournament(type); }
  void Hide() override { PopupManager::HideSelectWingPopup(); }
};
REGISTER_COMPONENT(PopupSelectWingTournament);

// The same type never flies on both sides: taking the other side's clears it there.
class PopupSelectWingmanTournament : public PopupSelectTournament, public OpensWith<bool> {
 public:
  static void Describe(Schema<PopupSelectWingmanTournament>& s) { s.Base<PopupSelectTournament>(); }

  void OpenWith(const bool& right) override { SetData(right); }

  // The side has to be set before the build, because StoredElement reads it to choose which slot
  // to look up.
  void SetData(bool right) {
    isRight = right;
    InitListElements();
  }

 protected:
  DeviceKind Kind() const override { return DeviceKind::Wingman; }
  // Store can leave a side at 0; that side's list then opens with its first element selected
  // rather than with none.
  int StoredElement() const override {
    const int stored =
        isRight ? CacheGame::GetWingManRightTournament() : CacheGame::GetWingManLeftTournament();
    return std::max(stored - 1, 0);
  }
  void Store(int type) override {
    // With 2 on the left and 5 on the right, taking 2 for the right sets the left to 0 and the
    // right to 2. The left is not given the 5 in exchange.
    if (isRight) {
      if (type == CacheGame::GetWingManLeftTournament()) CacheGame::SetWingManLeftTournament(0);
      CacheGame::SetWingManRightTournament(type);
    } else {
      if (type == CacheGame::GetWingManRightTournament()) CacheGame::SetWingManRightTournament(0);
      CacheGame::SetWingManLeftTournament(type);
    }
  }
  void Hide() override { PopupManager::HideSelectWingmanPopup(); }
  // The side is known only once SetData runs, so that call builds the list instead of OnEnabled.
  bool BuildsWhenShown() const override { return false; }

 private:
  // Kept after SetData, so that a rebuild for a newly loaded profile stays on the same side.
  bool isRight = false;
};
REGISTER_COMPONENT(PopupSelectWingmanTournament);

}  // namespace
}  // namespace korvane
