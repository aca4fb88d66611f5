/*
 * Plays sounds through one manager that outlives its scene. The static calls name a source by
 * member pointer; Find looks it up on the manager, and the stored switches are read anew at each
 * call. Effects go through IfAudible, while the three music tracks go through PlayTrack and
 * StopTrack, which pair each source with a flag that tells whether it was started.
 */
#include "core/sound/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/content/scenes.h"
#include "engine/content/schema.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"

namespace korvane {
namespace {

Ref<SoundManager> mInstance;
RUN_WIDE(mInstance);

bool IsOff(const char* key) {
  return Storage::Values().GetInt(key) == SoundManager::kSwitchedOff;
}

}  // namespace

void SoundManager::Describe(Schema<SoundManager>& s) {
  s.Base<Component>().Fields(FIELD(soundHomeBG), FIELD(soundMainBG), FIELD(soundMain2BG));
  s.Fields(FIELD(soundClickButton), FIELD(soundGameWinShowText), FIELD(soundGameWinShowPopup),
           FIELD(soundGameLose), FIELD(soundShowPopup), FIELD(soundStarWin), FIELD(soundScore),
           FIELD(soundEnemy_Bullet), FIELD(soundEnemy_Laser), FIELD(soundPlayer_Enemy),
           FIELD(soundPlayer_Item), FIELD(enemyDie), FIELD(bossDie), FIELD(playerDie), FIELD(playerShow),
           FIELD(itemShow), FIELD(enemyShow), FIELD(highScore), FIELD(getCoinBig), FIELD(getCoinSmall),
           FIELD(soundPlayer_Sock), FIELD(airCraftSkill), FIELD(wingSkill), FIELD(airCraftShoot),
           FIELD(openBox), FIELD(getResource), FIELD(getReward), FIELD(getItem), FIELD(itemLaser),
           FIELD(itemWaveCutter), FIELD(itemBomb));
}
REGISTER_COMPONENT(SoundManager);
static const bool kButtonsClick = Button::SetClickSound(&SoundManager::PlayClickButton);

Ref<SoundManager> SoundManager::Instance() {
  if (!mInstance) mInstance = Scenes::FindByType<SoundManager>();
  // The result is not assigned because OnCreated of the new component sets mInstance. A manager
  // made this way has no sources set, so its calls stay silent.
  if (!mInstance && !Scenes::IsClosing()) Object::Create("SoundManager")->AddComponent<SoundManager>();
  return mInstance;
}

void SoundManager::OnCreated() {
  // A later scene may hold its own copy; it removes itself, and the first keeps its playing tracks
  // and flags.
  if (mInstance && mInstance != this) return object->Destroy();
  mInstance = this;
  object->KeepAcrossScenes();
}

void SoundManager::PlayHomeBG() {
  PlayTrack(&SoundManager::soundHomeBG, &SoundManager::isSoundHomeBG);
}

void SoundManager::PlayMainBG() {
  PlayTrack(&SoundManager::soundMainBG, &SoundManager::isSoundMainBG);
}

void SoundManager::PlayMain2BG() {
  PlayTrack(&SoundManager::soundMain2BG, &SoundManager::issoundMain2BG);
}

void SoundManager::StopHomeBG() {
  StopTrack(&SoundManager::soundHomeBG, &SoundManager::isSoundHomeBG);
}

void SoundManager::StopMainBG() {
  StopTrack(&SoundManager::soundMainBG, &SoundManager::isSoundMainBG);
}

void SoundManager::StopMain2BG() {
  StopTrack(&SoundManager::soundMain2BG, &SoundManager::issoundMain2BG);
}

void SoundManager::SoundBullet_Enemy() {
  if (const auto source = IfAudible(&SoundManager::soundEnemy_Bullet)) source->PlayOneShot(source->clip);
}

void SoundManager::SoundAirCraftSkill(std::string_view clip) {
  // Leaves before IfAudible, so an empty clip does not touch the source at all.
  if (clip.empty()) return;
  if (const auto source = IfAudible(&SoundManager::airCraftSkill)) source->PlayOneShot(clip);
}

void SoundManager::SoundWingSkill(std::string_view clip) {
  if (const auto source = IfAudible(&SoundManager::wingSkill)) source->PlayOneShot(clip);
}

Ref<AudioSource> SoundManager::Find(Source source) {
  const Ref<SoundManager> manager = Instance();
  // Empty both without a manager and where its field was never filled, so callers need one test
  // for the two cases.
  return manager ? (*manager).*source : nullptr;
}

Ref<AudioSource> SoundManager::IfAudible(Source source) {
  const Ref<AudioSource> found = Find(source);
  // Only the sound switch counts here; the music switch affects tracks alone. Stopping the source
  // also cuts off an effect that began before the switch was turned off.
  if (!found || !IsOff(kSoundKey)) return found;
  found->Stop();
  return nullptr;
}

void SoundManager::Restart(Source source) {
  if (const auto audible = IfAudible(source)) audible->Play();
}

void SoundManager::PlayTrack(Source track, Flag started) {
  if (IsOff(kSoundKey) || IsOff(kMusicKey)) return StopTrack(track, started);
  const Ref<AudioSource> source = Find(track);
  // A source that was found proves that Instance has set mInstance, so it can be used directly.
  // The flag makes a second PlayHomeBG do nothing until StopHomeBG clears it. Starting one track
  // does not stop another: the caller does that.
  if (!source || (*mInstance).*started) return;
  source->Play();
  (*mInstance).*started = true;
}

void SoundManager::StopTrack(Source track, Flag started) {
  const Ref<AudioSource> source = Find(track);
  if (!source) return;
  // Clearing the flag along with the stop is what lets the next PlayTrack start the track again,
  // as after music is switched off and on.
  source->Stop();
  (*mInstance).*started = false;
}

}  // namespace korvane
