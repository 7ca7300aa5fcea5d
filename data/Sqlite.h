#pragma once
// Owning handles and checks over the SQLite C API, shared by the engine, the
// workgroup file and the schema: every call is followed by a check that turns
// a failure into qd::Error, naming the file.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace qd {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Raises the error that an SQLite result code stands for.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const std::string& shownName);

inline void CheckSqlite(sqlite3* db, int rc, const std::string& shownName) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) RaiseSqlite(db, rc, shownName);
}

[[nodiscard]] SqliteDb OpenSqlite(const std::string& shownName, const std::string& path, int flags);
void ExecSql(sqlite3* db, const std::string& sql, const std::string& shownName);
[[nodiscard]] Stmt PrepareSql(sqlite3* db, const std::string& sql, const std::string& shownName,
                              bool persistent = false);

}  // namespace qd
