// The day's quests and their gift boxes, and the popup that holds them with the achievements.
#include "app/home/panel_btn_qa.h"
#include "app/popups/popup_manager.h"
#include "app/popups/popup_manager_orlen.h"
#include "app/store_page.h"
#include "app/widgets/show_receive_items_fx.h"
#include "app/widgets/usable_look.h"
#include "core/save/cache_game.h"
#include "core/save/server_clock.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/base/log.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/messages.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "kit/delay.h"
#include "meta/daily/quests.h"
#include "meta/hangar/upgrade_shop/item_upgrade_manager.h"
#include "meta/rewards/draw.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/rewards/unheld_pays.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"
#include "online/vip_bonus_value.h"

namespace korvane {
namespace {

using Quest = GameContext::TypeItemDailyQuest;

// A box's number is also the count of completed quests that unlocks it. RandomItemShowDaily draws
// at most 2 hard and 3 easy quests, so box 5 needs a full draw with every quest done. Adding a
// number here also means adding its sprites to the asset list, a case in ButtonOf and an entry in
// boxes.
constexpr int kBoxes[] = {1, 2, 3, 5};
// Compared with GetMaxLevel3Difficult when the day's quests are drawn; level 14 itself qualifies,
// level 13 does not.
constexpr int kLevelForSocialQuests = 14;
constexpr float kRowPitch = 120;
constexpr int kWingEventMedals = 15;
constexpr float kEventEffectDelay = 2;
constexpr float kSecondsBetweenDayChecks = 1;
// These numbers are what CacheGame is given to store for a box, so renumbering them would misread
// states already kept. A day's box goes from kLocked to kClaimable in ShowDataProgressStart, to
// kClaimed in Btn_Clamp or ClaimBoxAgain, and back to kLocked in ClearDataListItemRandom.
enum BoxState { kLocked = 0, kClaimable = 2, kClaimed = 3 };

// What play advances. A table that names any other quest is refused by the content check.
constexpr Quest kAdvancedByPlay[] = {
    Quest::GetGoldEasy,     Quest::GetGoldHard,    Quest::UseTimeSphereEasy, Quest::UseTimeSphereHard,
    Quest::KillBossEasy,    Quest::KillBossHard,   Quest::PassLevelEasy,     Quest::PassLevelHard,
    Quest::KillEnemyEasy,   Quest::KillEnemyHard,  Quest::RateGame,          Quest::PlayEndlessEasy,
    Quest::PlayEndlessHard, Quest::LuckyWheelEasy, Quest::LuckyWheelHard,    Quest::ShareFacebook,
    Quest::PlayPvpEasy,     Quest::PlayPvpHard,    Quest::WinPvpEasy,        Quest::WinPvpHard,
};

// Several of these names are put together at run time, such as "icon_box2_x" in ShowGiftBox or
// "icon_progress4_gold" in ShowFillBar, so a search for the full name will not find its use.
USES_ASSETS("sprite", "bar_daily_quest_filled", "bar_daily_quest_empty", "icon_progress_gold",
            "icon_progress4_gold", "icon_progress_blue", "icon_progress4_blue", "icon_box{1,2,3,5}",
            "icon_box{1,2,3,5}_x", "icon_dailyquest_life", "icon_coin", "icon_dailyquest_powerup",
            "icon_daily_quest_gem", "card_R", "icon_dailyquest_time");
// The quest terms are built in ShowDataInFillBar from "quest_" and the enum's name: nine kinds in
// Easy and Hard plus two single ones, which matches the twenty entries of kAdvancedByPlay.
USES_ASSETS("term", "completed", "Notifi_DailyQuest_PleaseComplete",
            "quest_{GetGold,UseTimeSphere,KillBoss,PassLevel,KillEnemy,PlayEndless,LuckyWheel,PlayPvp,"
            "WinPvp}{Easy,Hard}",
            "quest_{RateGame,ShareFacebook}");

std::string Name(Quest quest) {
  return std::string(EnumName(quest));
}

std::string_view SlotSprite(std::string_view gift) {
  if (gift == "Life") return "icon_dailyquest_life";
  if (gift == "Gold") return "icon_coin";
  if (gift == "PowerUp") return "icon_dailyquest_powerup";
  if (gift == "Gem") return "icon_daily_quest_gem";
  if (gift.starts_with("BoxCard")) return "card_R";
  if (gift == "EMP") return "icon_dailyquest_time";
  return "";
}

int CurrentWorld() {
  return CacheGame::GetCurrentWorld();
}

// Gifts, cards and items alike are multiplied by the VIP bonus of daily tasks.
void GrantBoxGift(const std::string& gift, int amount) {
  // The VIP bonus is read at the moment of the grant, so callers pass the plain amount from the
  // table. With a bonus of 1, a gift of 50 is granted as 100.
  const int multiplier = 1 + VipBonusValue::rewardsDailyTask();
  Granters::DailyQuestBox().Grant(gift, amount * multiplier, /*cardBonus=*/multiplier);
}

// A box claimed, "BOX NAME:AMOUNT...", in a copy taken before the server held it, another device's upload
// that tied this one's: it is claimed there again where that copy has not claimed it.
bool ClaimBoxAgain(const std::vector<std::string>& words) {
  // The first word must be a number found in kBoxes, and the box must not be claimed yet. Anything
  // else returns false before a gift is granted, which keeps the same claim from paying twice.
  const std::optional<int> box = words.empty() ? std::nullopt : UnheldPays::CountOf(words[0]);
  if (!box || std::ranges::find(kBoxes, *box) == std::end(kBoxes) ||
      CacheGame::GetTypeShowGiftBoxDailyQuest(*box) == kClaimed)
    return false;
  // The box is marked before its gifts are granted, so a repeated call with the same words stops
  // at the check above. For the words "2" and "Gold:500" box 2 becomes claimed and 500 Gold goes
  // through GrantBoxGift.
  CacheGame::SetTypeShowGiftBoxDailyQuest(*box, kClaimed);
  for (size_t each = 1; each < words.size(); ++each)
    if (const auto gift = UnheldPays::GiftOf(words[each])) GrantBoxGift(gift->first, gift->second);
  return true;
}

// Handed over as a function, both to KeepsKind here and to AddKept in Btn_Clamp; the two calls
// must name the same store and the same claim function.
save::StoredText KeptBoxes() {
  return save::GuardedText("DailyQuestBoxKept");
}
// The value is not read; initialising it makes the KeepsKind call during static initialisation,
// ahead of any claim made in play.
const bool keepsBoxes = UnheldPays::KeepsKind(KeptBoxes, ClaimBoxAgain);

}  // namespace

// One row of the quest popup, tied to one quest by typeItemDailyQuest. GetData has to run before
// Group, IsHard, IsComplete or SortKey are asked, since they answer from fields that it fills.
// IsChosen reads CacheGame directly and so follows a new draw at once.
class ItemDailyQuest : public Component {
 public:
  static void Describe(Schema<ItemDailyQuest>& s) {
    s.Base<Component>().Fields(FIELD(typeItemDailyQuest), FIELD(lFillBar).Required(),
                               FIELD(sFillBar).Required(), FIELD(lName).Required(), FIELD(rateButton));
  }

