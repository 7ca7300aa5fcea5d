#pragma once
// Transactions that clean up after themselves. A write transaction begins
// (IMMEDIATE: the write lock is taken at once) when it is made, Commit makes
// its writes durable, and one that goes out of scope without Commit (a throw
// inside) is rolled back, leaving no row of it behind. The destructor never
// throws.
#include <string>

struct sqlite3;

namespace qd {

class Database;

class Transaction {
 public:
  // On a database of the engine.
  explicit Transaction(Database& db);
  // On an SQLite connection of the data layer's own (a bank written at
  // build time); `shownName` names the file in errors.
  Transaction(sqlite3* db, std::string shownName);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Raises when the commit fails; the transaction is then rolled back.
  void Commit();

 private:
  sqlite3* db_;
  std::string name_;
  bool done_ = false;
};

// A read transaction: the statements run while it lives read one state of
// the file and take its shared lock once, not once each. Nothing when the
// connection is in a transaction already. Ended by End or the destructor,
// which never throws.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ReadTransaction(sqlite3* db, std::string shownName);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

  void End();

 private:
  sqlite3* db_;
  std::string name_;
  bool own_;
};

}  // namespace qd
