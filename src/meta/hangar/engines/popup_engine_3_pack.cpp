/*
 * Offers three engine packs for real money during a window that opens again every few days.
 * EnginePackOffer holds the rules, and its state, the bought flags and the two dates, lives in
 * SornCacheGame. The popup shows a tab for each pack not yet bought and closes when the window
 * ends; a page shows one pack's goods and starts its purchase. Goods are given out in
 * EnginePackOffer::Grant, reached either from the page that hears of the purchase or through
 * GrantPayload, which needs only the text sent along with it.
 */
#include "meta/hangar/engines/popup_engine_3_pack.h"

#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/engine_sheets.h"
#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/scene/timers.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "meta/catalog/hangar_value.h"
#include "meta/hangar/engines/engine_messages.h"
#include "meta/hangar/engines/engine_toasts.h"
#include "meta/hangar/engines/slot_engine.h"
#include "meta/store/iap_callback_manager.h"
#include "meta/store/orlen_utils.h"

namespace korvane {
namespace {

constexpr int kFirstLevel = 22;
constexpr int kWindowDays = 1;
constexpr float kFewestDaysToNextWindow = 3;
constexpr float kMostDaysToNextWindow = 4;
constexpr float kHighlightSeconds = 3;
constexpr float kNoticeDelay = 0.56f;

// The setters take an int, so false and true arrive as 0 and 1.
struct BoughtFlag {
  bool (*get)();
  void (*set)(int);
};

// Packs are numbered from 1, so pack 1 is at index 0. Another number makes at() throw in IsBought
// and Grant.
constexpr std::array<BoughtFlag, 3> kBought = {{
    {SornCacheGame::IsAlreadyBuyEngine3Pack1, SornCacheGame::SetAlreadyBuyEngine3Pack1},
    {SornCacheGame::IsAlreadyBuyEngine3Pack2, SornCacheGame::SetAlreadyBuyEngine3Pack2},
    {SornCacheGame::IsAlreadyBuyEngine3Pack3, SornCacheGame::SetAlreadyBuyEngine3Pack3},
}};

// Clears the flags so that each pack can be bought once in every window. The start date saved here
// is that of the next window, not of this one: a window opened on day 0 ends on day 1, and the
// next may open from some moment between day 3 and day 4.
void OpenWindow(DateTime now) {
  for (const BoughtFlag& flag : kBought)
    flag.set(false);
  SornCacheGame::SetEngine3PackExpiredDate(now.AddDays(kWindowDays));
  SornCacheGame::SetEngine3PackStartDate(
      now.AddDays(Random::Range(kFewestDaysToNextWindow, kMostDaysToNextWindow)));
}

}  // namespace

USES_ASSETS("term", "Notifi_HaveReceived_ChangeKey", "gold", "gem");

bool EnginePackOffer::IsBought(int pack) {
  return kBought.at(pack - 1).get();
}

bool EnginePackOffer::IsSoldOut() {
  return std::ranges::all_of(kBought, [](const BoughtFlag& flag) { return flag.get(); });
}

bool EnginePackOffer::CheckWindow() {
  // IsWindowOpen has to be asked first, because it may open a new window and clear the flags. The
  // other way round, a sold-out window would end the test early and the next would not open from
  // here.
  return IsWindowOpen() && !IsSoldOut();
}

// More than a question: when the next window is due, this call opens it and saves its dates.
bool EnginePackOffer::IsWindowOpen() {
  if (CacheGame::GetMaxLevel3Difficult() < kFirstLevel) return false;
  // A window opens by the least that the time can be, and closes by the most, so that no clock of the
  // device's moves it outside its time.
  const DateTime reached = ServerClock::Reached();
  // With an end on day 1 and a next start on day 3.5, day 2 returns false and day 4 opens a window
  // that lasts until day 5.
  if (reached >= SornCacheGame::GetEngine3PackExpiredDate()) {
    if (reached < SornCacheGame::GetEngine3PackStartDate()) return false;
    OpenWindow(reached);
  }
  // When the end lies between the two times, the offer is closed but not yet renewed.
  return ServerClock::Counted() < SornCacheGame::GetEngine3PackExpiredDate();
}

void PopupEngine3Pack::Describe(Schema<PopupEngine3Pack>& s) {
  s.Base<Component>().Fields(FIELD(btnPacks).Required());
  s.Operations(OP(OnClickBtnBack));
}
REGISTER_COMPONENT(PopupEngine3Pack);

void PopupEngine3Pack::OnEnabled() {
  Ref<Toggle> firstOnSale = btnPacks.back();
  // Runs from the last pack down, so that the lowest one on sale is kept: with pack 1 bought, tab
  // 3 is taken first and then tab 2. If all are bought, the last tab stays chosen though hidden.
  // Every tab is switched off before the chosen one is switched on.
  for (int pack = std::ssize(btnPacks); pack >= 1; --pack) {
    const Ref<Toggle>& tab = btnPacks.at(pack - 1);
    tab->SetOn(false);
    tab->object->SetActive(!EnginePackOffer::IsBought(pack));
    if (tab->object->IsActiveSelf()) firstOnSale = tab;
  }
  firstOnSale->SetOn(true);
  StartRoutine(CoCloseWithWindow());
}

// The popup goes with the offer's button when the window ends, so that no pack is sold past it.
Routine PopupEngine3Pack::CoCloseWithWindow() {
  // Waits for the window alone and not for CheckWindow, so buying the last pack doesn't close the
  // popup.
  co_await Until([] { return !EnginePackOffer::IsWindowOpen(); });
  PopupManagerOrlen::HideEngine3PackPopup();
}

void PopupEngine3Pack::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  PopupManagerOrlen::HideEngine3PackPopup();
}

