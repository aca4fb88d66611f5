// The six lifetime achievements. A counter never goes back; each claim moves the ladder one level up, so a
// counter far beyond several targets pays one level a press.
#include "app/popups/popup_manager_orlen.h"
#include "core/save/cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "meta/daily/gift_icons.h"
#include "meta/daily/quests.h"
#include "meta/rewards/gift_granter.h"
#include "online/session/pvp_util.h"

namespace korvane {
namespace {

using Achievement = GameContext::TypeItemAchievements;

constexpr float kRowPitch = 153;

// SetSpriteBG builds the background's name from the level plus 1, so these nine cover ladders of
// up to nine rungs.
USES_ASSETS("sprite", "bar_achievement_fill", "bar_achievement_fill2", "icon_smallstar_gold",
            "icon_smallstar_black", "achie_itemBG_{1..9}");
USES_ASSETS("term", "Notifi_Achi_PleaseComplete", "Notifi_HaveReceived_ChangeKey",
            "achievement_{all_done,GetGold,GetUpgrade,KillEnemy,KillBoss,CollectItem,UseTimeSphere}");

// The sheet keeps numbers as text because its rows also carry gift names. Text that does not start
// with a number reads as 0, and a level past the end of the list throws.
int Entry(const AchievementDataRow& row, int level) {
  return std::atoi(row.list_Value.at(level).c_str());
}

}  // namespace

class ItemAchievements : public Component {
 public:
  static void Describe(Schema<ItemAchievements>& s) {
    s.Base<Component>().Fields(
        FIELD(typeItemAchievements), FIELD(lName).Required(), FIELD(lFillBar).Required(),
        FIELD(sFillBar).Required(), FIELD(sItemListStars).Required(), FIELD(sBG).Required(),
        FIELD(sGilfInButton).Required(), FIELD(lNumGilfInButton).Required(), FIELD(sGlowInButton).Required(),
        FIELD(btnReward_Obj).Required(), FIELD(sBgButtonFinish).Required(), FIELD(lReward).Required());
    s.Operations(OP(Btn_Reward));
  }

  float SortKey() const { return valueSapXepItem; }

  // GetDataItem goes first because each later step draws from the fields it fills. SetFillBar also
  // sets the sort key, which PopupAchievements reads for both its order and its glow.
  void ShowDataItemStart() {
    GetDataItem();
    ShowTextInItem();
    SetFillBar();
    ShowStar();
    SetSpriteBG();
    SetGlowInButton();
    SetHideButton();
  }

  void Btn_Reward() {
    if (PopupManagerOrlen::IsToastPending()) return;
    SoundManager::PlayClickButton();
    // Rereads the save, so the claim is judged by the counter and level as they stand now and not
    // as they were last drawn.
    GetDataItem();
    if (completeAllLevel || valueCompleteInMission < valueInMission) {
      return PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_Achi_PleaseComplete"), false);
    }
    const std::string name = Name();
    // The level moves on in the frame that pays its gift.
    CacheGame::SetCurrentLevelAchievement(name, currLevelAchievements + 1);
    // The gift fields still belong to the rung being paid. ShowDataItemStart below loads the next
    // rung into them, so it must come after the grant and the toast.
    GetGiftInButton(typeGilfInButton, numGilfInButton);
    const std::string reward = " +" + DailyGiftAmount(typeGilfInButton, numGilfInButton);
    PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_HaveReceived_ChangeKey", {{"reward", reward}}),
                                           true);
    // currLevelAchievements still holds the level before the claim. On a ladder of 5, claiming at
    // level 4 gives 5 and finishes the achievement.
    if (currLevelAchievements + 1 >= maxLevelAchievements) {
      completeAllLevel = true;
      CacheGame::SetCompleteAllLevelAchievement(name, 1);
    }
    // The rung goes to the server with its gift: a gift of gold, gems or cards is there already by its small
    // update, and another device that took that copy without the rung would be paid it again.
    PvpUtil::UploadChange("Reward_Achievement");
    // Loads the next rung. If the counter already meets that target too, the button glows again
    // straight away.
    ShowDataItemStart();
    if (const Ref<Quest_Achi_Manager> manager = Quest_Achi_Manager::Instance())
      manager->ShowGlowCompleteQuest();
  }

 private:
  std::string Name() const { return std::string(EnumName(typeItemAchievements)); }

  void GetDataItem() {
    const std::string name = Name();
    // Each achievement has three parallel rows in the sheet: targets, gift names and amounts. At
    // level 2 the entry at index 2, the third rung, is read from each.
    const AchievementDataRow& targets = AchievementDataSheet::Get(name + "Value");
    const AchievementDataRow& gifts = AchievementDataSheet::Get(name + "TypeGift");
    const AchievementDataRow& amounts = AchievementDataSheet::Get(name + "NumGift");
    valueCompleteInMission = CacheGame::GetNumberAchievementAchieved(name);
    currLevelAchievements = CacheGame::GetCurrentLevelAchievement(name);
    // The amounts row sets the ladder's length, so the other two rows need at least as many
    // entries or at() throws.
    maxLevelAchievements = static_cast<int>(amounts.list_Value.size());
    completeAllLevel = currLevelAchievements >= maxLevelAchievements;
    // A level below 0 is read as the first rung. An empty ladder counts as complete and leaves the
    // target as it was.
    if (!completeAllLevel) {
      valueInMission = Entry(targets, std::max(currLevelAchievements, 0));
      typeGilfInButton = gifts.list_Value.at(std::max(currLevelAchievements, 0));
      numGilfInButton = Entry(amounts, std::max(currLevelAchievements, 0));
    } else if (maxLevelAchievements > 0) {
      valueInMission = Entry(targets, maxLevelAchievements - 1);
    }
  }

