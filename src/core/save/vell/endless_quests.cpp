/*
 * Keeps one catalogue of the endless mode's quests and answers by a quest's name: its texts, its
 * progress, its target and its reset. An entry ties the name to localization terms and to a
 * counter in ModeCounters, so no progress is held here. Targets come from DataEndlessSheet, where
 * the level kept with the quest's slot picks the column. A name that the catalogue lacks gives
 * empty text or 0 instead of a failure. The wait's end at the bottom stands apart from the quests
 * and is bounded by the device's clock.
 */
#include "core/save/vell/endless_quests.h"

#include <algorithm>

#include "core/game_context.h"
#include "core/prelude.h"
#include "core/save/hask/mode_counters.h"
#include "core/tables/level_sheets.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/content/assets.h"
#include "engine/text/localization.h"
#include "engine/time/calendar.h"

namespace korvane::save {
namespace {

using Enemy = ModeCounters::EnemyEnum;

// The two functions reach the stored counter at each call, so an entry never holds a count that
// could go stale.
struct Quest {
  std::string name;
  std::string titleTerm;
  std::string descriptionTerm;
  std::string subjectTerm;  // What stands for "%{name}" in both texts, if anything.
  std::function<int()> count;
  std::function<void(int)> setCount;
};

Quest UseQuest(std::string name, Device device) {
  struct Terms {
    const char* description;
    const char* devicePrefix;
  };
  // Indexed by the kind's number less one, so the rows must keep the order of the kinds, which
  // count from 1: kind 2 takes the second row, the drone's. A new kind needs a row here, or the
  // index runs past the end.
  constexpr Terms kTermsByKind[] = {{"msg_endless_quest_use_aircraft", "aircraft"},
                                    {"msg_endless_quest_use_drone", "wingman"},
                                    {"msg_endless_quest_use_wing", "wing"}};
  const Terms& terms = kTermsByKind[ToInt(device.kind) - 1];
  // The title is the same for all three kinds; the description and the device's name tell them
  // apart. The lambdas hold the device by value because they outlive this call, in a catalogue
  // that lasts for the whole run.
  return {std::move(name),
          "quest_use_aircraft",
          terms.description,
          fmt::format("{}{}_name", terms.devicePrefix, device.type),
          [device] { return ModeCounters::GetNumberDeviceUsed(device); },
          [device](int count) { ModeCounters::SetNumberDeviceUsed(device, count); }};
}

Quest KillQuest(std::string name, Enemy enemy, std::string enemyTerm) {
  return {std::move(name),
          "title_kill_enemy",
          "quest_kill_enemy",
          std::move(enemyTerm),
          [enemy] { return ModeCounters::GetNumberKill(enemy); },
          [enemy](int count) { ModeCounters::SetNumberKill(enemy, count); }};
}

// The names are keys: the slots and the rows of DataEndlessSheet are matched against them letter
// for letter, odd spellings such as "galting" included. A name changed here alone would no longer
// match the slot or the row that holds the old one.
std::vector<Quest> BuildCatalogue() {
  std::vector<Quest> quests = {
      {"start_endless", "quest_start_endless", "msg_endlses_quest_start_endless", "",
       ModeCounters::GetNumberPlayLevelEndless, ModeCounters::SetNumberPlayLevelEndless},
      {"reach_new_wave", "quest_reach_new_wave", "msg_endless_quest_reach_new_wave", "",
       ModeCounters::GetWavePassedLevelEndless,
       [](int count) { ModeCounters::SetWavePassedLevelEndless(count, true); }},
      {"destroy_enemy", "quest_destroy_enemy", "msg_endless_quest_destroy_enemy", "",
       ModeCounters::GetNumberEnemyKilled, ModeCounters::SetNumberEnemyKilled},
      {"destroy_boss", "quest_destroy_boss", "msg_endless_quest_destroy_boss", "",
       ModeCounters::GetNumberBossKilled, ModeCounters::SetNumberBossKilled},
      {"skill_usage", "quest_skill_usage", "msg_endless_quest_skill_use_aircraft", "",
       ModeCounters::GetNumberUsedSkillAirCraft, ModeCounters::SetNumberUsedSkillAirCraft},
      {"receive_2000_gold", "quest_receive_gold", "msg_receive_2000_gold", "",
       ModeCounters::GetCoinCollectEndless, ModeCounters::SetCoinCollectEndless},
      UseQuest("use_bata", AircraftTypeEnum::BataFD),
      UseQuest("use_sky_wraith", AircraftTypeEnum::SkyWraith),
      UseQuest("use_fury_of_ares", AircraftTypeEnum::FuryOfAres),
      UseQuest("use_mac_bird", AircraftTypeEnum::MacBird),
      UseQuest("use_twilight_x", AircraftTypeEnum::TwilightX),
      UseQuest("use_starbomb", AircraftTypeEnum::StarBomb),
      UseQuest("use_ice_shard", AircraftTypeEnum::IceShard),
      UseQuest("use_thunder_bolt", AircraftTypeEnum::ThunderBolt),
      UseQuest("use_atomic_blaster", AircraftTypeEnum::AtomicBlaster),
      UseQuest("use_galting", WingmanTypeEnum::GatlingGun),
      UseQuest("use_auto_galting", WingmanTypeEnum::AutoGatlingGun),
      UseQuest("use_lazer", WingmanTypeEnum::Lazer),
      UseQuest("use_double_galting", WingmanTypeEnum::DoubleGalting),
      UseQuest("use_homing_missle", WingmanTypeEnum::HomingMissile),
      UseQuest("use_splasher", WingmanTypeEnum::Splasher),
      UseQuest("use_lightning_blade", WingmanTypeEnum::LightningBlade),
      UseQuest("use_wing_of_justice", WingTypeEnum::WingOfJustice),
      UseQuest("use_wing_of_redemption", WingTypeEnum::WingOfRedemption),
      UseQuest("use_wing_of_resolution", WingTypeEnum::WingOfResolution),
      UseQuest("use_wing_of_destruction", WingTypeEnum::WingOfDestruction),
      UseQuest("use_wing_of_grace", WingTypeEnum::WingOfGrace),
      KillQuest("kill_red_bee", Enemy::Red_bee, "name_enemy_red_bee"),
      KillQuest("kill_green_frog", Enemy::Green_frog, "name_enemy_green_frog"),
      KillQuest("kill_arrow_machine_green", Enemy::Arrow_machine_green, "name_enemy_green_arrow_machine"),
      KillQuest("kill_arrow_machine_red", Enemy::Arrow_machine_red, "name_enemy_red_arrow_machine"),
      KillQuest("kill_one_eye_green", Enemy::One_eye_green, "name_enemy_green_one_eye"),
      KillQuest("kill_one_eye_red", Enemy::One_eye_red, "name_enemy_red_one_eye"),
      KillQuest("kill_ufo_red", Enemy::Ufo_red, "name_enemy_ufo"),
      KillQuest("kill_machine_gun_bug_yellow", Enemy::Machine_gun_bug_yellow,
                "name_enemy_yellow_machine_gun_bug"),
      KillQuest("kill_machine_gun_bug_phare", Enemy::Machine_gun_bug_phare,
                "name_enemy_phare_machine_gun_bug"),
      KillQuest("kill_saw", Enemy::Saw, "name_enemy_saw"),
      KillQuest("kill_spider_child", Enemy::Spider_child, "name_enemy_spider_child"),
      KillQuest("kill_spread_bug", Enemy::Spread_bug, "name_enemy_spread_bug"),
      KillQuest("kill_split_shot_alien", Enemy::Split_shot_alien, "name_enemy_split_shot_alien"),
  };
  // Relies on the bosses having consecutive numbers in the enumeration. The boss three places
  // after Boss_world_1 gives 3 + 1 = 4, so its quest is "kill_boss_world_4" and its subject term
  // "name_enemy_boss_world_4".
  for (int boss = ToInt(Enemy::Boss_world_1); boss <= ToInt(Enemy::Boss_world_12); ++boss) {
    const std::string subject = fmt::format("boss_world_{}", boss - ToInt(Enemy::Boss_world_1) + 1);
    quests.push_back(KillQuest("kill_" + subject, static_cast<Enemy>(boss), "name_enemy_" + subject));
  }
  return quests;
}

const std::vector<Quest>& Catalogue() {
  // Built at the first use and never changed after it, which keeps the pointers that FindQuest
  // hands out valid.
  static const std::vector<Quest> quests = BuildCatalogue();
  return quests;
}

const Quest* FindQuest(std::string_view name) {
  const auto found = std::ranges::find(Catalogue(), name, &Quest::name);
  return found == Catalogue().end() ? nullptr : &*found;
}

// The pointer to member picks the title or the description, so both get the same substitution. For
// "kill_saw", the localized "name_enemy_saw" replaces "%{name}" in either text.
std::string QuestText(std::string_view name, std::string Quest::* term) {
  const Quest* quest = FindQuest(name);
  if (!quest) return {};
  const std::string text = Localize(quest->*term);
  return quest->subjectTerm.empty() ? text : ReplaceAll(text, "%{name}", Localize(quest->subjectTerm));
}

// 0 for a quest that is in no slot.
int LevelWhenTaken(std::string_view quest) {
  // Slots count from 1, and the first one that holds the quest decides.
  for (int slot = 1; slot <= EndlessQuests::kQuestSlots; ++slot) {
    if (EndlessQuests::GetEndlessQuest(slot) == quest) return EndlessQuests::GetMaxLevel(slot);
  }
  return 0;
}

}  // namespace

// The quests' terms are held in the catalogue and shown through it, where the content check does not look.
CONTENT_CHECK {
  for (const Quest& quest : Catalogue()) {
    for (const std::string& term : {quest.titleTerm, quest.descriptionTerm, quest.subjectTerm}) {
      // An empty term is no error: quests such as "start_endless" have no subject.
      if (!term.empty() && !Assets::Exists("term", term))
        Log::Fault("The endless quest {} has no term \"{}\"", quest.name, term);
    }
  }
}

std::vector<std::string> EndlessQuests::GetEndlessQuestNames() {
  std::vector<std::string> names;
  for (const Quest& quest : Catalogue()) {
    names.push_back(quest.name);
  }
  return names;
}

std::string EndlessQuests::GetEndlessQuestName(std::string_view quest) {
  return QuestText(quest, &Quest::titleTerm);
}

std::string EndlessQuests::GetEndlessQuestDescription(std::string_view quest) {
  return QuestText(quest, &Quest::descriptionTerm);
}

int EndlessQuests::GetCurrentQuest(std::string_view quest) {
  const Quest* found = FindQuest(quest);
  // Only the answer is capped, not the counter: with a target of 50, a count of 63 shows as 50
  // while 63 stays stored. A quest without a row of targets has a target of 0 and so shows 0.
  return found ? std::min(found->count(), GetMaxCurrentQuest(quest)) : 0;
}

std::string EndlessQuests::GetQuestProgress(std::string_view quest) {
  return fmt::format("{}/{}", GameContext::FormatNumber(GetCurrentQuest(quest)),
                     GameContext::FormatNumber(GetMaxCurrentQuest(quest)));
}

int EndlessQuests::GetMaxCurrentQuest(std::string_view quest) {
  const DataEndlessRow* targets = DataEndlessSheet::GetDictionary().Find(quest);
  if (!targets) return 0;
  // The level comes from the quest's slot, so the target follows what is kept there and not a
  // level passed in. A quest in no slot gives 0 and falls through to Level1.
  const int level = LevelWhenTaken(quest);
  // Tested from the highest bound down, since each test relies on the ones above having failed: 70
  // takes Level5, 69 and 56 take Level4, 55 takes Level3, 21 takes Level2 and 20 takes Level1.
  if (level >= 70) return targets->Level5;
  if (level >= 56) return targets->Level4;
  if (level >= 35) return targets->Level3;
  if (level >= 21) return targets->Level2;
  return targets->Level1;
}

void EndlessQuests::ResetCountForQuest(std::string_view quest) {
  // Clears the counter in ModeCounters itself, so anything else that reads that counter starts
  // from 0 too. An unknown name changes nothing.
  if (const Quest* found = FindQuest(quest)) found->setCount(0);
}

DateTime EndlessQuests::WaitEnd::Get() const {
  constexpr int kLongestWaitDays = 20;
  // Set and counted by the device's clock, so bounded by it: the server's time stands at the last login.
  const DateTime now = Calendar::Now();
  StoredDate stored = DeviceWaitEnd(key);
  // With the present time as the text's fallback, a wait that was never stored reads as ending
  // now. Find then comes back empty only for a text that is there but cannot be read.
  stored.text.fallback = now.Format();
  const std::optional<DateTime> end = stored.Find();
  // An unreadable end costs a day's wait, counted from this read because nothing is written back.
  if (!end) return now.AddDays(1);
  // An end too far ahead, as after the device's clock was set back, counts as reached. On 1 March
  // the bound is 21 March: an end on 15 March stands, and one on 30 March is read as now.
  return *end > now.AddDays(kLongestWaitDays) ? now : *end;
}

}  // namespace korvane::save
