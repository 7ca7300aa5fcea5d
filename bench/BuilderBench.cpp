// The test builder against a floor: a 30-question test drawn from banks of
// 1,000, 100,000 and 1,000,000 questions, beside the same reads and inserts
// made directly through the SQLite C API (BuildFloor.h). The account check,
// which the engine makes once per run, is timed on its own. After the runs
// the ratios of the runs taken side by side are printed as
// min/median/max: builder / floor (target at most 1.2), 100,000 / 1,000
// questions (at most 1.3) and 1,000,000 / 1,000 (at most 1.5).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildFloor.h"
#include "ClMkTest.h"
#include "ExamState.h"
#include "FileLookup.h"
#include "Fixtures.h"
#include "Platform.h"
#include "Schema.h"
#include "Settings.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCategory = 1;  // 10 pages, 3 questions from each
constexpr int kLanguage = 1;

std::unique_ptr<qdtest::TempDir> root;

// A bank of `questions` questions spread evenly over 4 categories, 10 pages
// and 4 languages, stored interleaved; each question has 4 answers. The
// draw order is stored, as in every bank the bank tool makes.
std::string BankRows(int questions) {
  std::string rows = "INSERT INTO KATEG VALUES (1, 'car', 30), (2, 'moto', 25), (3, 'truck', 40), (4, 'bus', 45);";
  for (int k = 1; k <= 4; ++k)
    for (int p = 1; p <= 10; ++p)
      rows += "INSERT INTO NUMBS VALUES (" + std::to_string(k) + ", " + std::to_string(p) + ", 3);";
  rows += "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < " + std::to_string(questions - 1) +
          ") INSERT INTO QUEST SELECT x + 1, x % 4 + 1, x / 4 % 10 + 1, x / 40 % 4 + 1, "
          "'Question ' || (x + 1) || ': what must the driver do when the sign ahead shows this?', "
          "CASE WHEN x % 3 = 0 THEN 'pic' || x ELSE '0' END, 'REF ' || x FROM n;"
          "WITH a(n) AS (VALUES (1), (2), (3), (4)) INSERT INTO ANSWER SELECT QCOD, n, n = 1, "
          "'Answer ' || n || ' of question ' || QCOD || ', worded as the bank words it' FROM QUEST, a;";
  return rows;
}

// A station folder of its own for each bank size, made once.
const fs::path& Station(int questions) {
  static std::map<int, fs::path> made;
  auto it = made.find(questions);
  if (it != made.end()) return it->second;
  const fs::path dir = root->Path() / ("bank-" + std::to_string(questions));
  fs::create_directories(dir);
  fs::current_path(dir);
  qdtest::MakeStationAccount();
  qdtest::MakeDatabase("Test-Templ.mdb", qd::kTestSchema);
  qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, BankRows(questions));
  qdtest::StoreDrawOrder("Exerbase.mdb");  // as the bank tool makes banks
  ::sync();                                // no write-back of the new bank during the timed runs
  return made.emplace(questions, dir).first->second;
}

void EnterStation(int questions) {
  fs::current_path(Station(questions));
  MainMod::LoadSettings();
  MainMod::SetDbUser();
  MainMod::State.SelectedLanguage = kLanguage;
}

void BuildWithBuilder() {
  ClMkTest b;
  b.FileName("Test-0");
  b.TestCode(23);
  b.KategCode(kCategory);
  b.CandSex(true);
  b.CandSurN(".");
  b.CandFirN(".");
  b.CandIdN(".");
  b.CandProN(".");
  b.CreateTest();
}

template <void (*BuildOnce)()>
void RunBuilds(benchmark::State& state) {
  EnterStation(static_cast<int>(state.range(0)));
  qd::DeleteDatabase("test-0.mdb");
  BuildOnce();  // the account check of the run happens here, untimed
  for (auto _ : state) {
    state.PauseTiming();
    qd::DeleteDatabase("test-0.mdb");
    state.ResumeTiming();
    BuildOnce();
  }
}

void BuildWithFloor() { benchfloor::Build(kCategory, kLanguage); }

void Builder(benchmark::State& state) { RunBuilds<BuildWithBuilder>(state); }
void SqliteFloor(benchmark::State& state) { RunBuilds<BuildWithFloor>(state); }

// The first open of a run: a fresh engine checks the account (an Argon2id
// hash) before it opens the bank.
void AccountCheck(benchmark::State& state) {
  EnterStation(1000);
  for (auto _ : state) {
    qd::Engine engine;
    engine.SystemDB = "Orv.mdw";
    engine.DefaultUser = qdtest::kUser;
    engine.DefaultPassword = qdtest::kPassword;
    engine.OpenDatabase("Exerbase.mdb", false, true).Close();
  }
}

// Every later open: the account is known already.
void OpenBank(benchmark::State& state) {
  EnterStation(1000);
  for (auto _ : state) qd::DBEngine().OpenDatabase("Exerbase.mdb", false, true).Close();
}