  Quest Type() const { return typeItemDailyQuest; }
  unsigned Group() const { return levelQuest; }
  // Any typeQuest other than "Hard" counts as easy in the draw.
  bool IsHard() const { return typeQuest == "Hard"; }
  bool IsChosen() const { return CacheGame::GetItemDailyQuestChooseShow(Name(typeItemDailyQuest)) == 1; }
  bool IsComplete() const { return completeQuest; }
  float SortKey() const { return valueScrollBarSapXep; }

  void GetData() {
    const std::string name = Name(typeItemDailyQuest);
    completeQuest = CacheGame::GetCompleteItemDailyQuest(name) == 1;
    valueCompleteInMission = CacheGame::GetNumberDailyQuestAchieved(name);
    const DailyQuestRow& row = DailyQuestSheet::Get(name);
    valueMaxInMission = static_cast<int>(row.valueQuest);
    typeQuest = row.typeQuest;
    levelQuest = row.levelQuest;
    // The target is raised to at least 1 so that a zero in the table cannot divide by zero.
    // Progress 3 of 10 gives 0.3.
    valueScrollBar =
        static_cast<float>(valueCompleteInMission) / static_cast<float>(std::max(valueMaxInMission, 1));
    // Completion is stored as soon as a read finds the target reached. From then on the stored
    // flag alone keeps the quest complete, until the next day's reset clears it.
    if (valueScrollBar >= 1) {
      CacheGame::SetCompleteItemDailyQuest(name, 1);
      completeQuest = true;
    }
    // Progress is never below the -1 used here as long as the counter is not negative, so
    // completed rows sort behind the unfinished ones.
    valueScrollBarSapXep = completeQuest ? -1 : valueScrollBar;
  }

