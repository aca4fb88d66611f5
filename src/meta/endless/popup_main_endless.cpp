/*
 * Shows the endless hub from the saved game and turns its buttons into QuestBoard calls and
 * further popups. Opening prepares the board and starts a repeating refresh, which advances each
 * quest before its row is drawn. Replacing a quest and skipping a wait arrive as messages that
 * carry the slot. Claims and chest openings change the saved game first, then show the reward
 * together with a callback that can make the same change again, and end with a refresh.
 */
#include "meta/endless/popup_main_endless.h"

#include <algorithm>

#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/widgets/countdown_label.h"
#include "core/event_name.h"
#include "core/save/hask_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/source_sink.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/endless/endless_quest_row.h"
#include "meta/endless/quest_board.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Saved = VellCacheGame;

// The foremost first.
constexpr PopupKey kPopupsAbove[] = {
    PopupManager::POPUP_RECHARGE_ENDLESS, PopupManager::POPUP_SELECT_LEVEL_ENDLESS,
    PopupManager::POPUP_REPLACE_ENDLESS, PopupManager::POPUP_NEXT_QUEST_ENDLESS,
    PopupManager::POPUP_QUEST_INFO_ENDLESS};

}  // namespace

USES_ASSETS("term", "highest_wave", "msg_you_need_open_chest_first");

void PopupMainEndless::Describe(Schema<PopupMainEndless>& s) {
  s.Base<Component>().Fields(
      FIELD(rows).Required(), FIELD(lHighestWave).Required(), FIELD(sProgressBarValue).Required(),
      FIELD(lProgressBarValue).Required(), FIELD(sBoxReward).Required(), FIELD(lRewardValue).Required(),
      FIELD(panelInfoQuest).Required(), FIELD(lInfoTitle).Required(), FIELD(listEnemies).Required());
  s.Operations(OP(ButtonStart), OP(ButtonBack), OP(ButtonShowInfo), OP(ButtonChest), OP(ClaimQuest),
               OP(ReplaceQuest), OP(ButtonShowInfoQuest), OP(ButtonClosePanelInfo));
}
REGISTER_COMPONENT(PopupMainEndless);

// Each call closes one layer: the first active popup in the list, otherwise the quest info panel,
// otherwise the hub itself. Being static, it has to look the screen up, and does so only when no
// popup of the list is active.
void PopupMainEndless::StepBack() {
  for (const PopupKey& popup : kPopupsAbove) {
    if (PopupManager::IsActive(popup)) return PopupManager::Hide(popup);
  }
  const auto screen = PopupManager::Find(PopupManager::POPUP_MAIN_ENDLESS)->GetComponent<PopupMainEndless>();
  if (screen->panelInfoQuest->IsActiveSelf()) return screen->ButtonClosePanelInfo();
  screen->ButtonBack();
}

void PopupMainEndless::OnEnabled() {
  panelInfoQuest->SetActive(false);
  // Builds both subscriptions, which differ only in the board function they run. Slots count from
  // 1, and a message with a slot outside the range changes nothing.
  const auto onPaid = [this](EventName::Endless name, void (*change)(int slot)) {
    Messages::Subscribe(this, name, [this, change](const Message& message) {
      const int slot = message.Data<int>();
      if (slot < 1 || slot > Saved::kQuestSlots) return;
      change(slot);
      RefreshUI();
    });
  };
  onPaid(EventName::Endless::ReplaceQuest, QuestBoard::Replace);
  onPaid(EventName::Endless::NextQuest, QuestBoard::SkipWait);
  // Comes before the routine starts, since RefreshUI reads a quest for every slot.
  QuestBoard::Prepare();
  StartRoutine(CountdownLabel::EachSecond([this] { return RefreshUI(); }));
  // A copy of the saved game taken meanwhile, another device's, may hold other quests and another chest, or
  // none yet: the board is set up again, as it opens.
  Online().account.session.loadedProfile.Add(this, [this] {
    QuestBoard::Prepare();
    RefreshUI();
  });
}

// The message handlers and the profile callback hold this screen's pointer, so both are taken off
// when it closes.
void PopupMainEndless::OnDisabled() {
  Messages::UnsubscribeAll(this);
  Online().account.session.loadedProfile.Remove(this);
}

