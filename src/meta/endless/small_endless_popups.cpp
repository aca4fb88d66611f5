#include "meta/endless/small_endless_popups.h"

#include "app/popups/popup_manager.h"
#include "core/event_name.h"
#include "core/game_context.h"
#include "core/save/vell_cache_game.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/ui/label.h"
#include "meta/endless/popup_select_level_endless.h"
#include "meta/endless/quest_board.h"
#include "meta/store/popup_quest_open_iap.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Saved = VellCacheGame;

bool PayGems(int price, Where_SourceSink where) {
  if (!CanPayOrExplain(BuyType::Gem, price)) return false;
  Wallet::Add(BuyType::Gem, -price, Why_SourceSink::Endless, where);
  return true;
}

void ShowOffer(Label& description, std::string_view term, Label& priceLabel, int price) {
  const std::string gems = GameContext::FormatNumber(price);
  description.SetTerm(term, {{"value", gems}});
  priceLabel.SetText(gems);
}

}  // namespace

USES_ASSETS("term", "msg_use_gem_to_{get_next_quest,reduce_cooldown_to}", "title_quest_level",
            "msg_reach_campaign_level");

void PopupReplaceQuestEndless::Describe(Schema<PopupReplaceQuestEndless>& s) {
  s.Base<Component>().Fields(FIELD(gFree).Required(), FIELD(gPaid).Required(), FIELD(lNameQuest).Required(),
                             FIELD(lValueGem).Required());
  s.Operations(OP(ButtonReplace), OP(ButtonCancel));
}
REGISTER_COMPONENT(PopupReplaceQuestEndless);

void PopupReplaceQuestEndless::OpenWith(const int& slot) {
  index = slot;
  const bool isFree = QuestBoard::IsReplacementFree(slot);
  gFree->SetActive(isFree);
  gPaid->SetActive(!isFree);
  lNameQuest->SetText(Saved::GetEndlessQuestName(Saved::GetEndlessQuest(slot)));
  lValueGem->SetText(GameContext::FormatNumber(Saved::valueGemReplace));
}

// A copy of the saved game taken meanwhile, another device's, may have used the day's free replacement, or
// hold another quest in the slot: the popup shows the offer that the copy makes. Where the copy has claimed
// the slot's quest, the slot waits for its next, which is another offer: this one goes.
void PopupReplaceQuestEndless::OnEnabled() {
  Online().account.session.loadedProfile.Add(this, [this] {
    if (Saved::GetStatusQuest(index) == Status_Quest_Endless::Wait)
      return PopupManager::HideReplaceEndlessPopup();
    OpenWith(index);
  });
}

void PopupReplaceQuestEndless::OnDisabled() {
  Online().account.session.loadedProfile.Remove(this);
}

void PopupReplaceQuestEndless::ButtonReplace() {
  // The day may have turned, or its free replacement been used, while the popup stood open: the popup then
  // shows the offer as it stands, for the player to take again; a quest claimed meanwhile has none.
  if (Saved::GetStatusQuest(index) == Status_Quest_Endless::Wait)
    return PopupManager::HideReplaceEndlessPopup();
  if (gPaid->IsActiveSelf() == QuestBoard::IsReplacementFree(index)) return OpenWith(index);
  if (gPaid->IsActiveSelf() && !PayGems(Saved::valueGemReplace, Where_SourceSink::ReplaceQuestEndless))
    return;
  PopupManager::HideReplaceEndlessPopup();
  Messages::Send(EventName::Endless::ReplaceQuest, index, object);
}

void PopupReplaceQuestEndless::ButtonCancel() {
  PopupManager::HideReplaceEndlessPopup();
}

void PopupNextQuestEndless::Describe(Schema<PopupNextQuestEndless>& s) {
  s.Base<Component>().Fields(FIELD(lDescription).Required(), FIELD(lValueGem).Required());
  s.Operations(OP(ButtonReplace), OP(ButtonCancel));
}
REGISTER_COMPONENT(PopupNextQuestEndless);

void PopupNextQuestEndless::OpenWith(const int& slot) {
  index = slot;
  ShowOffer(*lDescription, "msg_use_gem_to_get_next_quest", *lValueGem, Saved::valueGemNext);
}

void PopupNextQuestEndless::ButtonReplace() {
  // A wait that ended while the popup stood open has brought its quest already.
  if (!QuestBoard::IsWaiting(index)) return PopupManager::HideNextQuestEndlessPopup();
  if (!PayGems(Saved::valueGemNext, Where_SourceSink::NextQuestEndless)) return;
  PopupManager::HideNextQuestEndlessPopup();
  Messages::Send(EventName::Endless::NextQuest, index, object);
}

void PopupNextQuestEndless::ButtonCancel() {
  PopupManager::HideNextQuestEndlessPopup();
}

void PopupChargeEndless::Describe(Schema<PopupChargeEndless>& s) {
  s.Base<Component>().Fields(FIELD(lDescription).Required(), FIELD(lValueGem).Required());
  s.Operations(OP(ButtonReplace), OP(ButtonCancel));
}
REGISTER_COMPONENT(PopupChargeEndless);

void PopupChargeEndless::OnEnabled() {
  ShowOffer(*lDescription, "msg_use_gem_to_reduce_cooldown_to", *lValueGem, Saved::valueGemReduce);
}

void PopupChargeEndless::ButtonReplace() {
  // A rest that ended while the popup stood open needs no gems.
  if (!IsRestingFromEndless(Online::Picks().airCraftChoose)) return PopupManager::HideReChargeEndlessPopup();
  if (!PayGems(Saved::valueGemReduce, Where_SourceSink::ReplaceAicraftEndless)) return;
  PopupManager::HideReChargeEndlessPopup();
  Messages::Send(EventName::Endless::RechargeQuest);
}

void PopupChargeEndless::ButtonCancel() {
  PopupManager::HideReChargeEndlessPopup();
}

void PopupQuestInfoEndless::Describe(Schema<PopupQuestInfoEndless>& s) {
  s.Base<Component>().Fields(FIELD(listQuestName).Required(), FIELD(listQuestDesc).Required(),
                             FIELD(listQuestBoxValue).Required());
  s.Operations(OP(ButtonBack));
}
REGISTER_COMPONENT(PopupQuestInfoEndless);

void PopupQuestInfoEndless::OnEnabled() {
  for (int i = 0; i < std::ssize(EndlessTier::All()); ++i) {
    const EndlessTier& tier = EndlessTier::All()[i];
    listQuestName.at(i)->SetTerm("title_quest_level", {{"value", i + 1}});
    listQuestDesc.at(i)->SetTerm("msg_reach_campaign_level", {{"value", tier.fromLevel}});
    listQuestBoxValue.at(i)->SetText(fmt::format("x{}", tier.gemRolls));
  }
}

void PopupQuestInfoEndless::ButtonBack() {
  PopupManager::HideQuestInfoEndlessPopup();
}

}  // namespace korvane
