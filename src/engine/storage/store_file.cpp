/*
 * Reads a whole SQLite file into memory once, then writes batches of changes to it on a thread of
 * its own. Write merges a batch into `queued` and wakes WriteUntilClosed, which takes all of it
 * and stores it in one transaction. The mutex guards the queue, the flags and the last error, but
 * is not held during disk work. A failed batch returns to the queue and is tried again with the
 * next Write or at closing.
 */
#include "engine/storage/store_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <utility>

namespace engine {
namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// How long SQLite keeps trying when another connection has the database locked, before it reports
// it busy.
constexpr int kBusyTimeoutMs = 2000;

int Check(sqlite3* database, int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  // Decides whether the caller may move the file aside. SQLITE_ERROR is among them because a file
  // without the expected table or columns gives it. A busy, full or failing disk does not count as
  // damage.
  const bool damaged = result == SQLITE_NOTADB || result == SQLITE_CORRUPT || result == SQLITE_ERROR;
  throw StoreFileError(sqlite3_errmsg(database), damaged);
}

Database Open(const std::filesystem::path& path) {
  sqlite3* handle = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error, so only CreateOwnerOnly makes one.
  const int result = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before the check, because SQLite usually gives a handle even when opening fails, and it
  // must be closed.
  Database database(handle, sqlite3_close);
  Check(handle, result);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);
  return database;
}

void Execute(sqlite3* database, const char* sql) {
  Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

Statement Prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(database, sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
  return Statement(statement, sqlite3_finalize);
}

bool Step(const Statement& statement) {
  return Check(sqlite3_db_handle(statement.get()), sqlite3_step(statement.get())) == SQLITE_ROW;
}

std::string TextIn(const Statement& row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
  // The byte count keeps texts with zero characters whole. A NULL column gives the empty text.
  return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

// The value column is declared without a type, so SQLite keeps the type that was bound: a float 2
// comes back as a float, not an integer.
KeyValueStore::Entry EntryIn(const Statement& row, int column) {
  switch (sqlite3_column_type(row.get(), column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int(row.get(), column);
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(row.get(), column));
    default:
      return TextIn(row, column);
  }
}

void Bind(const Statement& statement, int index, int value) {
  sqlite3_bind_int(statement.get(), index, value);
}

void Bind(const Statement& statement, int index, float value) {
  sqlite3_bind_double(statement.get(), index, value);
}

void Bind(const Statement& statement, int index, const std::string& value) {
  // SQLITE_STATIC means SQLite makes no copy, so the text must stay put until the statement has
  // run. Here it lives in the batch, which outlasts it.
  sqlite3_bind_text64(statement.get(), index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void WriteRows(sqlite3* database, const KeyValueStore::Changes& changes) {
  const Statement put = Prepare(database, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)");
  const Statement erase = Prepare(database, "DELETE FROM entries WHERE key = ?");
  for (const auto& [key, entry] : changes) {
    const Statement& statement = entry ? put : erase;
    Bind(statement, 1, key);
    if (entry) std::visit([&](const auto& value) { Bind(statement, 2, value); }, *entry);
    Step(statement);
    // A statement must be reset before it can take new values and run again.
    sqlite3_reset(statement.get());
  }
}

// Gives the reason for a failure, or the empty text.
std::string WriteTransaction(sqlite3* database, const KeyValueStore::Changes& changes) {
  try {
    // Takes the write lock at once, so a busy database is found out before any row is written.
    Execute(database, "BEGIN IMMEDIATE");
    WriteRows(database, changes);
    Execute(database, "COMMIT");
    return {};
  } catch (const StoreFileError& error) {
    // Both statements are finalized by now, as WriteRows has been left. If BEGIN itself failed
    // there is nothing to roll back, and the result is ignored.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return error.what();
  }
}

// SQLite would create the file readable by everyone. Its journal takes the file's own permissions.
Database CreateOwnerOnly(const std::filesystem::path& path) {
  // There is no O_TRUNC, so an existing save keeps its contents. The permissions apply only to a
  // file created here.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) throw StoreFileError(std::generic_category().message(errno), false);
  close(descriptor);
  return Open(path);
}

}  // namespace

KeyValueStore::Entries StoreFile::Read(const std::filesystem::path& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return {};
  // Declared before the statements, so that it is closed after them; sqlite3_close refuses while
  // one is still open.
  const Database database = Open(path);

  const Statement health = Prepare(database.get(), "PRAGMA quick_check(1)");
  // A sound file gives the single row "ok"; otherwise the row describes the first fault found.
  if (!Step(health) || TextIn(health, 0) != "ok") throw StoreFileError("the file is damaged", true);

  // A first start that was killed early leaves a file with no table yet.
  if (!Step(Prepare(database.get(), "SELECT 1 FROM sqlite_schema"))) return {};

  KeyValueStore::Entries entries;
  const Statement rows = Prepare(database.get(), "SELECT key, value FROM entries");
  while (Step(rows)) {
    entries.emplace(TextIn(rows, 0), EntryIn(rows, 1));
  }
  return entries;
}

StoreFile::StoreFile(const std::filesystem::path& path) : database(CreateOwnerOnly(path)) {
  Execute(database.get(),
          "PRAGMA journal_mode = TRUNCATE; PRAGMA synchronous = FULL; PRAGMA secure_delete = ON;"
          "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  // Started last, when the table exists and nothing else here needs the connection any more.
  writer = std::thread(&StoreFile::WriteUntilClosed, this);
}

StoreFile::~StoreFile() {
  {
    const std::lock_guard lock(mutex);
    // Gives a batch that failed earlier one last attempt. With an empty queue the thread just
    // leaves.
    attemptDue = !queued.empty();
    closing = true;
  }
  stateChanged.notify_all();
  writer.join();
}

void StoreFile::Write(KeyValueStore::Changes changes) {
  {
    const std::lock_guard lock(mutex);
    changes.merge(queued);  // Where both hold a key, the newer value stays.
    queued = std::move(changes);
    attemptDue = true;
  }
  stateChanged.notify_all();
}

void StoreFile::WaitUntilWritten() {
  std::unique_lock lock(mutex);
  // Returns after a failed attempt too, so a full disk cannot hold up the frame for ever;
  // WriteError tells how it went.
  stateChanged.wait(lock, [this] { return !attemptDue && !writing; });
}

std::string StoreFile::WriteError() const {
  const std::lock_guard lock(mutex);
  return writeError;
}

void StoreFile::WriteUntilClosed() {
  std::unique_lock lock(mutex);
  while (true) {
    stateChanged.wait(lock, [this] { return attemptDue || closing; });
    // Work that is due goes before closing. The thread leaves only when it was woken with none.
    if (!std::exchange(attemptDue, false)) return;
    KeyValueStore::Changes batch = std::exchange(queued, {});
    // Set under the same lock that cleared attemptDue, so WaitUntilWritten cannot slip through
    // between the two.
    writing = true;

    // Released during the disk work, so that Write does not make the game wait for it.
    lock.unlock();
    std::string error = WriteTransaction(database.get(), batch);
    lock.lock();

    // Changes queued meanwhile are newer, and merge keeps them: a failed {a: 1, b: 2} joined to a
    // queued {a: 5} gives {a: 5, b: 2}. attemptDue stays as it is, so a broken disk is not tried
    // in a tight loop.
    if (!error.empty()) queued.merge(batch);
    // A success stores the empty text and so clears an earlier error.
    writeError = std::move(error);
    writing = false;
    stateChanged.notify_all();
  }
}

}  // namespace engine
