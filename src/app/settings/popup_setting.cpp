/*
 * Shows the stored settings and writes each change back as the player makes it. The switch
 * handlers store the new value first and then call ShowSwitches, which reads everything again from
 * storage, so the sprites follow what is stored and not a copy held here. Sensitivity is stored as
 * a speed, while the bar works with a share of the full speed. Changes to the control side and the
 * sensitivity are also announced by message.
 */
#include "app/settings/popup_setting.h"

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/store_page.h"
#include "core/analytics/firebase_log_tessar.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/scene_names.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/content/schema.h"
#include "engine/net/link.h"
#include "engine/scene/messages.h"
#include "engine/storage/storage.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "online/cache_pvp.h"

namespace korvane {
namespace {

constexpr int kSwitchedBackOn = 2;
constexpr char kSensitivityKey[] = "SpeedPlayer_Scrollbar";
constexpr float kFirstSensitivity = 0.2f;
// The number that a full bar shows.
constexpr float kSensitivityScale = 5;

// On is whatever differs from kSwitchedOff, so both kSwitchedBackOn and any other stored number
// count as on.
bool IsAudioOn(const char* key) {
  return Storage::Values().GetInt(key) != SoundManager::kSwitchedOff;
}

// The speed that a full bar stands for. Storing multiplies by it and showing divides by it, so
// both must use the same number.
float FullSensitivity() {
  return static_cast<float>(GameContext::numChangeSpeedPlayer);
}

}  // namespace

// ShowSwitches picks these sprites by name at run time, so a sprite that it newly names belongs in
// this list too.
USES_ASSETS("sprite", "btn_{sound,soundoff,music,musicoff}", "Btn_ControlScheme_{L,R}");

void PopupSetting::OnEnabled() {
  ShowSwitches();
  SetScrollBar_SpeedPlayer();
}

void PopupSetting::Change_When_OpenPopup() {
  SoundManager::PlayShowPopup();
}

void PopupSetting::ShowSwitches() {
  btn_sound->SetSprite(IsAudioOn(SoundManager::kSoundKey) ? "btn_sound" : "btn_soundoff");
  btn_music->SetSprite(IsAudioOn(SoundManager::kMusicKey) ? "btn_music" : "btn_musicoff");
  // Switches that nothing could follow are replaced by the reason.
  const bool isSilent = Audio::IsSilent();
  btn_sound->object->SetActive(!isSilent);
  btn_music->object->SetActive(!isSilent);
  // The note is an optional field, so content without one still hides the switches.
  if (silentNote) silentNote->SetActive(isSilent);
  backgroundColtrol->SetSprite(CacheGame::ValueColtrolButtonSkill() != 0 ? "Btn_ControlScheme_L"
                                                                         : "Btn_ControlScheme_R");
  if (backgroundNotify)
    backgroundNotify->SetSprite(CachePvp::CanReceiveNotify() != 0 ? "btn_sound" : "btn_soundoff");
}

void PopupSetting::SoundButton() {
  ToggleAudio(SoundManager::kSoundKey);
}

void PopupSetting::MusicButton() {
  ToggleAudio(SoundManager::kMusicKey);
}

void PopupSetting::ToggleAudio(const char* key) {
  // The new state is stored before anything else, because ShowSwitches reads it from storage and
  // would otherwise draw the old one.
  Storage::Values().SetInt(key, IsAudioOn(key) ? SoundManager::kSwitchedOff : kSwitchedBackOn);
  SoundManager::PlayClickButton();
  ShowSwitches();
  // Asking for the scene's track plays or stops it, as the switches now say.
  if (Scenes::Current() == SceneNames::kHome || Scenes::Current() == SceneNames::kMap) {
    SoundManager::PlayHomeBG();
  } else {
    SoundManager::PlayMain2BG();
  }
}

void PopupSetting::buttonNotifycation() {
  CachePvp::SetCanReceiveNotify(CachePvp::CanReceiveNotify() == 1 ? 0 : 1);
  ShowSwitches();
  SoundManager::PlayClickButton();
}

void PopupSetting::Button_Change_Control() {
  CacheGame::SetValueColtrolButtonSkill(CacheGame::ValueColtrolButtonSkill() == 1 ? 0 : 1);
  ShowSwitches();
  // Sent after the store, so that a listener reading the setting finds the new side.
  Messages::Send("OnChangecontrol");
  SoundManager::PlayClickButton();
}

void PopupSetting::SetScrollBar_SpeedPlayer() {
  // With nothing stored yet, a fifth of the full speed is set first. The bar then stands at 0.2
  // and the label shows 0.2 * 5 = 1.
  if (!Storage::Values().HasKey(kSensitivityKey))
    CacheGame::SetSpeedPlayer(kFirstSensitivity * FullSensitivity());
  scrollbarValue->SetValue(CacheGame::GetSpeedPlayer() / FullSensitivity());
  ShowSensitivity();
}

void PopupSetting::Change_When_DragScrollBar() {
  CacheGame::SetSpeedPlayer(scrollbarValue->Value() * FullSensitivity());
  ShowSensitivity();
  Messages::Send("OnChangeSensitivity");
}

void PopupSetting::ShowSensitivity() {
  // Noting the language here is what keeps OnFrame from writing the label anew on every frame: it
  // calls again only once the language differs.
  sensitivityLanguage = Localization::Language();
  // Three significant digits at most, without trailing zeros: a bar at 0.5 shows 2.5 and a full
  // one shows 5. The decimal mark is put in afterwards, as the format itself writes a point.
  lSensitivity->SetText(WithDecimalMark(fmt::format("{:.3g}", scrollbarValue->Value() * kSensitivityScale)));
}

void PopupSetting::OnFrame() {
  if (sensitivityLanguage != Localization::Language()) ShowSensitivity();
}

void PopupSetting::RateButton() {
  SoundManager::PlayClickButton();
  OpenOwnStorePage();
  FirebaseLogTessar::LogClickButton("Rate");
  // The click alone marks the game as rated; nothing here learns whether the player left a rating.
  MarkGameRated();
}

void PopupSetting::MoreGameButton() {
  SoundManager::PlayClickButton();
  OpenStorePage(moreGameIdentifier);
}

void PopupSetting::GiftCodeButton() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::ShowGiftCodePopup();
}

void PopupSetting::BackButton() {
  SoundManager::PlayClickButton();
  object->SetActive(false);
  PopupManager::ShowChatWorldPopup();
}

void PopupSetting::Describe(Schema<PopupSetting>& s) {
  s.Base<Component>().Fields(FIELD(btn_sound).Required(), FIELD(btn_music).Required(),
                             FIELD(backgroundColtrol).Required(), FIELD(backgroundNotify),
                             FIELD(scrollbarValue).Required(), FIELD(lSensitivity).Required(),
                             FIELD(moreGameIdentifier), FIELD(silentNote));
  s.Operations(OP(Change_When_OpenPopup), OP(SoundButton), OP(MusicButton), OP(buttonNotifycation),
               OP(Button_Change_Control), OP(Change_When_DragScrollBar), OP(RateButton), OP(MoreGameButton),
               OP(GiftCodeButton), OP(BackButton));
}
REGISTER_COMPONENT(PopupSetting);

}  // namespace korvane
