#include "meta/lucky_box/lucky_box.h"

#include "app/popups/popup_arguments.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/adverts/video_offer.h"
#include "core/analytics/firebase_logger.h"
#include "core/constant.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/wallet.h"
#include "core/sound/sound_manager.h"
#include "core/tables/engine_sheets.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/number_text.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/time/calendar.h"
#include "engine/time/countdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "meta/lucky_box/panel_reward.h"
#include "meta/rewards/draw.h"
#include "meta/rewards/element_item_info.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/rewards_info_grid.h"
#include "meta/rewards/unheld_pays.h"
#include "online/profile/held_reports.h"
#include "online/protocol/service_messages.h"
#include "online/session/online_action.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

using ChestType = LuckyChestManager::ChestType;

constexpr int kEngineChestLevel = 21;
constexpr float kToastSeconds = 1.5f;

USES_ASSETS("sprite", "EmpowerChest_lock", "EmpowerChest_p2");
USES_ASSETS("term", "msg_unlock_by_level", "title_free_in", "notifi_ads_not_available",
            "notifi_comeback_tomorrow");

}  // namespace

RUN_WIDE(PopupLuckyBox::isClickBtnOpenBox);

// Lists everything that a chest can give.
class PanelRewardsInfo : public RewardsInfoGrid {
 public:
  static void Describe(Schema<PanelRewardsInfo>& s) {
    s.Base<RewardsInfoGrid>();
    s.Operations(OP(OnClickClosePanel));
  }

  void ShowGoldRewardsInfo() { ShowRewardsInfo(LuckyBoxGoldSheet::GetDictionary(), false); }
  void ShowGemRewardsInfo(bool needSpecialRewardAmount) {
    ShowRewardsInfo(LuckyBoxGemSheet::GetDictionary(), needSpecialRewardAmount);
  }
  void ShowEngineRewardsInfo(bool needSpecialRewardAmount) {
    ShowRewardsInfo(LuckyBoxEngineSheet::GetDictionary(), needSpecialRewardAmount);
  }

  void OnClickClosePanel() { object->SetActive(false); }

 private:
  // One cell for each row of the largest of the three tables.
  void Start() {
    Begin(static_cast<int>(
        std::max({LuckyBoxGoldSheet::GetDictionary().size(), LuckyBoxGemSheet::GetDictionary().size(),
                  LuckyBoxEngineSheet::GetDictionary().size()})));
  }

  void ShowRewardsInfo(const Table<LuckyBoxRow>& rows, bool needSpecialRewardAmount) {
    Start();
    int at = 0;
    for (const LuckyBoxRow& row : rows) {
      const Ref<ElementItemInfo> cell = Cell(at++);
      if (!cell) continue;
      if (row.name == "EngineItem") {
        cell->CreateItem(row.amount, row.valuable == 1, static_cast<EngineRarity>(row.rarity),
                         row.star_level);
      } else {
        cell->CreateItem(row.name, needSpecialRewardAmount ? row.special_amount : row.amount, false, true,
                         needSpecialRewardAmount && row.name == "Aircraft11Card");
      }
    }
  }
};
REGISTER_COMPONENT(PanelRewardsInfo);

// The small gold chest, free once every 24 hours of the server's clock for a video.
class LuckyBoxFreeVideo : public Component {
 public:
  static void Describe(Schema<LuckyBoxFreeVideo>& s) {
    s.Base<Component>().Fields(FIELD(lPriceSmallGoldBox).Required(), FIELD(lFreeSmallGoldBox).Required(),
                               FIELD(lFreeIn).Required(), FIELD(popupLuckyBox).Required());
  }

  // The server's time, as of its last answer and counted on since on real time, which the background counts:
  // to the part of a second, as the clock's whole seconds would date a take and end the wait late.
  DateTime ServerNow() const { return serverClock.Now().AddSeconds(1 - serverClock.UntilNextSecond()); }

  void OnEnabled() override {
    Online().account.session.systemDate.Add(
        this, [this](const SCGetSystemDate& answer) { OnGetSystemDate(answer); });
    // A copy of the saved game taken meanwhile, another device's, may have opened the day's free chest.
    // A chest opened before it, which that copy lacks, is opened there again first.
    Online().account.session.loadedProfile.Add(this, [this] {
      UnheldPays::FollowCopy();
      if (isAnswered) ShowFreeChest(ServerNow());
    });
    Online::Act(this, CSGetSystemDate{}, {.failed = ShowUnanswered});
  }

