// The map's three buttons for Normal, Hard and Hell. Each difficulty has its own unlocked level and stars.
#pragma once

#include "core/singleton.h"

namespace engine {
class Image;
}

namespace korvane {

class ChangeDifficultCampaign : public Singleton<ChangeDifficultCampaign> {
 public:
  static constexpr char kChangedMessage[] = "OnChangeDifficultMode";

  static void Describe(Schema<ChangeDifficultCampaign>& s);

  void ButtonNomal();
  void ButtonHard();
  void ButtonHell();

  void OnCreated() override;

 private:
  void ChangeData();
  // False where that difficulty was chosen already.
  bool SwitchTo(std::string_view difficulty, std::string_view clickName);

  Ref<Image> sNomal;
  Ref<Image> sHard;
  Ref<Image> sHell;
  // Each shows only while its difficulty is chosen.
  Ref<Object> objLabelNomal;
  Ref<Object> objLabelHard;
  Ref<Object> objLabelHell;
  Ref<Image> sIconStarTop;
};

}  // namespace korvane
