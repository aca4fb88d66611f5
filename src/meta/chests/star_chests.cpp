// The star chests of the map: for the world on show and the difficulty chosen, three chests that open at 7,
// 14 and 21 of its stars and one at 6 stars of its extra levels. Each is claimed once, per difficulty.
#include "app/popups/popup_key.h"
#include "app/popups/popup_manager_orlen.h"
#include "core/constant.h"
#include "core/save/cache_game.h"
#include "core/save/sorn_cache_game.h"
#include "core/sound/sound_manager.h"
#include "core/tables/reward_sheets.h"
#include "engine/content/assets.h"
#include "engine/content/schema.h"
#include "engine/scene/messages.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/map/level_pos_manager.h"
#include "meta/rewards/element_item_info.h"
#include "meta/rewards/gift_granter.h"
#include "meta/rewards/popup_item_reward.h"
#include "meta/rewards/unheld_pays.h"
#include "online/session/pvp_util.h"
#include "online/state/online_state.h"

namespace korvane {
namespace {

using Mode = GameContext::LevelCampaignMode;

constexpr int kChests = 3;
constexpr int kLevelsPerWorld = 7;
constexpr int kStarsPerLevel = 3;
constexpr int kLevelToShowBar = 6;
constexpr float kToastSeconds = 1.5f;

USES_ASSETS("sprite", "Box_{Normal,Hard,Hell}_{1..3}", "Box_{Normal,Hard,Hell}_{1..3}_a",
            "Box_{Normal,Hard,Hell}_{1..3}_d", "Box_Extra", "Box_Extra_a", "Box_Extra_d",
            "icon_bluestar_ingame", "icon_goldstar_ingame", "icon_redstar_ingame", "icon_viostar_ingame",
            "btn_daily_green", "btn_daily_grey");
USES_ASSETS("term", "title_star_chest", "title_star_chest_extra", "level", "claimed", "claim",
            "notifi_claimed_reward", "Notifi_Achi_PleaseComplete");

std::string_view StarSprite(std::string_view difficulty) {
  if (difficulty == "Normal") return "icon_bluestar_ingame";
  if (difficulty == "Hard") return "icon_goldstar_ingame";
  return "icon_redstar_ingame";
}

// Counts the stars won in the seven levels of a world, which is numbered from 1: world 2 covers
// levels 8 to 14. Each star adds at most 1 whatever positive value is saved for it, so the result
// lies between 0 and 21.
int StarsOf(int world, std::string_view difficulty, Mode mode) {
  int stars = 0;
  for (int level = kLevelsPerWorld * world - 6; level <= kLevelsPerWorld * world; ++level) {
    for (int star = 1; star <= kStarsPerLevel; ++star)
      stars += CacheGame::GetNumStarLevel(level, star, difficulty, mode) > 0 ? 1 : 0;
  }
  return stars;
}

// Chests are numbered from 1 while the table starts at 0; a number outside the table throws from
// at().
int Required(int chest) {
  return Constant::STAR_UNLOCK_REQUIRE.at(chest - 1);
}

}  // namespace

// The bar of chests on the map. A world message makes it count the stars and redraw everything; a
// click passes the cached counts to the popup, and the message the popup sends after a claim
// redraws just the chest concerned.
class StarChestManager : public Component {
 public:
  static void Describe(Schema<StarChestManager>& s) {
    s.Base<Component>().Fields(
        FIELD(lLevelNumber).Required(), FIELD(lRequireStars).Required(), FIELD(lRequireStarsExtra).Required(),
        FIELD(lTotalStars).Required(), FIELD(lTotalStarsExtra).Required(), FIELD(sStars),
        FIELD(tickSprites).Required(), FIELD(tickSpriteExtra).Required(), FIELD(sChests).Required(),
        FIELD(sChestExtra).Required(), FIELD(tweenScales).Required(), FIELD(tweenScaleExtra).Required());
    s.Operations(OP(OnClickBtnChest1), OP(OnClickBtnChest2), OP(OnClickBtnChest3), OP(OnClickBtnChestExtra));
  }

