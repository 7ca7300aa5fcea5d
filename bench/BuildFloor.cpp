#include "BuildFloor.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DrawOrder.h"
#include "Journal.h"
#include "Platform.h"
#include "Rnd.h"

namespace benchfloor {
namespace {

void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

struct Statement {
  Statement(sqlite3* db, const char* sql) : db_(db) { Check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr)); }
  ~Statement() { sqlite3_finalize(st); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Bind(int i, sqlite3_int64 v) {
    Check(db_, sqlite3_bind_int64(st, i, v));
    return *this;
  }
  bool Step() {
    const int rc = sqlite3_step(st);
    Check(db_, rc);
    return rc == SQLITE_ROW;
  }
  void Run() {
    Step();
    sqlite3_reset(st);
  }
  [[nodiscard]] sqlite3_int64 Int(int col) const { return sqlite3_column_int64(st, col); }
  void Copy(int col, Statement& to, int param) const {
    Check(db_, sqlite3_bind_value(to.st, param, sqlite3_column_value(st, col)));
  }
  sqlite3* db_;
  sqlite3_stmt* st = nullptr;
};

struct Floor {
  int category = 1;
  int language = 1;
  sqlite3* bank = nullptr;
  sqlite3* out = nullptr;
  std::mt19937_64 gen;
  std::vector<sqlite3_int64> codes;

  double Next() { return static_cast<double>(gen() >> 11) * 0x1.0p-53; }

  // The page's count and its drawn rows by their places in the stored draw
  // order (DrawOrder.h).
  void DrawPage(Statement& count, Statement& row, sqlite3_int64 p, int n) {
    const int m = count.Bind(1, category).Bind(2, p).Bind(3, language).Step() ? static_cast<int>(count.Int(0)) : 0;
    sqlite3_reset(count.st);
    gen.seed(qd::ClockSeed());
    std::vector<bool> drawn(static_cast<std::size_t>(m) + 1, false);
    for (int j = 0; j < n; ++j) {
      int i = 0;
      do i = static_cast<int>(m * Next() + 1);
      while (drawn[static_cast<std::size_t>(i)]);
      drawn[static_cast<std::size_t>(i)] = true;
      row.Bind(1, category).Bind(2, p).Bind(3, language).Bind(4, i - 1).Step();
      codes.push_back(row.Int(0));
      sqlite3_reset(row.st);
    }
  }

  void Draw() {
    Statement pages(bank, "SELECT PCOD, NUMB FROM NUMBS WHERE KCOD = ? ORDER BY PCOD");
    Statement count(bank, std::string(qd::kDrawOrderCountSql).c_str());
    Statement row(bank, std::string(qd::kDrawOrderRowSql).c_str());
    Statement stored(bank, std::string(qd::kDrawOrderFilledSql).c_str());
    if (!stored.Step() || stored.Int(0) == 0) throw std::runtime_error("the bench bank has no stored draw order");
    pages.Bind(1, category);
    while (pages.Step()) DrawPage(count, row, pages.Int(0), static_cast<int>(pages.Int(1)));
    for (const char* sql : {"SELECT SUM(NUMB) FROM NUMBS WHERE KCOD = ?", "SELECT KTIME FROM KATEG WHERE KCOD = ?",
                            "SELECT KPICT FROM KATEG WHERE KCOD = ?"}) {
      Statement one(bank, sql);
      one.Bind(1, category).Step();
    }
  }

  void CopyAnswers(Statement& answers, Statement& addAnsw, std::size_t i) {
    answers.Bind(1, codes[i]);
    std::vector<std::pair<sqlite3_int64, std::string>> rows;
    while (answers.Step())
      rows.emplace_back(answers.Int(1), reinterpret_cast<const char*>(sqlite3_column_text(answers.st, 3)));
    sqlite3_reset(answers.st);
    std::vector<bool> placed(rows.size(), false);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      std::size_t q = 0;
      do q = static_cast<std::size_t>(static_cast<double>(rows.size()) * Next());
      while (placed[q]);
      placed[q] = true;
      addAnsw.Bind(1, static_cast<sqlite3_int64>(i + 1)).Bind(2, rows[q].first);
      Check(out, sqlite3_bind_text(addAnsw.st, 3, rows[q].second.c_str(), -1, SQLITE_TRANSIENT));
      addAnsw.Run();
    }
  }

  void Copy() {
    Statement quest(bank, "SELECT * FROM QUEST WHERE QCOD = ? ORDER BY rowid");
    Statement answers(bank, "SELECT * FROM ANSWER WHERE AQCOD = ? ORDER BY rowid");
    Statement addQuest(out, "INSERT INTO QUEST (QAA, QCodQ, QLect, QPhoto, QAns) VALUES (?, ?, ?, ?, 0)");
    Statement addAnsw(out, "INSERT INTO Answ (QNum, AA, ALect) VALUES (?, ?, ?)");
    for (std::size_t i = 0; i < codes.size(); ++i) {
      quest.Bind(1, codes[i]).Step();
      addQuest.Bind(1, static_cast<sqlite3_int64>(i + 1));
      quest.Copy(0, addQuest, 2);  // QCOD
      quest.Copy(4, addQuest, 3);  // QLect
      quest.Copy(5, addQuest, 4);  // QPhoto
      addQuest.Run();
      sqlite3_reset(quest.st);
    }
    for (std::size_t i = 0; i < codes.size(); ++i) CopyAnswers(answers, addAnsw, i);
    Statement id(out, "INSERT INTO IDDAT VALUES (23, 1, 'car', 1, '.', '.', '.', '.', 30, 30, 0)");
    id.Run();
  }

  void Build() {
    qd::CopyDatabase("Test-Templ.mdb", "Test-0.mdb");  // the same copy as the builder's
    Check(bank, sqlite3_open_v2("Exerbase.mdb", &bank, SQLITE_OPEN_READONLY, nullptr));
    Check(out, sqlite3_open_v2("Test-0.mdb", &out, SQLITE_OPEN_READWRITE, nullptr));
    Check(out, sqlite3_exec(out, "PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL; BEGIN IMMEDIATE", nullptr,
                            nullptr, nullptr));
    Check(bank, sqlite3_exec(bank, "BEGIN", nullptr, nullptr, nullptr));  // one state of the bank
    Draw();
    Copy();
    Check(bank, sqlite3_exec(bank, "COMMIT", nullptr, nullptr, nullptr));
    Check(out, sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close_v2(bank);
    sqlite3_db_config(out, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(out);
  }
};

}  // namespace

void Build(int category, int language) {
  Floor f;
  f.category = category;
  f.language = language;
  f.Build();
}

}  // namespace benchfloor
