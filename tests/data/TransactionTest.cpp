// The data layer's transaction and statement helpers: a transaction left by
// a throw leaves no rows, a committed one keeps them, a read transaction reads
// one state of the file; binds are checked and columns come back as the
// values they hold.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "Engine.h"
#include "Fixtures.h"
#include "Schema.h"
#include "Sqlite.h"
#include "TempDir.h"
#include "Transaction.h"

namespace {

constexpr const char* kFile = "Test-0.mdb";

int AnswRows() { return std::stoi(qdtest::Sql(kFile, "SELECT COUNT(*) FROM Answ")); }

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdtest::MakeAccount();
    qdtest::MakeDatabase(kFile, qd::kTestSchema);
  }
  qdtest::TempDir dir_;
};

// The same two writes, through the engine or through a connection of the
// data layer's own, inside a transaction on it.
struct Kind {
  const char* name;
  std::function<void(bool commit, bool fail)> run;
};

void ThroughEngine(bool commit, bool fail) {
  qd::Database db = qd::DBEngine().OpenDatabase(kFile);
  qd::Transaction t(db);
  db.Execute("INSERT INTO Answ (QNum, AA) VALUES (1, 1)");
  db.Execute("INSERT INTO Answ (QNum, AA) VALUES (1, 2)");
  if (fail) throw std::runtime_error("failed inside");
  if (commit) t.Commit();
}

void ThroughSqlite(bool commit, bool fail) {
  const qd::SqliteDb db = qd::OpenSqlite(kFile, kFile, SQLITE_OPEN_READWRITE);
  qd::Transaction t(db.get(), kFile);
  qd::Statement insert(db.get(), "INSERT INTO Answ (QNum, AA) VALUES (?, ?)", kFile);
  insert.BindAll(1, 1).Run();
  insert.BindAll(1, 2).Run();
  if (fail) throw std::runtime_error("failed inside");
  if (commit) t.Commit();
}

const Kind kKinds[] = {{"engine database", ThroughEngine}, {"SQLite connection", ThroughSqlite}};

TEST_F(TransactionTest, AThrowInsideRollsBackAndLeavesNoRows) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_THROW(k.run(true, true), std::runtime_error);
    EXPECT_EQ(AnswRows(), 0);
    k.run(false, false);  // never committed
    EXPECT_EQ(AnswRows(), 0);
  }
}

TEST_F(TransactionTest, ACommittedTransactionKeepsItsRows) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    qdtest::Sql(kFile, "DELETE FROM Answ");
    k.run(true, false);
    EXPECT_EQ(AnswRows(), 2);
  }
}

// After Commit the guard is spent: it must not roll back a later
// transaction of the same connection when it ends.
TEST_F(TransactionTest, ACommittedGuardLeavesALaterTransactionAlone) {
  qd::Database db = qd::DBEngine().OpenDatabase(kFile);
  {
    qd::Transaction first(db);
    first.Commit();
    db.BeginTrans();
    db.Execute("INSERT INTO Answ (QNum, AA) VALUES (3, 1)");
  }
  db.CommitTrans();
  EXPECT_EQ(AnswRows(), 1);
}

TEST_F(TransactionTest, BindsAreCheckedAndColumnsKeepTheirTypes) {
  const qd::SqliteDb db = qd::OpenSqlite(kFile, kFile, SQLITE_OPEN_READWRITE);
  qd::Statement st(db.get(), "SELECT ?, ?, ?, ?", kFile);
  EXPECT_THROW(st.Bind(5, 1), qd::Error);  // no such parameter
  const std::string withNul("a\0b", 3);
  st.BindAll(qd::Value(), 7, 2.5, withNul);
  ASSERT_TRUE(st.Step());
  EXPECT_TRUE(st.Column(0).IsNull());
  EXPECT_EQ(st.Column(1), qd::Value(7));
  EXPECT_EQ(st.Column(2), qd::Value(2.5));
  EXPECT_EQ(st.Column(3), qd::Value(withNul));
  EXPECT_FALSE(st.Step());
}

TEST_F(TransactionTest, TheFirstTextComesFromTheFirstRowOfAnyStatement) {
  const qd::SqliteDb db = qd::OpenSqlite(kFile, kFile, SQLITE_OPEN_READWRITE);
  EXPECT_EQ(qd::ExecSqlFirstText(db.get(), "INSERT INTO Answ (QNum, AA) VALUES (4, 1); SELECT QNum FROM Answ", kFile),
            "4");
  EXPECT_EQ(qd::ExecSqlFirstText(db.get(), "SELECT NULL", kFile), "");
  EXPECT_EQ(qd::ExecSqlFirstText(db.get(), "DELETE FROM Answ", kFile), "");
  try {
    (void)qd::ExecSqlFirstText(db.get(), "SELECT * FROM Nowhere", kFile);
    ADD_FAILURE() << "no error";
  } catch (const qd::Error& e) {
    EXPECT_EQ(e.Number(), qd::kErrNoTable);
    EXPECT_NE(e.Description().find(kFile), std::string::npos) << e.Description();
  }
}

// A read transaction sees one state of the file while another connection
// writes, ends cleanly however it is left, and inside a transaction of the
// connection leaves that transaction alone.
TEST_F(TransactionTest, AReadTransactionReadsOneStateOfTheFile) {
  qdtest::Sql(kFile, "PRAGMA journal_mode = WAL");
  const qd::SqliteDb reader = qd::OpenSqlite(kFile, kFile, SQLITE_OPEN_READONLY);
  const auto count = [&] { return qd::ExecSqlFirstText(reader.get(), "SELECT COUNT(*) FROM Answ", kFile); };
  {
    qd::ReadTransaction read(reader.get(), kFile);
    EXPECT_EQ(count(), "0");
    qdtest::Sql(kFile, "INSERT INTO Answ (QNum, AA) VALUES (1, 1)");
    EXPECT_EQ(count(), "0");
    read.End();
    EXPECT_EQ(count(), "1");
    qd::ReadTransaction leftOpen(reader.get(), kFile);
    EXPECT_EQ(count(), "1");
  }
  EXPECT_NE(sqlite3_get_autocommit(reader.get()), 0);

  const qd::SqliteDb writer = qd::OpenSqlite(kFile, kFile, SQLITE_OPEN_READWRITE);
  qd::Transaction write(writer.get(), kFile);
  qd::ExecSql(writer.get(), "INSERT INTO Answ (QNum, AA) VALUES (1, 2)", kFile);
  {
    qd::ReadTransaction inside(writer.get(), kFile);
    inside.End();
  }
  EXPECT_EQ(sqlite3_get_autocommit(writer.get()), 0);
  write.Commit();
  EXPECT_EQ(AnswRows(), 2);
}

}  // namespace
