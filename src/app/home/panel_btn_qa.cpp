/*
 * Answers a press of the quests and achievements button: the popup and its sound wait on
 * GameContext::readyClickShowPopup, while the world chat is hidden and the click logged whether or
 * not the popup opens.
 */
#include "app/home/panel_btn_qa.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/game_context.h"
#include "core/sound/sound_manager.h"
#include "engine/content/schema.h"

namespace korvane {

void PanelBtnQA::Describe(Schema<PanelBtnQA>& s) {
  s.Base<Component>().Fields(FIELD(glowBtnQA).Required());
  s.Operations(OP(Button_Quest_Achi));
}
REGISTER_COMPONENT(PanelBtnQA);

void PanelBtnQA::Button_Quest_Achi() {
  if (GameContext::readyClickShowPopup) {
    SoundManager::PlayShowPopup();
    PopupManagerOrlen::ShowQAPopup();
  }
  PopupManager::HideChatWorldPopup();
  FirebaseLogTessar::LogClickButton("QA");
}

}  // namespace korvane