double PopupMainEndless::RefreshUI() {
  const std::string best = fmt::format("[ffff00]{}[-]", CountText(HaskCacheGame::GetHighestWaveEndless()));
  lHighestWave->SetTerm("highest_wave", {{"wave_number", best}});
  // First, since it sets up again a chest that the saved game has made unreadable.
  const bool isFull = QuestBoard::IsChestFull();
  const int point = QuestBoard::Points();
  const int maxPoint = Saved::GetMaxPointEndless();
  // IsChestFull has already replaced a needed total below 1, so the division is never by zero.
  // With 60 of 240 points the bar is a quarter full; with 260 it stays at 1 while the label still
  // gets the real 260.
  sProgressBarValue->SetFillAmount(isFull ? 1 : static_cast<float>(point) / maxPoint);
  lProgressBarValue->SetText(fmt::format("{}/{}", CountText(point), CountText(maxPoint)));
  sBoxReward->SetActive(isFull);
  lRewardValue->SetText(fmt::format("x{}", Saved::GetQuantityChest()));
  // The next second that any quest's wait shows.
  double untilNext = 1;
  for (int slot = 1; slot <= Saved::kQuestSlots; ++slot) {
    // Advancing first lets a wait that has just ended appear as its new quest in the same refresh.
    // Slots start at 1 and rows at 0, hence the shift below.
    QuestBoard::Advance(slot);
    rows.at(slot - 1)->Show(slot);
    // Waits begin at different fractions of a second, so the earliest change decides the next
    // refresh: with 0.3 and 0.8 seconds to go, the result is 0.3.
    if (QuestBoard::IsWaiting(slot)) untilNext = std::min(untilNext, QuestBoard::WaitLeft(slot).untilNext);
  }
  return untilNext;
}

void PopupMainEndless::ButtonStart() {
  PopupManager::ShowSelectLevelEndlessPopup();
}

void PopupMainEndless::ButtonBack() {
  PopupManager::HideMainEndlessPopup();
}

void PopupMainEndless::ButtonShowInfo() {
  PopupManager::ShowQuestInfoEndlessPopup();
}

// OpenChest has already spent the points when the popup appears, so another press opens a chest
// only if the points left over fill the next one.
void PopupMainEndless::ButtonChest() {
  if (!QuestBoard::IsChestFull()) return;
  const std::vector<ItemVolumeKorvaneMail> rewards = QuestBoard::OpenChest();
  PopupManager::ShowClaimPopup(rewards, Why_SourceSink::Endless, Where_SourceSink::ChestEndless,
                               ClaimFrom::Game, ClaimMark(QuestBoard::OpenChestAgain));
  RefreshUI();
}

// A slot comes from the hub's content: one that it lacks, or whose quest is not done, pays nothing.
void PopupMainEndless::ClaimQuest(int slot) {
  const bool isSlot = slot >= 1 && slot <= Saved::kQuestSlots;
  if (!isSlot || Saved::GetStatusQuest(slot) != Status_Quest_Endless::Can_claim)
    return Log::Warning("The endless hub has no quest to claim in slot {}", slot);
  // Points are not added to a full chest. At 220 of 240 a claim is accepted and fills it; the next
  // one is refused until the chest is opened. The quest keeps its claimable status meanwhile.
  if (QuestBoard::IsChestFull())
    return PopupManagerOrlen::ShowTextNotifiToast(Localize("msg_you_need_open_chest_first"), false);
  // The callback keeps the quest's name as well as the slot, because the slot may hold a different
  // quest by the time it runs. ClaimAgain compares the two.
  const std::string quest = Saved::GetEndlessQuest(slot);
  const ItemVolumeKorvaneMail reward = QuestBoard::Claim(slot);
  PopupManager::ShowClaimPopup({reward}, Why_SourceSink::Endless, Where_SourceSink::EndGame, ClaimFrom::Game,
                               ClaimMark([slot, quest] { return QuestBoard::ClaimAgain(slot, quest); }));
  RefreshUI();
}

// A waiting slot has no quest to exchange, so it is offered an end to the wait instead. Nothing
// changes here: the handlers set up in OnEnabled do that when the message comes.
void PopupMainEndless::ReplaceQuest(int slot) {
  if (Saved::GetStatusQuest(slot) == Status_Quest_Endless::Wait) {
    PopupManager::ShowNextQuestEndlessPopup(slot);
  } else {
    PopupManager::ShowReplaceEndlessPopup(slot);
  }
}

// Shows the portrait whose object name equals the quest's key and hides the others. A quest with
// no such portrait still gets its title.
void PopupMainEndless::ButtonShowInfoQuest(int slot) {
  const std::string quest = Saved::GetEndlessQuest(slot);
  for (const Ref<Object>& portrait : listEnemies)
    portrait->SetActive(portrait->name == quest);
  lInfoTitle->SetText(Saved::GetEndlessQuestName(quest));
  panelInfoQuest->SetActive(true);
}

void PopupMainEndless::ButtonClosePanelInfo() {
  panelInfoQuest->SetActive(false);
}

}  // namespace korvane