  void ShowTextInItem() {
    lName->SetTerm(fmt::format("achievement_{}", Name()));
    // A finished achievement returns here and leaves the gift's number and icon as they were;
    // SetHideButton switches their button off.
    if (completeAllLevel) return lFillBar->SetTerm("achievement_all_done");
    lFillBar->SetText(fmt::format("{}/{}", GameContext::FormatNumber(valueCompleteInMission),
                                  GameContext::FormatNumber(valueInMission)));
    lNumGilfInButton->SetText(GameContext::FormatNumber(numGilfInButton));
    if (const std::string_view icon = DailyGiftIcon(typeGilfInButton); !icon.empty())
      sGilfInButton->SetSprite(icon);
  }

  void SetFillBar() {
    // The target is raised to at least 1 to avoid a division by zero. A counter of 250 against 100
    // fills the bar to 1 but keeps 2.5 as the sort key.
    const float ratio =
        static_cast<float>(valueCompleteInMission) / static_cast<float>(std::max(valueInMission, 1));
    if (completeAllLevel) {
      sFillBar->SetFillAmount(1);
      sFillBar->SetSprite("bar_achievement_fill2");
      // Puts finished achievements behind the others and below the value of 1 that lights the
      // glow.
      valueSapXepItem = -1;
      return;
    }
    sFillBar->SetFillAmount(std::min(ratio, 1.f));
    sFillBar->SetSprite(ratio < 1 ? "bar_achievement_fill" : "bar_achievement_fill2");
    valueSapXepItem = ratio;
  }

  void ShowStar() {
    int index = 0;
    for (const Ref<Object>& star : sItemListStars->Children()) {
      // At level 2 of 5 the first two stars are gold, the next three black, and further children
      // of the list are hidden.
      const bool earned = completeAllLevel || index < currLevelAchievements;
      star->SetActive(index < maxLevelAchievements);
      if (const Ref<Image> image = star->GetComponent<Image>())
        image->SetSprite(earned ? "icon_smallstar_gold" : "icon_smallstar_black");
      ++index;
    }
  }

  void SetSpriteBG() {
    sBG->SetSprite(completeAllLevel ? "achie_itemBG_9"
                                    : fmt::format("achie_itemBG_{}", currLevelAchievements + 1));
  }

  void SetGlowInButton() {
    // The same condition that Btn_Reward tests, so the two should be changed together.
    sGlowInButton->SetActive(!completeAllLevel && valueCompleteInMission >= valueInMission);
  }

  void SetHideButton() {
    btnReward_Obj->SetActive(!completeAllLevel);
    lReward->object->SetActive(!completeAllLevel);
    sBgButtonFinish->SetActive(completeAllLevel);
  }

  void GetGiftInButton(const std::string& gift, int amount) { Granters::Achievement().Grant(gift, amount); }

  Achievement typeItemAchievements = Achievement::GetGold;
  Ref<Label> lName;
  Ref<Label> lFillBar;
  Ref<Image> sFillBar;
  Ref<Object> sItemListStars;
  Ref<Image> sBG;
  Ref<Image> sGilfInButton;
  Ref<Label> lNumGilfInButton;
  Ref<Object> sGlowInButton;
  Ref<Object> btnReward_Obj;
  Ref<Object> sBgButtonFinish;
  Ref<Label> lReward;
  int valueCompleteInMission = 0;
  int currLevelAchievements = 0;
  int maxLevelAchievements = 0;
  bool completeAllLevel = false;
  int valueInMission = 0;
  std::string typeGilfInButton;
  int numGilfInButton = 0;
  // Progress against the current target: 1 or more means claimable, -1 finished.
  float valueSapXepItem = 0;
};
REGISTER_COMPONENT(ItemAchievements);

void PopupAchievements::Describe(Schema<PopupAchievements>& s) {
  s.Base<Component>().Fields(FIELD(listItem_Obj).Required());
}
REGISTER_COMPONENT(PopupAchievements);

void PopupAchievements::ShowDataStartAllItem() {
  // Called for its refresh of the rows and not for its answer: the sort below needs the new keys.
  ShowGlowBtnAchi();
  SapXepItem();
}

bool PopupAchievements::ShowGlowBtnAchi() {
  // Reloads and redraws each row before judging it, so a caller after the glow alone also updates
  // the rows. Their order stays as it was, and a row just claimed keeps its place until
  // ShowDataStartAllItem sorts again.
  for (const Ref<ItemAchievements>& item : listItem_Obj)
    item->ShowDataItemStart();
  return std::ranges::any_of(listItem_Obj,
                             [](const Ref<ItemAchievements>& item) { return item->SortKey() >= 1; });
}

// Claimable rows first, by how far beyond their target; finished achievements last.
void PopupAchievements::SapXepItem() {
  // Sorts a copy, so listItem_Obj keeps the order given by the template.
  std::vector<Ref<ItemAchievements>> rows = listItem_Obj;
  for (size_t first = 0; first < rows.size(); ++first) {
    for (size_t later = first + 1; later < rows.size(); ++later) {
      if (rows[later]->SortKey() > rows[first]->SortKey()) std::swap(rows[first], rows[later]);
    }
    // Once the inner loop ends, this place holds its final row. Keys 0.5, 2.5 and -1 put the
    // second row at 0, the first at -153 and the third at -306.
    rows[first]->object->SetLocalPosition({0, -kRowPitch * static_cast<float>(first), 0});
  }
}

}  // namespace korvane
