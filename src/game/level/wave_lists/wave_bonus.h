// The HUD's wave number, with the bonus that each new wave brings: gold in an endless run, where every tenth
// wave also offers a talent, and the event's items in an event level.
#pragma once

#include "core/game_context.h"
#include "core/prelude.h"

namespace engine {
class Label;
}

namespace korvane {

struct NextWaveRow;

class WaveBonusDisplay : public Component {
 public:
  static void Describe(Schema<WaveBonusDisplay>& s);
  void OnStarted() override;

 protected:
  explicit WaveBonusDisplay(GameContext::ModeGamePlay mode) : mode(mode) {}
  // The table's last row stands for all later waves.
  virtual const NextWaveRow& RowOf(int wave) const = 0;
  virtual void OnWaveReached(const NextWaveRow& row) {}

  Ref<Label> lBonusWave;

 private:
  void OnNextWave(int index);

  GameContext::ModeGamePlay mode;
  Ref<Label> lnumWave;
};

class CoinBonusWaveEndless : public WaveBonusDisplay {
 public:
  CoinBonusWaveEndless() : WaveBonusDisplay(GameContext::ModeGamePlay::EndLess) {}
  static void Describe(Schema<CoinBonusWaveEndless>& s);
  void OnStarted() override;

 private:
  const NextWaveRow& RowOf(int wave) const override;
  void OnWaveReached(const NextWaveRow& row) override;
  Routine OfferTalent();

  Ref<Object> popupItemBonusEndless;
};

// Only for show: the level's items are counted as they are picked up.
class BonusNextWaveEvent : public WaveBonusDisplay {
 public:
  BonusNextWaveEvent() : WaveBonusDisplay(GameContext::ModeGamePlay::Events) {}
  static void Describe(Schema<BonusNextWaveEvent>& s);

 private:
  const NextWaveRow& RowOf(int wave) const override;
};

}  // namespace korvane
