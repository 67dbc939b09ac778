/*
 * Wraps the SQLite C API in owning classes that turn error codes into std::runtime_error. A
 * Database holds the connection and hands out Statements, which are bound, stepped and then read;
 * parameters count from 1 and columns from 0. Statements must be destroyed before their Database,
 * since sqlite3_close refuses a connection with live statements.
 */
#include "tools/test_backend/store/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace test_backend {

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // Compiles only the first statement of the text, as the tail pointer is null; batches belong in
  // Database::Exec. On failure SQLite leaves stmt_ null, so the throw leaks nothing.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    Fail(db_, "prepare failed");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind failed");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary passed to Bind may be gone before
  // Step.
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(db_, "bind failed");
  }
  return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& value) {
  // An absent value is stored as NULL, which stays distinct from an empty string.
  if (!value) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind failed");
    return *this;
  }
  return Bind(index, std::string_view(*value));
}

Statement& Statement::BindBlob(int index, const std::string& bytes) {
  if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(db_, "bind failed");
  }
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Constraint violations and lock timeouts end here too, so a failed write throws from Run.
  Fail(db_, "step failed");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  // Reading as a blob returns raw bytes, so this serves TEXT and BLOB columns alike. NULL gives an
  // empty string; IsNull tells the two apart.
  const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that must be closed. The message belongs to that
    // handle, so it is copied first.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open database '" + path + "': " + msg);
  }
  // Waits up to 5 seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() { sqlite3_close(db_); }

void Database::Exec(std::string_view sql) {
  char* err = nullptr;
  // sqlite3_exec needs a terminated string, which a string_view does not guarantee.
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("exec failed: " + msg);
  }
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// IMMEDIATE takes the write lock up front, so a competing writer shows up here rather than halfway
// through.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done_) {
    // This may run while an exception unwinds, and a second one escaping would end the process.
    try {
      db_.Exec("ROLLBACK");
    } catch (...) {
    }
  }
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  // Set only after COMMIT succeeds, so a failed commit is still rolled back.
  done_ = true;
}

}  // namespace test_backend