// Where the layer's cost lies: the ten page reads of a build (every code of
// each page in the language), through the engine and by hand.
void EnginePageReads(benchmark::State& state) {
  EnterStation(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qd::Database db = qd::DBEngine().OpenDatabase("Exerbase.mdb", false, true);
    std::int64_t sum = 0;
    for (int p = 1; p <= 10; ++p) {
      qd::Recordset rs =
          db.OpenRecordset("SELECT QCOD FROM QUEST WHERE QKATEG = 1 AND QPAG = " + std::to_string(p) + " AND QLANG = 1",
                           qd::dbOpenSnapshot);
      for (const qd::Field code = rs.Fields("QCod"); !rs.Eof(); rs.MoveNext()) sum += code.Value().AsLong();
      rs.Close();
    }
    benchmark::DoNotOptimize(sum);
    db.Close();
  }
}

void RawPageReads(benchmark::State& state) {
  EnterStation(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2("Exerbase.mdb", &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* page = nullptr;
    sqlite3_prepare_v2(db, "SELECT QCOD FROM QUEST WHERE QKATEG = ?1 AND QPAG = ?2 AND QLANG = ?3 ORDER BY rowid", -1,
                       &page, nullptr);
    std::int64_t sum = 0;
    for (int p = 1; p <= 10; ++p) {
      sqlite3_bind_int(page, 1, kCategory);
      sqlite3_bind_int(page, 2, p);
      sqlite3_bind_int(page, 3, kLanguage);
      while (sqlite3_step(page) == SQLITE_ROW) sum += sqlite3_column_int64(page, 0);
      sqlite3_reset(page);
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(page);
    sqlite3_close_v2(db);
  }
}

// The builder and its floor take turns, size by size, nine times over: each
// ratio is of two runs taken side by side, whatever the machine's other load
// did meanwhile.
void RegisterBuildRuns() {
  for (int run = 0; run < 9; ++run)
    for (const int questions : {1000, 100000, 1000000}) {
      benchmark::RegisterBenchmark("Builder", Builder)->Arg(questions)->Unit(benchmark::kMicrosecond)->UseRealTime();
      benchmark::RegisterBenchmark("SqliteFloor", SqliteFloor)
          ->Arg(questions)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
    }
}
BENCHMARK(AccountCheck)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(OpenBank)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(EnginePageReads)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(RawPageReads)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps every repetition's times, wall-clock and CPU, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        times[r.run_name.function_name + "/" + r.run_name.args].push_back(
            {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()});
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::vector<std::pair<double, double>>> times;
};

// The ratios a/b of the repetitions taken pair by pair, as min/median/max.
std::string Spread(std::vector<double> r) {
  std::sort(r.begin(), r.end());
  char out[64];
  std::snprintf(out, sizeof out, "%.2f/%.2f/%.2f", r.front(), r[r.size() / 2], r.back());
  return out;
}

void PrintRatio(const RatioReporter& r, const char* what, const std::string& a, const std::string& b, double target) {
  const auto x = r.times.find(a), y = r.times.find(b);
  if (x == r.times.end() || y == r.times.end()) return;
  std::vector<double> wall, cpu;
  for (std::size_t i = 0; i < std::min(x->second.size(), y->second.size()); ++i) {
    wall.push_back(x->second[i].first / y->second[i].first);
    cpu.push_back(x->second[i].second / y->second[i].second);
  }
  if (wall.empty()) return;
  std::printf("%-40s wall %s, CPU %s (min/median/max)", what, Spread(wall).c_str(), Spread(cpu).c_str());
  if (target > 0) std::printf(", target <= %.1f", target);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  RegisterBuildRuns();
  benchmark::Initialize(&argc, argv);
  root = std::make_unique<qdtest::TempDir>();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const char* n : {"1000", "100000", "1000000"})
    PrintRatio(reporter, (std::string("builder / floor, ") + n + " questions").c_str(),
               std::string("Builder/") + n + "", std::string("SqliteFloor/") + n + "", 1.2);
  PrintRatio(reporter, "builder, 100,000 / 1,000 questions", "Builder/100000", "Builder/1000", 1.3);
  PrintRatio(reporter, "builder, 1,000,000 / 1,000 questions", "Builder/1000000", "Builder/1000", 1.5);
  PrintRatio(reporter, "floor, 100,000 / 1,000 questions", "SqliteFloor/100000", "SqliteFloor/1000", 0);
  PrintRatio(reporter, "floor, 1,000,000 / 1,000 questions", "SqliteFloor/1000000", "SqliteFloor/1000", 0);
  PrintRatio(reporter, "page reads, engine / raw, 100,000", "EnginePageReads/100000", "RawPageReads/100000", 0);
  benchmark::Shutdown();
  root.reset();
  return 0;
}