void EnginePackPage::Describe(Schema<EnginePackPage>& s) {
  s.Base<Component>().Fields(FIELD(pack), FIELD(starLevel), FIELD(rarity), FIELD(gold), FIELD(gems),
                             FIELD(engineIds).Required(), FIELD(slotEngines).Required(),
                             FIELD(lStatPercents).Required(), FIELD(selectedEffect).Required(),
                             FIELD(lEngineName).Required(), FIELD(lPassiveDes).Required(),
                             FIELD(lGold).Required(), FIELD(lGems).Required(), FIELD(btnBuy).Required());
  s.Operations(OP(OnClickEngineSlot), OP(OnClickBtnBuy));
}
REGISTER_COMPONENT(EnginePackPage);

// Star level and rarity are the page's and shared by all its engines; only the type is looked up
// by id.
std::vector<BaseEngine> EnginePackPage::Engines() const {
  std::vector<BaseEngine> engines;
  for (const std::string& id : engineIds)
    engines.emplace_back(id, starLevel, rarity, static_cast<EngineTypeEnum>(EnginesSheet::Get(id).type));
  return engines;
}

void EnginePackPage::OnEnabled() {
  const std::vector<BaseEngine> engines = Engines();
  // Needs at least as many slots and labels as there are engine ids, or at() throws. The slots
  // must be loaded before CoAutoChangeEngine starts, because Highlight reads the engine out of the
  // slot.
  for (size_t i = 0; i < engines.size(); ++i) {
    slotEngines.at(i)->LoadEngine(engines[i]);
    lStatPercents.at(i)->SetText(StatPercentText(engines[i]));
  }
  lGold->SetText(GameContext::FormatNumber(gold));
  lGems->SetText(GameContext::FormatNumber(gems));
  btnBuy->SetActive(!EnginePackOffer::IsBought(pack));
  if (const Ref<Object> price = btnBuy->Find("Label"))
    OrlenUtils::ShowPrice(*price->GetComponent<Label>(),
                          OrlenUtils::GetIapLocalizedPrice(EnginePackOffer::ProductOf(pack)));
  IAPCallbackManager::Subscribe(this,
                                [this](const std::string& product) { return OnPurchaseSuccessed(product); });
  StartRoutine(CoAutoChangeEngine());
}

// Goes round the slots, 0, 1, 2 and back to 0 when there are three, until a click on a slot stops
// it.
Routine EnginePackPage::CoAutoChangeEngine() {
  for (int slot = 0;; slot = (slot + 1) % std::ssize(slotEngines)) {
    Highlight(slot);
    co_await Seconds(kHighlightSeconds);
  }
}

void EnginePackPage::OnClickEngineSlot(int slot) {
  // Without this the round would soon move the highlight off the slot that the player chose. It
  // starts again when the page is next enabled.
  StopAllRoutines();
  Highlight(slot);
}

void EnginePackPage::Highlight(int slot) {
  const SlotEngine& view = *slotEngines.at(slot);
  selectedEffect->SetPosition(view.object->Position());
  lEngineName->SetText(HangarValue::EngineName(view.Engine()->ID));
  lPassiveDes->SetText(HangarValue::EnginePassiveDes(*view.Engine()));
}

std::string EnginePackOffer::ProductOf(int pack) {
  constexpr std::array<std::string_view, 3> kProducts = {
      "engine_3_pack_5_dollars", "engine_3_pack_20_dollars", "engine_3_pack_50_dollars"};
  return std::string(kProducts.at(pack - 1));
}