  void OnDisabled() override {
    Online().account.session.systemDate.Remove(this);
    Online().account.session.loadedProfile.Remove(this);
    Messages::Send("OnDisableShowReceiveItemFX", {}, object);
  }

  void ActiveFreeVideo() {
    lFreeIn->object->SetActive(false);
    lPriceSmallGoldBox->SetActive(false);
    lFreeSmallGoldBox->object->SetActive(true);
    popupLuckyBox->hasFreeGoldChest = true;
  }

  // One countdown at a time: a second answer restarts it rather than running two, which would double its
  // pace. The chest shown at its price costs it, whatever an earlier answer offered.
  void ActiveVideoCountdown() {
    popupLuckyBox->hasFreeGoldChest = false;
    lFreeIn->object->SetActive(true);
    lPriceSmallGoldBox->SetActive(true);
    lFreeSmallGoldBox->object->SetActive(false);
    StopRoutine("CountDownEndTime");
    StartRoutine("CountDownEndTime", CountDownEndTime());
  }

 private:
  void OnGetSystemDate(const SCGetSystemDate& answer) {
    if (!VideoOffer::IsAvailable()) return;
    const DateTime now = DateTime::FromEpochMilliseconds(answer.timeServer);
    serverClock.Set(now);
    isAnswered = true;
    ShowFreeChest(now);
  }

  void ShowFreeChest(DateTime now) {
    if (now < SornCacheGame::GetLuckyBoxFreeVideoDate().AddDays(-1))
      SornCacheGame::SetLuckyBoxFreeVideoDate(now.AddDays(-1));
    const DateTime last = SornCacheGame::GetLuckyBoxFreeVideoDate();
    // A use that another device dated a little ahead of this one's estimate of the server's time is still
    // a use of the day.
    if (now >= last.AddDays(1)) {
      ActiveFreeVideo();
    } else {
      ActiveVideoCountdown();
    }
  }

  // Names the seconds truly left, rounded up, at each second of them, and opens the chest at its time.
  Routine CountDownEndTime() {
    // Not a frame past the second, which the calendar's rounding of a frame to its milliseconds would take.
    constexpr double kMillisecond = 1e-3;
    const DateTime end = SornCacheGame::GetLuckyBoxFreeVideoDate().AddDays(1);
    for (;;) {
      const CountdownLabel::Left counted = CountdownLabel::SecondsTo(end, ServerNow());
      const TimeSpan left = counted.left;
      if (left <= TimeSpan()) break;
      const std::string text = left.TotalHours() >= 1
                                   ? fmt::format("{}h", static_cast<int>(left.TotalHours()))
                               : left >= TimeSpan::FromMinutes(1) ? fmt::format("{}m", left.Minutes())
                                                                  : fmt::format("{}s", left.Seconds());
      lFreeIn->SetText(Localize("title_free_in", {{"time", "[00FF00]" + text + "[-]"}}));
      co_await RealSeconds(static_cast<float>(counted.untilNext - kMillisecond));
    }
    ActiveFreeVideo();
  }

  Ref<Object> lPriceSmallGoldBox;  // The price with its coin.
  Ref<Label> lFreeSmallGoldBox;
  Ref<Label> lFreeIn;
  Ref<PopupLuckyBox> popupLuckyBox;
  CountedClock serverClock;
  bool isAnswered = false;
};
REGISTER_COMPONENT(LuckyBoxFreeVideo);

void LuckyChestManager::Describe(Schema<LuckyChestManager>& s) {
  s.Base<Component>().Fields(FIELD(panelGold).Required(), FIELD(panelGem).Required(),
                             FIELD(panelEngine).Required(), FIELD(engineChest).Required(),
                             FIELD(fxEngineChest).Required(), FIELD(lUnlockAt).Required(),
                             FIELD(btnSmallEngine).Required(), FIELD(btnBigEngine).Required(),
                             FIELD(uiScrollview).Required(), FIELD(chestType));
  s.Operations(OP(ShowGold), OP(ShowGem), OP(ShowEngine));
}
REGISTER_COMPONENT(LuckyChestManager);

void LuckyChestManager::OnCreated() {
  // A term, so that it follows a language chosen while the box is closed.
  lUnlockAt->SetTerm("msg_unlock_by_level", {{"level_number", kEngineChestLevel}});
}

void LuckyChestManager::OnEnabled() {
  ShowEngineLock();
  OnChangeChestType(chestType);
  uiScrollview->ResetPosition();
  // A copy of the saved game taken meanwhile, another device's, may stand on either side of the level that
  // opens the engine chest.
  Online().account.session.loadedProfile.Add(this, [this] { ShowEngineLock(); });
}

