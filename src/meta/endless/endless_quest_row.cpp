/*
 * Fills one row of the endless quest list from the saved game and the quest board, given a slot
 * number. Show is the entry point: it switches the row's parts on or off, then hands over to
 * ShowQuest for an open slot or ShowWait for a waiting one, and ends with the replace button in
 * both cases. The row keeps no quest state, so it must be shown again after a change.
 */
#include "meta/endless/endless_quest_row.h"

#include "core/game_context.h"
#include "core/save/vell_cache_game.h"
#include "engine/base/strings.h"
#include "engine/content/schema.h"
#include "engine/time/calendar.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "meta/endless/quest_board.h"

namespace korvane {
namespace {

using Saved = VellCacheGame;

// Which card a quest pays stays a surprise.
std::string RewardSprite(int key) {
  const std::string sprite = KorvaneMail::GetSpriteName(key, 0).Sprite();
  // Matched by prefix: a sprite named "card_D5" would come out as "card_D_random", while one
  // outside the three families is returned unchanged.
  for (const std::string family : {"card_A", "card_D", "card_W"}) {
    if (sprite.starts_with(family)) return family + "_random";
  }
  return sprite;
}

}  // namespace

USES_ASSETS("term", "title_next_quest", "ready_in", "free");
// The card names must cover what RewardSprite joins together at run time.
USES_ASSETS("sprite", "btn_quest_{replace,next}", "card_{A,D,W}_random");

void EndlessQuestRow::Describe(Schema<EndlessQuestRow>& s) {
  s.Base<Component>().Fields(
      FIELD(lName).Required(), FIELD(lDescription).Required(), FIELD(buttonClaim).Required(),
      FIELD(buttonShowInfo).Required(), FIELD(rewardObject).Required(), FIELD(sReward).Required(),
      FIELD(lReward).Required(), FIELD(waitIcon).Required(), FIELD(sReplace).Required(),
      FIELD(lReplacePrice).Required(), FIELD(replaceGem).Required());
}
REGISTER_COMPONENT(EndlessQuestRow);

void EndlessQuestRow::Show(int slot) {
  const bool isOpen = QuestBoard::CanDoQuest(slot);
  const bool isDone = Saved::GetStatusQuest(slot) == Status_Quest_Endless::Can_claim;
  rewardObject->SetActive(isOpen);
  waitIcon->SetActive(!isOpen);
  buttonClaim->SetActive(isOpen && isDone);
  // Only quests whose id begins with "kill_" offer the info button.
  buttonShowInfo->SetActive(isOpen && Saved::GetEndlessQuest(slot).starts_with("kill_"));
  if (isOpen) {
    ShowQuest(slot, isDone);
  } else {
    ShowWait(slot);
  }
  ShowReplaceButton(slot);
}

void EndlessQuestRow::ShowQuest(int slot, bool isDone) {
  const std::string quest = Saved::GetEndlessQuest(slot);
  const int target = Saved::GetMaxCurrentQuest(quest);
  lName->SetText(fmt::format("{} ({})", Saved::GetEndlessQuestName(quest), Saved::GetQuestProgress(quest)));
  const std::string task =
      ReplaceAll(Saved::GetEndlessQuestDescription(quest), "%{value}", GameContext::FormatNumber(target));
  // A finished quest leaves the description blank, since the claim button shows instead.
  lDescription->SetText(isDone ? "" : task);
  sReward->SetSprite(RewardSprite(Saved::GetTypeEndlessReward(slot)));
  lReward->SetText(GameContext::FormatNumber(Saved::GetValueEndlessReward(slot)));
}

void EndlessQuestRow::ShowWait(int slot) {
  lName->SetTerm("title_next_quest");
  // The time left is read once per call, so the countdown moves only when Show runs again.
  lDescription->SetTerm("ready_in", {{"time", QuestBoard::WaitLeft(slot).left.ClockText()}});
}

void EndlessQuestRow::ShowReplaceButton(int slot) {
  const bool isWaiting = Saved::GetStatusQuest(slot) == Status_Quest_Endless::Wait;
  const bool isFree = QuestBoard::IsReplacementFree(slot);
  // The price is still worked out for a free replacement, but the label then reads "free" and the
  // gem is hidden.
  const int price = isWaiting ? Saved::valueGemNext : Saved::valueGemReplace;
  sReplace->SetSprite(isWaiting ? "btn_quest_next" : "btn_quest_replace");
  lReplacePrice->SetText(isFree ? Localize("free") : GameContext::FormatNumber(price));
  replaceGem->SetActive(!isFree);
}

}  // namespace korvane
