// One quest slot of the endless screen: the task with its reward, or the time until the next one.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

class EndlessQuestRow : public Component {
 public:
  static void Describe(Schema<EndlessQuestRow>& s);
  void Show(int slot);

 private:
  void ShowQuest(int slot, bool isDone);
  void ShowWait(int slot);
  void ShowReplaceButton(int slot);

  Ref<Label> lName;
  Ref<Label> lDescription;
  Ref<Object> buttonClaim;
  Ref<Object> buttonShowInfo;
  Ref<Object> rewardObject;
  Ref<Image> sReward;
  Ref<Label> lReward;
  Ref<Object> waitIcon;
  Ref<Image> sReplace;
  Ref<Label> lReplacePrice;
  Ref<Object> replaceGem;
};

}  // namespace korvane