void LuckyChestManager::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void LuckyChestManager::ShowEngineLock() {
  const bool isOpen = CacheGame::GetMaxLevel3Difficult() > kEngineChestLevel;
  engineChest->SetSprite(isOpen ? UNLOCK_CHEST_SPRITE : LOCK_CHEST_SPRITE);
  engineChest->UseNativeSize();
  lUnlockAt->object->SetActive(!isOpen);
  for (const Ref<Object>& part : {fxEngineChest, btnSmallEngine, btnBigEngine})
    part->SetActive(isOpen);
}

void LuckyChestManager::OnChangeChestType(ChestType type) {
  chestType = type;
  panelGold->SetActive(type == ChestType::GoldChest);
  panelGem->SetActive(type == ChestType::GemChest);
  panelEngine->SetActive(type == ChestType::EngineChest);
}

void PopupLuckyBox::Describe(Schema<PopupLuckyBox>& s) {
  s.Base<Component>().Fields(
      FIELD(popupLuckyBoxInvi).Required(), FIELD(panelReward).Required(), FIELD(item).Required(),
      FIELD(listItem).Required(), FIELD(panelRewardsInfo).Required(), FIELD(btnLuckyBox),
      FIELD(goldItemsValuable), FIELD(gemItemsValuable), FIELD(engineItemsValuable),
      FIELD(lSmallGold).Required(), FIELD(lBigGold).Required(), FIELD(lSmallGem).Required(),
      FIELD(lBigGem).Required(), FIELD(luckyboxFreeVideo).Required());
  s.Operations(OP(ShowPopup), OP(OnClickBtnBack), OP(OnClickBtnBackOnDevice), OP(OnClickBtnSmallGold),
               OP(OnclickBtnBigGold), OP(OnClickBtnSmallGem), OP(OnClickBtnBigGem), OP(OnClickBtnSmallEngine),
               OP(OnClickBtnBigEngine), OP(ShowGoldPanelRewardsInfo), OP(ShowGemPanelRewardsInfo),
               OP(ShowEnginePanelRewardsInfo));
}
REGISTER_COMPONENT(PopupLuckyBox);

void PopupLuckyBox::OnStarted() {
  isClickBtnOpenBox = false;
  const bool isOpen = CacheGame::GetMaxLevel3Difficult() >= Constant::UNLOCK_LEVEL_LUCKY_BOX;
  if (btnLuckyBox) btnLuckyBox->SetActive(isOpen);
  if (isOpen) DisplayValuableItems();
}

// The prices fall with the VIP level, which the server's points or a copy of the saved game may raise while
// the box is open: it shows what a tap would charge.
void PopupLuckyBox::OnEnabled() {
  Messages::Subscribe(this, EventName::ChangeProperties::ChangeVipPoint, [this] { SetTextPrice(); });
}

void PopupLuckyBox::OnDisabled() {
  Messages::UnsubscribeAll(this);
}

void PopupLuckyBox::ShowPopup() {
  SoundManager::PlayShowPopup();
  SetTextPrice();
  popupLuckyBoxInvi->SetActive(true);
  KorvaneFirebaseLogger::ClickBtnChest();
  PopupManager::HideChatWorldPopup();
}

void PopupLuckyBox::Hide() {
  popupLuckyBoxInvi->SetActive(false);
  PopupManager::ShowChatWorldPopup();
}

void PopupLuckyBox::OnClickBtnBack() {
  SoundManager::PlayClickButton();
  Hide();
}

void PopupLuckyBox::OnClickBtnBackOnDevice() {
  SoundManager::PlayClickButton();
  if (panelReward->object->IsActiveInScene()) return;
  if (panelRewardsInfo->object->IsActiveInScene()) return panelRewardsInfo->OnClickClosePanel();
  Hide();
}

void PopupLuckyBox::OnClickBtnSmallGold() {
  if (!hasFreeGoldChest) return Open(ChestType::GoldChest, 1);
  SoundManager::PlayClickButton();
  if (isClickBtnOpenBox) return;
  if (SornCacheGame::IsAlreadyPurchasePremiumPack()) return CallBackFinishVideoAds();
  const VideoOffer offer{.placement = LocationClickVideo::Video_LuckyBox,
                         .owner = kNoOwner,
                         .onRewarded = [self = Ref<PopupLuckyBox>(this)] {
                           if (self) self->CallBackFinishVideoAds();
                         }};
  offer.ShowOrExplain(kToastSeconds);
}