  void OnCreated() override {
    // The bar stays hidden up to level 6 and shows from 7. The method goes on after hiding it, so
    // the labels and subscriptions are set up in either case.
    if (CacheGame::GetMaxLevel3Difficult() <= kLevelToShowBar) object->SetActive(false);
    for (int chest = 1; chest <= kChests; ++chest)
      lRequireStars.at(chest - 1)->SetNumber(Required(chest));
    lRequireStarsExtra->SetNumber(Constant::EXTRA_STAR_UNLOCK_REQUIRE);
    Messages::Subscribe(this, LevelPosManager::kWorldMessage,
                        [this](const Message& message) { OnChangeSelectLevelWorld(message.Data<int>()); });
    // A claim changes no stars, so the cached totals still hold and only the chest named in the
    // message, 1 to 3, is drawn again.
    Messages::Subscribe(this, "OnClaimStarChestReward",
                        [this](const Message& message) { ShowChest(message.Data<int>(), /*pulses=*/false); });
    Messages::Subscribe(this, "OnClaimStarChestRewardExtra", [this] { ShowExtra(/*pulses=*/false); });
  }

  // The world, the difficulty and both totals must be set before the chests are drawn, as
  // ShowChest and ShowExtra read them from the fields. The difficulty is read from the save here
  // and nowhere else in this class, so the bar follows a change of it at the next world message.
  void OnChangeSelectLevelWorld(int world) {
    currentWorld = world;
    difficult = CacheGame::GetDifficultCampaign();
    lLevelNumber->SetText(fmt::format("{}-{}", kLevelsPerWorld * world - 6, kLevelsPerWorld * world));
    totalStarWorld = StarsOf(world, difficult, Mode::Normal);
    totalStarExtra = StarsOf(world, difficult, Mode::Extra);
    lTotalStars->SetNumber(totalStarWorld);
    lTotalStarsExtra->SetNumber(totalStarExtra);
    for (const Ref<Image>& star : sStars)
      star->SetSprite(StarSprite(difficult));
    for (int chest = 1; chest <= kChests; ++chest)
      ShowChest(chest, true);
    ShowExtra(true);
  }

  void OnClickBtnChest1() { Open(1); }
  void OnClickBtnChest2() { Open(2); }
  void OnClickBtnChest3() { Open(3); }
  void OnClickBtnChestExtra() {
    SoundManager::PlayClickButton();
    PopupManagerOrlen::ShowStarChestPopupExtra(currentWorld, totalStarExtra, "icon_viostar_ingame",
                                               sChestExtra->Sprite());
  }

 private:
  void Open(int chest) {
    SoundManager::PlayClickButton();
    // The star icons are an optional field, so with none set the sprite is worked out from the
    // difficulty instead.
    const std::string star = sStars.empty() ? std::string(StarSprite(difficult)) : sStars.front()->Sprite();
    PopupManagerOrlen::ShowStarChestPopup(currentWorld, chest, totalStarWorld, star,
                                          sChests.at(chest - 1)->Sprite());
  }

  // Draws one chest in one of three states, with claimed taking precedence over open. On Hard with
  // 15 stars, chest 2 needs 14 and shows Box_Hard_2_a; once claimed it shows Box_Hard_2_d, and
  // with 13 stars plain Box_Hard_2.
  void ShowChest(int chest, bool pulses) {
    // The number can come straight from a message, and the at() calls below would throw on one out
    // of range.
    if (chest < 1 || chest > kChests) return;
    const Ref<ScaleTween>& pulse = tweenScales.at(chest - 1);
    // A pulse stopped halfway leaves the chest at whatever scale it had reached, so the scale is
    // put back to 1 before the state is decided.
    pulse->SetEnabled(false);
    pulse->object->SetLocalScale({1, 1, 1});
    const std::string base = fmt::format("Box_{}_{}", difficult, chest);
    const bool claimed = SornCacheGame::IsStarChestClaimed(currentWorld, difficult, chest);
    tickSprites.at(chest - 1)->SetActive(claimed);
    if (claimed) return sChests.at(chest - 1)->SetSprite(base + "_d");
    const bool open = totalStarWorld >= Required(chest);
    sChests.at(chest - 1)->SetSprite(open ? base + "_a" : base);
    if (open && pulses) pulse->Restart();
  }

  // Follows the same steps as ShowChest for the extra chest. Its sprites are the same on every
  // difficulty, but the claim is still looked up per difficulty.
  void ShowExtra(bool pulses) {
    tweenScaleExtra->SetEnabled(false);
    tweenScaleExtra->object->SetLocalScale({1, 1, 1});
    const bool claimed = SornCacheGame::IsStarChestExtraClaimed(currentWorld, difficult);
    tickSpriteExtra->SetActive(claimed);
    if (claimed) return sChestExtra->SetSprite("Box_Extra_d");
    const bool open = totalStarExtra >= Constant::EXTRA_STAR_UNLOCK_REQUIRE;
    sChestExtra->SetSprite(open ? "Box_Extra_a" : "Box_Extra");
    if (open && pulses) tweenScaleExtra->Restart();
  }

