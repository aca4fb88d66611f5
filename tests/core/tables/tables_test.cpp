/*
 * Checks how game tables are written, loaded, replaced and fetched. A sheet may give curves that
 * are expanded into rows, and a downloaded set kept in storage may stand in for the packaged one.
 * The Tables fixture marks a download by raising one rank's cap from 30 to 31, so reading that cap
 * tells which set was loaded. The bundle test follows the whole path from a local server through
 * the request headers and TakeBundle into storage.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

#include "core/remote/config_loader_init.h"
#include "core/tables/config_utils.h"
#include "core/tables/device_sheets.h"
#include "core/tables/serializable_set.h"
#include "core/tables/sheet_catalog.h"
#include "core/tables/sheet_file.h"
#include "core/tables/weapon_sheets.h"
#include "engine/content/schema.h"
#include "engine/net/http.h"
#include "engine/net/network.h"
#include "engine/storage/storage.h"
#include "online/cache_pvp.h"
#include "support/local_server.h"
#include "tests/support/engine_test.h"

namespace korvane {
namespace {

using testing::HasSubstr;

// The default row tells the expander which columns exist and in what order they are written.
Value Expand(std::string_view yaml) {
  return ExpandSheet(ParseYaml(yaml, "sheet.yaml"), WriteValue(UpgradeCostRow()));
}

// Gold runs straight from 10 at level 2 to 45 at level 4 and is held flat outside those points.
// Level 3 gives 27.5, which rounds to 30, and 45 rounds to 50. Gem is a step: 0 until level 3,
// then 7.
TEST(SheetFile, ExpandsCurves) {
  const Value rows =
      Expand("keys: [1, 5]\nlines: {gold: {2: 10, 4: 45}}\nsteps: {gem: {1: 0, 3: 7}}\nround: {gold: 10}");
  EXPECT_EQ(WriteJson(rows), R"([{"level":1,"gem":0,"gold":10},{"level":2,"gem":0,"gold":10},)"
                             R"({"level":3,"gem":7,"gold":30},{"level":4,"gem":7,"gold":50},)"
                             R"({"level":5,"gem":7,"gold":50}])");
}

TEST(SheetFile, PointsAtMistakes) {
  const std::pair<const char*, const char*> cases[] = {
      {"rows: []\ncolumns: [level, silver]", "sheet.yaml:2: there is no column \"silver\""},
      {"columns: [level, gold]\nrows:\n- [1, 2]\n- [2]", "sheet.yaml:4: 1 values for 2 columns"},
      {"columns: [level]\nrow: []", "\"row\" does not belong"},
      {"keys: [1, 2]\nlines: {gold: {1: 1}}", "\"gem\" needs exactly one curve"},
  };
  for (const auto& [yaml, message] : cases)
    EXPECT_THAT([&] { Expand(yaml); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
}

class Tables : public support::EngineTest {
 protected:
  static constexpr int kPackagedCap = 30;
  static constexpr int kDownloadedCap = 31;

  // The packaged set, with one value changed so that it can be told apart.
  static Value Download() {
    // Going through JSON makes a separate copy, so the edit does not touch the packaged set.
    Value set = ParseJson(SerializableSet::Packaged().ToJson()).value();
    set.Find("Ranks")->Items().at(0).Set("max_level", kDownloadedCap);
    return set;
  }

  // The set and its switch must be stored after the restart and before the loader is used, because
  // loaded tables are not replaced by a later loader. The 150 wing rows are expected from either
  // source, so a set that loads only in part is noticed too. For enabled, 1 is on and -1 is off.
  int CapAfterStartingWith(const std::string& storedSet, int enabled = 1) {
    Restart();
    Storage::Values().SetString("sirializable_set_key", storedSet);
    CachePvp::SetAssetBundleEnable(enabled);
    EXPECT_TRUE(ConfigLoaderInit::Instance()->loadDataExcelCompleted);
    EXPECT_EQ(WingUpgradeCostSheet::GetDictionary().size(), 150);
    return RankSheet::Get(Rank::C).max_level;
  }
};

TEST_F(Tables, AStoredSetCountsOnlyWhileSwitchedOn) {
  const std::string set = WriteJson(Download());
  EXPECT_EQ(Download().Members().size(), 69u);
  EXPECT_EQ(CapAfterStartingWith(set), kDownloadedCap);
  EXPECT_EQ(CapAfterStartingWith(set, -1), kPackagedCap);
  EXPECT_EQ(CapAfterStartingWith(""), kPackagedCap);
}

// The damage is, in turn: text cut in half, a sheet removed, a row repeated and a list where a
// number belongs. In the last three the Ranks rows are whole and still say 31, so reading 30 shows
// that one bad sheet rejects the entire set.
TEST_F(Tables, ABrokenStoredSetFallsBackToThePackagedOne) {
  const std::string whole = WriteJson(Download());
  EXPECT_EQ(CapAfterStartingWith(whole.substr(0, whole.size() / 2)), kPackagedCap);

  Value lacking = Download();
  ASSERT_TRUE(lacking.Erase("WingMUpgradeCosts"));
  EXPECT_EQ(CapAfterStartingWith(WriteJson(lacking)), kPackagedCap);

  Value repeating = Download();
  repeating.Find("Enginess")->Items().push_back(Value(repeating["Enginess"].Items().at(0)));
  EXPECT_EQ(CapAfterStartingWith(WriteJson(repeating)), kPackagedCap);

  Value mistyped = Download();
  mistyped.Find("Wings")->Items().at(0).Set("index", Value::List());
  EXPECT_EQ(CapAfterStartingWith(WriteJson(mistyped)), kPackagedCap);
}

// The game sends the ETag of the bundle that it fetched last, and the server's 304 makes what it has the
// version named; a bundle published since comes whole.
TEST_F(Tables, ABundleThatTheGameHasComesOnlyOnce) {
  // Lets requests through to the local server.
  Restart({.offline = false});
  support::LocalServer server({"practicePilots=0"});
  const support::TemporaryFolder folder;
  const auto publish = [&](int cap) {
    Value set = Download();
    set.Find("Ranks")->Items().at(0).Set("max_level", cap);
    const std::string file = folder.Path() + "/bundle.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the server is told to read it.
    std::ofstream(file) << WriteJson(Value::Map{{"SerializableSet", set}});
    server.Operator({"tables", file});
  };
  // Steps the game until the request is done or Settle gives up. An unfinished request returns 0,
  // which matches none of the expected statuses.
  const auto fetch = [&](int version) {
    HttpRequest request(server.Address() + "/tables.json", CachePvp::BundleRequestHeaders());
    while (!request.IsDone() && Network::Settle(std::chrono::seconds(20)))
      Step();
    CachePvp::TakeBundle(request, version);
    return request.IsDone() ? request.Status() : 0;
  };
  const auto storedCap = [] {
    const std::optional<SerializableSet> set = CachePvp::serializableSet();
    // "none" makes the checks fail with a readable text when no stored set can be read.
    return set ? WriteJson(*set->RowsOf("Rank")) : "none";
  };

  publish(kDownloadedCap);
  // Nothing has been fetched yet, so there is no ETag to send and the bundle must come whole.
  EXPECT_TRUE(CachePvp::BundleRequestHeaders().empty());
  EXPECT_EQ(fetch(2), 200);
  EXPECT_EQ(CachePvp::assetBundleCurrentVersion(), 2);
  EXPECT_THAT(storedCap(), HasSubstr("\"max_level\":31"));
  EXPECT_EQ(fetch(3), 304);
  // The 304 carries no tables, yet the version moves on to 3 while the stored cap stays.
  EXPECT_EQ(CachePvp::assetBundleCurrentVersion(), 3);
  EXPECT_THAT(storedCap(), HasSubstr("\"max_level\":31"));
  // Tables lost come whole again; unreadable ones are dropped on the 304, and then come whole.
  Storage::Values().SetString("sirializable_set_key", "");
  EXPECT_EQ(fetch(3), 200);
  Storage::Values().SetString("sirializable_set_key", "{");
  EXPECT_EQ(fetch(3), 304);
  EXPECT_EQ(fetch(3), 200);
  EXPECT_THAT(storedCap(), HasSubstr("\"max_level\":31"));

  publish(kDownloadedCap + 1);
  EXPECT_EQ(fetch(4), 200);
  EXPECT_THAT(storedCap(), HasSubstr("\"max_level\":32"));
}

TEST_F(Tables, ALaterLoaderLeavesThemAlone) {
  CapAfterStartingWith(WriteJson(Download()));
  const RankRow* row = &RankSheet::Get(1);
  Spawn("ConfigLoaderInit: {}");
  // The same address, not just an equal row, shows that the second loader did not rebuild the
  // tables.
  EXPECT_EQ(&RankSheet::Get(1), row);
}

TEST_F(Tables, AMissingRowThrows) {
  // Sheets keyed by number and by text fail in the same way, so a caller never gets a default row.
  EXPECT_THROW(RankSheet::Get(14), std::out_of_range);
  EXPECT_THROW(DamageBulletItemSheet::Get("damageitemworld1"), std::out_of_range);
}

TEST_F(Tables, AllLoad) {
  for (const SheetEntry& sheet : AllSheets())
    sheet.load();
  EXPECT_EQ(AircraftSheet::Get(AircraftTypeEnum::SawBlade).SkillAt(Rank::S), 71);
  // Levels 0 to 240, both ends included.
  EXPECT_EQ(WeaponLevelsOf(WingmanTypeEnum::Salvation).size(), 241);
}

// Cells are trimmed, two tabs in a row leave an empty cell, and the final line break adds no empty
// row. A lone "0" means that there is no array, while a 0 among other numbers is kept as a value.
TEST(ConfigUtilsTest, SplitsSpreadsheetText) {
  EXPECT_EQ(ConfigUtils::ParseConfig(" a\t\tb\r\nc\r\n"),
            (std::vector<std::vector<std::string>>{{"a", "", "b"}, {"c"}}));
  const auto number = [](const std::string& text) { return std::stoi(text); };
  EXPECT_FALSE(ConfigUtils::ParseArray("0", number));
  EXPECT_EQ(ConfigUtils::ParseArray("3,0,5", number), (std::vector{3, 0, 5}));
}

}  // namespace
}  // namespace korvane