void PopupLuckyBox::OnclickBtnBigGold() {
  Open(ChestType::GoldChest, 10);
}
void PopupLuckyBox::OnClickBtnSmallGem() {
  Open(ChestType::GemChest, 1);
}
void PopupLuckyBox::OnClickBtnBigGem() {
  Open(ChestType::GemChest, 10);
}
void PopupLuckyBox::OnClickBtnSmallEngine() {
  Open(ChestType::EngineChest, 1);
}
void PopupLuckyBox::OnClickBtnBigEngine() {
  Open(ChestType::EngineChest, 10);
}

// The price, the draws and their grants fall in one frame.
void PopupLuckyBox::Open(ChestType chest, int amount) {
  SoundManager::PlayClickButton();
  const bool isBig = amount > 1;
  const bool inGold = chest == ChestType::GoldChest;
  const int price = chest == ChestType::GoldChest
                        ? (isBig ? VipBonusValue::BigGoldCost() : VipBonusValue::SmallGoldCost())
                    : chest == ChestType::GemChest
                        ? (isBig ? VipBonusValue::BigGemCost() : VipBonusValue::SmallGemCost())
                        : (isBig ? VipBonusValue::BigEngineCost : VipBonusValue::SmallEngineCost);
  const BuyType currency = inGold ? BuyType::Gold : BuyType::Gem;
  const auto owned = [inGold] { return inGold ? CacheGame::GetTotalCoin() : CacheGame::GetTotalGem(); };
  if (owned() < price)
    return PopupManagerOrlen::ShowQuestOpenIAPPopup(inGold ? ResourceType::Gold : ResourceType::Gem);
  if (isClickBtnOpenBox) return;
  // The server heard the ten golden chests' price for the clan already: a copy pays it alone.
  if (inGold && isBig) PvpUtil::PayTenGoldenChests(price);
  {
    const HeldReports held;
    if (!inGold || !isBig) Wallet::Add(currency, -price, Why_SourceSink::LuckyBox, Where_SourceSink::Unknown);
    GiveDraws(chest, amount, fmt::format("{}:{}", inGold ? "Gold" : "Gem", price));
  }
  Reveal(chest, amount);
  // The price and the draws go to the server in this upload alone, with the opening's mark, and offline they
  // count, so that the next login uploads them: an item is stored with no report of its own, and a report of
  // the price or a draw came to the stored save before the mark, so that another device's login between took
  // a copy that held it and lacked the mark, which charged the price and paid the draws again.
  PvpUtil::UploadChange("");
}

void PopupLuckyBox::Reveal(ChestType chest, int amount) {
  if (amount == 1) {
    panelReward->ShowPopupOneReward(chest);
  } else {
    panelReward->ShowPopupListReward(chest);
  }
  isClickBtnOpenBox = true;
}

Ref<ElementItemInfo> PopupLuckyBox::CellFor(int amount, int draw) const {
  return amount == 1 ? item : listItem.at(draw);
}

int PopupLuckyBox::GetRandomIndexGold() {
  return Draw::ByRunningTotal(LuckyBoxGoldSheet::GetDictionary(), &LuckyBoxRow::total_percent);
}
int PopupLuckyBox::GetRandomIndexGem() {
  return Draw::ByRunningTotal(LuckyBoxGemSheet::GetDictionary(), &LuckyBoxRow::total_percent);
}
int PopupLuckyBox::GetRandomIndexEngine() {
  return Draw::ByRunningTotal(LuckyBoxEngineSheet::GetDictionary(), &LuckyBoxRow::total_percent);
}