  void ShowDataInFillBar() {
    // Progress may pass the target, for example 12 of 10, so the fill is capped at 1 while
    // valueScrollBar keeps 1.2.
    sFillBar->SetFillAmount(std::min(valueScrollBar, 1.f));
    lName->SetText(Localize("quest_" + Name(typeItemDailyQuest),
                            {{"number", GameContext::FormatNumber(valueMaxInMission)}}));
    if (completeQuest) {
      lFillBar->SetTerm("completed");
    } else {
      lFillBar->SetText(fmt::format("{}/{}", GameContext::FormatNumber(valueCompleteInMission),
                                    GameContext::FormatNumber(valueMaxInMission)));
    }
    // The one optional field that is used here without being Required: rows without a rate button
    // leave it empty.
    if (rateButton) rateButton->SetActive(!completeQuest);
  }

 private:
  Quest typeItemDailyQuest = Quest::GetGoldEasy;
  Ref<Label> lFillBar;
  Ref<Image> sFillBar;
  Ref<Label> lName;
  Ref<Object> rateButton;
  float valueScrollBar = 0;
  float valueScrollBarSapXep = 0;
  int valueMaxInMission = 0;
  int valueCompleteInMission = 0;
  std::string typeQuest;
  unsigned levelQuest = 0;
  bool completeQuest = false;
};
REGISTER_COMPONENT(ItemDailyQuest);

// The bar of the day's completed quests, and the boxes that they open.
class InProgressDailyQuest : public Component {
 public:
  static void Describe(Schema<InProgressDailyQuest>& s) {
    s.Base<Component>().Fields(FIELD(showReceiveItemREA).Required(), FIELD(showReceiveItemRED).Required(),
                               FIELD(showReceiveItemREW).Required(), FIELD(listLevelProgress).Required(),
                               FIELD(listIconProgressLv).Required(), FIELD(boxes).Required(),
                               FIELD(colorGiftBoxHide), FIELD(listObjItemGift).Required(),
                               FIELD(listLableNUmGift).Required(), FIELD(sGlowClamp).Required(),
                               FIELD(objBtnClamp).Required());
    s.Operations(OP(Btn_BoxGift1), OP(Btn_BoxGift2), OP(Btn_BoxGift3), OP(Btn_BoxGift5), OP(Btn_Clamp));
  }

  // Written by PopupDailyQuest::ShowItem, which therefore has to run before ShowDataProgressStart.
  int numQuestComplete = 0;

  void ShowDataProgressStart() {
    ShowFillBar();
    // Unlocks each box up to the count of completed quests and leaves claimed ones alone. With 3
    // quests done and box 1 claimed, boxes 2 and 3 become claimable and box 5 stays locked. Number
    // 4 gets a state too, though kBoxes does not list it and no button shows it.
    for (int box = 1; box <= std::min(numQuestComplete, 5); ++box) {
      if (CacheGame::GetTypeShowGiftBoxDailyQuest(box) != kClaimed)
        CacheGame::SetTypeShowGiftBoxDailyQuest(box, kClaimable);
    }
    for (const int box : kBoxes)
      ShowGiftBox(box);
    // Comes after the states are brought up to date, because it picks the first unclaimed box and
    // lights the claim button by that box's state.
    ShowGiftInRewardWhenStart();
  }

  void Btn_BoxGift1() { Select(1, /*withSound=*/false); }
  void Btn_BoxGift2() { Select(2, true); }
  void Btn_BoxGift3() { Select(3, true); }
  void Btn_BoxGift5() { Select(5, true); }

