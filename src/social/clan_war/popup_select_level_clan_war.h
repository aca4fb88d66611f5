// The clan war's start popup. On a collection day it starts the level that the day view chose, with the
// carried items; on a war day it starts the round's boss, with at most one rune. The server answers the
// start, and its answer enters the level (or says why not).
#pragma once

#include <array>
#include <vector>

#include "core/prelude.h"
#include "kit/delay.h"

namespace engine {
class FrameAnimation;
class Image;
class Label;
}  // namespace engine

namespace korvane {

struct ClanWarInfo;
struct SCClanWarInfo;

// One ship of the strip: its picture, and a mark once it has flown this week.
class ItemAircraftClanWar : public Component {
 public:
  static void Describe(Schema<ItemAircraftClanWar>& s);
  void SetData(int aircraftType, bool used, bool locked);

 private:
  Ref<Image> picture;
  Ref<Object> usedMark;
  Color alpha{1, 1, 1, 0.27f};
};

class PopupSelectLevel : public Component {
 public:
  static constexpr std::string_view MIGHT_RUNE = "ClanWar_Prepaire_Rune_Purple";
  static constexpr std::string_view DIMENSION_RUNE = "ClanWar_Prepaire_Rune_Blue";
  static constexpr std::string_view REALITY_RUNE = "ClanWar_Prepaire_Rune_Red";
  static constexpr std::string_view INTELLIGENT_RUNE = "ClanWar_Prepaire_Rune_Yellow";
  static constexpr std::string_view ETERNAL_RUNE = "ClanWar_Prepaire_Rune_Green";
  static constexpr std::string_view SPIRIT_RUNE = "ClanWar_Prepaire_Rune_Orange";

  static void Describe(Schema<PopupSelectLevel>& s);

  void ButtonBack();
  void ButtonStart();
  void Button_Rune1() { ToggleRune(0); }
  void Button_Rune2() { ToggleRune(1); }
  void Button_Rune3() { ToggleRune(2); }
  void Button_Rune4() { ToggleRune(3); }
  void Button_Rune5() { ToggleRune(4); }
  void Button_Rune6() { ToggleRune(5); }
  void DisableRune();
  void SetDataItemStart();

  static std::string_view GetSpriteName(std::string_view rune);
  // The rune's text with its configured value; empty for an unknown rune.
  static std::string GetDescriptionFromRune(const ClanWarInfo& info, std::string_view rune);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // A start is on its way: no second one until it is answered or has failed.
  static bool IsStarting();
  void BuildShipStrip();
  void OnChooseAirCraft(int type);
  void ApplyUsedShipRule();
  void ToggleRune(int slot);
  void DrawRune(int slot);
  void ShowNotifiClickUseItem(std::string_view text);
  // The slot's entry of the state's runes, or null for a slot that the state does not fill.
  const struct RuneInfo* RuneAt(int slot) const;

  Ref<Label> lTitle;
  Ref<Object> gCollection;
  Ref<Object> gWarDay;
  Template itemAircraftPrefab;
  Ref<Object> wrapContent;
  std::vector<Ref<Object>> runeButtons;
  Ref<Label> labelNotifiClickItem;
  Ref<Object> gButtonNext;
  Ref<Object> gLabelWarning;

  std::shared_ptr<SCClanWarInfo> held;
  const ClanWarInfo* info = nullptr;
  int aircraft = 0;
  // Survive closing and opening; an empty slot clears its own.
  std::array<int, 6> usedRune{};
  std::vector<Ref<ItemAircraftClanWar>> items;
  DisposableCoroutine hidingNotice;
};

}  // namespace korvane