namespace {

// A draw as it is granted: a gift of its chest's granter, or an engine of the type drawn.
struct ChestDraw {
  std::string name;
  int amount = 0;
  std::string engine;
  int starLevel = 0;
  EngineRarity rarity{};
};

void GrantDraw(const ChestDraw& draw, const GiftGranter& granter) {
  if (draw.engine.empty()) return granter.Grant(draw.name, draw.amount);
  SornCacheGame::AddEngineToInventoryOverride(
      static_cast<EngineTypeEnum>(EnginesSheet::Get(draw.engine).type), draw.engine, draw.starLevel,
      draw.rarity);
}

const GiftGranter& GranterOf(LuckyChestManager::ChestType chest) {
  return chest == LuckyChestManager::ChestType::EngineChest ? Granters::EngineChest() : Granters::LuckyBox();
}

// A draw's words: "NAME:AMOUNT", or "Engine:ID:STARS:RARITY"; the day's video chest spends "Free".
constexpr std::string_view kEngineDraw = "Engine";
constexpr std::string_view kFreeSpend = "Free";

std::string DrawWord(const ChestDraw& draw) {
  if (draw.engine.empty()) return UnheldPays::GiftWord(draw.name, draw.amount);
  return fmt::format("{}:{}:{}:{}", kEngineDraw, draw.engine, draw.starLevel, static_cast<int>(draw.rarity));
}

std::optional<ChestDraw> DrawOf(std::string_view word) {
  const std::vector<std::string> parts = Split(word, ':');
  if (parts.size() == 2) {
    const auto gift = UnheldPays::GiftOf(word);
    if (!gift) return std::nullopt;
    return ChestDraw{.name = gift->first, .amount = gift->second};
  }
  if (parts.size() != 4 || parts[0] != kEngineDraw) return std::nullopt;
  const std::optional<int> engine = UnheldPays::CountOf(parts[1]);
  const std::optional<int> stars = UnheldPays::CountOf(parts[2]);
  const std::optional<int> rarity = UnheldPays::CountOf(parts[3]);
  if (!engine || *engine < 1 || *engine > static_cast<int>(EnginesSheet::GetDictionary().size()) || !stars ||
      !rarity || *rarity < static_cast<int>(EngineRarity::Common) ||
      *rarity > static_cast<int>(EngineRarity::Legendary))
    return std::nullopt;
  return ChestDraw{.engine = parts[1], .starLevel = *stars, .rarity = static_cast<EngineRarity>(*rarity)};
}

// What an opening spent, "Gold:PRICE", "Gem:PRICE", or "Free:MILLISECONDS" for the day's video chest at the
// server's time at which it opened, spent again in a copy: nothing where that copy cannot spend it, nor where
// another device opened its free chest within the day of this one's.
bool SpendAgain(std::string_view spend) {
  const std::vector<std::string> parts = Split(spend, ':');
  const std::optional<int64_t> count = parts.size() == 2 ? ParseInt64(parts[1]) : std::nullopt;
  if (!count || *count < 0) return false;
  if (parts[0] == kFreeSpend) {
    const DateTime opened = DateTime::FromEpochMilliseconds(*count);
    if (opened < SornCacheGame::GetLuckyBoxFreeVideoDate().AddDays(1)) return false;
    SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
    return true;
  }
  const std::optional<int> price = UnheldPays::CountOf(parts[1]);
  const bool inGold = parts[0] == "Gold";
  if (!price || (!inGold && parts[0] != "Gem")) return false;
  if ((inGold ? CacheGame::GetTotalCoin() : CacheGame::GetTotalGem()) < *price) return false;
  Wallet::Add(inGold ? BuyType::Gold : BuyType::Gem, -*price, Why_SourceSink::LuckyBox,
              Where_SourceSink::Unknown);
  return true;
}

// An opening, "CHEST SPEND DRAW...", in a copy taken before the server held it, another device's upload that
// tied this one's, which lacks the draws that the player saw: they are made there again with what the opening
// spent, or not at all where that copy cannot spend it.
bool OpenAgain(const std::vector<std::string>& words) {
  const std::optional<int> chest = words.size() > 2 ? UnheldPays::CountOf(words[0]) : std::nullopt;
  if (!chest || *chest > static_cast<int>(LuckyChestManager::ChestType::EngineChest)) return false;
  std::vector<ChestDraw> draws;
  for (size_t each = 2; each < words.size(); ++each) {
    std::optional<ChestDraw> draw = DrawOf(words[each]);
    if (!draw) return false;
    draws.push_back(std::move(*draw));
  }
  if (!SpendAgain(words[1])) return false;
  const GiftGranter& granter = GranterOf(static_cast<LuckyChestManager::ChestType>(*chest));
  for (const ChestDraw& draw : draws)
    GrantDraw(draw, granter);
  return true;
}

save::StoredText KeptOpenings() {
  return save::GuardedText("LuckyBoxOpeningKept");
}
const bool keepsOpenings = UnheldPays::KeepsKind(KeptOpenings, OpenAgain);

}  // namespace