  void Btn_Clamp() {
    // A tap while a toast is pending does nothing at all, so neither a second claim nor a second
    // message starts.
    if (PopupManagerOrlen::IsToastPending()) return;
    SoundManager::PlayClickButton();
    // Select left the shown box in indexBoxGiftClick1. Once all boxes are claimed, the index still
    // names a claimed box, so the tap ends in the toast and pays nothing.
    if (CacheGame::GetTypeShowGiftBoxDailyQuest(indexBoxGiftClick1) != kClaimable) {
      return PopupManagerOrlen::ShowTextNotifiToast(Localize("Notifi_DailyQuest_PleaseComplete"), false);
    }
    if (SornCacheGame::IsInRotateEvent() &&
        GameContext::RotateEventType() == GameContext::RotateEventEnum::Wing)
      CreditRotateEvent();
    // The popup is sized by the number of gifts. It may come back empty; the loop below then still
    // grants the gifts and just skips showing them.
    const Ref<PopupItemReward> shown = PopupItemReward::Open(static_cast<int>(listTypeGift.size()));
    // The state changes before any gift is granted, so code that looks at the box during the
    // grants already finds it claimed.
    CacheGame::SetTypeShowGiftBoxDailyQuest(indexBoxGiftClick1, kClaimed);
    for (size_t gift = 0; gift < listTypeGift.size(); ++gift) {
      GrantBoxGift(listTypeGift[gift], listNumGift.at(gift));
      if (shown)
        shown->ShowOneItem(static_cast<int>(gift) + 1, GameContext::typeItemPopupItemReward,
                           GameContext::numItemPopupItemReward);
    }
    // Builds the words that ClaimBoxAgain reads: the box first, then one word for each gift. The
    // amounts are the table's, without the VIP multiplier, because GrantBoxGift applies it again
    // on a replay. This must come before ShowGiftInRewardWhenStart, which refills both gift lists
    // for another box.
    std::vector<std::string> claimed = {std::to_string(indexBoxGiftClick1)};
    for (size_t gift = 0; gift < listTypeGift.size(); ++gift)
      claimed.push_back(UnheldPays::GiftWord(listTypeGift[gift], listNumGift.at(gift)));
    // The claim is noted before the upload below is asked for.
    UnheldPays::AddKept(KeptBoxes, ClaimBoxAgain, std::move(claimed));
    ShowGiftBox(indexBoxGiftClick1);
    // Moves the selection on to the next unclaimed box. After box 1 that is box 2, even if it is
    // still locked, so the player sees what comes next.
    ShowGiftInRewardWhenStart();
    // The manager's glow reads the stored box states, so it is refreshed after the claim has been
    // written.
    if (const Ref<Quest_Achi_Manager> manager = Quest_Achi_Manager::Instance())
      manager->ShowGlowCompleteQuest();
    PvpUtil::UploadChange("Btn_Clamp_DailyQuest");
  }

 private:
  struct BoxButton {
    static void Describe(Schema<BoxButton>& s) { s.Fields(FIELD(object), FIELD(sprite)); }
    Ref<Object> object;
    Ref<Image> sprite;
  };

  const BoxButton& ButtonOf(int box) const {
    // Boxes 1, 2 and 3 sit at 0, 1 and 2, and box 5 at 3. Callers pass numbers from kBoxes; the
    // at() below throws if the template lists too few boxes.
    const int at = box == 5 ? 3 : box - 1;
    return boxes.at(at);
  }

  void ShowFillBar() {
    for (int segment = 0; segment < static_cast<int>(listLevelProgress.size()); ++segment) {
      // Segments count from 0, so 2 completed quests fill segments 0 and 1.
      const bool filled = segment < numQuestComplete;
      listLevelProgress[segment]->SetSprite(filled ? "bar_daily_quest_filled" : "bar_daily_quest_empty");
      const std::string_view colour = filled ? "gold" : "blue";
      // The icon list may be shorter than the bar. Segment 3 takes the "icon_progress4" pair of
      // sprites, the others the plain pair.
      if (segment < static_cast<int>(listIconProgressLv.size()))
        listIconProgressLv[segment]->SetSprite(
            fmt::format("icon_progress{}_{}", segment == 3 ? "4" : "", colour));
    }
  }

  void ShowGiftBox(int box) {
    const BoxButton& button = ButtonOf(box);
    const int state = CacheGame::GetTypeShowGiftBoxDailyQuest(box);
    // A locked box uses the "_x" sprite, a claimable or claimed one the plain sprite, and the tint
    // sets the claimed one apart.
    button.sprite->SetSprite(
        fmt::format("icon_box{}{}", box, state == kClaimed || state == kClaimable ? "" : "_x"));
    button.sprite->SetColor(state == kClaimed ? colorGiftBoxHide : Color{});
    // A locked box keeps its button enabled, so a tap still shows what is inside; a claimed box
    // can no longer be selected.
    if (const Ref<Button> control = button.object->GetComponent<Button>())
      control->SetEnabled(state != kClaimed);
  }

  void ShowGiftInRewardWhenStart() {
    for (const int box : kBoxes) {
      // Takes the first box that is not claimed in the order 1, 2, 3, 5, whether it is claimable
      // or locked.
      if (CacheGame::GetTypeShowGiftBoxDailyQuest(box) != kClaimed) return Select(box, /*withSound=*/false);
    }
    // With all boxes claimed, the emptied lists make ShowGiftInReward hide each gift slot, and box
    // 0 turns the claim glow off.
    listTypeGift.clear();
    listNumGift.clear();
    ShowGiftInReward();
    ShowData_BtnClamp(0);
  }

