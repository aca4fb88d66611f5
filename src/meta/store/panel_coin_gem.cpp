#include "meta/store/panel_coin_gem.h"

#include <algorithm>
#include <cmath>

#include "app/popups/popup_manager_orlen.h"
#include "core/analytics/firebase_logger.h"
#include "core/game_context.h"
#include "core/popups_by_name.h"
#include "core/remote/config_loader_init.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "meta/store/iap_callback_manager.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

constexpr float kSecondsPerUnit = 0.003f;
constexpr float kLongestCount = 2;
constexpr int kHeapOfGold = 11;

// The wallet, below, counts through the bar where the scene has one.
const bool countsTheWallet =
    Wallet::CountOnBarWith([](BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
      const Ref<PanelCoinGem> bar = PanelCoinGem::Instance();
      if (bar) bar->Add(currency, amount, why, where);
      return bool(bar);
    });
const bool showsTheOffers = Wallet::ShowOffersOnBarWith([] {
  if (const Ref<PanelCoinGem> bar = PanelCoinGem::Instance()) {
    bar->ShowGlowButtonIapGold();
    bar->ShowGlowButtonIapGem();
  }
});

}  // namespace

void PanelCoinGem::Describe(Schema<PanelCoinGem>& s) {
  s.Base<Component>().Fields(FIELD(lNumCoinTop).Required(), FIELD(lNumGemTop).Required(),
                             FIELD(lNumEnergyTop).Required(), FIELD(glowPackX2Gold).Required(),
                             FIELD(glowPackSeverX2AllGold).Required(), FIELD(glowPackX2Gem).Required(),
                             FIELD(glowPackSeverX2AllGem).Required(), FIELD(energyButton).Required());
  s.Operations(OP(Btn_IapCoinTop), OP(Btn_IapGemTop));
}
REGISTER_COMPONENT(PanelCoinGem);

// At every showing, since a level pays its gold straight into the saved game while the bar is hidden.
void PanelCoinGem::OnEnabled() {
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem, BuyType::Energy})
    Count(currency, Wallet::Balance(currency));
  ShowGlowButtonIapGold();
  ShowGlowButtonIapGem();
}

// Purchases that the store paid while nobody could grant them arrive with the first menu that has the bar,
// and so do those whose goods a copy of the saved game taken while it shows lacks.
void PanelCoinGem::OnStarted() {
  StartRoutine(DeliverPurchases());
  Online().account.session.loadedProfile.Add(this, [this] { StartRoutine(DeliverPurchases()); });
}

// The saved game's purse also changes past the bar (a duel's stake, a force from the server, a reward paid
// as the home screen opens): the counter follows from the total it stood on.
void PanelCoinGem::OnLateFrame() {
  for (const BuyType currency : {BuyType::Gold, BuyType::Gem, BuyType::Energy}) {
    if (Wallet::Balance(currency) != CountedTo(currency)) Count(currency, CountedTo(currency));
  }
}

Routine PanelCoinGem::DeliverPurchases() {
  // Out of the frame that takes a copy, once that copy is whole.
  co_await NextFrame();
  co_await Until(
      [] { return ConfigLoaderInit::Instance() && ConfigLoaderInit::Instance()->loadDataExcelCompleted; });
  IAPCallbackManager::DeliverUnfinished();
}

void PanelCoinGem::Add(BuyType currency, int amount, Why_SourceSink why, Where_SourceSink where) {
  if (currency == BuyType::Gold && amount >= kHeapOfGold) {
    SoundManager::SoundGetCoinBig();
  } else if (amount != 0) {
    SoundManager::SoundGetCoinSmall();
  }
  const int before = Wallet::Balance(currency);
  if (currency == BuyType::Gold) Log::Error("{}-numCoinAdd-{}", before, amount);
  Wallet::AddQuietly(currency, amount, why, where);
  Count(currency, before);
}

void PanelCoinGem::Count(BuyType currency, int from) {
  const Ref<Label> counter = CounterOf(currency);
  // In double, because a float cannot hold a large total exactly.
  const double start = from;
  const double end = CountedTo(currency) = Wallet::Balance(currency);
  const auto show = [=](float progress) {
    counter->SetText(GameContext::FormatNumber(std::llround(std::lerp(start, end, progress))));
  };
  Tweens::Kill(counter);
  show(0);
  if (start == end) return;
  const float seconds = std::min(kSecondsPerUnit * static_cast<float>(std::abs(end - start)), kLongestCount);
  Tweens::Number(counter, 0, 1, seconds, show).InRealTime();
}

Ref<Label> PanelCoinGem::CounterOf(BuyType currency) const {
  if (currency == BuyType::Gold) return lNumCoinTop;
  return currency == BuyType::Gem ? lNumGemTop : lNumEnergyTop;
}

int& PanelCoinGem::CountedTo(BuyType currency) {
  if (currency == BuyType::Gold) return countedTo[0];
  return countedTo[currency == BuyType::Gem ? 1 : 2];
}

void PanelCoinGem::ShowGlowButtonIapGold() {
  glowPackX2Gold->SetActive(Online().config.x2PurchaseGold != 1);
  glowPackSeverX2AllGold->SetActive(Online().config.x2PurchaseGold == 1);
}

void PanelCoinGem::ShowGlowButtonIapGem() {
  glowPackX2Gem->SetActive(Online().config.x2PurchaseGem != 1);
  glowPackSeverX2AllGem->SetActive(Online().config.x2PurchaseGem == 1);
}

void PanelCoinGem::ShowEnergyButton() {
  energyButton->SetActive(true);
  Count(BuyType::Energy, Wallet::Balance(BuyType::Energy));
}

void PanelCoinGem::HideEnergyButton() {
  energyButton->SetActive(false);
}

void PanelCoinGem::Btn_IapCoinTop() {
  SoundManager::PlayShowPopup();
  PopupsByName::OpenShop(TypePanelShowInShop::IapGold);
  KorvaneFirebaseLogger::ClickBtnGoldTop();
}

void PanelCoinGem::Btn_IapGemTop() {
  SoundManager::PlayShowPopup();
  PopupsByName::OpenShop(TypePanelShowInShop::IapGem);
  KorvaneFirebaseLogger::ClickBtnGemTop();
}

}  // namespace korvane
