/*
 * Runs the two pages of the extra modes' main screen. OpenWith settles the day's modes, then fills
 * the first page from them. A kind's button goes through Choose, which records the kind in
 * VellCacheGame::typeModeExtra and has the sheet and the device strips draw the second page from
 * it. ButtonNext goes on to the level popup, and ButtonBack retraces the same path one step at a
 * time.
 */
#include "meta/extra_modes/popup_main_extra.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/text/localization.h"
#include "engine/tween/popup_motion.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

using Day = VellCacheGame;

constexpr float kToastSeconds = 1.31f;

// The aircraft's mode is kept if it is Rescue or Timer; with another one the stored data is
// cleared. The drones' and the wing's modes are set after the clear, so they stand whatever it
// resets.
void SettleModesOfTheDay() {
  const Mode_Extra mode = Day::GetTypeModeExtraAircraft();
  if (mode != Mode_Extra::Rescue && mode != Mode_Extra::Timer) Day::ClearDataModeExtra();
  Day::SetTypeModeExtraDrone(Mode_Extra::Survive);
  Day::SetTypeModeExtraWing(Mode_Extra::CommingSoon);
}

}  // namespace

USES_ASSETS("term", "notifi_pvp_coming_soon");
USES_ASSETS("sprite", "icon_rescue", "TimeRush_Icon", "Blackhole_Icon");

void PopupMainExtra::Describe(Schema<PopupMainExtra>& s) {
  s.Base<Component>().Fields(
      FIELD(panelSelectMode).Required(), FIELD(panelMain).Required(), FIELD(lNameModeAircraft).Required(),
      FIELD(lNameModeDrone).Required(), FIELD(lNameModeWing).Required(), FIELD(sImageModeAircraft).Required(),
      FIELD(sImageModeDrone).Required(), FIELD(sheet).Required(), FIELD(available).Required());
  s.Operations(OP(ButtonModeAircraft), OP(ButtonModeDrone), OP(ButtonModeWing), OP(ButtonBack),
               OP(ButtonNext));
}
REGISTER_COMPONENT(PopupMainExtra);

void PopupMainExtra::OpenWith(const bool& fromEndGame) {
  // Comes first, because the names and sprites below are looked up from the modes that it settles.
  SettleModesOfTheDay();
  for (const int aircraft : Day::GetListAircraftCanUse())
    Log::Error("---------- : {}", aircraft);
  if (fromEndGame) GetComponent<PopupMotion>()->SkipOpening();
  ShowPage(/*ofChosenKind=*/false);
  lNameModeAircraft->SetText(Day::GetNameModeByType(Day::GetTypeModeExtraAircraft()));
  lNameModeDrone->SetText(Day::GetNameModeByType(Day::GetTypeModeExtraDrone()));
  lNameModeWing->SetText(Day::GetNameModeByType(Day::GetTypeModeExtraWing()));
  sImageModeAircraft->SetSprite(Day::GetImageModeByType(Day::GetTypeModeExtraAircraft()));
  sImageModeDrone->SetSprite(Day::GetImageModeByType(Day::GetTypeModeExtraDrone()));
}

void PopupMainExtra::OnFrame() {
  if (!backKey.Accept() || CloseWhatCoversModeScreen(backKey)) return;
  // The level popup opens from this screen, so the back key closes it first and reaches ButtonBack
  // when it is not open.
  backKey.Walk({
      {PopupManager::IsSelectLevelModeExtraPopupActive, PopupManager::HideSelectLevelModeExtraPopup},
      {BackKey::Otherwise, [this] { ButtonBack(); }},
  });
}

void PopupMainExtra::ButtonModeDrone() {
  Log::Error("{}", EnumName(Day::GetTypeModeExtraDrone()));
  Choose(Type_Mode_Extra::Drone);
}

void PopupMainExtra::Choose(Type_Mode_Extra kind) {
  // Returns before typeModeExtra changes, so the first page stays and the kind chosen earlier
  // remains in force. OpenWith sets the wing's mode to this value each time.
  if (kind == Type_Mode_Extra::Wing && Day::GetTypeModeExtraWing() == Mode_Extra::CommingSoon)
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_pvp_coming_soon"), false, kToastSeconds);
  // Has to precede the two Show calls: ExtraModeDevices::Show picks its texts and its strip by
  // this kind.
  Day::typeModeExtra = kind;
  ShowPage(/*ofChosenKind=*/true);
  sheet->Show();
  available->Show();
}

void PopupMainExtra::ShowPage(bool ofChosenKind) {
  panelSelectMode->SetActive(!ofChosenKind);
  panelMain->SetActive(ofChosenKind);
}

void PopupMainExtra::ButtonBack() {
  // The panel's own active state tells which page is shown. On the second page, back leads to the
  // first; on the first, it closes the popup.
  if (panelMain->IsActiveSelf()) return ShowPage(/*ofChosenKind=*/false);
  // The level popup sets this to Extra when it is enabled, and closing that popup does not undo
  // it.
  GameContext::modeGamePlay = GameContext::ModeGamePlay::None;
  PopupManager::HideModeExtraPopup();
}

void PopupMainExtra::ButtonNext() {
  PopupManager::ShowSelectLevelModeExtraPopup();
}

}  // namespace korvane
