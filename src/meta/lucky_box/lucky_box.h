// The lucky box of the home screen: a gold, a gem and an engine chest, each opened one at a time or ten at a
// time. Every opening takes its price, draws from its chest's table and grants in the same frame, and only
// then plays the reveal; so a game that ends during the reveal has lost nothing and paid nothing twice.
#pragma once

#include <functional>
#include <vector>

#include "core/prelude.h"
#include "core/tables/table.h"

namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

namespace korvane {

class ElementItemInfo;
struct GiftGranter;
struct LuckyBoxRow;
class PanelReward;
class PanelRewardsInfo;
class LuckyBoxFreeVideo;

class LuckyChestManager : public Component {
 public:
  NESTED_ENUM(ChestType, GoldChest, GemChest, EngineChest);

  static constexpr char LOCK_CHEST_SPRITE[] = "EmpowerChest_lock";
  static constexpr char UNLOCK_CHEST_SPRITE[] = "EmpowerChest_p2";

  static void Describe(Schema<LuckyChestManager>& s);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnChangeChestType(ChestType type);
  void ShowGold() { OnChangeChestType(ChestType::GoldChest); }
  void ShowGem() { OnChangeChestType(ChestType::GemChest); }
  void ShowEngine() { OnChangeChestType(ChestType::EngineChest); }

 private:
  // The engine chest is open past a level, and its buttons with it.
  void ShowEngineLock();

  Ref<Object> panelGold;
  Ref<Object> panelGem;
  Ref<Object> panelEngine;
  Ref<Image> engineChest;
  Ref<Object> fxEngineChest;
  Ref<Label> lUnlockAt;
  // The carousel of the three chests, whose middle one is on offer.
  Ref<ScrollView> uiScrollview;
  Ref<Object> btnSmallEngine;
  Ref<Object> btnBigEngine;
  ChestType chestType = ChestType::GoldChest;
};

class PopupLuckyBox : public Component {
 public:
  // A box is being opened, and no other may be until its reveal is confirmed.
  static inline bool isClickBtnOpenBox = false;

  static void Describe(Schema<PopupLuckyBox>& s);

  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void ShowPopup();
  void OnClickBtnBack();
  void OnClickBtnBackOnDevice();
  void OnClickBtnSmallGold();
  void OnclickBtnBigGold();
  void OnClickBtnSmallGem();
  void OnClickBtnBigGem();
  void OnClickBtnSmallEngine();
  void OnClickBtnBigEngine();
  void ShowGoldPanelRewardsInfo();
  void ShowGemPanelRewardsInfo();
  void ShowEnginePanelRewardsInfo();
  bool NeedRewardSpecialAmount() const { return false; }

  static int GetRandomIndexGold();
  static int GetRandomIndexGem();
  static int GetRandomIndexEngine();

  // The free small gold chest of the day, granted by a video.
  void CallBackFinishVideoAds();
  bool hasFreeGoldChest = false;

 private:
  using ChestType = LuckyChestManager::ChestType;

  void Open(ChestType chest, int amount);
  // Draws `amount` rows of a chest's table, shows each in its cell and grants it. A copy of the saved game
  // taken before the server holds them that lacks them has them made again where it can spend there what the
  // opening spent, `spend` ("Gold:PRICE", "Gem:PRICE", "Free:MILLISECONDS"), in this run or a later one
  // (UnheldPays).
  void GiveDraws(ChestType chest, int amount, const std::string& spend);
  Ref<ElementItemInfo> CellFor(int amount, int draw) const;
  void Reveal(ChestType chest, int amount);
  void DisplayValuableItems();
  void SetTextPrice();
  void Hide();

  Ref<Object> popupLuckyBoxInvi;
  Ref<PanelReward> panelReward;
  Ref<ElementItemInfo> item;
  std::vector<Ref<ElementItemInfo>> listItem;
  Ref<PanelRewardsInfo> panelRewardsInfo;
  Ref<Object> btnLuckyBox;
  std::vector<Ref<ElementItemInfo>> goldItemsValuable;
  std::vector<Ref<ElementItemInfo>> gemItemsValuable;
  std::vector<Ref<ElementItemInfo>> engineItemsValuable;
  Ref<Label> lSmallGold;
  Ref<Label> lBigGold;
  Ref<Label> lSmallGem;
  Ref<Label> lBigGem;
  Ref<LuckyBoxFreeVideo> luckyboxFreeVideo;
};

}  // namespace korvane
