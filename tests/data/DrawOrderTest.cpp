// The bank's stored draw order: the codes it gives are the codes counting
// gives, any change to the questions empties it, and the check names the
// pages where it is out of step.
#include <gtest/gtest.h>

#include <algorithm>

#include "DrawOrder.h"
#include "Engine.h"
#include "Fixtures.h"
#include "Schema.h"
#include "Sqlite.h"
#include "TempDir.h"

namespace {

// Category 1, pages 1 and 2, Greek (1) and English (2), codes stored out of
// order; page 3 has questions in English only.
const char* kRows = R"sql(
INSERT INTO QUEST (QCOD, QKATEG, QPAG, QLANG) VALUES
  (30, 1, 1, 1), (10, 1, 1, 1), (20, 1, 1, 1), (11, 1, 1, 2), (40, 1, 2, 1),
  (5, 1, 2, 1), (31, 1, 1, 2), (7, 1, 3, 2), (25, 1, 1, 1);
)sql";

class DrawOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdtest::MakeAccount();
    qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, kRows);
  }

  // Every code of the page, last place first, and the count the chooser saw.
  static std::pair<long, std::vector<std::int64_t>> ReadAll(const qd::BankPage& page) {
    qd::Database bank = qd::DBEngine().OpenDatabase("Exerbase.mdb", false, true);
    long seen = -1;
    const std::vector<std::int64_t> codes = bank.ReadPageChosen(page, [&](long count) {
      seen = count;
      std::vector<long> places(static_cast<std::size_t>(count));
      for (long i = 0; i < count; ++i) places[static_cast<std::size_t>(i)] = count - 1 - i;
      return places;
    });
    bank.Close();
    return {seen, codes};
  }

  static std::string Stored() { return qdtest::Sql("Exerbase.mdb", "SELECT count(*) FROM QRANK"); }

  static std::vector<qd::BankPage> Mismatches() {
    const qd::SqliteDb db = qd::OpenSqlite("Exerbase.mdb", "Exerbase.mdb", SQLITE_OPEN_READONLY);
    return qd::DrawOrderMismatches(db.get(), "Exerbase.mdb");
  }

  qdtest::TempDir dir_;
};

TEST_F(DrawOrderTest, GivesTheCodesThatCountingGives) {
  struct Case {
    qd::BankPage page;
    std::vector<std::int64_t> codes;  // last place first
  };
  const Case cases[] = {
      {{1, 1, 1}, {30, 25, 20, 10}},
      {{1, 1, 2}, {31, 11}},
      {{1, 2, 1}, {40, 5}},
      {{1, 2, 2}, {}},  // no question in the language
      {{1, 3, 2}, {7}},
      {{2, 1, 1}, {}},  // no such category
  };
  for (const bool stored : {false, true}) {
    if (stored) qdtest::StoreDrawOrder("Exerbase.mdb");
    EXPECT_EQ(Stored(), stored ? "9" : "0");
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "stored " << stored << ", page " << c.page.kateg << "/" << c.page.page << "/"
                                        << c.page.lang);
      const auto [count, codes] = ReadAll(c.page);
      EXPECT_EQ(count, std::ssize(c.codes));
      EXPECT_EQ(codes, c.codes);
    }
  }
  EXPECT_TRUE(Mismatches().empty());
}

TEST_F(DrawOrderTest, AnyChangeToTheQuestionsEmptiesIt) {
  struct Case {
    const char* edit;
    std::vector<std::int64_t> page111;  // what page 1/1/1 then holds, last place first
  };
  const Case cases[] = {
      {"INSERT INTO QUEST (QCOD, QKATEG, QPAG, QLANG) VALUES (1, 1, 1, 1)", {30, 25, 20, 10, 1}},
      {"DELETE FROM QUEST WHERE QCOD = 20", {30, 25, 10}},
      {"UPDATE QUEST SET QPAG = 2 WHERE QCOD = 25", {30, 20, 10}},
      {"UPDATE QUEST SET QCOD = 99 WHERE QCOD = 10", {99, 30, 25, 20}},
      {"UPDATE QUEST SET QLect = 'Νέο κείμενο' WHERE QCOD = 10", {30, 25, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    std::filesystem::remove("Exerbase.mdb");
    qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, kRows);
    qdtest::StoreDrawOrder("Exerbase.mdb");
    qdtest::Sql("Exerbase.mdb", c.edit);
    EXPECT_EQ(Stored(), "0");
    EXPECT_EQ(ReadAll({1, 1, 1}).second, c.page111);
  }
}

TEST_F(DrawOrderTest, TheCheckNamesThePagesOutOfStep) {
  using Pages = std::vector<qd::BankPage>;
  struct Case {
    const char* name;
    const char* sql;  // run with the triggers dropped, as a bank edited by hand might be
    Pages pages;
  };
  const Case cases[] = {
      {"in step", "", {}},
      {"no stored order", "DELETE FROM QRANK", {}},
      {"no table", "DROP TABLE QRANK", {}},
      {"a question added", "INSERT INTO QUEST (QCOD, QKATEG, QPAG, QLANG) VALUES (2, 1, 2, 2)", {{1, 2, 2}}},
      {"two codes swapped",
       "UPDATE QRANK SET RQCOD = 42 - RQCOD WHERE RKATEG = 1 AND RPAG = 1 AND RLANG = 2",
       {{1, 1, 2}}},
      {"a question moved", "UPDATE QUEST SET QPAG = 3 WHERE QCOD = 40", {{1, 2, 1}, {1, 3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("Exerbase.mdb");
    qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, kRows);
    qdtest::StoreDrawOrder("Exerbase.mdb");
    qdtest::Sql("Exerbase.mdb", std::string("DROP TRIGGER QRANK_STALE_INSERT; DROP TRIGGER QRANK_STALE_UPDATE;"
                                            "DROP TRIGGER QRANK_STALE_DELETE;") +
                                    c.sql);
    EXPECT_EQ(Mismatches(), c.pages);
  }
}

TEST_F(DrawOrderTest, AMissingPlaceIsAnErrorNamingTheTable) {
  qdtest::StoreDrawOrder("Exerbase.mdb");
  qdtest::Sql("Exerbase.mdb", "DELETE FROM QRANK WHERE RKATEG = 1 AND RPAG = 1 AND RLANG = 1 AND RPOS = 2");
  try {
    (void)ReadAll({1, 1, 1});
    ADD_FAILURE() << "read";
  } catch (const qd::Error& e) {
    EXPECT_EQ(e.Number(), qd::kErrNoCurrentRecord);
    EXPECT_NE(e.Description().find("Exerbase.mdb: the stored draw order QRANK has no row at position 2"),
              std::string::npos)
        << e.Description();
  }
}

}  // namespace
