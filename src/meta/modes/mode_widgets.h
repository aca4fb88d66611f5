// What the screens of the daily modes, boss assault and the extra modes, have in common.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/device_types.h"
#include "core/prelude.h"
#include "core/reward_item.h"
#include "core/source_sink.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class BackKey;

// The devices that a mode allows today, and those of them that have been flown.
struct DailyDevices {
  bool IsAllowed(int type) const { return std::ranges::count(allowed, type) > 0; }
  bool IsUsed(int type) const { return std::ranges::count(used, type) > 0; }
  bool AreAllUsed() const { return used.size() >= allowed.size(); }
  // The term that says why that aircraft cannot fly; empty where it can.
  std::string_view AircraftRefusal(int type) const;

  DeviceKind kind = DeviceKind::Aircraft;
  std::vector<int> allowed;
  std::vector<int> used;
};

// Their pictures, with a lock on each that has been flown.
class DailyDeviceStrip : public Component {
 public:
  static void Describe(Schema<DailyDeviceStrip>& s);

  void Show(const DailyDevices& devices);

 private:
  std::vector<Ref<Image>> pictures;
  std::vector<Ref<Object>> locks;
};

// One of a mode's rewards: what it may be and, once it is won, what it was.
class ModeRewardCell : public Component {
 public:
  static void Describe(Schema<ModeRewardCell>& s);

  void ShowPromise();
  void ShowWon(const ItemVolumeKorvaneMail& reward);

  // The progress that wins it.
  Ref<Label> goal;

 private:
  SpriteName promisedIcon;
  std::string promisedAmount;
  Ref<Image> icon;
  Ref<Label> amount;
  Ref<Object> check;
};

// The back key's first rows on these screens: the hangar, the shop and the videos. False where none is open.
bool CloseWhatCoversModeScreen(const BackKey& backKey);
// For a result screen: uploads are held back during a level.
void UploadProfileAfterMode(Why_SourceSink mode);

}  // namespace korvane
