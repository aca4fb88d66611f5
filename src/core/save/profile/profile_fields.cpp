/*
 * Ties members of the player's profile to the stored values they are copied from and restored to.
 * Small builders make a Link, which holds a reader, perhaps a writer, and the conditions and tests
 * of a restore; Tie turns a link and a member into a ProfileField that can fill, check and restore
 * that member. ProfileFields builds the table once and shares it. The order of the table matters,
 * since the campaign stars are measured against the highest level stored at that moment.
 * WithWaitsInThisZone works on a copy before that, moving its local wait times to this device's
 * zone.
 */
#include "core/save/profile/profile_fields.h"

#include <cmath>
#include <numeric>

#include "core/prelude.h"
#include "core/save/cache_game.h"
#include "core/save/hask_cache_game.h"
#include "core/save/profile/profile_counts.h"
#include "core/save/profile/profile_links.h"
#include "core/save/settled_purchases.h"
#include "core/save/social_flags.h"
#include "core/save/sorn_cache_game.h"
#include "core/save/vell_cache_game.h"
#include "core/tables/event_sheets.h"
#include "engine/base/log.h"
#include "engine/content/schema.h"
#include "engine/time/calendar.h"

namespace korvane::save {
namespace {

using Profile = PlayerProfileData;
using Game = CacheGame;
using Sorn = SornCacheGame;
using Vell = VellCacheGame;
using Hask = HaskCacheGame;
using Mode = GameContext::LevelCampaignMode;
using Kind = DeviceKind;
using std::bind_front;

// The name under which the event's resources, claims and exchange counts are stored. Reader and
// writer of a field have to be bound to the same name, or a restored value would land where its
// reader does not look.
constexpr std::string_view kAccumulatedEvent = "Accumulated_2_2020";

// The device's zone of the moment, in minutes ahead of UTC.
int OffsetMinutes() {
  // Rounded to the nearest minute rather than cut off. An offset of 19800 seconds gives 330, and
  // zones west of UTC give negative numbers.
  return static_cast<int>(std::lround(engine::Calendar::UtcOffset().TotalSeconds() / 60));
}
// The rank rewards are stored under this name, apart from the accumulated event.
constexpr std::string_view kMissionEvent = "Mission_12_2019";
// The share date alone is written with slashes; the other dates that go through DateText keep its
// default pattern.
constexpr std::string_view kSharePattern = "dd/MM/yyyy";
// Ranks 1 to 5 have a reward, so the claims list has five entries.
constexpr int kPromotedRanks = 5;
// The least length at which listSocial is restored. The share date hangs on the same length.
constexpr size_t kSocialEntries = 9;
// The label under which reports look for the highest level.
constexpr std::string_view kHighestLevelLabel =
    "Mathf.Max(CacheGame.GetMaxLevel(GameContext.DIFFICULT_NOMAL), "
    "CacheGame.GetMaxLevel(GameContext.DIFFICULT_HARD), "
    "CacheGame.GetMaxLevel(GameContext.DIFFICULT_HELL)) : ";

// Levels, worlds, chests and slots are counted from 1 while list entries are counted from 0, so
// entry i stands for number i + 1. OneTo(3) gives 1, 2, 3 and OneTo(0) gives an empty list; a
// negative count is not allowed, because it becomes the size of a vector.
Numbers OneTo(int last) {
  Numbers numbers(last);
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

// Single values.

Link<int> Number(std::function<int()> get, std::function<void(int)> set) {
  // No check is made here: the profile's number replaces the stored one, whether it is higher,
  // lower or zero.
  return {get, set};
}

// Leaves the writer empty, which Tie takes as "not restorable". The value travels in the profile,
// but a restore leaves this device's own value alone.
Link<int> UploadOnly(std::function<int()> get) {
  return {get};
}

// An empty text is written like any other, unlike in DateText, where it is skipped.
Link<std::string> String(std::string (*get)(), void (*set)(std::string_view)) {
  return {get, set};
}

// Reads as 0 or 1. On a restore exactly 1 sets the flag, and any other number, such as 0 or 2,
// clears it, so use Claim where a restore must not clear.
Link<int> Flag(std::function<bool()> is, std::function<void(int)> set) {
  return {is, [set](int value) { set(value == 1); }};
}

// A flag that a profile can raise but never lower.
Link<int> Claim(std::function<bool()> is, std::function<void(int)> set) {
  // A copy made before the claim holds 0 and writes nothing here, so restoring it does not reopen
  // a reward that this device has already claimed.
  return {is, [set](int value) {
            if (value == 1) set(1);
          }};
}

// A profile from before the field existed holds 0, which must not replace the stored value.
Link<int> UnlessZero(int (*get)(), void (*set)(int)) {
  // The price of this rule is that a real 0 cannot be restored: a stored 4 stays 4 when the
  // profile holds 0, and becomes 2 when it holds 2.
  return {get, [set](int value) {
            if (value != 0) set(value);
          }};
}

// Fits a setter of two arguments to a link's writer, which takes one; the second is false on every
// restore.
Link<int> Record(int (*get)(), void (*raise)(int, bool)) {
  return {get, [raise](int value) { raise(value, false); }};
}

// The mode travels as its number, so the numbering of Mode_Extra is part of the profile's format.
// Renumbering its members would change what existing copies mean.
Link<int> ExtraMode(Mode_Extra (*get)(), void (*set)(Mode_Extra)) {
  return {[get] { return ToInt(get()); }, [set](int mode) { set(static_cast<Mode_Extra>(mode)); }};
}

// The moment travels as a count since the epoch, so there is no text to parse and no test is
// needed; parts finer than a millisecond are dropped.
Link<int64_t> Milliseconds(DateTime (*get)(), void (*set)(DateTime)) {
  return {[get] { return get().EpochMilliseconds(); },
          [set](int64_t time) { set(DateTime::FromEpochMilliseconds(time)); }};
}

// The empty text leaves the stored date as it is.
Link<std::string> DateText(std::function<DateTime()> get, std::function<void(DateTime)> set,
                           std::string_view pattern = DateTime::kDefaultPattern) {
  // The value() call throws when the text cannot be parsed, so the test below has to be asked
  // before this writer runs. The pattern is kept as a view, and its characters must outlive the
  // link; the patterns used here are constants.
  const auto write = [set, pattern](const std::string& text) {
    if (!text.empty()) set(DateTime::Parse(text, pattern).value());
  };
  // Reading, writing and testing share one pattern, so that a text made here can be read back
  // here.
  return Link<std::string>{[get, pattern] { return get().Format(pattern); }, write}.Expect(
      [pattern](const std::string& text, const Profile&) {
        // The empty text passes because the writer skips it. A text that is not a date in this
        // pattern fails, which keeps it away from value().
        return text.empty() || DateTime::Parse(text, pattern);
      });
}

// Both packs are kept under Mission_12_2019, whatever month their profile members name. bind_front
// fixes that first argument and leaves the functions in the form that Flag takes.
Link<int> ComboPack(bool (*is)(EventItemType), void (*set)(EventItemType, int)) {
  return Flag(bind_front(is, EventItemType::Mission_12_2019),
              bind_front(set, EventItemType::Mission_12_2019));
}

// Lists.

// Entries that belong together in threes are restored together or not at all.
Link<Numbers> InWholeTriples(Link<Numbers> link) {
  // The old writer is copied into the lambda before the assignment replaces it, so the wrapper
  // calls that one and not itself. The list comes by value, so cutting it does not touch the
  // profile.
  link.write = [write = link.write](Numbers list) {
    // A list of 8 becomes 8 - 2 = 6 entries, and one of 2 becomes empty.
    list.resize(list.size() - list.size() % 3);
    write(list);
  };
  return link;
}

// An entry's place in the list is the device's place in Device::All, so the order of the devices
// is part of the profile's format. The devices are looked up when the link is made, which happens
// once, and not at each copy or restore.
template <class Getter, class Setter>
Link<Numbers> PerDevice(Kind kind, Getter get, Setter set) {
  return ForEach<int>(Device::All(kind), get, set);
}

// Ranks and cards come with the levels, and must cover as many devices.
Link<Numbers> WithLevels(Numbers Profile::* levels, const Link<Numbers>& link) {
  // A profile without levels leaves the stored ranks and cards as they are, rather than giving
  // devices ranks that do not match their levels.
  return link.Only([levels](const Profile& profile) { return !(profile.*levels).empty(); })
      .Expect([levels](const Numbers& list, const Profile& profile) {
        // With 10 levels, 10 or more entries pass and 9 fail. Without levels the comparison is
        // with 0, which holds for a list of any length, so a profile from before the levels is not
        // refused on this account.
        return list.size() >= (profile.*levels).size();
      });
}

Link<Numbers> Unlocks(Kind kind) {
  return PerDevice(kind, Game::GetDeviceIsUnlocked, Game::SetDeviceIsUnlockedVellQO);
}

// A report reads each wingman's type and entry as it is restored.
Link<Numbers> WingmanUnlocks() {
  // Wraps the writer of the plain unlock link, so the values are stored in the same way as for the
  // other kinds.
  Link<Numbers> link = Unlocks(Kind::Wingman);
  link.write = [write = link.write](const Numbers& unlocked) {
    const std::vector<Device> wingmen = Device::All(Kind::Wingman);
    // The list may come from a copy with fewer or more wingmen than the game has now, so the
    // shorter length bounds the loop.
    for (size_t entry = 0; entry < std::min(wingmen.size(), unlocked.size()); ++entry) {
      Log::Debug("wingmans.GetValue({}) : {}", wingmen[entry].type, wingmen[entry].Name());
      Log::Debug("profile.listWingman[{}] : {}", entry, unlocked[entry]);
    }
    // The whole list is passed on, as the bound above concerns the log alone.
    write(unlocked);
  };
  return link;
}

// And where the wings begin, with their count, None included.
Link<Numbers> WingUnlocks() {
  Link<Numbers> link = Unlocks(Kind::Wing);
  link.write = [write = link.write](const Numbers& unlocked) {
    Log::Debug("=================Wing===============");
    // Device::Count leaves None out, hence the 1 added: with 6 wings the line says 7.
    Log::Debug("wings.Length : {}", Device::Count(Kind::Wing) + 1);
    write(unlocked);
  };
  return link;
}

// The same pair of functions serves the three kinds; the device handed to them tells the kinds
// apart.
Link<Numbers> Levels(Kind kind) {
  return PerDevice(kind, Game::GetDeviceLevel, Game::SetDeviceLevelVellQO);
}
Link<Numbers> Ranks(Kind kind) {
  return PerDevice(kind, Game::GetDeviceRank, Game::SetDeviceRankVellQO);
}
Link<Numbers> CardCounts(Kind kind) {
  return PerDevice(kind, Sorn::GetDeviceCards, Sorn::SetDeviceCardsVellQO);
}
// These counts are not tied through WithLevels, so they do not depend on the profile holding
// levels.
Link<Numbers> Uses(Kind kind) {
  return PerDevice(kind, Hask::GetNumberDeviceUsed, Hask::SetNumberDeviceUsed);
}

Link<Numbers> HighestLevels() {
  // The order of kDifficulties decides which entry belongs to which difficulty.
  const std::vector difficulties(std::begin(Game::kDifficulties), std::end(Game::kDifficulties));
  // An empty list is passed over as a whole, so the stored levels stay.
  Link<Numbers> link = ForEach<int>(difficulties, Game::GetMaxLevel, Game::SetMaxLevel)
                           .Only([](const Profile& profile) { return !profile.currentLevel3Mode.empty(); })
                           .AtLeast(difficulties.size());
  link.write = [write = link.write](const Numbers& levels) {
    // Written before the log line is made, because the highest level is read back from the game
    // and not taken from the list. Stored levels of 20, 12 and 5 are logged as 20.
    write(levels);
    const int highest =
        std::max({Game::GetMaxLevel("Normal"), Game::GetMaxLevel("Hard"), Game::GetMaxLevel("Hell")});
    Log::Debug("{}{}", kHighestLevelLabel, highest);
  };
  return link;
}

// Shared by the list and the share date, so that both are restored or neither is: 9 entries will
// do, 8 will not.
bool HasSocial(const Profile& profile) {
  return profile.listSocial.size() >= kSocialEntries;
}

// The places are fixed by the order in which entries are added: the four likes and follows at 0 to
// 3, then the friend milestones, then the number of friends. An entry put in between would shift
// the meaning of those after it in existing copies.
Link<Numbers> Social() {
  std::vector entries = {Claim(SocialFlags::FBIsAlreadyLike, SocialFlags::FBSetAlreadyLike),
                         Claim(SocialFlags::FBIsAlreadyJoinGroup, SocialFlags::FBSetAlreadyJoinGroup),
                         Claim(SocialFlags::InstagramIsAlreadyFollow, SocialFlags::InstagramSetAlreadyFollow),
                         Claim(SocialFlags::TwitterIsAlreadyFollow, SocialFlags::TwitterSetAlreadyFollow)};
  // Each milestone is a claim of its own, bound to its number of friends. The order of
  // kFriendMilestones therefore counts as part of the format too.
  for (const int friends : SocialFlags::kFriendMilestones) {
    entries.push_back(Claim(bind_front(SocialFlags::FBIsAlreadyClaimFriendsReward, friends),
                            bind_front(SocialFlags::FBSetAlreadyClaimFriendsReward, friends)));
  }
  // Runs before the number of friends is added, so the claims get a label and that number does
  // not. The first milestone, for example, is labelled "profile.listSocial[4] : ".
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    entries[entry] = entries[entry].Told(fmt::format("profile.listSocial[{}] : ", entry));
  }
  // A plain Number, so a restore may lower it, unlike the claims before it.
  entries.push_back(Number(ProfileCounts::CountFriendsSorn, SocialFlags::FBSetNumberOfFriends));
  return ListOf(entries).Only(HasSocial);
}

// The quest list also decides for the gift boxes, the two opening dates and the achievements. When
// it is empty, they are left as stored along with it.
bool HasDailyQuests(const Profile& profile) {
  return !profile.listDailyQuest.empty();
}

// Both functions take the name first, so that bind_front can fix it and leave the form that Number
// takes.
struct NamedValue {
  int (*get)(std::string_view);
  void (*set)(std::string_view, int);
};

// For each member of the enumeration in turn, the values that are stored under its name.
template <class Enum>
std::vector<Link<int>> ByName(std::initializer_list<NamedValue> values) {
  // The values of one member stand side by side: two members A and B with three values each give
  // A1, A2, A3, B1, B2, B3. Both the order of the enumeration and that of the values are part of
  // the profile's format.
  std::vector<Link<int>> entries;
  for (const Enum member : EnumValues<Enum>()) {
    for (const NamedValue& value : values) {
      entries.push_back(
          Number(bind_front(value.get, EnumName(member)), bind_front(value.set, EnumName(member))));
    }
  }
  return entries;
}

Link<Numbers> DailyQuests() {
  // The three values of a quest are whether it is shown, whether it is complete and how much is
  // achieved. The quest at place 2 has entries 6, 7 and 8, so a list that ends at entry 7 is cut
  // to 6 and leaves that quest untouched.
  return InWholeTriples(ListOf(ByName<GameContext::TypeItemDailyQuest>(
      {{Game::GetItemDailyQuestChooseShow, Game::SetItemDailyQuestChooseShow},
       {Game::GetCompleteItemDailyQuest, Game::SetCompleteItemDailyQuest},
       {Game::GetNumberDailyQuestAchieved, Game::SetNumberDailyQuestAchieved}})));
}

Link<Numbers> Achievements() {
  // Here the completion comes first, then the current level, then the amount achieved, which is
  // not the order used for the daily quests.
  const auto entries = ByName<GameContext::TypeItemAchievements>(
      {{Game::GetCompleteAllLevelAchievement, Game::SetCompleteAllLevelAchievementVellQO},
       {Game::GetCurrentLevelAchievement, Game::SetCurrentLevelAchievementVellQO},
       {Game::GetNumberAchievementAchieved, Game::SetNumberAchievementAchievedVellQO}});
  // The needed length is taken from the entries, so it grows with the enumeration: 10 achievements
  // would ask for 30 numbers.
  return ListOf(entries).Only(HasDailyQuests).AtLeast(entries.size());
}

Link<Numbers> GiftBoxes() {
  // The boxes are numbered from 1, so entry 0 is box 1. They follow the quest list's condition
  // because they belong to the same day's quests.
  return ForEach<int>(OneTo(Game::kDailyQuestGiftBoxes), Game::GetTypeShowGiftBoxDailyQuest,
                      Game::SetTypeShowGiftBoxDailyQuest)
      .Only(HasDailyQuests)
      .AtLeast(Game::kDailyQuestGiftBoxes);
}

// An entry for each row of a table, as it is at the time.
template <class Sheet>
Link<Numbers> PerRow(Link<int> (*entry)(int row)) {
  // The row count is passed as a function because the table of fields is built once, while the
  // sheet may have another number of rows later. The link of a row is likewise made when it is
  // needed and dropped after one read or write.
  return Each<int>([] { return Sheet::GetDictionary().size(); },
                   [entry](int row) { return entry(row).read(); },
                   [entry](int row, int value) { entry(row).write(value); });
}

// A claim, so a copy from before the reward was taken does not reopen it.
Link<int> AccumulatedClaim(int row) {
  return Claim(bind_front(Sorn::IsAlreadyClaimAccumulatedOfEvent, kAccumulatedEvent, row),
               bind_front(Sorn::SetAlreadyClaimAccumulatedOfEvent, kAccumulatedEvent, row));
}

// A count and not a claim: the copy's number replaces the stored one, even where it is smaller.
Link<int> ExchangeUses(int row) {
  return Number(bind_front(Sorn::GetExchangeUsedTimesOfEvent, kAccumulatedEvent, row),
                bind_front(Sorn::SetExchangeUsedTimesOfEvent, kAccumulatedEvent, row));
}

// The exchanges' counts are written to the log as error lines, as are the table's and the list's lengths, or
// that the copy has none.
Link<Numbers> ExchangesUsed() {
  Link<Numbers> link = PerRow<EventAccumulatedExchangeSheet>(ExchangeUses);
  link.write = [write = link.write](const Numbers& uses) {
    // Leaves before the write, so a profile without this list keeps the stored counts.
    if (uses.empty()) return Log::Error("exchange_times_10_2019 = nullllllll");
    // Asked for at each restore, for the same reason as in PerRow.
    const size_t rows = EventAccumulatedExchangeSheet::GetDictionary().size();
    Log::Error("exchange_times_10_2019 first: {} * {}", rows, uses.size());
    // The copy and the sheet may differ in length, and the shorter one bounds the lines. The text
    // of these lines says 10_2019 although the counts are stored under kAccumulatedEvent, so
    // search the log for the text as it stands.
    for (size_t row = 0; row < std::min(rows, uses.size()); ++row)
      Log::Error("exchange_times_10_2019 second: {} * {}", row, uses[row]);
    // Gets the full list; matching it to the sheet's rows is left to the link from PerRow.
    write(uses);
  };
  return link;
}

// A Flag, in contrast to AccumulatedClaim: a 0 in the copy clears the stored mark, so the claims
// follow the copy in both directions.
Link<int> RotateClaim(int row) {
  return Flag(bind_front(Sorn::IsAlreadyClaimAccumulatedOfRotateEvent, row),
              bind_front(Sorn::SetAlreadyClaimAccumulatedOfRotateEvent, row));
}

// Entry 0 is rank 1 and entry 4 is rank 5. The rank and the event's name are both bound, which
// leaves the flag as the one argument.
Link<Numbers> RankRewards() {
  std::vector<Link<int>> entries;
  for (const int rank : OneTo(kPromotedRanks)) {
    entries.push_back(Claim(bind_front(Sorn::IsPromoteEventClaimed, rank, kMissionEvent),
                            bind_front(Sorn::SetPromoteEventClaimed, rank, kMissionEvent)));
  }
  return ListOf(entries);
}

// Each of the Normal chests that a copy gives as claimed is written to the log as an error line.
Link<Numbers> StarChests(std::string_view difficult) {
  std::vector<Link<int>> entries;
  for (const int world : OneTo(Game::kWorlds)) {
    for (const int chest : OneTo(Sorn::kStarChestsPerWorld)) {
      // The entry's number is taken before the push below, so it equals the place in the list. If
      // a world had 4 chests, chest 3 of world 2 would be entry 6. The difficulty is kept as a
      // view, so callers must pass a text that outlives the link, as the literals in ListFields
      // do.
      const auto claim = [difficult, world, chest, entry = entries.size()](int claimed) {
        // Works like Claim, written out because the setter takes no value and can therefore not be
        // handed a 0 or 1. A number other than 1 leaves the chest as it is.
        if (claimed != 1) return;
        if (difficult == "Normal") Log::Error("i: {}, world: {}, index: {}", entry, world, chest);
        Sorn::SetStarChestClaimed(world, difficult, chest);
      };
      entries.push_back({bind_front(Sorn::IsStarChestClaimed, world, difficult, chest), claim});
    }
  }
  return ListOf(entries);
}

// One chest for each world, so entry 0 is world 1.
Link<Numbers> ExtraChests(std::string_view difficult) {
  std::vector<Link<int>> entries;
  for (const int world : OneTo(Game::kWorlds)) {
    entries.push_back(Claim(bind_front(Sorn::IsStarChestExtraClaimed, world, difficult),
                            bind_front(Sorn::SetStarChestExtraClaimed, world, difficult)));
  }
  return ListOf(entries);
}

// The stars of one level stand side by side, in the order of the levels given. With 3 stars for
// each level, star 2 of the second level in the list is entry 4. The list follows the levels'
// places and not their numbers, so the extra levels can use it as well.
Link<Numbers> StarsOf(const Numbers& levels, std::string_view difficult, Mode mode) {
  std::vector<Link<int>> entries;
  for (const int level : levels) {
    for (const int star : OneTo(Game::kStarsPerLevel)) {
      // The lambdas copy level and star, because the links outlive the loop. They are lambdas
      // because mode and difficulty come last in these functions, where bind_front cannot fix
      // them.
      entries.push_back(
          Number([=] { return Game::GetNumStarLevel(level, star, difficult, mode); },
                 [=](int earned) { Game::SetNumStarLevelVellQO(level, star, earned, difficult, mode); }));
    }
  }
  return ListOf(entries);
}

// Up to the highest level, which is restored first. A list of any other length is passed over; one that fits
// also takes away the stars of the levels beyond it.
Link<Numbers> CampaignStars(std::string_view difficult) {
  // The highest level is asked for at each read, since it rises with play while the link is made
  // once. A list of entries fixed at that time would miss the levels reached later.
  const auto read = [difficult] {
    return StarsOf(OneTo(Game::GetBoundedMaxLevel(difficult)), difficult, Mode::Normal).read();
  };
  const auto write = [difficult](Numbers stars) {
    // This is the game's highest level and not the profile's, so currentLevel3Mode has to be
    // restored before the stars. In the other order the length below would be compared with the
    // level from before the restore.
    const int highest = Game::GetBoundedMaxLevel(difficult);
    // With 3 stars for each level and a highest level of 10, 30 entries fit, while 27 or 33 end
    // the restore here without a change. The signed size keeps the comparison with an int free of
    // conversion.
    if (std::ssize(stars) != Game::kStarsPerLevel * highest) return;
    // Runs before the list is lengthened, so the log shows the copy's own stars without the zeros
    // added below.
    for (const int earned : stars)
      Log::Debug("SetNumStarLevelVellQO : {}", earned);
    // Covers the campaign's whole range, and still the whole list if the highest level should
    // exceed TOTAL_LEVEL; otherwise the resize would cut off stars.
    const int levels = std::max(highest, GameContext::TOTAL_LEVEL);
    // The added entries are 0, and writing them is what takes away the stars beyond the highest
    // level. With 3 stars for each level, a highest level of 10 and 70 levels in all, 30 entries
    // grow to 210 and levels 11 to 70 are set to 0.
    stars.resize(Game::kStarsPerLevel * levels);
    StarsOf(OneTo(levels), difficult, Mode::Normal).write(stars);
  };
  // No condition or test is attached, so a list of the wrong length does not make the profile
  // unsound; the writer merely ignores it.
  return {read, write};
}

}  // namespace

// The third and the last level of each world.
Numbers ExtraLevels() {
  // Worlds are counted from 0 here, which puts world * kLevelsPerWorld levels before the current
  // one. With 7 levels in a world the list begins 3, 7, 10, 14. Stars and passed marks are stored
  // by place in this list, so its order must stay as it is.
  Numbers levels;
  for (int world = 0; world < Game::kWorlds; ++world) {
    levels.push_back(world * Game::kLevelsPerWorld + 3);
    levels.push_back((world + 1) * Game::kLevelsPerWorld);
  }
  return levels;
}

namespace {

Link<Numbers> ExtraStars(std::string_view difficult) {
  // A list that ends partway through a group of three loses that group, and the stored stars of
  // those entries stay.
  return InWholeTriples(StarsOf(ExtraLevels(), difficult, Mode::Extra));
}

Link<Numbers> ExtrasPassed(std::string_view difficult) {
  // The lambdas are needed because the difficulty stands after the level, and in the setter
  // between the level and the value. Each world has two entries, its third level and its last.
  return ForEach<int>(
      ExtraLevels(), [difficult](int level) { return Game::GetPassedLevelExtra(level, difficult); },
      [difficult](int level, int passed) { Game::SetPassedLevelExtraVellQO(level, difficult, passed); });
}

Link<Texts> Engines(EngineTypeEnum type) {
  // The type is fixed for the whole list and the slots count from 1, so entry 0 is the engine in
  // slot 1 of that type.
  return ForEach<std::string>(OneTo(Sorn::kEngineSlots), bind_front(Sorn::GetEngineText, type),
                              bind_front(Sorn::SetEngineForVellQO, type));
}

// Entry i belongs to quest slot i + 1 in every list made here, so names, states, rewards and
// levels of a slot share one place. A change to the number of slots affects them together.
template <class T, class Getter, class Setter>
Link<std::vector<T>> PerQuestSlot(Getter get, Setter set) {
  return ForEach<T>(OneTo(Vell::kQuestSlots), get, set).AtLeast(Vell::kQuestSlots);
}

// The ends of the waits numbered from 1.
template <class Getter, class Setter>
Link<Texts> WaitEnds(int count, Getter get, Setter set) {
  // The number of waits is fixed when the link is made. Its callers pass the quest slots or the
  // count of aircraft.
  std::vector<Link<std::string>> entries;
  for (const int number : OneTo(count)) {
    entries.push_back(DateText(bind_front(get, number), bind_front(set, number)));
  }
  // One unreadable date makes the whole list unsound. This has to be known before the first write,
  // because the writer of a date throws on such a text and would leave the dates before it already
  // restored. Empty texts pass, as they leave their wait as it is.
  return ListOf(entries).Expect([](const Texts& dates, const Profile&) {
    return std::ranges::all_of(dates,
                               [](const std::string& date) { return date.empty() || DateTime::Parse(date); });
  });
}

Link<int> WelcomeGift() {
  // Setting and clearing are two functions without arguments, so the lambda picks one of them.
  // Flag has already turned the profile's number into 0 or 1, so a 2 clears the gift like a 0.
  return Flag(Vell::IsClaimWelcomeGift,
              [](int claimed) { claimed ? Vell::SetClaimWelcomeGift() : Vell::ClearClaimWelcomeGift(); });
}

// A list of ids that the saved game holds (purchases settled, letters claimed, matches credited, orders
// granted, notices paid): a profile without it is from before they were named, and leaves the stored ids as
// they are.
Link<std::optional<Texts>> SavedIds(std::optional<Texts> Profile::* member, std::vector<std::string> (*ids)(),
                                    void (*replace)(const Texts&)) {
  // The optional tells a missing list from an empty one: an empty list replaces the stored ids
  // with none, a missing one changes nothing. The writer opens the optional unchecked and relies
  // on the condition below it, so isRestored has to be asked first.
  return Link<std::optional<Texts>>{[ids] { return std::optional(ids()); },
                                    [replace](const std::optional<Texts>& taken) { replace(*taken); }}
      .Only([member](const Profile& profile) { return (profile.*member).has_value(); });
}

// The queued cards taken: a profile from before they were named leaves this game's list as it stands.
Link<std::optional<Texts>> TakenCardIds() {
  // The same rule as in SavedIds. The ids belong to an object here, and its members cannot be
  // passed as the plain function pointers that SavedIds takes, so the lambdas call them.
  return Link<std::optional<Texts>>{[] { return std::optional(kTakenCards.Ids()); },
                                    [](const std::optional<Texts>& taken) { kTakenCards.Write(*taken); }}
      .Only([](const Profile& profile) { return profile.cardsTaken.has_value(); });
}

// The claims marked as taken: a profile from before they were named holds none of them, so that a claim
// marked here is marked again in it before it pays.
Link<std::optional<Texts>> MarkedIds() {
  // Has no condition, unlike the two links above, so its restore also runs for a profile without
  // the list and hands on an empty one. A condition like theirs would skip that step.
  return Link<std::optional<Texts>>{
      [] { return std::optional(kMarkedClaims.Ids()); },
      [](const std::optional<Texts>& taken) { TakeMarksOfCopy(taken.value_or(Texts{})); }};
}

// Joins a link to one member and hides the member's type, so that fields of different types fit in
// one table. The functions keep copies of the link's parts and need neither the link nor a
// particular profile later. The restore function checks nothing itself: ask isRestored and isSound
// first, since a field may have no writer or a text that cannot be parsed.
template <class T>
ProfileField Tie(std::string_view name, T Profile::* member, const Link<T>& link) {
  return {
      .info = Schema<Profile>::Field(name, member),
      .fill = [member, read = link.read](Profile& profile) { profile.*member = read(); },
      .isRestored =
          [restorable = link.write != nullptr, conditions = link.conditions](const Profile& profile) {
            // A field without a writer is refused whatever the profile holds. With a writer, every
            // condition must hold; a link without conditions passes, as all_of is true for an
            // empty list.
            return restorable &&
                   std::ranges::all_of(conditions, [&](const auto& holds) { return holds(profile); });
          },
      .isSound =
          [member, tests = link.tests](const Profile& profile) {
            // The tests see the whole profile besides the value, which lets WithLevels compare one
            // list with another. A link without tests is sound.
            return std::ranges::all_of(tests,
                                       [&](const auto& passes) { return passes(profile.*member, profile); });
          },
      .restore = [member, write = link.write](const Profile& profile) { write(profile.*member); },
  };
}

// The member's name in the code becomes the field's name, so renaming a member also renames its
// field. The variadic part lets a link contain commas outside parentheses, which the preprocessor
// would otherwise take for further arguments.
#define TIE(member, ...) Tie(#member, &Profile::member, __VA_ARGS__)

// Keep currentLevel3Mode ahead of starsNormal, starsHard and starsHell, whose writers read the
// restored level. Other entries depend on the profile's contents through conditions, not on their
// place here: the ranks, for example, look at the levels in the profile and not at those in the
// game.
std::vector<ProfileField> ListFields() {
  // The last two entries have a reader and no writer, so a restore passes them over. The offset
  // tells whoever reads the copy in which zone its wait times were written, and facebookIdVip is
  // filled as absent.
  return {
      TIE(cheatPlayerLife, Number(Sorn::GetCheatPlayerLife, Sorn::SetCheatPlayerLife)),
      TIE(countdownVideoTime, Milliseconds(Sorn::GetCountdownVideoTime, Sorn::SetCoundownVideoTime)),
      TIE(countdownFreeTime, Milliseconds(Sorn::GetCountdownFreeTime, Sorn::SetCoundownFreeTime)),
      TIE(royalPackRewardTime, Milliseconds(Sorn::GetRoyalPackRewardTime, Sorn::SetRoyalPackRewardTime)),
      TIE(luckyboxFreeVideoDate,
          Milliseconds(Sorn::GetLuckyBoxFreeVideoDate, Sorn::SetLuckyBoxFreeVideoDate)),
      TIE(isRoyalPackSubscribedBefore,
          Number(Sorn::GetIsRoyalPackSubscribedBefore, Sorn::SetIsRoyalPackSubscribedBefore)),
      TIE(spinTickets, Number(Sorn::GetSpinTickets, Sorn::SetSpinTickets)),
      TIE(lastDayUseVideoSpin, Number(Game::GetDayUseVideoLuckyWheel, Game::SetDayUseVideoLuckyWheel)),
      TIE(lastDayUseFreeSpin, Number(Game::GetDayUseFreeLuckyWheel, Game::SetDayUseFreeLuckyWheel)),
      TIE(dateSpecialVideoGold,
          String(ProfileCounts::dateSpecialVideoGold, ProfileCounts::SetDateSpecialVideoGold)),
      TIE(countSpecialVideoGold,
          Number(ProfileCounts::countSpecialVideoGold, ProfileCounts::SetCountSpecialVideoGold)),
      TIE(dateSpecialVideoGem,
          String(ProfileCounts::dateSpecialVideoGem, ProfileCounts::SetDateSpecialVideoGem)),
      TIE(countSpecialVideoGem,
          Number(ProfileCounts::countSpecialVideoGem, ProfileCounts::SetCountSpecialVideoGem)),
      TIE(dateSpecialVideoCard,
          String(ProfileCounts::dateSpecialVideoCard, ProfileCounts::SetDateSpecialVideoCard)),
      TIE(countSpecialVideoCard,
          Number(ProfileCounts::countSpecialVideoCard, ProfileCounts::SetCountSpecialVideoCard)),
      TIE(numberItemLife, Number(Game::GetTotalItemLife, Game::SetTotalItemLife)),
      TIE(numberItemPowerUp, Number(Game::GetTotalItemPowerUp, Game::SetTotalItemPowerUp)),
      TIE(numberItemEmp, Number(Game::GetTotalItemActiveSkill, Game::SetTotalItemActiveSkill)),
      TIE(buyInfinityPack, Number(Game::GetBuyInfinityPack, Game::SetBuyInfinityPack)),
      TIE(lastDayOpenGame, Number(Game::GetLastDayOpenGame, Game::SetLastDayOpenGame)),
      TIE(lastDateOpenGame, Number(Game::GetLastDateOpenGame, Game::SetLastDateOpenGame)),
      TIE(vipPack, Number(Game::GetPurchasedVIPPack, Game::SetPurchasedVIPPack).Told("profile.vipPack : ")),
      TIE(starterPack, Number(Game::GetPurchasedStarterPack, Game::SetPurchasedStarterPack)
                           .Told("profile.starterPack : ")),
      TIE(removeAds, Number(Game::GetUsedInapp, Game::SetUsedInapp)),
      TIE(currentLevel3Mode, HighestLevels()),
      TIE(listAirCraft, Unlocks(Kind::Aircraft)),
      TIE(listWing, WingUnlocks()),
      TIE(listWingman, WingmanUnlocks()),
      TIE(listSocial, Social()),
      TIE(dateShareSocial, DateText(Sorn::GetFacebookShareDate, Sorn::SetFacebookShareDate, kSharePattern)
                               .Only(HasSocial)
                               .Told("profile.dateShareSocial : ")),
      TIE(listLevelPlane, Levels(Kind::Aircraft)),
      TIE(listLevelWing, Levels(Kind::Wing)),
      TIE(listLevelWingmanNew, Levels(Kind::Wingman)),
      TIE(listRankPlane, WithLevels(&Profile::listLevelPlane, Ranks(Kind::Aircraft))),
      TIE(listRankWing, WithLevels(&Profile::listLevelWing, Ranks(Kind::Wing))),
      TIE(listRankWingman, WithLevels(&Profile::listLevelWingmanNew, Ranks(Kind::Wingman))),
      TIE(listSpaceShipCard, WithLevels(&Profile::listLevelPlane, CardCounts(Kind::Aircraft))),
      TIE(listWingCard, WithLevels(&Profile::listLevelWing, CardCounts(Kind::Wing))),
      TIE(spaceShipGeneralCard, Number(Sorn::GetSpaceShipGeneralCards, Sorn::SetSpaceShipGeneralCardsVellQO)),
      TIE(wingGeneralCard, Number(Sorn::GetWingGeneralCards, Sorn::SetWingGeneralCardsVellQO)),
      TIE(listWingmanCard, WithLevels(&Profile::listLevelWingmanNew, CardCounts(Kind::Wingman))),
      TIE(wingmanGeneralCard, Number(Sorn::GetWingmanGeneralCards, Sorn::SetWingmanGeneralCardsVellQO)),
      TIE(versionSornTalq, Number(Sorn::GetVersion, Sorn::SetVersion).Told("profile.versionSornTalq : ")),
      TIE(hasConvertedNewDataSornTalq, Claim(Sorn::IsAlreadyDataConverted1, Sorn::SetAlreadyDataConverted1)),
      TIE(selectedShip, UploadOnly(Game::GetSpaceShipUserSelected)),
      TIE(selectedLeftWingman,
          UnlessZero(Game::GetWingManLeftUserSelected, Game::SetWingManLeftUserSelected)),
      TIE(selectedRightWingman,
          UnlessZero(Game::GetWingManRightUserSelected, Game::SetWingManRightUserSelected)),
      TIE(selectedWing, UploadOnly(Game::GetWingUserSelected)),
      TIE(selectedShipTournament, UnlessZero(Game::GetSpaceShipTournament, Game::SetSpaceShipTournament)),
      TIE(alreadyPurchasePremiumPack,
          Flag(Sorn::IsAlreadyPurchasePremiumPack, Sorn::SetAlreadyPurchasePremiumPack)),
      TIE(premiumPackExpiredTime, Milliseconds(Sorn::GetPremiumPackTimeExpiredTime,
                                               [](DateTime expiry) {
                                                 // Logged as text, since the profile carries the
                                                 // expiry as a bare count of milliseconds.
                                                 Log::Debug("m_dateTime : {}", expiry.Format());
                                                 Sorn::SetPremiumPackExpiredTime(expiry);
                                               })),
      TIE(listDailyQuest, DailyQuests()),
      TIE(listTypeShowGiftBoxDailyQuest, GiftBoxes()),
      TIE(dateOpenDailyQuest,
          Number(Game::GetDateOpenDailyQuest, Game::SetDateOpenDailyQuest).Only(HasDailyQuests)),
      TIE(fullDateOpenDailyQuest,
          Number(Game::GetFullDateOpenDailyQuest, Game::SetFullDateOpenDailyQuest).Only(HasDailyQuests)),
      TIE(listAchievements, Achievements()),
      TIE(numUseHourlyRewardOneDay,
          Number(Game::GetNumUseHourlyRewardOneDay, Game::SetNumUseHourlyRewardOneDay)),
      TIE(numUseHourlyRewardGoldOneDay,
          Number(Game::GetNumUseHourlyGoldRewardOneDay, Game::SetNumUseHourlyGoldRewardOneDay)),
      TIE(numUseHourlyRewardGemOneDay,
          Number(Game::GetNumUseHourlyGemRewardOneDay, Game::SetNumUseHourlyGemRewardOneDay)),
      TIE(numUseHourlyRewardCardOneDay,
          Number(Game::GetNumUseHourlyCardRewardOneDay, Game::SetNumUseHourlyCardRewardOneDay)),
      TIE(numUseHourlyRewardEnergyOneDay,
          Number(Game::GetNumUseHourlyEnergyRewardOneDay, Game::SetNumUseHourlyEnergyRewardOneDay)),
      TIE(numCardGetToday, Number(Game::GetNumCardGetToday, Game::SetNumCardGetToday)),
      TIE(numGemGetToday, Number(Game::GetNumGemGetToday, Game::SetNumGemGetToday)),
      TIE(numEnergyGetToday, Number(Game::GetNumEnergyGetToday, Game::SetNumEnergyGetToday)),
      TIE(numUseVideoEndGameOneDay,
          Number(Game::GetNumUseVideoEndGameOneDay, Game::SetNumUseVideoEndGameOneDay)),
      TIE(lastDayOf30Days, UnlessZero(Sorn::GetLastDayOf30Days, Sorn::SetLastDayOf30DaysForServer)),
      TIE(rewardIndexDayOf30Days, UnlessZero(Sorn::GetRewardIndexOf30Days, Sorn::SetRewardIndexOf30Days)),
      TIE(eventResource_2_2020, Number(bind_front(Sorn::GetEventResources, kAccumulatedEvent),
                                       bind_front(Sorn::SetEventResources, kAccumulatedEvent))),
      TIE(eventMission_12_2019_end, ForEach<int>(OneTo(Sorn::kEventMissions), Sorn::GetEventMissionProgress,
                                                 Sorn::SetEventMissionProgress)),
      TIE(item_Accumulated_Daily_2_2020, Number(Game::GetNumItemEvent, Game::SetNumItemEvent)),
      TIE(item_Accumulated_OneTime_2_2020,
          Number(bind_front(Sorn::GetEventAccumulatedResources, kAccumulatedEvent),
                 bind_front(Sorn::SetEventAccumulatedResources, kAccumulatedEvent))),
      TIE(claim_Accumulated_2_2020, PerRow<EventAccumulatedSheet>(AccumulatedClaim)),
      TIE(exchange_times_2_2020, ExchangesUsed()),
      TIE(cardPurchaseSuperPack_11_2019,
          ComboPack(Sorn::IsAlreadyBuySuperComboPack, Sorn::SetAlreadyBuySuperComboPack)),
      TIE(cardPurchaseStandardPack_11_2019,
          ComboPack(Sorn::IsAlreadyBuyStandardComboPack, Sorn::SetAlreadyBuyStandardComboPack)),
      TIE(rankRewardsClaim_12_2019, RankRewards()),
      TIE(rotateEventResource,
          Number(Sorn::GetRotateEventTotalResources, Sorn::SetRotateEventTotalResources)),
      TIE(rotateEventMissionProgress,
          ForEach<int>(EnumValues<RotateEventMissionType>(), Sorn::GetRotateEventMissionProgress,
                       Sorn::SetRotateEventMissionProgress)),
      TIE(rotateEventClaims, PerRow<RE_Accumulated_ASheet>(RotateClaim)),
      TIE(rotateEventId, Number(Sorn::GetRotateEventId, Sorn::SetRotateEventId)),
      TIE(listAircraftUsedTimePerDay,
          ForEach<int>(EnumValues<AircraftTypeEnum>(), Sorn::GetAircraftUsedTimePerDay,
                       Sorn::SetAircraftUsedTimePerDay)),
      TIE(starsChestNormal, StarChests("Normal")),
      TIE(starsChestHard, StarChests("Hard")),
      TIE(starsChestHell, StarChests("Hell")),
      TIE(starsNormal, CampaignStars("Normal")),
      TIE(starsHard, CampaignStars("Hard")),
      TIE(starsHell, CampaignStars("Hell")),
      TIE(starsNormalExtra, ExtraStars("Normal")),
      TIE(starsHardExtra, ExtraStars("Hard")),
      TIE(starsHellExtra, ExtraStars("Hell")),
      TIE(passedLevelExtraNormal, ExtrasPassed("Normal")),
      TIE(passedLevelExtraHard, ExtrasPassed("Hard")),
      TIE(passedLevelExtraHell, ExtrasPassed("Hell")),
      TIE(starsChestExtraNormal, ExtraChests("Normal")),
      TIE(starsChestExtraHard, ExtraChests("Hard")),
      TIE(starsChestExtraHell, ExtraChests("Hell")),
      TIE(dateStartCountDown,
          String(ProfileCounts::dateTimeStartCountDown, ProfileCounts::SetDateTimeStartCountDown)),
      TIE(countNumberCantConnect,
          Number(ProfileCounts::numberCantConnect, ProfileCounts::SetNumberCantConnect)),
      TIE(chosenEngines,
          ForEach<int>(EnumValues<EngineTypeEnum>(), Sorn::GetEngineChosen, Sorn::SetEngineChosenVellQO)),
      TIE(listEnginesType1, Engines(EngineTypeEnum::MainGunDamage)),
      TIE(listEnginesType2, Engines(EngineTypeEnum::SecondGunDamage)),
      TIE(listEnginesType3, Engines(EngineTypeEnum::ActiveSkillDamage)),
      TIE(listEnginesType4, Engines(EngineTypeEnum::EquipmentDropChance)),
      TIE(listEnginesType5, Engines(EngineTypeEnum::ItemDropChance)),
      TIE(listEnginesType6, Engines(EngineTypeEnum::GoldDropChance)),
      TIE(currentWaveBossAssault, Number(Hask::GetCurrentWaveBossAssault, Hask::SetCurrentWaveBossAssault)),
      TIE(dataBossAssault, String(Hask::GetDataBossAssault, Hask::SetDataBossAssault)),
      TIE(dataWaveBossAssault, String(Hask::GetDataWaveBossAssault, Hask::SetDataWaveBossAssault)),
      TIE(currentHpBossAssault, Number(Hask::GetCurrentHPBossAssault, Hask::SetCurrentHPBossAssault)),
      TIE(currentIndexBGBossAssault, Number(Hask::GetCurrentIndexBG, Hask::SetCurrentIndexBG)),
      TIE(listAircraftUsedBossAssault,
          String(Hask::GetListAircraftUsedString, Hask::SetListAircraftUsedString)),
      TIE(listAircraftCanUseBossAssault,
          String(Hask::GetListAircraftCanUseString, Hask::SetListAircraftCanUseString)),
      TIE(rewardResultBossAssaultBossAssault,
          String(Hask::GetRewardResultBossAssault, Hask::SetRewardResultBossAssault)),
      TIE(alreadyClaimFirstGiftEngines,
          Claim(Sorn::IsAlreadyClaimFirstGiftEngines, Sorn::SetAlreadyClaimFirstGiftEngines)),
      TIE(listQuestNameEndless, PerQuestSlot<std::string>(Vell::GetEndlessQuest, Vell::SetEndlessQuest)),
      TIE(listQuestStatusEndless, PerQuestSlot<int>(Vell::GetStatusQuest, Vell::SetStatusQuest)),
      TIE(listTypeQuestRewardEndless,
          PerQuestSlot<int>(Vell::GetTypeEndlessReward, Vell::SetTypeEndlessReward)),
      TIE(listValueQuestRewardEndless,
          PerQuestSlot<int>(Vell::GetValueEndlessReward, Vell::SetValueEndlessReward)),
      TIE(quantityChestEndless, Number(Vell::GetQuantityChest, Vell::SetQuantityChest)),
      TIE(listNextTimeQuestEndless,
          WaitEnds(Vell::kQuestSlots, Vell::GetNextTimeQuest, Vell::SetNextTimeQuest)
              .AtLeast(Vell::kQuestSlots)),
      TIE(nextTimeReplaceEndless, DateText(Vell::GetNextTimeReplace, Vell::SetNextTimeReplace)),
      TIE(nextTimeAircraftEndless,
          WaitEnds(Device::Count(Kind::Aircraft), Vell::GetNextTimeAircraft, Vell::SetNextTimeAircraft)),
      TIE(maxLevelEndless, PerQuestSlot<int>(Vell::GetMaxLevel, Vell::SetMaxLevel)),
      TIE(pointEndless, Number(Vell::GetPointEndless, Vell::SetPointEndless)),
      TIE(maxPointEndless, Number(Vell::GetMaxPointEndless, Vell::SetMaxPointEndless)),
      TIE(numberEnemyKilled, Number(Hask::GetNumberEnemyKilled, Hask::SetNumberEnemyKilled)),
      TIE(numberBossKilled, Number(Hask::GetNumberBossKilled, Hask::SetNumberBossKilled)),
      TIE(numberAirCraftUsed, Uses(Kind::Aircraft)),
      TIE(numberDroneUsed, Uses(Kind::Wingman)),
      TIE(numberWingUsed, Uses(Kind::Wing)),
      TIE(numberPlayLevelEndless, Number(Hask::GetNumberPlayLevelEndless, Hask::SetNumberPlayLevelEndless)),
      TIE(wavePassedLevelEndless, Record(Hask::GetWavePassedLevelEndless, Hask::SetWavePassedLevelEndless)),
      TIE(numberUsedSkillAirCraft,
          Number(Hask::GetNumberUsedSkillAirCraft, Hask::SetNumberUsedSkillAirCraft)),
      TIE(highestWaveEndless, Record(Hask::GetHighestWaveEndless, Hask::SetHighestWaveEndless)),
      TIE(typeModeExtraAircraft, ExtraMode(Vell::GetTypeModeExtraAircraft, Vell::SetTypeModeExtraAircraft)),
      TIE(typeModeExtraDrone, ExtraMode(Vell::GetTypeModeExtraDrone, Vell::SetTypeModeExtraDrone)),
      TIE(typeModeExtraWing, ExtraMode(Vell::GetTypeModeExtraWing, Vell::SetTypeModeExtraWing)),
      TIE(listAircraftUsedModeExtra,
          String(Vell::GetListAircraftUsedString, Vell::SetListAircraftUsedString)),
      TIE(listAircraftCanUseModeExtra,
          String(Vell::GetListAircraftCanUseString, Vell::SetListAircraftCanUseString)),
      TIE(listDroneUsedModeExtra, String(Vell::GetListDroneUsedString, Vell::SetListDroneUsedString)),
      TIE(listDroneCanUseModeExtra, String(Vell::GetListDroneCanUseString, Vell::SetListDroneCanUseString)),
      TIE(isClaimWelcomeGift, WelcomeGift()),
      TIE(isClaimedAllGiftDailyLogin,
          Number(Game::GetClaimedAllGiftDailyLogin, Game::SetClaimedAllGiftDailyLogin)),
      TIE(statusClaimDailyLogin, ForEach<int>(OneTo(Game::kLoginDays), Game::GetStatusClaimDailyLogin,
                                              Game::SetStatusClaimDailyLogin)
                                     .AtLeast(1)),
      TIE(last7DayLogin, Number(Game::GetLastDayLogin, Game::SetLastDayLogin)),
      TIE(total7DayLogin, Number(Game::GetTotalDayLogin, Game::SetTotalDayLogin)),
      TIE(purchasesSettled,
          SavedIds(&Profile::purchasesSettled, SettledPurchases::Ids, SettledPurchases::Replace)),
      TIE(lettersClaimed, SavedIds(&Profile::lettersClaimed, ClaimedLetters::Ids, ClaimedLetters::Replace)),
      TIE(matchesSettled, SavedIds(&Profile::matchesSettled, SettledMatches::Ids, SettledMatches::Replace)),
      TIE(ordersGranted, SavedIds(&Profile::ordersGranted, GrantedOrders::Ids, GrantedOrders::Replace)),
      TIE(claimsMarked, MarkedIds()),
      TIE(cardsTaken, TakenCardIds()),
      TIE(noticesPaid, SavedIds(&Profile::noticesPaid, PaidNotices::Ids, PaidNotices::Replace)),
      TIE(waitsUtcOffsetMinutes, {[] { return std::optional(OffsetMinutes()); }}),
      TIE(facebookIdVip, {[] { return std::nullopt; }}),
  };
}

}  // namespace

// The table is built at the first call and lives until the program ends, so references to it stay
// valid. The language makes that first build happen once even when threads call together. Links
// that look up devices or enumerations do so in that call, so the devices must be known by then.
const std::vector<ProfileField>& ProfileFields() {
  static const std::vector<ProfileField> fields = ListFields();
  return fields;
}

// The waits travel as local times without a zone, so a copy from another zone would end them too
// early or too late. The profile is taken by value, which leaves the caller's copy unchanged. Call
// this before the fields are restored, since it changes the copy and not the stored dates.
PlayerProfileData WithWaitsInThisZone(PlayerProfileData profile) {
  // Every zone lies within 14 hours of UTC.
  constexpr int kFarthestMinutes = 18 * 60;
  // A profile without the offset gives nothing to reckon from and is returned as it came. So is
  // one whose offset lies beyond 1080 minutes either way, which also keeps the subtraction below
  // from overflowing.
  const std::optional<int> written = profile.waitsUtcOffsetMinutes;
  // Compared both ways rather than by its size, which the least integer has none of.
  if (!written || *written < -kFarthestMinutes || *written > kFarthestMinutes) return profile;
  // This zone less the one of writing. A copy written at UTC+7 holds 420; read at UTC+1, it gives
  // 60 - 420 = -360, so a wait that ended at 15:00 there ends at 09:00 here, the same moment.
  const TimeSpan moved = TimeSpan::FromMinutes(OffsetMinutes() - *written);
  const auto move = [moved](std::string& text) {
    // An empty or unreadable text stays as it is; judging it is left to the fields' tests. Parsing
    // and formatting both use the default pattern, the one in which DateText writes these waits.
    if (const std::optional<DateTime> end = DateTime::Parse(text)) text = (*end + moved).Format();
  };
  // These three members are the ones that hold ends of waits. The times carried in milliseconds
  // need no shift, as they count from the epoch and not from local midnight.
  std::ranges::for_each(profile.listNextTimeQuestEndless, move);
  move(profile.nextTimeReplaceEndless);
  std::ranges::for_each(profile.nextTimeAircraftEndless, move);
  // The offset in the returned profile is still the one it was written with, so apply this once to
  // a copy: a second pass would shift the waits again.
  return profile;
}

}  // namespace korvane::save