  void Select(int box, bool withSound) {
    if (withSound) SoundManager::PlayClickButton();
    // The gift lists and the index change together here, and Btn_Clamp relies on that: it grants
    // what the lists hold and marks the box that the index names.
    GetDataGiftInBox(box);
    indexBoxGiftClick1 = box;
    // The mark is looked up by the name "Selected" below each box's object; a box without one is
    // passed over.
    for (const int other : kBoxes)
      if (const Ref<Object> mark = ButtonOf(other).object->FindDescendant("Selected"))
        mark->SetActive(other == box);
    ShowGiftInReward();
    ShowData_BtnClamp(box);
  }

  // Box 0 is none: everything has been claimed. A tap on a greyed button still says what is missing.
  void ShowData_BtnClamp(int box) {
    const bool claimable = box != 0 && CacheGame::GetTypeShowGiftBoxDailyQuest(box) == kClaimable;
    sGlowClamp->SetActive(claimable);
    ShowUsable(*objBtnClamp, claimable);
  }

  void GetDataGiftInBox(int box) {
    listTypeGift.clear();
    listNumGift.clear();
    // The key joins the box and the player's current world, such as "Level2World3", so the same
    // box can hold other gifts in another world. When there is no such row, both lists stay empty.
    const GiftListRow* row =
        DailyQuestGiftSheet::GetDictionary().Find(fmt::format("Level{}World{}", box, CurrentWorld()));
    if (!row) return;
    // Stops at the shorter of the row's two lists, so each gift kept has an amount and both lists
    // stay equally long.
    for (size_t gift = 0; gift < row->typeGiftList.size() && gift < row->numGiftList.size(); ++gift) {
      listTypeGift.push_back(row->typeGiftList[gift]);
      listNumGift.push_back(row->numGiftList[gift]);
    }
  }

  void ShowGiftInReward() {
    for (size_t slot = 0; slot < listObjItemGift.size(); ++slot) {
      // Slots beyond the gifts are hidden. Gifts beyond the slots are not drawn here, though
      // Btn_Clamp goes by the gift list and grants them too.
      const bool used = slot < listTypeGift.size();
      listObjItemGift[slot]->object->SetActive(used);
      if (!used) continue;
      // A gift that SlotSprite does not know leaves the slot's present sprite in place.
      if (const std::string_view sprite = SlotSprite(listTypeGift[slot]); !sprite.empty())
        listObjItemGift[slot]->SetSprite(sprite);
      const Ref<Label>& amount = listLableNUmGift.at(slot);
      // A negative amount hides the number and still shows the gift's icon.
      amount->object->SetActive(listNumGift[slot] >= 0);
      amount->SetText(GameContext::FormatNumber(listNumGift[slot]));
    }
  }

  void CreditRotateEvent() {
    constexpr auto kMission = RotateEventMissionType::Campaign;
    const int medals = SornCacheGame::GetRotateEventCollectedToShow(kMission, kWingEventMedals);
    if (medals <= 0) return;
    // The medals are credited at once; the two-second wait below concerns just the effect. With
    // nothing to credit, the method has already returned and no effect plays.
    SornCacheGame::AddRotateEventResourcesCollected(kMission, medals);
    const Ref<ShowReceiveItemsFX> effect = GetShowReceiveItemFX();
    // The effect and the count are captured by value, and the effect is checked again when the
    // wait is over, as it may be unset.
    Delay(this, kEventEffectDelay, [effect, medals] {
      if (effect) effect->PlayFX(medals);
    });
  }

  Ref<ShowReceiveItemsFX> GetShowReceiveItemFX() const {
    using Kind = GameContext::RotateEventEnum;
    if (GameContext::RotateEventType() == Kind::Wing) return showReceiveItemREW;
    return GameContext::RotateEventType() == Kind::Drone ? showReceiveItemRED : showReceiveItemREA;
  }