  Ref<Label> lLevelNumber;
  std::vector<Ref<Label>> lRequireStars;
  Ref<Label> lRequireStarsExtra;
  Ref<Label> lTotalStars;
  Ref<Label> lTotalStarsExtra;
  std::vector<Ref<Image>> sStars;
  std::vector<Ref<Object>> tickSprites;
  Ref<Object> tickSpriteExtra;
  std::vector<Ref<Image>> sChests;
  Ref<Image> sChestExtra;
  std::vector<Ref<ScaleTween>> tweenScales;
  Ref<ScaleTween> tweenScaleExtra;
  int currentWorld = 1;
  // The difficulty on which the two totals below were counted; the three change together.
  std::string difficult;
  int totalStarWorld = 0;
  int totalStarExtra = 0;
};
REGISTER_COMPONENT(StarChestManager);

// The popup that shows one chest's gifts and claims them. Both kinds of chest share it: the
// OpenWith overloads differ in the kind they set, and Requirement, LoadData and the claim checks
// branch on that. A claim is also written down as words, from which ClaimAgain can repeat it on
// another copy of the save without the popup being open.
class PopupStarChest : public Component,
                       public OpensWith<int, int, int, std::string, std::string>,
                       public OpensWith<int, int, std::string, std::string> {
 public:
  // The numeric values are written into kept claims, so reordering them would change what claims
  // already stored mean.
  NESTED_ENUM(PopupType, Normal, Extra);

  static void Describe(Schema<PopupStarChest>& s) {
    s.Base<Component>().Fields(FIELD(lStarChest).Required(), FIELD(sStars), FIELD(sChest).Required(),
                               FIELD(lYouHaveNumber).Required(), FIELD(lStarRequireNum).Required(),
                               FIELD(lLevel).Required(), FIELD(lClaim).Required(),
                               FIELD(sBtnClaim).Required(), FIELD(sGlow).Required(),
                               FIELD(elementInfos).Required());
    s.Operations(OP(OnClickBtnClaim), OP(OnClickOutSidePopUp));
  }

  void OpenWith(const int& world, const int& chest, const int& stars, const std::string& star,
                const std::string& chestSprite) override {
    // The kind and the chest number have to be in place before Show, which derives the required
    // stars and the gift row from them.
    popupType = PopupType::Normal;
    indexChest = chest;
    Show(world, stars, star, chestSprite);
  }

  void OpenWith(const int& world, const int& stars, const std::string& star,
                const std::string& chestSprite) override {
    // The chest number keeps its earlier value here. It still goes into the kept claim as a
    // placeholder, but neither the claim flag nor the requirement of an extra chest depends on it.
    popupType = PopupType::Extra;
    Show(world, stars, star, chestSprite);
  }

  // A copy of the saved game taken meanwhile, another device's, may have claimed the chest or won stars.
  void OnEnabled() override {
    // A claim made before it, which that copy lacks, is made there again first.
    Online().account.session.loadedProfile.Add(this, [this] {
      // Comes before ShowState, which reads the claim flag, so that a claim made again is already
      // drawn as claimed.
      UnheldPays::FollowCopy();
      const Mode mode = popupType == PopupType::Extra ? Mode::Extra : Mode::Normal;
      ShowState(StarsOf(currentWorld, CacheGame::GetDifficultCampaign(), mode));
    });
  }

  // Pairs with the Add in OnEnabled; the callback captures this and must not outlast the time the
  // popup is enabled.
  void OnDisabled() override { Online().account.session.loadedProfile.Remove(this); }

  // Checks, marks, records, pays, then redraws, in that order. The flag is set before any gift is
  // granted, so a second click ends at the first check; the button itself stays clickable when
  // grey. The difficulty is read once, so the check, the flag and the record agree on it.
  void OnClickBtnClaim() {
    SoundManager::PlayClickButton();
    const std::string difficulty = CacheGame::GetDifficultCampaign();
    if (IsClaimed(difficulty)) return Refuse("notifi_claimed_reward");
    if (yourStars < Requirement()) return Refuse("Notifi_Achi_PleaseComplete");
    const Chest chest{popupType, currentWorld, indexChest, difficulty};
    chest.Claim();
    // Chest 3 of world 2 on Hard gives the number of its kind, then 2, 3, Hard and 21, followed by
    // one word per gift. ClaimAgain reads the words by position, so the two must change together.
    // Keeping the requirement and the gifts in the record lets a repeat pay what this claim paid,
    // whatever the sheet says later.
    std::vector<std::string> claimed = {std::to_string(static_cast<int>(popupType)),
                                        std::to_string(currentWorld), std::to_string(indexChest), difficulty,
                                        std::to_string(Requirement())};
    for (const auto& [gift, amount] : tupleRewards)
      claimed.push_back(UnheldPays::GiftWord(gift, amount));
    UnheldPays::AddKept(KeptClaims, ClaimAgain, std::move(claimed));
    const Ref<PopupItemReward> shown = PopupItemReward::Open(static_cast<int>(tupleRewards.size()));
    // Each gift is granted before the reward popup shows it as the last one, in a place counted
    // from 1. The gifts are paid even if that popup did not open.
    for (size_t reward = 0; reward < tupleRewards.size(); ++reward) {
      Granters::StarChest().Grant(tupleRewards[reward].first, tupleRewards[reward].second);
      if (shown) shown->ShowLastGift(static_cast<int>(reward) + 1);
    }
    ShowClaimed();
    if (popupType == PopupType::Normal) {
      Messages::Send("OnClaimStarChestReward", indexChest);
    } else {
      Messages::Send("OnClaimStarChestRewardExtra");
    }
    // Left until the flag, the record and all the gifts are in place, so that the upload follows
    // the whole claim.
    PvpUtil::UploadChange("");
  }

  void OnClickOutSidePopUp() { PopupManagerOrlen::HideStarChestPopup(); }

  static save::StoredText KeptClaims() { return save::GuardedText("StarChestClaimKept"); }

  // A claim, "TYPE WORLD CHEST DIFFICULTY STARS NAME:AMOUNT...", in a copy taken before the server held it,
  // another device's upload that tied this one's, lacks its gifts: they are paid there again where that copy
  // has the stars that the chest needs. The copy keeps the claim whatever it holds, as a claim is never
  // undone.
  static bool ClaimAgain(const std::vector<std::string>& words) {
    // The first five words are fixed; a claim of a chest without gifts has exactly five and is
    // accepted.
    if (words.size() < 5) return false;
    const std::optional<int> type = UnheldPays::CountOf(words[0]);
    const std::optional<int> world = UnheldPays::CountOf(words[1]);
    const std::optional<int> index = UnheldPays::CountOf(words[2]);
    const std::optional<int> required = UnheldPays::CountOf(words[4]);
    // Every number is checked before anything is changed, and the kind is compared with the last
    // enum value before the cast.
    if (!type || *type > static_cast<int>(PopupType::Extra) || !world || !index || !required) return false;
    const Chest chest{static_cast<PopupType>(*type), *world, *index, words[3]};
    const Mode mode = chest.type == PopupType::Extra ? Mode::Extra : Mode::Normal;
    // Counts the stars in the save now loaded against the requirement stored with the claim: 13
    // stars for a chest that needed 14 leaves the save untouched.
    if (StarsOf(chest.world, chest.difficulty, mode) < *required) return false;
    chest.Claim();
    // A gift word that cannot be read is skipped, and the others are still paid.
    for (size_t each = 5; each < words.size(); ++each)
      if (const auto gift = UnheldPays::GiftOf(words[each]))
        Granters::StarChest().Grant(gift->first, gift->second);
    return true;
  }

 private:
  void Show(int world, int stars, const std::string& star, const std::string& chestSprite) {
    object->SetActive(true);
    currentWorld = world;
    const bool isExtra = popupType == PopupType::Extra;
    lStarChest->SetTerm(isExtra ? "title_star_chest_extra" : "title_star_chest");
    lStarRequireNum->SetNumber(Requirement());
    lLevel->SetText(
        fmt::format("{}: {}-{}", Localize("level"), kLevelsPerWorld * world - 6, kLevelsPerWorld * world));
    for (const Ref<Image>& icon : sStars)
      icon->SetSprite(star);
    sChest->SetSprite(chestSprite);
    ShowState(stars);
    LoadData();
  }

  // Draws the part that can change while the popup is open. The button is green for any unclaimed
  // chest, and the glow is what tells that the stars suffice: with 13 of 14 there is no glow, and
  // a click is refused with a toast.
  void ShowState(int stars) {
    yourStars = stars;
    lYouHaveNumber->SetNumber(yourStars);
    sGlow->SetActive(false);
    if (IsClaimed(CacheGame::GetDifficultCampaign())) return ShowClaimed();
    lClaim->SetTerm("claim");
    sBtnClaim->SetSprite("btn_daily_green");
    sGlow->SetActive(yourStars >= Requirement());
  }

  // Finds the gifts under a key such as Hard_World2_3 or Hard_World2_Extra and fills both the
  // slots on screen and the list that a claim pays. Without such a row every gift counts as empty,
  // so the slots are hidden and the list stays empty.
  void LoadData() {
    tupleRewards.clear();
    const std::string chest = popupType == PopupType::Extra ? "Extra" : std::to_string(indexChest);
    const StarChestRow* row = StarChestSheet::GetDictionary().Find(
        fmt::format("{}_World{}_{}", CacheGame::GetDifficultCampaign(), currentWorld, chest));
    const std::pair<const std::string*, int> gifts[] = {
        {row ? &row->TypeGift1 : nullptr, row ? row->ValueGift1 : 0},
        {row ? &row->TypeGift2 : nullptr, row ? row->ValueGift2 : 0},
        {row ? &row->TypeGift3 : nullptr, row ? row->ValueGift3 : 0}};
    // Stops at the shorter of the slots and the three gifts, so a gift without a slot is not put
    // in the list either. An empty gift in the middle hides its slot but takes no place in the
    // list: with gifts 1 and 3 set, the list has two entries.
    for (size_t slot = 0; slot < elementInfos.size() && slot < std::size(gifts); ++slot) {
      const auto& [type, amount] = gifts[slot];
      const bool shows = type && !type->empty();
      elementInfos[slot]->object->SetActive(shows);
      if (!shows) continue;
      tupleRewards.emplace_back(*type, amount);
      elementInfos[slot]->CreateItem(*type, amount);
    }
  }

  void ShowClaimed() {
    lClaim->SetTerm("claimed");
    sBtnClaim->SetSprite("btn_daily_grey");
    sGlow->SetActive(false);
  }

  // A chest of a world, on a difficulty.
  struct Chest {
    PopupType type;
    int world;
    // From 1 to 3 for a normal chest; IsClaimed and Claim ignore it for an extra one, which is
    // told apart by world and difficulty alone.
    int index;
    std::string difficulty;

    bool IsClaimed() const {
      return type == PopupType::Normal ? SornCacheGame::IsStarChestClaimed(world, difficulty, index)
                                       : SornCacheGame::IsStarChestExtraClaimed(world, difficulty);
    }
    void Claim() const {
      if (type == PopupType::Normal) return SornCacheGame::SetStarChestClaimed(world, difficulty, index);
      SornCacheGame::SetStarChestExtraClaimed(world, difficulty);
    }
  };

  bool IsClaimed(const std::string& difficulty) const {
    return Chest{popupType, currentWorld, indexChest, difficulty}.IsClaimed();
  }

  int Requirement() const {
    return popupType == PopupType::Normal ? Required(indexChest) : Constant::EXTRA_STAR_UNLOCK_REQUIRE;
  }

  static void Refuse(std::string_view term) {
    PopupManagerOrlen::ShowTextNotifiToast(Localize(term), /*clickSuccess=*/false, kToastSeconds);
  }

  Ref<Label> lStarChest;
  std::vector<Ref<Image>> sStars;
  Ref<Image> sChest;
  Ref<Label> lYouHaveNumber;
  Ref<Label> lStarRequireNum;
  Ref<Label> lLevel;
  Ref<Label> lClaim;
  Ref<Image> sBtnClaim;
  Ref<Object> sGlow;
  std::vector<Ref<ElementItemInfo>> elementInfos;
  PopupType popupType = PopupType::Normal;
  int currentWorld = 1;
  int indexChest = 1;
  // The count from the last ShowState, which the claim is checked against; a newly loaded save
  // refreshes it.
  int yourStars = 0;
  // Gift names and amounts in slot order, rebuilt by LoadData at each opening.
  std::vector<std::pair<std::string, int>> tupleRewards;
};
REGISTER_COMPONENT(PopupStarChest);
// The initialiser is there for its call, which ties the kept claims to the function that repeats
// them when the program's statics are set up. Both arguments must match those given to AddKept.
const bool keepsClaims = UnheldPays::KeepsKind(PopupStarChest::KeptClaims, PopupStarChest::ClaimAgain);

}  // namespace korvane