// Marks the pack as bought, adds the goods and returns the notice without showing it, which is
// left to the caller. The message goes out after everything has been added, so listeners find the
// new engines and amounts.
std::string EnginePackOffer::Grant(int pack, int gold, int gems, const std::vector<BaseEngine>& engines) {
  kBought.at(pack - 1).set(true);
  Wallet::Add(BuyType::Gold, gold, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  Wallet::Add(BuyType::Gem, gems, Why_SourceSink::PurchaseIAP, Where_SourceSink::Unknown);
  std::string goods = "\n";
  for (const BaseEngine& granted : engines) {
    SornCacheGame::AddEngineToInventoryOverride(granted.Type, granted.ID, granted.StarLevel, granted.Rarity);
    goods += HangarValue::EngineName(granted.ID) + "\n";
  }
  goods += fmt::format("\n{}\n{}", GameContext::AmountOf(gold, "gold"), GameContext::AmountOf(gems, "gem"));
  Messages::Send(EngineMessages::kPackBought);
  return Localize("Notifi_HaveReceived_ChangeKey", {{"reward", goods}});
}

// "engine_pack;2;50000;500;7;3;4,9,15": the pack, gold, gems, star level, rarity and engine ids.
std::string EnginePackOffer::PayloadOf(int pack, int gold, int gems, const std::vector<BaseEngine>& engines) {
  std::vector<std::string> ids;
  for (const BaseEngine& engine : engines)
    ids.push_back(engine.ID);
  // The first engine speaks for all, as a pack's engines share star level and rarity. An empty
  // list would throw here.
  const BaseEngine& first = engines.at(0);
  return fmt::format("engine_pack;{};{};{};{};{};{}", pack, gold, gems, first.StarLevel, ToInt(first.Rarity),
                     Join(ids, ","));
}

// Reads back what PayloadOf wrote. Everything is parsed before Grant is called, so a text with a
// missing field, a bad number or an unknown id gives nothing at all and not a part of the pack.
std::optional<std::string> EnginePackOffer::GrantPayload(const std::string& payload) {
  const std::vector<std::string> fields = Split(payload, ';');
  if (fields.size() != 7 || fields[0] != "engine_pack") return std::nullopt;
  std::vector<int> numbers;
  for (size_t i = 1; i < 6; ++i) {
    const std::optional<int> number = ParseInt(fields[i]);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  // The numbers are pack, gold, gems, star level and rarity, in that order. The pack has to be
  // checked because Grant uses it as an index.
  if (numbers[0] < 1 || numbers[0] > std::ssize(kBought)) return std::nullopt;
  std::vector<BaseEngine> engines;
  for (const std::string& id : Split(fields[6], ',')) {
    const EngineRow* row = EnginesSheet::GetDictionary().Find(id);
    if (!row) return std::nullopt;
    // The type isn't in the text; it comes from the engine's row, as it does in Engines().
    engines.emplace_back(id, numbers[3], EngineRarity(numbers[4]), static_cast<EngineTypeEnum>(row->type));
  }
  return Grant(numbers[0], numbers[1], numbers[2], engines);
}

void EnginePackPage::OnDisabled() {
  // The callback holds this page's pointer and must not outlast its time on screen.
  IAPCallbackManager::Unsubscribe(this);
}

void EnginePackPage::OnClickBtnBuy() {
  SoundManager::PlayClickButton();
  // Asked again at the press, since the window may have ended or the pack been bought after the
  // page was drawn.
  if (EnginePackOffer::IsBought(pack) || !EnginePackOffer::IsWindowOpen()) return;
  IAPCallbackManager::Buy(EnginePackOffer::ProductOf(pack), PurchasePlace::shop, "",
                          EnginePackOffer::PayloadOf(pack, gold, gems, Engines()));
}

bool EnginePackPage::OnPurchaseSuccessed(const std::string& productName) {
  // The callback hears of other products too; false says that this purchase was not for this page.
  if (productName != EnginePackOffer::ProductOf(pack)) return false;
  const std::string notice = EnginePackOffer::Grant(pack, gold, gems, Engines());
  btnBuy->SetActive(false);
  // The notice is captured by value, because the timer fires after this method has returned.
  const auto announce = [notice] {
    PopupManagerOrlen::ShowTextNotifiToast(notice, /*clickSuccess=*/true, kEngineToastSeconds);
  };
  AfterSeconds(this, kNoticeDelay, announce, TimeKind::Real);
  return true;
}

}  // namespace korvane
