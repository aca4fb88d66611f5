/*
 * Lets the player choose the campaign's difficulty with three buttons, two of which open only
 * after enough levels are won. A press that passes its gate goes to SwitchTo, which stores the
 * choice, redraws the buttons and then tells listeners by message. The buttons keep no choice of
 * their own: ChangeData draws them from the current difficulty, at creation and after each switch.
 */
#include "meta/map/change_difficult_campaign.h"

#include "app/popups/unlock_toast.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/analytics/firebase_logger.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "meta/level_start/difficulty_look.h"

namespace korvane {
namespace {

// The level to win for each.
constexpr int kHardAfterLevel = 7;
constexpr int kHellAfterLevel = 14;

// The comparison is strict: for hard, a stored value of 7 is refused with a toast and 8 passes.
bool PassesGate(int levelToWin) {
  constexpr float kToastSeconds = 1.8f;
  const bool isWon = CacheGame::GetMaxLevel3Difficult() > levelToWin;
  if (!isWon) ShowUnlockToast(levelToWin, kToastSeconds);
  return isWon;
}

// The chosen button takes the sprite with "_a" added, so hard shows "btn_lv_hard_a" when chosen
// and "btn_lv_hard" otherwise.
void DrawButton(std::string_view difficulty, Image& button, std::string_view sprite, Object& chosenLabel) {
  const bool isChosen = DifficultyLook::Current().name == difficulty;
  button.SetSprite(fmt::format("{}{}", sprite, isChosen ? "_a" : ""));
  chosenLabel.SetActive(isChosen);
}

}  // namespace

USES_ASSETS("sprite", "btn_lv_{nomal,hard,hell}", "btn_lv_{nomal,hard,hell}_a");

void ChangeDifficultCampaign::Describe(Schema<ChangeDifficultCampaign>& s) {
  s.Base<Component>().Fields(FIELD(sNomal).Required(), FIELD(sHard).Required(), FIELD(sHell).Required(),
                             FIELD(objLabelNomal).Required(), FIELD(objLabelHard).Required(),
                             FIELD(objLabelHell).Required(), FIELD(sIconStarTop).Required());
  s.Operations(OP(ButtonNomal), OP(ButtonHard), OP(ButtonHell));
}
REGISTER_COMPONENT(ChangeDifficultCampaign);

void ChangeDifficultCampaign::OnCreated() {
  Singleton::OnCreated();
  ChangeData();
}

void ChangeDifficultCampaign::ChangeData() {
  sIconStarTop->SetSprite(DifficultyLook::Current().star);
  DrawButton(GameContext::DIFFICULT_NOMAL, *sNomal, "btn_lv_nomal", *objLabelNomal);
  DrawButton(GameContext::DIFFICULT_HARD, *sHard, "btn_lv_hard", *objLabelHard);
  DrawButton(GameContext::DIFFICULT_HELL, *sHell, "btn_lv_hell", *objLabelHell);
}

// Returns false, with nothing saved, logged or sent, when the difficulty is already the chosen
// one.
bool ChangeDifficultCampaign::SwitchTo(std::string_view difficulty, std::string_view clickName) {
  if (CacheGame::GetDifficultCampaign() == difficulty) return false;
  // Stored before the redraw and the message, so that both find the new difficulty in place.
  CacheGame::SetDifficultCampaign(std::string(difficulty));
  ChangeData();
  FirebaseLogTessar::LogClickButton(clickName);
  Messages::Send(kChangedMessage, {}, this);
  return true;
}

void ChangeDifficultCampaign::ButtonNomal() {
  SoundManager::PlayClickButton();
  SwitchTo(GameContext::DIFFICULT_NOMAL, "NomalMode");
}

void ChangeDifficultCampaign::ButtonHard() {
  SoundManager::PlayClickButton();
  // A refused press ends here, leaving the current difficulty untouched.
  if (!PassesGate(kHardAfterLevel)) return;
  KorvaneFirebaseLogger::ClickBtnHardMode();
  SwitchTo(GameContext::DIFFICULT_HARD, "HardMode");
}

void ChangeDifficultCampaign::ButtonHell() {
  SoundManager::PlayClickButton();
  if (!PassesGate(kHellAfterLevel)) return;
  // Logged only when the difficulty really changed, so pressing hell again adds no entry.
  if (SwitchTo(GameContext::DIFFICULT_HELL, "HellMode")) KorvaneFirebaseLogger::ClickBtnHellMode();
}

}  // namespace korvane