// An "EngineItem" row gives one engine, of a type drawn among all, whatever its amount.
void PopupLuckyBox::GiveDraws(ChestType chest, int amount, const std::string& spend) {
  const Table<LuckyBoxRow>& rows = chest == ChestType::GoldChest  ? LuckyBoxGoldSheet::GetDictionary()
                                   : chest == ChestType::GemChest ? LuckyBoxGemSheet::GetDictionary()
                                                                  : LuckyBoxEngineSheet::GetDictionary();
  const GiftGranter& granter = GranterOf(chest);
  std::vector<std::string> opened = {std::to_string(static_cast<int>(chest)), spend};
  for (int each = 0; each < amount; ++each) {
    const LuckyBoxRow& row = rows.Get(Draw::ByRunningTotal(rows, &LuckyBoxRow::total_percent));
    const Ref<ElementItemInfo> cell = CellFor(amount, each);
    ChestDraw draw;
    if (row.name != "EngineItem") {
      cell->CreateItem(row.name, row.amount, row.valuable == 1);
      draw = {.name = row.name, .amount = row.amount};
    } else {
      const std::string id = std::to_string(Random::Range(1, EnginesSheet::GetDictionary().size() + 1));
      const auto rarity = static_cast<EngineRarity>(row.rarity);
      cell->CreateItem(row.amount, row.valuable == 1, rarity, row.star_level, id);
      draw = {.engine = id, .starLevel = row.star_level, .rarity = rarity};
    }
    GrantDraw(draw, granter);
    opened.push_back(DrawWord(draw));
  }
  UnheldPays::AddKept(KeptOpenings, OpenAgain, std::move(opened));
}

void PopupLuckyBox::CallBackFinishVideoAds() {
  // A copy of the saved game taken during the video, another device's, has opened the day's free chest.
  if (!hasFreeGoldChest) {
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("notifi_comeback_tomorrow"),
                                                  /*clickSuccess=*/false, kToastSeconds);
  }
  // A copy whose free chest another device opened within the day of this one's pays nothing.
  const DateTime opened = luckyboxFreeVideo->ServerNow();
  {
    const HeldReports held;
    GiveDraws(ChestType::GoldChest, 1, fmt::format("{}:{}", kFreeSpend, opened.EpochMilliseconds()));
  }
  Reveal(ChestType::GoldChest, 1);
  hasFreeGoldChest = false;
  SornCacheGame::SetLuckyBoxFreeVideoDate(opened);
  PvpUtil::UploadChange("");
  luckyboxFreeVideo->ActiveVideoCountdown();
}

void PopupLuckyBox::DisplayValuableItems() {
  const auto fill = [](const auto& table, const std::vector<Ref<ElementItemInfo>>& slots, bool highlight) {
    for (int slot = 1; slot <= static_cast<int>(slots.size()); ++slot) {
      for (const auto& row : table) {
        if (row.special_item_order != slot) continue;
        if constexpr (requires { row.rarity; }) {
          if (row.name == "EngineItem") {
            slots[slot - 1]->CreateItem(row.amount, true, static_cast<EngineRarity>(row.rarity),
                                        row.star_level);
            continue;
          }
          slots[slot - 1]->CreateItem(row.name, row.amount, false);
        } else {
          slots[slot - 1]->CreateItem(row.name, row.amount, highlight);
        }
      }
    }
  };
  fill(LuckyBoxGoldSheet::GetDictionary(), goldItemsValuable, false);
  fill(LuckyBoxGemSheet::GetDictionary(), gemItemsValuable, true);
  fill(LuckyBoxEngineSheet::GetDictionary(), engineItemsValuable, true);
}

void PopupLuckyBox::SetTextPrice() {
  lSmallGold->SetText(GameContext::FormatNumber(VipBonusValue::SmallGoldCost()));
  lBigGold->SetText(GameContext::FormatNumber(VipBonusValue::BigGoldCost()));
  lSmallGem->SetText(GameContext::FormatNumber(VipBonusValue::SmallGemCost()));
  lBigGem->SetText(GameContext::FormatNumber(VipBonusValue::BigGemCost()));
}

void PopupLuckyBox::ShowGoldPanelRewardsInfo() {
  SoundManager::PlayClickButton();
  panelRewardsInfo->ShowGoldRewardsInfo();
}
void PopupLuckyBox::ShowGemPanelRewardsInfo() {
  SoundManager::PlayClickButton();
  panelRewardsInfo->ShowGemRewardsInfo(false);
}
void PopupLuckyBox::ShowEnginePanelRewardsInfo() {
  SoundManager::PlayClickButton();
  panelRewardsInfo->ShowEngineRewardsInfo(false);
}

}  // namespace korvane
