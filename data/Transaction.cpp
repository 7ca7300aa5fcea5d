#include "Transaction.h"

#include "Sqlite.h"

namespace qd {

Transaction::Transaction(sqlite3* db, std::string shownName) : db_(db), name_(std::move(shownName)) {
  ExecSql(db_, "BEGIN IMMEDIATE", name_);
}

Transaction::~Transaction() {
  // A failed COMMIT may leave the transaction open; ROLLBACK's own result is
  // of no use here (closing the file rolls back as well).
  if (!done_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  ExecSql(db_, "COMMIT", name_);
  done_ = true;
}

ReadTransaction::ReadTransaction(sqlite3* db, std::string shownName)
    : db_(db), name_(std::move(shownName)), own_(sqlite3_get_autocommit(db) != 0) {
  if (own_) ExecSql(db_, "BEGIN", name_);
}

ReadTransaction::~ReadTransaction() {
  if (own_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ReadTransaction::End() {
  if (!own_) return;
  own_ = false;
  ExecSql(db_, "COMMIT", name_);
}

}  // namespace qd
