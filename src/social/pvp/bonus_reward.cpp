// The whole list of the tournament's free rewards, or of its bonus rewards with the button that unlocks
// them for gems: a cell for each step that has one, four to a row.
#include <fmt/core.h>

#include "app/popups/popup_key.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/game_context.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/catalog/korvane_mail.h"
#include "online/cache_pvp.h"
#include "online/protocol/tournament_messages.h"
#include "online/session/online_action.h"
#include "online/state/online_state.h"
#include "social/pvp/tournament.h"

namespace korvane {
namespace {

USES_ASSETS("term", "title_bonus_reward", "title_free_reward", "current_win", "win_count", "win_count_one",
            "msg_win_battle_first", "msg_tourmanet_not_start_yet", "msg_unlock_bonus_reward_first",
            "notifi_claimed_reward");
USES_ASSETS("sprite", "radio_btn_red", "radio_btn_black");

constexpr float kColumns[] = {-250, -82.5f, 82.5f, 250};
constexpr float kTopRow = 200;
constexpr float kRowStep = 170;

// Null both before the server's message has come and when that message carries no info. The
// pointer leads into the cached message, so it is fetched anew for each use and not kept.
const MegaTournamentInfo* Standing() {
  const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
  return cached && cached->info ? &*cached->info : nullptr;
}

void Toast(const std::string& text) {
  PopupManagerOrlen::ShowTextNotifiToast(text, false, 1.5f, 0.1f);
}

// Steps are matched by their win count, not by position. The cells take a step found in the
// standing as reached, and null as not reached yet.
const MegaTournamentReward* StepOf(const MegaTournamentInfo& standing, int win) {
  const auto found = std::ranges::find(standing.rewards, win, &MegaTournamentReward::win);
  return found == standing.rewards.end() ? nullptr : &*found;
}

}  // namespace

// One reward of the list.
class ItemBonusReward : public Component {
 public:
  static void Describe(Schema<ItemBonusReward>& s) {
    s.Base<Component>().Fields(FIELD(lStatus).Required(), FIELD(sprite).Required(), FIELD(lValue).Required(),
                               FIELD(gLock).Required(), FIELD(gConfirm).Required(), FIELD(gFade).Required());
    s.Operations(OP(ClickButton));
  }

  // The index is a position in configRewards, not the cell's place on screen. With no cached
  // message or an index past the end the cell keeps what it had.
  void SetData(int index, bool bonus) {
    m_bonus = bonus;
    const std::shared_ptr<SCMegaTournamentInfo>& cached = Online().tournament.megaTournamentInfo;
    if (!cached || index >= static_cast<int>(cached->configRewards.size())) return;
    // A copy, so that a later click or claim answer still has this step's win count when the
    // cached message has been replaced.
    m_megaTournamentRewardConfig = cached->configRewards.at(index);
    const MegaTournamentReward& config = m_megaTournamentRewardConfig;
    // A step without this kind of reward falls back to a default item instead of reading an empty
    // optional.
    const MegaTournamentItem reward = (bonus ? config.bonus : config.free).value_or(MegaTournamentItem{});
    lStatus->SetText(Localize(config.win == 1 ? "win_count_one" : "win_count", {{"win", config.win}}));
    lValue->SetText(GameContext::FormatNumber(reward.value));
    sprite->SetSprite(KorvaneMail::GetSpriteName(reward.key, reward.value).Sprite());
    ShowState();
  }

  // The cell answers by the marks it shows, and their order matters. The fade comes first, so an
  // unreached bonus step asks for wins even if the list is locked too; then the lock, then the
  // claimed mark. Only a cell with none of the three sends a claim.
  void ClickButton() {
    const MegaTournamentInfo* standing = Standing();
    const int win = m_megaTournamentRewardConfig.win;
    if (gFade->IsActiveSelf()) {
      if (!standing) return Toast(Localize("msg_tourmanet_not_start_yet"));
      // The wins suffice though the cell is still faded, so asking for more of them would mislead.
      if (standing->win >= win) return;
      return Toast(Localize("msg_win_battle_first", {{"battle", win}}));
    }
    if (gLock->IsActiveSelf()) return Toast(Localize("msg_unlock_bonus_reward_first"));
    if (gConfirm->IsActiveSelf()) return Toast(Localize("notifi_claimed_reward"));
    // The claim names the step by its win count. The claimed mark is not set here but by the
    // success answer that OnEnabled listens for.
    Online::Act(this, CSMegaTournamentClaim{.key = win, .bonus = m_bonus}, {.failed = ShowClaimFailure});
  }

