// The settings: sound, music, notifications, the side of the skill button and how far the ship follows a
// drag. Each change is stored at once. The same controls sit in the pause popup (settings/controls).
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class Slider;
}  // namespace engine

namespace korvane {

class PopupSetting : public Component {
 public:
  void Change_When_OpenPopup();

  void SoundButton();
  void MusicButton();
  void buttonNotifycation();
  void Button_Change_Control();
  void Change_When_DragScrollBar();

  void RateButton();
  void MoreGameButton();
  void GiftCodeButton();
  void BackButton();

  void OnEnabled() override;
  // The language may change while the popup shows, and the sensitivity's decimal mark with it.
  void OnFrame() override;
  static void Describe(Schema<PopupSetting>& s);

 private:
  void ToggleAudio(const char* key);
  void ShowSwitches();
  void SetScrollBar_SpeedPlayer();
  void ShowSensitivity();

  Ref<Image> btn_sound;
  Ref<Image> btn_music;
  Ref<Image> backgroundColtrol;
  // Only the full popup has it.
  Ref<Image> backgroundNotify;
  Ref<Slider> scrollbarValue;
  Ref<Label> lSensitivity;
  std::string sensitivityLanguage;
  // The store's name for our other game.
  std::string moreGameIdentifier;
  // Says why the sound switches are gone.
  Ref<Object> silentNote;
};

}  // namespace korvane
