/*
 * Wraps SQLite's C interface in objects that release their handles on destruction and report
 * failed opens, prepares, binds, steps and scripts as DbError. A Database owns the connection. A
 * Statement only borrows it and must be gone before the Database closes, because sqlite3_close
 * refuses while statements remain. A Transaction undoes its work on destruction unless commit()
 * has succeeded.
 */
#include "localserver/Database.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

namespace framelo::localserver {

namespace {

// Reads the connection's latest error, so call it before anything else uses that connection.
[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    fail(db_, "prepare");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before step() runs.
  if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    fail(db_, "bind");
  }
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

// True means a row is ready to read, and its columns hold until the next step; false means the
// statement has finished.
bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  // Asked after the text call, which may convert the value, so the count is that of the UTF-8
  // bytes.
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// Ask before text() or integer(): SQLite leaves the type undefined once a value has been
// converted.
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::Database(const std::string& path) {
  if (path != ":memory:") {
    // The file holds account keys: for its owner alone before SQLite opens it, whether it is
    // made now or was made before with a wider mode.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DbError("cannot open database file " + path);
    const bool owned = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!owned) throw DbError("cannot make database file " + path + " private");
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open can still leave a handle, and the destructor won't run when the constructor
    // throws.
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError("cannot open database " + path + ": " + msg);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
  // SQLite keeps this setting per connection, so it's repeated at each open.
  execScript("PRAGMA foreign_keys = ON;");
}

Database::~Database() { sqlite3_close(db_); }

void Database::execScript(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw DbError("exec: " + msg);
  }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

int Database::userVersion() {
  Statement st = prepare("PRAGMA user_version");
  return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

void Database::setUserVersion(int version) {
  // PRAGMA takes no bound values; the number is the program's own.
  execScript(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

// IMMEDIATE takes the write lock at the start, not midway. Deeper levels can share the name
// "inner", since SQLite picks the newest match.
Transaction::Transaction(Database& db) : db_(db), nested_(db.inTransaction()) {
  db_.execScript(nested_ ? "SAVEPOINT inner" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (open_) {
    try {
      // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE then removes it.
      db_.execScript(nested_ ? "ROLLBACK TO inner; RELEASE inner" : "ROLLBACK");
    } catch (...) {
      // Nothing more can be done; SQLite has rolled back already when this fails.
    }
  }
}

void Transaction::commit() {
  db_.execScript(nested_ ? "RELEASE inner" : "COMMIT");
  // Reached only if the script succeeded; after a failed COMMIT the destructor still rolls back.
  open_ = false;
}

}  // namespace framelo::localserver
