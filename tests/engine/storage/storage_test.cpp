/*
 * Checks what Storage keeps across runs and what it reports when the folder cannot be used as
 * normal. Start() ends the current run and begins one on the test's folder, and Restart() without
 * arguments leaves that folder alone. Changes reach the disk at the end of a frame or when a run
 * ends normally, so tests choose between Step(), Start() and Kill() to decide what is written.
 * Problems are then taken with ExpectProblem().
 */
#include "engine/storage/storage.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/store_file.h"
#include "support/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = StorageProblem::Kind;

// Nothing is read-only to root, so a test that runs as root steps down for a while.
struct OrdinaryUser {
  static constexpr uid_t kNobody = 65534;

  // The member real is set before this body runs. Only the effective user changes, which is what
  // lets the destructor switch back to root.
  OrdinaryUser() { EXPECT_EQ(seteuid(real == 0 ? kNobody : real), 0); }
  ~OrdinaryUser() { EXPECT_EQ(seteuid(real), 0); }

  const uid_t real = geteuid();
};

class StorageTest : public support::EngineTest {
 protected:
  ~StorageTest() override {
    // The run belongs to the base class and would outlive the folder, so it is ended here. The
    // permissions come back afterwards, so that the folder can be emptied and removed.
    run.reset();
    fs::permissions(folder.Path(), fs::perms::owner_all);
  }

  void Start() { Restart({.dataFolder = folder.Path()}); }

  // Leaves a saved game in the folder, and no run on it.
  void SaveGold(int gold) {
    Start();
    Storage::Values().SetInt("gold", gold);
    // Ending the run writes the value, without a Step().
    Restart();
  }

  static void ExpectProblem(Kind kind, const std::string& words) {
    // Taking a problem removes it, so the last check shows that there was just one.
    const std::optional<StorageProblem> problem = Storage::TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, kind);
    EXPECT_THAT(problem->message, testing::HasSubstr(words));
    EXPECT_FALSE(Storage::TakeProblem());
  }

  support::TemporaryFolder folder;
  const fs::path save = folder.Path() + "/save.db";
};

TEST_F(StorageTest, EverythingSurvivesARestartWithItsType) {
  // The length is given because the text holds a zero byte, where a plain literal would end.
  const std::string awkward("a'\0\xff\n", 5);
  Start();
  Storage::Values().SetInt("int", INT32_MIN);
  // A whole number, which must still come back as a float.
  Storage::Values().SetFloat("float", 2);
  Storage::Values().SetString("digits", "007");
  Storage::Values().SetString(awkward, awkward);
  Storage::Values().SetString("empty", "");
  Storage::Values().SetInt("deleted", 1);
  Storage::Secrets().SetString("token", "hush");
  Storage::Files().Write("Notes", awkward);
  // Writes "deleted" to the file first, so the next run shows that its removal is written as well.
  Step();
  Storage::Values().DeleteKey("deleted");
  const KeyValueStore::Entries before = Storage::Values().All();

  Start();
  EXPECT_EQ(Storage::Values().All(), before);
  // "007" was stored as a string, so asking for an int gives the default 5 and not 7.
  EXPECT_EQ(Storage::Values().GetInt("digits", 5), 5);
  EXPECT_EQ(Storage::Secrets().GetString("token"), "hush");
  EXPECT_EQ(Storage::Files().Read("Notes"), awkward);
  EXPECT_EQ(fs::status(folder.Path() + "/secrets.db").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(Storage::TakeProblem());
  EXPECT_THROW(Storage::Files().Read("../Notes"), std::invalid_argument);
}

TEST_F(StorageTest, AFlushWritesTheWholeFrameAtItsEnd) {
  Start();
  Storage::Values().SetInt("price", 1);
  Storage::Values().Flush();
  // A flush in mid-frame writes nothing yet, so a price cannot be saved without the goods set
  // after it.
  EXPECT_TRUE(StoreFile::Read(save).empty());
  Storage::Values().SetInt("goods", 1);
  Step();
  EXPECT_EQ(StoreFile::Read(save).size(), 2u);
}

// A killed run keeps its last whole frame: what came after, also what its objects do as they go, is lost.
TEST_F(StorageTest, AKilledRunKeepsItsLastFrame) {
  Start();
  Storage::Values().SetInt("price", 1);
  Storage::Values().SetInt("goods", 1);
  Step();
  Storage::Values().SetInt("price", 2);
  run->Kill();
  Storage::Values().SetInt("goods", 2);
  Start();
  EXPECT_EQ(Storage::Values().GetInt("price"), 1);
  EXPECT_EQ(Storage::Values().GetInt("goods"), 1);
}

TEST_F(StorageTest, GarbageIsSetAsideAndNeverOverwritten) {
  // The second round must find a new name and leave the first file as it is.
  for (const std::string aside : {"save.db.unreadable-1", "save.db.unreadable-2"}) {
    std::ofstream(save) << std::string(5000, 'x');
    Start();
    ExpectProblem(Kind::SetAside, aside);
    EXPECT_EQ(fs::file_size(folder.Path() + "/" + aside), 5000u);
    Restart();
  }
  SaveGold(3);
  Start();
  EXPECT_EQ(Storage::Values().GetInt("gold"), 3);
}

TEST_F(StorageTest, AFolderThatCannotBeMadePlaysInMemory) {
  SaveGold(3);
  // The save is a file, so no folder can be made beneath it.
  Restart({.dataFolder = save / "below-a-file"});
  Storage::Values().SetInt("gold", 4);
  Step();
  EXPECT_EQ(Storage::Values().GetInt("gold"), 4);
  ExpectProblem(Kind::NotWritable, "below-a-file");
}

TEST_F(StorageTest, AReadOnlyFolderStillLoads) {
  SaveGold(3);
  for (const fs::directory_entry& file : fs::directory_iterator(folder.Path())) {
    // Everyone gets the right to read, as the run below may belong to another user than the files.
    fs::permissions(file, fs::perms(0444));
  }
  fs::permissions(folder.Path(), fs::perms(0555));
  // Stepping down comes after the permissions, which only the owner or root may change; it ends
  // before the fixture's destructor restores them.
  const OrdinaryUser user;
  Start();
  EXPECT_EQ(Storage::Values().GetInt("gold"), 3);
  Storage::Values().SetInt("gold", 4);
  Storage::Files().Write("Notes", "kept for now");
  Step();
  EXPECT_EQ(Storage::Files().Read("Notes"), "kept for now");
  ExpectProblem(Kind::NotWritable, folder.Path());
}

TEST_F(StorageTest, ASecondCopyLeavesTheSaveAlone) {
  SaveGold(3);
  const int firstCopy = open(folder.Path().c_str(), O_RDONLY);
  // The lock belongs to this opening of the folder, so it shuts out the engine even within one
  // process. Getting it also shows that SaveGold() left no run holding the folder.
  ASSERT_EQ(flock(firstCopy, LOCK_EX | LOCK_NB), 0);
  Start();
  ExpectProblem(Kind::InUse, "Another copy");
  Storage::Values().SetInt("gold", 4);
  close(firstCopy);

  // Ends the run that was shut out, whose 4 must not reach the file, and loads the save now that
  // the lock is gone.
  Start();
  EXPECT_EQ(Storage::Values().GetInt("gold"), 3);
}

}  // namespace
}  // namespace engine
