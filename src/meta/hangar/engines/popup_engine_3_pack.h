// The offer of three packs, each with one engine of every type, gold and gems. Each can be taken once in a
// window: a day, which comes back after three or four.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base_engine.h"
#include "core/prelude.h"

namespace engine {
class Label;
class Toggle;
}  // namespace engine

namespace korvane {

class SlotEngine;

// Packs are numbered from 1.
namespace EnginePackOffer {

bool IsBought(int pack);
bool IsSoldOut();
// Opens a new window if one is due. False before the offer is unlocked, between windows and when sold out.
bool CheckWindow();
// The same, sold out or not.
bool IsWindowOpen();
// The store's product of a pack.
std::string ProductOf(int pack);
// Marks the pack bought and grants its engines, gold and gems. Gives the text shown.
std::string Grant(int pack, int gold, int gems, const std::vector<BaseEngine>& engines);
// What a purchase carries, so that a late delivery grants the same; and back. Nothing for another text.
std::string PayloadOf(int pack, int gold, int gems, const std::vector<BaseEngine>& engines);
std::optional<std::string> GrantPayload(const std::string& payload);

}  // namespace EnginePackOffer

class PopupEngine3Pack : public Component {
 public:
  static void Describe(Schema<PopupEngine3Pack>& s);

  void OnEnabled() override;

 private:
  void OnClickBtnBack();
  Routine CoCloseWithWindow();

  // Each shows its pack's page.
  std::vector<Ref<Toggle>> btnPacks;
};

class EnginePackPage : public Component {
 public:
  static void Describe(Schema<EnginePackPage>& s);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool OnPurchaseSuccessed(const std::string& productName);
  void OnClickEngineSlot(int slot);
  void OnClickBtnBuy();
  void Highlight(int slot);
  Routine CoAutoChangeEngine();
  std::vector<BaseEngine> Engines() const;

  int pack = 1;
  int starLevel = 1;
  EngineRarity rarity = EngineRarity::Common;
  int gold = 0;
  int gems = 0;
  std::vector<std::string> engineIds;

  std::vector<Ref<SlotEngine>> slotEngines;
  std::vector<Ref<Label>> lStatPercents;
  Ref<Object> selectedEffect;
  Ref<Label> lEngineName;
  Ref<Label> lPassiveDes;
  Ref<Label> lGold;
  Ref<Label> lGems;
  Ref<Object> btnBuy;
};

}  // namespace korvane
