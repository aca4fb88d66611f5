// What the home screen's scripts need: another account, other tables, and an ear for the sound settings.
#include <fstream>

#include "app/popups/popup_manager.h"
#include "core/tables/device_sheets.h"
#include "core/tables/serializable_set.h"
#include "drive/script.h"
#include "engine/audio/audio.h"
#include "engine/content/schema.h"
#include "online/cache_pvp.h"
#include "online/protocol/events.h"
#include "online/protocol/login_messages.h"
#include "online/session/net_manager.h"
#include "online/state/player.h"
#include "support/local_server.h"

namespace drive {
namespace {

using namespace korvane;

constexpr char kAccount[] = "the other account";

// A script's own changes to the save do not move the sequence, by which the profile is cached.
void RefreshProfile() {
  CachePvp::SetSequence(CachePvp::sequence() + 1);
}

void Overwrite(Value& record, const std::string& changes) {
  const Value members = ParseYaml(changes, "the script");
  for (const Value::Member& member : members.Members())
    record.Set(member.key, member.value);
}

// "keepAccount {name: Ilo}": the saved game as it stands becomes the other account, with these changes.
COMMAND("keepAccount", [](Script& script, Words& words) {
  RefreshProfile();
  Value account = WriteValue(CachePvp::MyInfo());
  // As the server sends it: without nulls, and without the clan record's constants.
  std::erase_if(account.Members(), [](const Value::Member& member) { return member.value.IsNull(); });
  account.Erase("playerClan");
  Overwrite(account, words.Rest());
  script.remembered[kAccount] = account;
});

// "offerAccount": the server has found it. "offerAccount 3": after so many changes of device.
COMMAND("offerAccount", [](Script& script, Words& words) {
  RefreshProfile();
  const Value& account = script.remembered.at(kAccount);
  if (words.AtEnd()) {
    // The session takes only answers that it asked for.
    CSValidateAppCenterId{}.Send();
    return NetManager::Receive(Events::VALIDATE_GAMECENTER_ID, Value::Map{{"player", account}});
  }
  const auto player = std::make_shared<Pvp::Player>(FromJsonValue<Pvp::Player>(account).value());
  PopupManager::ShowSyncNewPopup(player, static_cast<int>(words.NextNumber()), "");
});

// "publishTables {Ranks: [...]}": the server gets the game's own tables, with these lists instead.
COMMAND("publishTables", [](Script& script, Words& words) {
  Value set = ParseJson(SerializableSet::Packaged().ToJson()).value();
  Overwrite(set, words.Rest());
  const support::TemporaryFolder folder;
  const std::string file = folder.Path() + "/tables.json";
  std::ofstream(file) << SerializableSet::FromJson(WriteJson(set))->ToBundle();
  script.session.Server().Operator({"tables", file});
});

READING("levelCap", [](const std::string& rank) { return Value(RankSheet::Get(std::stoi(rank)).max_level); });
READING("voices", [](const std::string& sound) { return Value(Audio::VoicesOf(sound)); });

}  // namespace
}  // namespace drive
