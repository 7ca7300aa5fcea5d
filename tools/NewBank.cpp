#include "NewBank.h"

#include "DrawOrder.h"
#include "FileLookup.h"
#include "Schema.h"
#include "Sqlite.h"
#include "Transaction.h"

namespace fs = std::filesystem;

namespace banktool {

void WriteNewBank(const fs::path& file, const std::function<void(sqlite3* db, const std::string& name)>& fill) {
  const std::string name = file.string();
  qd::CreateDatabase(file, qd::kBankSchema);
  try {
    qd::SqliteDb db = qd::OpenSqlite(name, name, SQLITE_OPEN_READWRITE);
    qd::Transaction all(db.get(), name);
    fill(db.get(), name);
    qd::WriteDrawOrder(db.get(), name);
    all.Commit();
  } catch (...) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(name + "-journal", ignored);
    throw;
  }
  qd::SyncPath(file);
}

}  // namespace banktool
