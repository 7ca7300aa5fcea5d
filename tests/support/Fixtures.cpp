#include "Fixtures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DrawOrder.h"
#include "Engine.h"
#include "Schema.h"
#include "Settings.h"
#include "Sqlite.h"
#include "Workgroup.h"

namespace fs = std::filesystem;

namespace qdtest {

namespace {

// One hashed account per test program (hashing is slow by design), copied
// into each test's folder; the master file goes when the program ends (not
// when a forked child of a death test ends).
struct MasterWorkgroup {
  pid_t owner = ::getpid();
  fs::path file = fs::temp_directory_path() / ("quendrill-test-orv-" + std::to_string(owner) + ".mdw");
  MasterWorkgroup() {
    fs::remove(file);
    qd::CreateWorkgroup(file);
    qd::AddUser(file, kUser, kPassword);
  }
  ~MasterWorkgroup() {
    if (::getpid() != owner) return;
    std::error_code ec;
    fs::remove(file, ec);
  }
};

}  // namespace

void MakeAccount() {
  static const MasterWorkgroup master;
  fs::copy_file(master.file, "Orv.mdw", fs::copy_options::overwrite_existing);
  qd::Engine& e = qd::DBEngine();
  e.SystemDB = ".\\Orv.mdw";
  e.DefaultUser = kUser;
  e.DefaultPassword = kPassword;
}

void MakeStationAccount() {
  MakeAccount();
  std::ofstream("station.ini") << "DefaultPassword = " << kPassword << "\n";
  MainMod::LoadSettings();
  MainMod::SetDbUser();
}

std::string Sql(const std::string& file, const std::string& sql) {
  const qd::SqliteDb db = qd::OpenSqlite(file, file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  return qd::ExecSqlFirstText(db.get(), sql, file);
}

void StoreDrawOrder(const std::string& file) {
  const qd::SqliteDb db = qd::OpenSqlite(file, file, SQLITE_OPEN_READWRITE);
  qd::WriteDrawOrder(db.get(), file);
}

void MakeDatabase(const std::string& file, std::string_view schema, const std::string& sql) {
  qd::CreateDatabase(file, schema);
  if (!sql.empty()) Sql(file, sql);
}

}  // namespace qdtest
