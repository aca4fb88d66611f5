/*
 * Opens the run's data folder at first use and hands out its two stores and its files. Current
 * builds a DataFolder, which claims the folder with a lock and then loads both databases; if the
 * claim fails, the memory-only members it began with stay in use. Each Save phase commits the
 * stores and looks for write errors, and the end of the run destroys the folder, which writes what
 * is left. Problems are logged at once and queued until TakeProblem fetches them.
 */
#include "engine/storage/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/scene/run.h"
#include "engine/storage/store_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = StorageProblem::Kind;

// Keeps other copies of the game out of a folder. The system lets go of it when the process dies.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // The lock belongs to the open descriptor, so it lasts until the destructor closes it. LOCK_NB
    // makes the call return at once instead of waiting for the other copy to quit. Only
    // EWOULDBLOCK means that another holds it; after any other failure the folder is used without
    // a lock.
    heldElsewhere = descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  }
  ~FolderLock() {
    if (descriptor >= 0) close(descriptor);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool IsHeldElsewhere() const { return heldElsewhere; }

 private:
  int descriptor;
  bool heldElsewhere;
};

// Gives the file's new path, or nothing if it could not be moved. Its journal goes with it.
std::optional<fs::path> SetAside(const fs::path& path) {
  std::error_code error;
  std::string aside;
  // Takes the first free number, so earlier copies are not overwritten: if save.db.unreadable-1
  // exists, the next is save.db.unreadable-2.
  for (int number = 1; aside.empty() || fs::exists(aside, error); ++number) {
    aside = fmt::format("{}.unreadable-{}", path.string(), number);
  }
  fs::rename(path, aside, error);
  if (error) return std::nullopt;
  // SQLite looks for a journal by the database's name, and one left behind would be taken for the
  // new file's. Often there is none, so a failure here is ignored.
  fs::rename(path.string() + "-journal", aside + "-journal", error);
  return aside;
}

// One run's use of its data folder.
class DataFolder {
 public:
  explicit DataFolder(const std::string& path) {
    if (path.empty() || !Claim(path)) return;
    values = OpenStore(fs::path(path) / "save.db");
    secrets = OpenStore(fs::path(path) / "secrets.db");
    files = DataFiles(path);
  }

  void Commit() {
    for (KeyValueStore* store : {secrets.get(), values.get()}) {
      store->Commit();
      // The writing is done on another thread, so an error seen here may come from an earlier
      // frame's batch.
      if (const std::string error = store->WriteError(); !error.empty()) {
        ReportNotWritable(Run::Options().dataFolder, error);
      }
    }
  }

  // Declared first, so that it is held until the stores have written everything.
  std::optional<FolderLock> lock;
  // These memory-only stores are what the run keeps if the constructor returns early.
  std::unique_ptr<KeyValueStore> values = std::make_unique<KeyValueStore>();
  std::unique_ptr<KeyValueStore> secrets = std::make_unique<KeyValueStore>();
  DataFiles files;
  std::deque<StorageProblem> problems;

 private:
  bool Claim(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
      ReportNotWritable(path, error.message());
      return false;
    }
    // The lock can be tried only once the folder exists, hence after create_directories.
    if (!lock.emplace(path).IsHeldElsewhere()) return true;
    Report(
        Kind::InUse,
        fmt::format("Another copy of the game is using the saved game in {}. This copy plays without it, and "
                    "saves nothing.",
                    path),
        path);
    return false;
  }

  std::unique_ptr<KeyValueStore> OpenStore(const fs::path& path) {
    KeyValueStore::Entries entries;
    std::unique_ptr<StoreFile> file;
    try {
      // If the reading fails, the store starts empty and without a file. If only the opening for
      // writing fails, the entries already read are kept, so the game goes on from its save but
      // stores nothing new.
      entries = ReadOrSetAside(path);
      file = std::make_unique<StoreFile>(path);
    } catch (const StoreFileError& error) {
      ReportNotWritable(path, error.what());
    }
    return std::make_unique<KeyValueStore>(std::move(entries), std::move(file));
  }

  // A file that is sound, but out of reach for now, stays where it is for the next start.
  KeyValueStore::Entries ReadOrSetAside(const fs::path& path) {
    try {
      return StoreFile::Read(path);
    } catch (const StoreFileError& error) {
      const std::optional<fs::path> aside = error.damaged ? SetAside(path) : std::nullopt;
      // Thrown on to OpenStore when the file is not damaged, or could not be moved. A new database
      // is begun only where the old one is out of the way.
      if (!aside) throw;
      Report(Kind::SetAside,
             fmt::format("{} cannot be read ({}). It was kept as {}, and a new one begun.", path.string(),
                         error.what(), aside->filename().string()),
             aside->string());
      return {};
    }
  }

  void ReportNotWritable(const fs::path& path, std::string_view cause) {
    // One report per run, whichever store fails first; Commit would otherwise repeat it every
    // frame.
    if (std::exchange(reportedNotWritable, true)) return;
    Report(Kind::NotWritable,
           fmt::format("Progress is not being saved: cannot write to {} ({}).", path.string(), cause),
           path.string());
  }

  void Report(Kind kind, std::string message, std::string path) {
    // Logged before the message is moved from.
    Log::Error("{}", message);
    problems.push_back({kind, std::move(message), std::move(path)});
  }

  bool reportedNotWritable = false;
};

// Null before the first use and after the run's end, so a later run opens its own folder.
std::unique_ptr<DataFolder> current;

// Opened at the first use, which may be another file's start hook.
DataFolder& Current() {
  if (!current) current = std::make_unique<DataFolder>(Run::Options().dataFolder);
  return *current;
}

}  // namespace

ON_RUN_START {
  Current();
}
ON_PHASE(Save) {
  // Runs at the end of the frame, so a batch holds the frame's changes whole.
  Current().Commit();
}
ON_PHASE(Killed) {
  Storage::Abandon();
}
// The stores commit and finish writing as they are destroyed, and the lock goes last.
ON_RUN_END {
  current.reset();
}

KeyValueStore& Storage::Values() {
  return *Current().values;
}

KeyValueStore& Storage::Secrets() {
  return *Current().secrets;
}

DataFiles& Storage::Files() {
  return Current().files;
}

// Both stores lose their files here, so the reset at the run's end has nothing more to write.
void Storage::Abandon() {
  Current().values->Abandon();
  Current().secrets->Abandon();
}

// Oldest first, one a call; nothing once the queue is empty.
std::optional<StorageProblem> Storage::TakeProblem() {
  std::deque<StorageProblem>& problems = Current().problems;
  if (problems.empty()) return std::nullopt;
  StorageProblem problem = std::move(problems.front());
  problems.pop_front();
  return problem;
}

}  // namespace engine