  Ref<ShowReceiveItemsFX> showReceiveItemREA;
  Ref<ShowReceiveItemsFX> showReceiveItemRED;
  Ref<ShowReceiveItemsFX> showReceiveItemREW;
  std::vector<Ref<Image>> listLevelProgress;
  std::vector<Ref<Image>> listIconProgressLv;
  std::vector<BoxButton> boxes;  // Boxes 1, 2, 3 and 5.
  Color colorGiftBoxHide = Color::Rgb(0x6a739a, 0.6f);
  std::vector<Ref<Image>> listObjItemGift;
  std::vector<Ref<Label>> listLableNUmGift;
  Ref<Object> sGlowClamp;
  Ref<Object> objBtnClamp;
  // Filled and cleared together with listNumGift; index n in one belongs to index n in the other.
  std::vector<std::string> listTypeGift;
  std::vector<int> listNumGift;
  int indexBoxGiftClick1 = 1;
};
REGISTER_COMPONENT(InProgressDailyQuest);

void PopupDailyQuest::Describe(Schema<PopupDailyQuest>& s) {
  s.Base<Component>().Fields(FIELD(listAllItemDaily).Required(), FIELD(progress).Required());
  s.Operations(OP(RateButtonInQuest));
}
REGISTER_COMPONENT(PopupDailyQuest);

// The way in for each opening of the panel and for the day's change. On a new day the order
// matters: the stored progress is cleared first, then GetDataAllItem rereads it and fills the kind
// and group of each row, and the draw needs both. ShowItem then counts the completed quests for
// the progress bar.
void PopupDailyQuest::SetDataStartPopup() {
  if (!CacheGame::IsNewDailyQuestDay()) {
    GetDataAllItem();
  } else {
    CacheGame::SetDailyQuestDayToday();
    ClearDataListItemRandom();
    GetDataAllItem();
    RandomItemShowDaily();
  }
  ShowItem();
  progress->ShowDataProgressStart();
}

// Resets the choice, completion and counter of each quest that has a row, not just of those drawn
// the day before, so no old progress carries into the new draw.
void PopupDailyQuest::ClearDataListItemRandom() {
  for (const Ref<ItemDailyQuest>& item : listAllItemDaily) {
    const std::string name = Name(item->Type());
    CacheGame::SetItemDailyQuestChooseShow(name, 0);
    CacheGame::SetCompleteItemDailyQuest(name, 0);
    CacheGame::SetNumberDailyQuestAchieved(name, 0);
  }
  // Goes by number up to kDailyQuestGiftBoxes instead of through kBoxes, since
  // ShowDataProgressStart can have marked box 4 as well.
  for (int box = 1; box <= CacheGame::kDailyQuestGiftBoxes; ++box)
    CacheGame::SetTypeShowGiftBoxDailyQuest(box, kLocked);
}

void PopupDailyQuest::GetDataAllItem() {
  for (const Ref<ItemDailyQuest>& item : listAllItemDaily)
    item->GetData();
}

// Each quest is drawn among those that may be drawn at that moment; a pool that runs dry ends the draw early,
// and the day has fewer quests.
void PopupDailyQuest::RandomItemShowDaily() {
  // Holds the groups drawn so far. A group is used once a day across both difficulties, so a hard
  // quest drawn first bars any easy one of the same group.
  listLevelItemShow.clear();
  const int level = CacheGame::GetMaxLevel3Difficult();
  // A share dated after now is one of a clock since set back, which tells nothing of how long ago it was.
  const TimeSpan sinceShared = ServerClock::Reached() - SornCacheGame::GetFacebookShareDate();
  // A share 23 hours ago keeps the share quest out of the draw; one 24 hours ago, or one dated in
  // the future, lets it back in.
  const bool sharedLately = sinceShared >= TimeSpan() && sinceShared < TimeSpan::FromDays(1);
  const auto isEligible = [&](const ItemDailyQuest& item, bool hard) {
    if (item.IsHard() != hard ||
        std::ranges::find(listLevelItemShow, item.Group()) != listLevelItemShow.end())
      return false;
    if (item.Type() == Quest::ShareFacebook) return level >= kLevelForSocialQuests && !sharedLately;
    if (item.Type() == Quest::RateGame)
      return level >= kLevelForSocialQuests && !SornCacheGame::IsAlreadyRate();
    return true;
  };
  // Hard quests are drawn first and so have first pick of the groups. The pool is rebuilt for each
  // draw because the quest just chosen takes its whole group out.
  for (const auto [hard, count] : {std::pair{true, 2}, std::pair{false, 3}}) {
    for (int drawn = 0; drawn < count; ++drawn) {
      std::vector<Ref<ItemDailyQuest>> pool;
      for (const Ref<ItemDailyQuest>& item : listAllItemDaily)
        if (isEligible(*item, hard)) pool.push_back(item);
      // Ends the draws of this difficulty alone; the easy ones are still tried after the hard ones
      // run out.
      if (pool.empty()) break;
      const Ref<ItemDailyQuest>& chosen = Random::Pick(pool);
      listLevelItemShow.push_back(chosen->Group());
      CacheGame::SetItemDailyQuestChooseShow(Name(chosen->Type()), 1);
    }
  }
}

// Reads the stored choice and the fields from GetData, so it has to follow both. Rows that were
// not chosen are switched off.
void PopupDailyQuest::ShowItem() {
  listItemShow.clear();
  for (const Ref<ItemDailyQuest>& item : listAllItemDaily) {
    item->object->SetActive(item->IsChosen());
    if (item->IsChosen()) listItemShow.push_back(item);
  }
  // Unfinished quests first, by how far they have come; completed ones last.
  for (size_t first = 0; first < listItemShow.size(); ++first) {
    for (size_t later = first + 1; later < listItemShow.size(); ++later) {
      // Sort keys 0.3, -1 and 0.8 end as 0.8, 0.3 and -1, so the quest nearest its target stands
      // on top.
      if (listItemShow[later]->SortKey() > listItemShow[first]->SortKey())
        std::swap(listItemShow[first], listItemShow[later]);
    }
  }
  progress->numQuestComplete = 0;
  for (size_t at = 0; at < listItemShow.size(); ++at) {
    const Ref<ItemDailyQuest>& item = listItemShow[at];
    item->ShowDataInFillBar();
    // Rows hang down from the top at 0, -120, -240 and so on, in the order just sorted.
    item->object->SetLocalPosition({0, -kRowPitch * static_cast<float>(at), 0});
    if (item->IsComplete()) ++progress->numQuestComplete;
  }
}

bool PopupDailyQuest::SetShowGlowBtnDaily() const {
  // Looks at the stored states, not at the buttons. A box turns claimable in
  // ShowDataProgressStart, so a quest finished in play lights the glow after the panel's data has
  // next been refreshed.
  return std::ranges::any_of(
      kBoxes, [](int box) { return CacheGame::GetTypeShowGiftBoxDailyQuest(box) == kClaimable; });
}

void PopupDailyQuest::RateButtonInQuest() {
  SoundManager::PlayClickButton();
  OpenOwnStorePage();
  MarkGameRated();
  // Rereads the rows after the game is marked as rated, then redraws them and the boxes. This path
  // leaves out the new-day check, so a tap here cannot replace the quests on show.
  GetDataAllItem();
  ShowItem();
  progress->ShowDataProgressStart();
}

void Quest_Achi_Manager::Describe(Schema<Quest_Achi_Manager>& s) {
  s.Base<Component>().Fields(FIELD(Quest_Achi_InviObj).Required(), FIELD(panelDailyQuestObj).Required(),
                             FIELD(panelAchiObj).Required(), FIELD(scripAchievements).Required(),
                             FIELD(scripDailyQuest).Required(), FIELD(glowSelectBtnDailyQuest).Required(),
                             FIELD(glowSelectBtnAchi).Required(), FIELD(glowBtnAchiInPopup).Required(),
                             FIELD(glowBtnQuestInPopup).Required());
  s.Operations(OP(ChangeOpenPanel), OP(DailyQuest_Button), OP(Achievement_Button), OP(Btn_Back));
}
REGISTER_COMPONENT(Quest_Achi_Manager);

// An upgrade bought in the hangar shows on the quests' button.
static const bool glowsOnUpgrade = ItemUpgradeManager::GlowQuestsWith([] {
  if (const Ref<Quest_Achi_Manager> quests = Quest_Achi_Manager::Instance()) quests->ShowGlowCompleteQuest();
});

// A copy of the saved game taken meanwhile, another device's, may hold other quests, boxes and achievements.
void Quest_Achi_Manager::OnEnabled() {
  // A box claimed before it, which that copy lacks, is claimed there again first.
  Online().account.session.loadedProfile.Add(this, [this] {
    UnheldPays::FollowCopy();
    FollowSavedGame();
  });
}

void Quest_Achi_Manager::OnStarted() {
  StartRoutine(RefreshSoon());
  // A home screen that stands as midnight passes draws the new day's quests there, as its next opening would:
  // what the player does from then on counts for them, where the day before's would take it and lose it
  // there.
  DoActionEveryTime(this, kSecondsBetweenDayChecks,
                    [this] {
                      // True at most once per day change in this loop, because SetDataStartPopup
                      // records the new day itself.
                      if (!CacheGame::IsNewDailyQuestDay()) return;
                      scripDailyQuest->SetDataStartPopup();
                      ShowGlowCompleteQuest();
                    },
                    {.time = TimeKind::Real});
}

void Quest_Achi_Manager::OnDisabled() {
  // Pairs with the Add in OnEnabled, whose callback holds this object's bare pointer and must not
  // outlive it.
  Online().account.session.loadedProfile.Remove(this);
}

void Quest_Achi_Manager::FollowSavedGame() {
  // An open popup redraws the panel that is on show and keeps the player's tab. A closed one gets
  // just its glows refreshed, and its rows are reread at the next opening.
  if (Quest_Achi_InviObj->IsActiveSelf())
    ShowPanelInPopup(panelAchiObj->IsActiveSelf() ? TypePanelShowPopup::Achi
                                                  : TypePanelShowPopup::DailyQuest);
  ShowGlowCompleteQuest();
}

Routine Quest_Achi_Manager::RefreshSoon() {
  co_await Seconds(0.5f);
  scripDailyQuest->SetDataStartPopup();
  scripAchievements->ShowDataStartAllItem();
  // Last, because the quest glow depends on the box states that SetDataStartPopup has just
  // written.
  ShowGlowCompleteQuest();
}

void Quest_Achi_Manager::ChangeOpenPanel() {
  Quest_Achi_InviObj->SetActive(true);
  ShowPanelInPopup(TypePanelShowPopup::DailyQuest);
}

void Quest_Achi_Manager::ShowPanelInPopup(TypePanelShowPopup typeShow) {
  const bool isAchi = typeShow == TypePanelShowPopup::Achi;
  panelDailyQuestObj->SetActive(!isAchi);
  panelAchiObj->SetActive(isAchi);
  glowSelectBtnDailyQuest->SetActive(!isAchi);
  glowSelectBtnAchi->SetActive(isAchi);
  if (isAchi) {
    // Either branch rereads its data from the save at each switch of tabs; the quest branch may
    // also draw a new day's quests.
    scripAchievements->ShowDataStartAllItem();
  } else {
    scripDailyQuest->SetDataStartPopup();
  }
}

void Quest_Achi_Manager::DailyQuest_Button() {
  SoundManager::PlayClickButton();
  ShowPanelInPopup(TypePanelShowPopup::DailyQuest);
}

void Quest_Achi_Manager::Achievement_Button() {
  SoundManager::PlayClickButton();
  ShowPanelInPopup(TypePanelShowPopup::Achi);
}

void Quest_Achi_Manager::Btn_Back() {
  SoundManager::PlayClickButton();
  Quest_Achi_InviObj->SetActive(false);
  ShowGlowCompleteQuest();
  Messages::Send(ShowReceiveItemsFX::kHideMessage);
  PopupManager::ShowChatWorldPopup();
}

void Quest_Achi_Manager::ShowGlowCompleteQuest() {
  // This call also rereads and redraws each achievement row, so it costs more than a plain check.
  // The quest check reads stored states alone.
  const bool achievement = scripAchievements->ShowGlowBtnAchi();
  const bool quest = scripDailyQuest->SetShowGlowBtnDaily();
  // The home screen's button is optional here and glows for either kind; the two tabs inside the
  // popup glow each for its own.
  if (const Ref<PanelBtnQA> button = PanelBtnQA::Instance(); button && button->glowBtnQA)
    button->glowBtnQA->SetActive(achievement || quest);
  glowBtnAchiInPopup->SetActive(achievement);
  glowBtnQuestInPopup->SetActive(quest);
}

namespace {

// The rows of the popup are the quests of the table, and the table names only quests that play advances.
CONTENT_CHECK {
  const auto& quests = DailyQuestSheet::GetDictionary();
  for (const DailyQuestRow& row : quests) {
    // A row fails when its name is no Quest value, or when it is one that kAdvancedByPlay does not
    // list.
    const auto quest = ParseEnum<Quest>(row.NAME_ID);
    if (!quest || std::ranges::find(kAdvancedByPlay, *quest) == std::end(kAdvancedByPlay))
      Log::Fault("content/tables/DailyQuestSheet.yaml: nothing that a player does advances {}", row.NAME_ID);
    // The draw walks the popup's rows and not the table, so a quest without a row of its own name
    // could never be offered.
    const Ref<Object> popup = Template::Named("popups/quests").Root();
    const Ref<Object> shown = popup ? popup->FindDescendant(row.NAME_ID) : Ref<Object>();
    if (!shown || !shown->GetComponent<ItemDailyQuest>())
      Log::Fault("content/templates/popups/quests.yaml: there is no row for the quest {}", row.NAME_ID);
  }
}

}  // namespace

}  // namespace korvane
