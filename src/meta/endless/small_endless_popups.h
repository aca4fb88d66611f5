// The small popups of the endless screens. Three of them take gems, and then tell their screen what has
// been paid for; the fourth lists the quest levels.
#pragma once

#include <vector>

#include "app/popups/popup_key.h"
#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

// Swaps a slot's quest for another, free once a day.
class PopupReplaceQuestEndless : public Component, public OpensWith<int> {
 public:
  static void Describe(Schema<PopupReplaceQuestEndless>& s);
  void OpenWith(const int& slot) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void ButtonReplace();
  void ButtonCancel();

 private:
  Ref<Object> gFree;
  Ref<Object> gPaid;
  Ref<Label> lNameQuest;
  Ref<Label> lValueGem;
  int index = 0;
};

// Ends a slot's wait for its next quest.
class PopupNextQuestEndless : public Component, public OpensWith<int> {
 public:
  static void Describe(Schema<PopupNextQuestEndless>& s);
  void OpenWith(const int& slot) override;
  void ButtonReplace();
  void ButtonCancel();

 private:
  Ref<Label> lDescription;
  Ref<Label> lValueGem;
  int index = 0;
};

// Ends the chosen aircraft's rest.
class PopupChargeEndless : public Component {
 public:
  static void Describe(Schema<PopupChargeEndless>& s);
  void ButtonReplace();
  void ButtonCancel();
  void OnEnabled() override;

 private:
  Ref<Label> lDescription;
  Ref<Label> lValueGem;
};

class PopupQuestInfoEndless : public Component {
 public:
  static void Describe(Schema<PopupQuestInfoEndless>& s);
  void ButtonBack();
  void OnEnabled() override;

 private:
  // One of each for every tier.
  std::vector<Ref<Label>> listQuestName;
  std::vector<Ref<Label>> listQuestDesc;
  std::vector<Ref<Label>> listQuestBoxValue;
};

}  // namespace korvane
