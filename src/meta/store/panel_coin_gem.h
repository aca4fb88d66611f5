// The bar at the top of the menus, with the player's gold, gems and (on the wing screen) energy. A change
// that goes through it is stored at once; the counter then catches up, to the sound of coins. Code that may
// run without a bar uses Wallet; a change made past both is counted at the next frame, silently.
#pragma once

#include "core/save/wallet.h"
#include "core/singleton.h"

namespace engine {
class Label;
}

namespace korvane {

class PanelCoinGem : public Singleton<PanelCoinGem> {
 public:
  static void Describe(Schema<PanelCoinGem>& s);
  void OnEnabled() override;
  void OnStarted() override;
  void OnLateFrame() override;

  // A negative amount spends. No amount is refused: whoever spends checks the balance first.
  void Add(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where);
  void AddCoinTop(int amount, Why_SourceSink why, Where_SourceSink where) {
    Add(BuyType::Gold, amount, why, where);
  }
  void AddGemTop(int amount, Why_SourceSink why, Where_SourceSink where) {
    Add(BuyType::Gem, amount, why, where);
  }
  void AddEnergyTop(int amount, Why_SourceSink why, Where_SourceSink where) {
    Add(BuyType::Energy, amount, why, where);
  }

  // Each shop button glows in one of two ways, by whether the server is doubling every pack.
  void ShowGlowButtonIapGold();
  void ShowGlowButtonIapGem();

  void ShowEnergyButton();
  void HideEnergyButton();

  void Btn_IapCoinTop();
  void Btn_IapGemTop();

 private:
  Routine DeliverPurchases();
  // Counts from the old total to the one now saved.
  void Count(BuyType currency, int from);
  Ref<Label> CounterOf(BuyType currency) const;
  int& CountedTo(BuyType currency);

  Ref<Label> lNumCoinTop;
  Ref<Label> lNumGemTop;
  Ref<Label> lNumEnergyTop;
  Ref<Object> glowPackX2Gold;
  Ref<Object> glowPackSeverX2AllGold;
  Ref<Object> glowPackX2Gem;
  Ref<Object> glowPackSeverX2AllGem;
  Ref<Object> energyButton;
  // The totals that the counters show or count to: gold, gems, energy.
  int countedTo[3] = {};
};

}  // namespace korvane