  void OnEnabled() override {
    // Heard only while the cell is enabled. What a disabled cell misses is made good by ShowState,
    // which reads the standing when the cell is filled again.
    Online().tournament.megaClaimed.Add(this, [this](const SCMegaTournamentClaim& answer) {
      // A step's free and bonus rewards are claimed apart, and the answer to one may come while the other's
      // list shows.
      if (answer.status == SCMessage::SUCCESS && answer.key == m_megaTournamentRewardConfig.win &&
          answer.bonus == m_bonus)
        gConfirm->SetActive(true);
    });
    // One unlock covers the whole bonus list, so each listening cell drops its lock without
    // comparing steps.
    Online().tournament.bonusUnlocked.Add(this, [this](const SCMegaTournamentUnlockBonus& answer) {
      if (answer.status == SCMessage::SUCCESS) gLock->SetActive(false);
    });
  }

  void OnDisabled() override {
    Online().tournament.megaClaimed.Remove(this);
    Online().tournament.bonusUnlocked.Remove(this);
  }

 private:
  void ShowState() {
    const MegaTournamentInfo* standing = Standing();
    if (!standing) {
      // Without a standing nothing can be claimed: the step is faded, and a bonus one is locked as
      // well.
      gFade->SetActive(true);
      gLock->SetActive(m_bonus);
      gConfirm->SetActive(false);
      return;
    }
    const MegaTournamentReward* reached = StepOf(*standing, m_megaTournamentRewardConfig.win);
    gFade->SetActive(reached == nullptr);
    const bool isLocked = m_bonus && !standing->unlocked;
    gLock->SetActive(isLocked);
    // The claimed mark needs an open list and a reached step, then reads the flag of this view. A
    // step whose free reward was taken but not its bonus shows the mark in the free list only.
    gConfirm->SetActive(!isLocked && reached && (m_bonus ? reached->bonusRewarded : reached->rewarded));
  }

  Ref<Label> lStatus;
  Ref<Image> sprite;
  Ref<Label> lValue;
  Ref<Object> gLock;
  Ref<Object> gConfirm;
  Ref<Object> gFade;
  bool m_bonus = false;
  MegaTournamentReward m_megaTournamentRewardConfig;
};
REGISTER_COMPONENT(ItemBonusReward);

// SetData redraws the whole popup from the cached tournament state. It runs on opening and again
// on each change of that state, so it has to set every widget both ways and may be called any
// number of times.
class PopupBonusReward : public Component, public OpensWith<bool> {
 public:
  static void Describe(Schema<PopupBonusReward>& s) {
    s.Base<Component>().Fields(
        FIELD(lTitle).Required(), FIELD(itemBonusRewardPrefab).Required(),
        FIELD(gWrapperGloryPoint).Required(), FIELD(listSpriteLosses), FIELD(lCurrentWin).Required(),
        FIELD(gBonus).Required(), FIELD(gFree).Required(), FIELD(gButtonUnlock).Required(),
        FIELD(lButtonUnlock).Required(), FIELD(gLabelRewardUnlock).Required(), FIELD(lNoneOpen).Required());
    s.Operations(OP(UnlockBonus), OP(OnClose));
  }

  void OpenWith(const bool& bonus) override { SetData(bonus); }

  void SetData(bool bonus) {
    m_bonus = bonus;
    // A closed tournament's standing is no list to show.
    const MegaTournamentInfo* standing = Online().tournament.noneOpen ? nullptr : Standing();
    lTitle->SetText(Localize(bonus ? "title_bonus_reward" : "title_free_reward"));
    gBonus->SetActive(bonus);
    gFree->SetActive(!bonus);
    // Nor is an unlock offered without the price that a standing tells.
    const bool isUnlocked = bonus && standing && standing->unlocked;
    // The free list shows neither button nor label. The bonus list shows the button while locked
    // and the label once unlocked, and neither of them without a standing.
    gButtonUnlock->SetActive(bonus && standing && !isUnlocked);
    gLabelRewardUnlock->SetActive(isUnlocked);
    if (standing) lButtonUnlock->SetText(GameContext::FormatNumber(standing->unlockBonusGem));
    lCurrentWin->SetText(
        standing ? fmt::format("{}: {}", Localize("current_win"), GameContext::FormatNumber(standing->win))
                 : "");
    lNoneOpen->SetActive(Online().tournament.noneOpen);
    // All cells are hidden before any is placed, because PlaceCells takes hidden children for
    // reuse. Without this, a refresh would add new cells beside the old ones.
    for (const Ref<Object>& child : gWrapperGloryPoint->Children())
      child->SetActive(false);
    if (standing) PlaceCells(bonus);
    // Two losses turn the first two lamps red and leave the rest black; without a standing all are
    // black.
    const int losses = standing ? standing->lose : 0;
    for (size_t at = 0; at < listSpriteLosses.size(); ++at)
      listSpriteLosses[at]->SetSprite(static_cast<int>(at) < losses ? "radio_btn_red" : "radio_btn_black");
  }

