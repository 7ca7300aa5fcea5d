#pragma once
// The database engine of the station: a thin layer over SQLite 3 with the
// objects and calls the program was designed around (an engine with its
// account settings, databases, recordsets of three types). File, table and
// field names are matched without regard to letter case; every failure raises
// qd::Error with a number and a description.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace qd {

enum RecordsetType : int {
  dbOpenTable = 1,     // one table, all rows, open for adding and editing
  dbOpenDynaset = 2,   // the rows of a query, editable when it reads one table
  dbOpenSnapshot = 4,  // a fixed, read-only copy of the rows of a query
};

class Connection;
struct BankPage;
struct RecordsetData;
class Recordset;

// One field of the current row of a recordset.
class Field {
 public:
  [[nodiscard]] qd::Value Value() const;
  // Sets the field in the row being edited or added (after Edit or AddNew).
  Field& operator=(const qd::Value& v);

 private:
  friend class Recordset;
  Field(RecordsetData* rs, int column) : rs_(rs), column_(column) {}
  RecordsetData* rs_;
  int column_;
};

// A recordset handle. Copies refer to the same recordset; a default-made
// handle refers to none.
class Recordset {
 public:
  Recordset() = default;

  [[nodiscard]] bool IsOpen() const;
  [[nodiscard]] bool Eof() const;  // after the last row (or no rows)
  [[nodiscard]] bool Bof() const;  // before the first row (or no rows)
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  [[nodiscard]] long RecordCount() const;
  [[nodiscard]] long AbsolutePosition() const;  // zero-based; -1 without a current row
  void SetAbsolutePosition(long position);
  [[nodiscard]] Field Fields(std::string_view name) const;
  void Edit();
  void AddNew();
  void Update();
  void Close();

 private:
  friend class Database;
  explicit Recordset(std::shared_ptr<RecordsetData> d) : d_(std::move(d)) {}
  RecordsetData& Live() const;
  std::shared_ptr<RecordsetData> d_;
};

// Given how many rows a query has, the zero-based positions of the rows to
// read, in the order wanted.
using RowChooser = std::function<std::vector<long>(long count)>;

// A database handle. Copies refer to the same open database. A database
// opened for writing takes its journal mode (Journal.h) at its first write.
class Database {
 public:
  Database() = default;

  // A table name with dbOpenTable, or a statement with dbOpenDynaset or
  // dbOpenSnapshot. Without a type: a table for a plain name, else a dynaset.
  [[nodiscard]] Recordset OpenRecordset(const std::string& source, int type = 0);
  void Execute(const std::string& sql);
  // Whether the database holds a table of that name (in any letter case),
  // for the tables that a file may lack.
  [[nodiscard]] bool HasTable(const std::string& name) const;
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  void Close();
  // Closes, leaving the write-ahead log beside the file for the next
  // connection instead of copying it into the file.
  void CloseKeepingLog();
  // Copies the write-ahead log into the file and empties it, so that the file
  // alone holds every change (nothing to do without a log).
  void Checkpoint();
  // Counts the rows of a query, lets `choose` pick positions among them, and
  // returns the first column of the rows at those positions as integers, in
  // the order chosen. The count and the rows come from one read transaction;
  // rows after the last one chosen are not read.
  [[nodiscard]] std::vector<std::int64_t> ReadChosen(const std::string& sql, const RowChooser& choose);
  // The same for the question codes of a bank page, in code order: read by
  // their places in the bank's stored draw order where it has one
  // (DrawOrder.h), else counted and stepped through as ReadChosen does.
  [[nodiscard]] std::vector<std::int64_t> ReadPageChosen(const BankPage& page, const RowChooser& choose);
  [[nodiscard]] bool IsOpen() const;
  [[nodiscard]] const std::string& Name() const;

 private:
  friend class Engine;
  friend class Transaction;
  friend class ReadTransaction;
  explicit Database(std::shared_ptr<Connection> c) : c_(std::move(c)) {}
  Connection& Live() const;
  std::shared_ptr<Connection> c_;
};

// The engine with its account settings. Every database opened through it is
// opened under the account; the account is verified once per run (the first
// open with given settings), so that opening a database stays cheap.
// The engine account's defaults, kept by the engine and by the settings file
// alike; the password has none.
inline constexpr const char* kDefaultSystemDB = ".\\Orv.mdw";
inline constexpr const char* kDefaultUser = "Fantom";

class Engine {
 public:
  std::string SystemDB = kDefaultSystemDB;
  std::string DefaultUser = kDefaultUser;
  std::string DefaultPassword;
  // Said on the line below a refused account: what the account comes from,
  // when that is the likely cause (empty: nothing).
  std::string AccountNote;

  [[nodiscard]] Database OpenDatabase(const std::string& name, bool exclusive = false, bool readOnly = false);

 private:
  void CheckAccount();
  struct Account {
    std::string systemDb, user, password;
    bool operator==(const Account&) const = default;
  };
  std::optional<Account> verified_;
};

// The one engine of the program.
[[nodiscard]] Engine& DBEngine();

// What a file holds, judged by its first bytes: an SQLite database, a
// Jet/Access database, or neither. Raises a clear error for anything but the
// first, naming the file.
void CheckDatabaseFile(const std::string& shownName, const std::string& path);

}  // namespace qd
