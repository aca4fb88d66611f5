// The clan war's armory: the member's runes with what each does, the own clan's contributors of the week
// with the runes they hold, and the week's war result. Each opening starts on the runes and asks for them
// again; the other tabs ask when they open. The lists of the two member tabs fill from the answers.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/base/math.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ActionFailure;
struct SCClanWarGetRunes;
class InfiniteListWarResult;

class PopupArmory : public Component {
 public:
  static constexpr std::string_view TAB_ACTIVE = "2vs2_list_tab_1";
  static constexpr std::string_view TAB_DEACTIVE = "2vs2_list_tab_0";

  static void Describe(Schema<PopupArmory>& s);

  void bRune();
  void bContributor();
  void bWarResult();
  void bBack();

  // Puts a list's panel where the rune tab's first opening measured the popup's panel. Until then the
  // list stays where its template put it.
  void RestorePanel(Object& shown) const;
  bool IsSetData() const { return isSetData; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  enum class Tab { Rune, Contributor, WarResult };
  // False when the tab is open already.
  bool Open(Tab tab);
  void FillRuneDescriptions();
  void OnClanwarGetRune(const SCClanWarGetRunes& answer);
  void StopWaiting(const ActionFailure& failure);
  Routine Wait5s();

  Ref<Object> gRune;
  Ref<Object> gContributor;
  Ref<Object> gWarResult;
  Ref<Label> lMightRune;
  Ref<Label> lDimensionRune;
  Ref<Label> lRealityRune;
  Ref<Label> lIntelligentRune;
  Ref<Label> lEternalRune;
  Ref<Label> lSpiritRune;
  std::vector<Ref<Label>> listLabelRune;
  Ref<Image> sBtnRune;
  Ref<Image> sBtnContributor;
  Ref<Image> sBtnWarResult;
  Ref<Label> lBtnRune;
  Ref<Label> lBtnContributor;
  Ref<Label> lBtnWarResult;
  Ref<Object> fxloading;
  Ref<Object> lWarDayNotComeYet;
  Ref<Object> panel;
  Ref<InfiniteListWarResult> warResult;

  bool isSetData = false;
  bool isMeasuring = false;
  float vt2 = 0;  // the panel's scroll offset
  Vec2 vt3;       // its local position
  Vec2 vt4;       // its size
};

}  // namespace korvane