  void UnlockBonus() {
    const MegaTournamentInfo* standing = Standing();
    if (!standing) return;
    // Holding exactly the price is enough. With less, the popup for buying gems opens and nothing
    // is sent.
    if (CachePvp::GetGem() < standing->unlockBonusGem)
      return PopupManagerOrlen::ShowQuestOpenIAPPopup(ResourceType::Gem);
    Online::Act(this, CSMegaTournamentUnlockBonus{}, {.failed = ShowUnlockFailure});
  }

  void OnClose() { PopupManager::HideBonusRewardPopup(); }

  void OnEnabled() override {
    Online().tournament.bonusUnlocked.Add(this, [this](const SCMegaTournamentUnlockBonus& answer) {
      // The answer may come while the free list shows, which must not get the unlocked label.
      if (answer.status != SCMessage::SUCCESS || !m_bonus) return;
      gButtonUnlock->SetActive(false);
      gLabelRewardUnlock->SetActive(true);
    });
    // A standing asked anew, after a refusal, shows what another device did meanwhile, or that the
    // tournament has closed.
    Online().tournament.changed.Add(this, [this] { SetData(m_bonus); });
  }

  void OnDisabled() override {
    Online().tournament.bonusUnlocked.Remove(this);
    Online().tournament.changed.Remove(this);
  }

 private:
  // Steps without a reward of this view leave no gap.
  void PlaceCells(bool bonus) {
    // Called only with a standing, which guarantees that the cached message exists.
    const std::vector<MegaTournamentReward>& steps = Online().tournament.megaTournamentInfo->configRewards;
    int placed = 0;
    for (size_t at = 0; at < steps.size(); ++at) {
      if (!(bonus ? steps[at].bonus : steps[at].free)) continue;
      Ref<Object> cell;
      // The first hidden child is taken. It is activated below before the next step looks, so no
      // cell is taken twice in one pass.
      for (const Ref<Object>& child : gWrapperGloryPoint->Children()) {
        if (!child->IsActiveSelf()) {
          cell = child;
          break;
        }
      }
      // New cells are made only when the hidden ones run out, so the wrapper holds as many as the
      // longest list so far needed.
      if (!cell) cell = Instantiate(itemBonusRewardPrefab, gWrapperGloryPoint);
      cell->SetActive(true);
      // The sixth cell has placed = 5: column 5 % 4 = 1 gives x -82.5, and row 5 / 4 = 1 gives y
      // 200 - 170 = 30.
      cell->SetLocalPosition2D({kColumns[placed % 4], kTopRow - kRowStep * static_cast<float>(placed / 4)});
      cell->SetLocalScale({1, 1, 1});
      // Passes the step's own position, which runs ahead of placed as soon as a step has been
      // skipped.
      cell->GetComponent<ItemBonusReward>()->SetData(static_cast<int>(at), bonus);
      ++placed;
    }
  }

  Ref<Label> lTitle;
  Template itemBonusRewardPrefab;
  Ref<Object> gWrapperGloryPoint;
  std::vector<Ref<Image>> listSpriteLosses;
  Ref<Label> lCurrentWin;
  Ref<Object> gBonus;
  Ref<Object> gFree;
  Ref<Object> gButtonUnlock;
  Ref<Label> lButtonUnlock;
  Ref<Object> gLabelRewardUnlock;
  // Said in place of the list while no tournament is open.
  Ref<Object> lNoneOpen;
  // The view last shown, kept so that a change of the tournament redraws the same list.
  bool m_bonus = false;
};
REGISTER_COMPONENT(PopupBonusReward);

}  // namespace korvane
