// The test builder: what a built test holds, its reports and its failures on
// banks that break the rules.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "BuilderFixture.h"
#include "FileLookup.h"

namespace fs = std::filesystem;
using qdtest::BuilderFixture;
using qdtest::Report;
using qdtest::Sql;

namespace {

std::string Q(int code, int kateg, int page, int lang) {
  const std::string c = std::to_string(code);
  return "(" + c + ", " + std::to_string(kateg) + ", " + std::to_string(page) + ", " + std::to_string(lang) + ", 'Q" +
         c + "', 'P" + c + "', 'B" + c + "')";
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) out.push_back(item);
  return out;
}

// The test's questions cut into blocks of the given sizes, each block sorted:
// which questions each page gave, whatever the order of the draw.
std::vector<std::vector<std::string>> Blocks(const std::string& list, const std::vector<std::size_t>& sizes) {
  const std::vector<std::string> all = Split(list);
  std::vector<std::vector<std::string>> out;
  std::size_t at = 0;
  for (std::size_t n : sizes) {
    std::vector<std::string> block(all.begin() + static_cast<long>(std::min(at, all.size())),
                                   all.begin() + static_cast<long>(std::min(at + n, all.size())));
    std::sort(block.begin(), block.end());
    out.push_back(block);
    at += n;
  }
  EXPECT_EQ(at, all.size()) << list;
  return out;
}

// Category 1: pages stored as 3, 1, 2; page 2 takes no question. Category
// 2: one page. Every page has questions in Greek (1) and English (2).
const std::string kTwoCategories =
    "INSERT INTO KATEG VALUES (1, 'car', 30), (2, 'moto', 25), (12, 'car-moto', 40);"
    "INSERT INTO NUMBS VALUES (1, 3, 2), (1, 1, 2), (1, 2, 0), (2, 1, 3);"
    "INSERT INTO QUEST VALUES " +
    Q(111, 1, 1, 1) + "," + Q(191, 1, 1, 2) + "," + Q(112, 1, 1, 1) + "," + Q(192, 1, 1, 2) + "," + Q(121, 1, 2, 1) +
    "," + Q(122, 1, 2, 1) + "," + Q(195, 1, 2, 2) + "," + Q(131, 1, 3, 1) + "," + Q(132, 1, 3, 1) + "," +
    Q(193, 1, 3, 2) + "," + Q(194, 1, 3, 2) + "," + Q(211, 2, 1, 1) + "," + Q(212, 2, 1, 1) + "," + Q(213, 2, 1, 1) +
    "," + Q(291, 2, 1, 2) + "," + Q(292, 2, 1, 2) + "," + Q(293, 2, 1, 2) + ";" + qdtest::Answers();

// Runs `body` in a child process whose working directory is a tmpfs of 256
// KiB, mounted in a mount namespace of the child's own (nobody else sees it),
// holding the files of the test's folder. Returns what `body` returns, or
// nothing when the system allows no such mount.
std::optional<std::string> InSmallFolder(const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& e : fs::directory_iterator("."))
      if (e.is_regular_file()) files.emplace_back(e.path().filename(), qdtest::ReadFile(e.path()));
    const std::string here = fs::current_path().string();
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
    if (::mount("tmpfs", here.c_str(), "tmpfs", 0, "size=256k") != 0 || ::chdir(here.c_str()) != 0) ::_exit(77);
    std::string text;
    try {
      for (const auto& [name, content] : files) qdtest::WriteFile(name, content);
      text = body();
    } catch (const std::exception& e) { text = std::string("exception: ") + e.what(); }
    const bool written = ::write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (child < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 77)) return std::nullopt;
  return text;
}

class ClMkTestTest : public BuilderFixture {};

TEST_F(ClMkTestTest, OrderOfATestInTheChosenLanguage) {
  Bank(kTwoCategories);
  struct Case {
    std::uint8_t language;
    std::vector<std::vector<std::string>> blocks;  // category 2, then category 1's pages 1 and 3
  };
  const Case cases[] = {
      {1, {{"211", "212", "213"}, {"111", "112"}, {"131", "132"}}},
      {2, {{"291", "292", "293"}, {"191", "192"}, {"193", "194"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.language});
    qd::DeleteDatabase("Test-0.mdb");
    MainMod::State.SelectedLanguage = c.language;
    EXPECT_EQ(Build(12), 1);
    EXPECT_EQ(Blocks(Col("SELECT QCodQ AS v FROM QUEST ORDER BY rowid"), {3, 2, 2}), c.blocks);
    EXPECT_EQ(Col("SELECT QAA AS v FROM QUEST ORDER BY rowid"), "1,2,3,4,5,6,7");
    EXPECT_EQ(Sql("Test-0.mdb",
                  "SELECT count(*) FROM QUEST WHERE QAns <> 0 OR QLect <> 'Q' || QCodQ "
                  "OR QPhoto <> 'P' || QCodQ"),
              "0");
    EXPECT_EQ(Col("SELECT KategCode || ' ' || KategPict || ' ' || QuesNum || ' ' || TotalTim AS v FROM IDDAT"),
              "12 car-moto 7 55");
  }
}

TEST_F(ClMkTestTest, KategCodePacksUpToThreeCategoriesLastDigitFirst) {
  std::string rows =
      "INSERT INTO KATEG VALUES (1, 'k1', 21), (2, 'k2', 22), (3, 'k3', 23), (5, 'k5', 25), "
      "(10, 'k10', 30), (12, 'k12', 0), (123, 'k123', 0), (105, 'k105', 0), (100, 'k100', 0), "
      "(110, 'k110', 0);";
  for (int k : {1, 2, 3, 5, 10}) {
    rows += "INSERT INTO NUMBS VALUES (" + std::to_string(k) + ", 1, 1);";
    rows += "INSERT INTO QUEST VALUES " + Q(k * 100 + 1, k, 1, 1) + ";";
  }
  Bank(rows + qdtest::Answers());
  struct Case {
    std::int32_t kateg;
    const char* questions;
    const char* iddat;  // KategPict QuesNum TotalTim
  };
  const Case cases[] = {
      {3, "301", "k3 1 23"},          {12, "201,101", "k12 2 43"}, {123, "301,201,101", "k123 3 66"},
      {105, "501,101", "k105 2 46"},  {10, "1001", "k10 1 30"},    {100, "1001", "k100 1 30"},
      {110, "1001,101", "k110 2 51"}, {0, nullptr, "NoLec 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kateg);
    qd::DeleteDatabase("Test-0.mdb");
    EXPECT_EQ(Build(c.kateg), 1);
    EXPECT_EQ(Col("SELECT QCodQ AS v FROM QUEST ORDER BY rowid"), c.questions ? c.questions : "");
    EXPECT_EQ(Col("SELECT KategPict || ' ' || QuesNum || ' ' || TotalTim AS v FROM IDDAT"), c.iddat);
    EXPECT_EQ(Sql("Test-0.mdb", "SELECT KategCode FROM IDDAT"), std::to_string(c.kateg));
  }
  EXPECT_EQ(Sql("Test-0.mdb", "SELECT count(*) FROM Answ"), "0");  // KategCode 0: no question, no answer
}

TEST_F(ClMkTestTest, EveryAnswerIsCopiedOnceUnderItsQuestionsNumber) {
  Bank(
      "INSERT INTO KATEG VALUES (1, 'car', 30); INSERT INTO NUMBS VALUES (1, 1, 3);"
      "INSERT INTO QUEST VALUES " +
      Q(11, 1, 1, 1) + "," + Q(12, 1, 1, 1) + "," + Q(13, 1, 1, 1) +
      ";"
      "INSERT INTO ANSWER VALUES (11, 1, 1, 'only'),"
      "(12, 3, 0, 'c'), (12, 1, 1, 'a'), (12, 2, 0, 'b'),"
      "(13, 5, 0, 'e'), (13, 2, 0, 'b'), (13, 4, 1, 'd'), (13, 1, 0, 'a'), (13, 3, 0, 'c');");
  ASSERT_EQ(Build(1), 1);
  // Question after question in QAA order, each question's rows together.
  const std::vector<std::string> qnums = Split(Col("SELECT QNum AS v FROM Answ ORDER BY rowid"));
  EXPECT_TRUE(std::is_sorted(qnums.begin(), qnums.end())) << Col("SELECT QNum AS v FROM Answ ORDER BY rowid");
  EXPECT_EQ(qnums.size(), 9u);
  for (int qaa = 1; qaa <= 3; ++qaa) {
    SCOPED_TRACE(qaa);
    const std::string code = Sql("Test-0.mdb", "SELECT QCodQ FROM QUEST WHERE QAA = " + std::to_string(qaa));
    EXPECT_EQ(Col("SELECT AA || ':' || ALect AS v FROM Answ WHERE QNum = " + std::to_string(qaa) + " ORDER BY AA"),
              Sql("Exerbase.mdb",
                  "SELECT group_concat(v, ',') FROM (SELECT AAA || ':' || ALect AS v FROM ANSWER "
                  "WHERE AQCOD = " +
                      code + " ORDER BY AAA)"));
  }
}

TEST_F(ClMkTestTest, IddatRowHoldsTheCandidateAndTheTotals) {
  Bank(kTwoCategories);
  ClMkTest b;
  b.FileName("Exam-7");
  b.TestCode(77);
  b.KategCode(2);
  b.CandSex(true);
  b.CandSurN("Surname");
  b.CandFirN("First");
  b.CandIdN("Id-1");
  b.CandProN("Pro-2");
  EXPECT_EQ(b.Status(), 0);
  b.CreateTest();
  EXPECT_EQ(b.Status(), 1);
  ASSERT_TRUE(fs::exists("Exam-7.mdb"));
  EXPECT_EQ(Sql("Exam-7.mdb",
                "SELECT group_concat(v, '|') FROM (SELECT TestCode AS v FROM IDDAT UNION ALL "
                "SELECT KategCode || KategPict || MSex || SurName || FirstName || IdNum || ProNum || "
                "'/' || QuesNum || '/' || TotalTim || '/' || Status FROM IDDAT)"),
            "77|2moto1SurnameFirstId-1Pro-2/3/25/0");
  EXPECT_EQ(Sql("Exam-7.mdb", "SELECT count(*) FROM IDDAT"), "1");
}

// A fixed list of questions is the test as given, with the time given; its
// answers are copied as for any test; a code that the bank lacks is reported.
TEST_F(ClMkTestTest, AFixedListOfQuestionsIsBuiltAsGiven) {
  Bank(kTwoCategories);
  ClMkTest b;
  SetProps(b, 1);
  b.FixedQuestions({131, 111, 122}, 4);
  b.CreateTest();
  EXPECT_EQ(b.Status(), 1);
  EXPECT_EQ(Col("SELECT QAA || ':' || QCodQ || ':' || QLect || ':' || QAns AS v FROM QUEST ORDER BY QAA"),
            "1:131:Q131:0,2:111:Q111:0,3:122:Q122:0");
  EXPECT_EQ(Sql("Test-0.mdb",
                "SELECT KategCode || KategPict || '/' || QuesNum || '/' || TotalTim || '/' || Status "
                "FROM IDDAT"),
            "1car/3/4/0");
  EXPECT_EQ(Col("SELECT QNum || '.' || AA AS v FROM Answ ORDER BY QNum, AA"), "1.1,1.2,1.3,2.1,2.2,2.3,3.1,3.2,3.3");

  fs::remove("Test-0.mdb");
  ClMkTest missing;
  SetProps(missing, 1);
  missing.FixedQuestions({111, 999}, 4);
  EXPECT_THROW(missing.CreateTest(), qd::Error);
  EXPECT_EQ(Sql("Test-0.mdb", "SELECT count(*) FROM QUEST"), "0");  // nothing of it written
}

TEST_F(ClMkTestTest, AnUnsetPropertyMakesCreateTestDoNothing) {
  const std::function<void(ClMkTest&)> setters[] = {
      [](ClMkTest& b) { b.TestCode(23); },  [](ClMkTest& b) { b.KategCode(1); },  [](ClMkTest& b) { b.CandSex(false); },
      [](ClMkTest& b) { b.CandSurN("."); }, [](ClMkTest& b) { b.CandFirN("."); }, [](ClMkTest& b) { b.CandIdN("."); },
      [](ClMkTest& b) { b.CandProN("."); },
  };
  // No bank and no template either: opening anything would be reported.
  fs::remove("Test-Templ.mdb");
  for (std::size_t left = 0; left < std::size(setters); ++left) {
    SCOPED_TRACE(left);
    ClMkTest b;
    b.FileName("Test-0");
    for (std::size_t i = 0; i < std::size(setters); ++i)
      if (i != left) setters[i](b);
    b.CreateTest();
    EXPECT_EQ(b.Status(), 0);
  }
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(qd::FileExists("Test-0.mdb"));
}

TEST_F(ClMkTestTest, OpeningFailuresAreReportedInTheirOrder) {
  const std::string title = "ΛΑΘΟΣ ΣΤΗ ΔΗΜΙΟΥΡΓΙΑ ΤΕΣΤ|";
  const std::string system = "ΤΟ ΣΥΣΤΗΜΑ ΑΝΕΦΕΡΕ ΤΟ ΕΞΗΣ ΛΑΘΟΣ:\n";
  struct Case {
    const char* name;
    bool bank, templ;
    const char* oldFile;   // a file in the target's place, or none
    const char* password;  // of the settings
    const char* fileName;
    std::string first;  // the report's first lines; the fixed lines follow
    bool exact;         // false: the rest of the line is the system's wording
  };
  const Case cases[] = {
      {"missing bank, before a missing template and an existing target", false, false, "Test-0.mdb", qdtest::kPassword,
       "Test-0", system + "3024: Could not find file 'Exerbase.mdb'.", true},
      {"account refused", true, true, nullptr, "wrong", "Test-0",
       system + "3029: Not a valid account name or password.", true},
      {"missing template, before an existing target", true, false, "Test-0.mdb", qdtest::kPassword, "Test-0",
       "ΤΟ ΠΡΩΤΥΠΟ ΤΕΣΤ ΔΕΝ ΔΙΑΒΑΖΕΤΑΙ", true},
      {"existing target, in another letter case", true, true, "test-0.MDB", qdtest::kPassword, "Test-0",
       "ΤΟ ΤΕΣΤ ΠΟΥ ΘΑ ΔΗΜΙΟΥΡΓΗΘΕΙ ΥΠΑΡΧΕΙ ΗΔΗ", true},
      {"the copy fails", true, true, nullptr, qdtest::kPassword, "no-such-folder/Test-0",
       system + "75: Cannot copy 'Test-Templ.mdb' to 'no-such-folder/Test-0.mdb'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"Exerbase.mdb", "Test-0.mdb", "test-0.MDB", "Test-Templ.mdb"}) fs::remove(f);
    if (c.bank) Bank("");
    if (c.templ) qdtest::MakeDatabase("Test-Templ.mdb", qd::kTestSchema);
    if (c.oldFile) qdtest::WriteFile(c.oldFile, "old");
    qdtest::WriteFile("station.ini", std::string("DefaultPassword = ") + c.password + "\n");
    MainMod::LoadSettings();
    reports_.clear();
    ClMkTest b;
    SetProps(b, 1, c.fileName);
    EXPECT_THROW(b.CreateTest(), qd::FatalStop);
    EXPECT_EQ(b.Status(), 0);
    ASSERT_EQ(reports_.size(), 1u);
    const std::string& got = reports_[0];
    if (c.exact) {
      EXPECT_EQ(got, title + Report(c.first));
    } else {
      const std::string tail = Report("");
      EXPECT_EQ(got.rfind(title + c.first, 0), 0u) << got;
      EXPECT_TRUE(got.size() > tail.size() && got.compare(got.size() - tail.size(), tail.size(), tail) == 0) << got;
      EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 5) << got;  // six lines
    }
    if (c.oldFile) { EXPECT_EQ(qdtest::ReadFile(c.oldFile), "old"); }
  }
}

TEST_F(ClMkTestTest, ATemplateThatIsNoDatabaseIsReportedWithTheEnginesWords) {
  Bank("");
  fs::remove("Test-Templ.mdb");
  qdtest::WriteFile("Test-Templ.mdb", "x");
  EXPECT_THROW(Build(1), qd::FatalStop);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(
      reports_[0].rfind("ΛΑΘΟΣ ΣΤΗ ΔΗΜΙΟΥΡΓΙΑ ΤΕΣΤ|ΤΟ ΣΥΣΤΗΜΑ ΑΝΕΦΕΡΕ ΤΟ ΕΞΗΣ ΛΑΘΟΣ:\n3343: 'Test-0.mdb' is not a "
                        "database",
                        0),
      0u)
      << reports_[0];
}

TEST_F(ClMkTestTest, ABuilderServesOneBuild) {
  Bank(kTwoCategories);
  ClMkTest b;
  SetProps(b, 2);
  b.CreateTest();
  EXPECT_THROW(b.CreateTest(), qd::FatalStop);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("ΤΟ ΤΕΣΤ ΠΟΥ ΘΑ ΔΗΜΙΟΥΡΓΗΘΕΙ ΥΠΑΡΧΕΙ ΗΔΗ"), std::string::npos);
  EXPECT_EQ(Sql("Test-0.mdb", "SELECT count(*) FROM QUEST"), "3");
}

// Banks that break the rules: the build stops with a clear error, never a
// hang or a wrapped number, and the new test keeps no rows.
TEST_F(ClMkTestTest, BadBanksStopTheBuildAndLeaveNoRows) {
  const std::string kateg = "INSERT INTO KATEG VALUES (1, 'car', 30);";
  const std::string two = "INSERT INTO QUEST VALUES " + Q(101, 1, 1, 1) + "," + Q(102, 1, 1, 1) + ";";
  const std::string many = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ";
  struct Case {
    const char* name;
    std::string sql;
    std::int32_t kateg;
    int number;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"fewer questions than NUMB",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 3);" + two + "INSERT INTO QUEST VALUES " + Q(191, 1, 1, 2) + "," +
           Q(192, 1, 1, 2) + "," + Q(193, 1, 1, 2) + ";",
       1,
       qd::kErrInvalidArgument,
       {"category 1, page 1 in language 1: found 2, needed 3"}},
      {"no question in the language",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 2);" + "INSERT INTO QUEST VALUES " + Q(191, 1, 1, 2) + "," +
           Q(192, 1, 1, 2) + ";",
       1,
       qd::kErrNoCurrentRecord,
       {"category 1, page 1 in language 1: found 0, needed 2"}},
      {"a question without answers",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 2);" + two + "INSERT INTO ANSWER VALUES (101, 1, 1, 'a');",
       1,
       qd::kErrNoCurrentRecord,
       {"question 102", "no answer"}},
      {"more than 1000 questions",
       kateg +
           "INSERT INTO NUMBS VALUES (1, 1, 250), (1, 2, 250), (1, 3, 250), "
           "(1, 4, 250), (1, 5, 1);" +
           many +
           "1001) INSERT INTO QUEST SELECT x, 1, (x - 1) / 250 + 1, 1, 'q', '0', "
           "'b' FROM n;",
       1,
       qd::kErrSubscript,
       {"at most 1000 questions", "page 5"}},
      {"more than 32767 questions on a page",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 1);" + many +
           "32768) INSERT INTO QUEST SELECT x, 1, 1, 1, 'q', '0', 'b' FROM n;",
       1,
       qd::kErrOverflow,
       {"number of questions of category 1, page 1", "32768"}},
      {"NUMB above 255",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 300);" + two,
       1,
       qd::kErrOverflow,
       {"NUMB of category 1, page 1", "is 300"}},
      {"a fractional NUMB in a bank without the strict schema",
       kateg + "DROP TABLE NUMBS; CREATE TABLE NUMBS (KCOD INTEGER, PCOD INTEGER, NUMB INTEGER);" +
           "INSERT INTO NUMBS VALUES (1, 1, 1.5);" + two + qdtest::Answers(),
       1,
       qd::kErrTypeMismatch,
       {"NUMB of category 1, page 1", "is 1.5, which is not a whole number"}},
      {"PCOD above 255",
       kateg + "INSERT INTO NUMBS VALUES (1, 256, 1);" + two,
       1,
       qd::kErrOverflow,
       {"PCOD", "is 256"}},
      {"KTIME above 255",
       "INSERT INTO KATEG VALUES (1, 'car', 256); INSERT INTO NUMBS VALUES (1, 1, 2);" + two + qdtest::Answers(),
       1,
       qd::kErrOverflow,
       {"KTIME of category 1", "is 256"}},
      {"more than 255 answers",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 1); INSERT INTO QUEST VALUES " + Q(101, 1, 1, 1) + ";" +
           qdtest::Answers(256),
       1,
       qd::kErrOverflow,
       {"number of answers of the question 101", "is 256"}},
      {"AAA above 255",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 1); INSERT INTO QUEST VALUES " + Q(101, 1, 1, 1) +
           "; INSERT INTO ANSWER VALUES (101, 300, 1, 'a');",
       1,
       qd::kErrOverflow,
       {"AAA", "is 300"}},
      {"AAA 0, even when it is the correct answer",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 1); INSERT INTO QUEST VALUES " + Q(101, 1, 1, 1) +
           "; INSERT INTO ANSWER VALUES (101, 0, 1, 'a'), (101, 2, 0, 'b');",
       1,
       qd::kErrOverflow,
       {"AAA of an answer of the question 101", "is 0, which is not a number from 1 to 255"}},
      {"a question code below 1",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 1); INSERT INTO QUEST VALUES " + Q(0, 1, 1, 1) + ";",
       1,
       qd::kErrInvalidArgument,
       {"question code 0", "1 or more"}},
      {"pages that draw no question",
       kateg + "INSERT INTO NUMBS VALUES (1, 1, 0), (1, 2, 0);" + two + "INSERT INTO QUEST VALUES " + Q(103, 1, 2, 1) +
           ";" + qdtest::Answers(),
       1,
       qd::kErrNoCurrentRecord,
       {"no question for the category code 1 in language 1", "NUMB add up to 0"}},
      {"a category without NUMBS rows", kateg, 1, qd::kErrInvalidNull, {"sum of NUMB of category 1", "empty"}},
      {"a category without KATEG row",
       "INSERT INTO NUMBS VALUES (1, 1, 2);" + two + qdtest::Answers(),
       1,
       qd::kErrNoCurrentRecord,
       {"no KATEG row for the category code 1"}},
      {"a packed code without KATEG row",
       kateg +
           "INSERT INTO KATEG VALUES (2, 'moto', 20);"
           "INSERT INTO NUMBS VALUES (1, 1, 2), (2, 1, 1);" +
           two + "INSERT INTO QUEST VALUES " + Q(201, 2, 1, 1) + ";" + qdtest::Answers(),
       12,
       qd::kErrNoCurrentRecord,
       {"no KATEG row for the category code 12"}},
      {"a KategCode beyond three digits", kateg, 25600, qd::kErrOverflow, {"KategCode 25600", "is 256"}},
      {"a negative KategCode", kateg, -3, qd::kErrOverflow, {"KategCode -3", "is -3"}},
  };
  for (const bool stored : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", draw order stored" : ""));
      fs::remove("Exerbase.mdb");
      qd::DeleteDatabase("Test-0.mdb");
      Bank(c.sql);
      if (stored && c.sql.find("DROP TABLE") == std::string::npos) qdtest::StoreDrawOrder("Exerbase.mdb");
      try {
        Build(c.kateg);
        ADD_FAILURE() << "built";
      } catch (const qd::Error& e) {
        EXPECT_EQ(e.Number(), c.number) << e.Description();
        for (const std::string& part : c.says)
          EXPECT_NE(e.Description().find(part), std::string::npos) << e.Description();
      }
      EXPECT_EQ(Sql("Test-0.mdb",
                    "SELECT (SELECT count(*) FROM QUEST) + (SELECT count(*) FROM Answ) + "
                    "(SELECT count(*) FROM IDDAT)"),
                "0");
    }
  EXPECT_TRUE(reports_.empty());
}

// A bank made by the bank tool is drawn from by its stored order: the same
// seeds give the same tests, question for question and answer for answer,
// as counting the pages does.
TEST_F(ClMkTestTest, TheStoredDrawOrderDrawsTheTestsThatCountingDraws) {
  const std::string bigPage =
      "INSERT INTO KATEG VALUES (3, 'truck', 40); INSERT INTO NUMBS VALUES (3, 1, 5);"
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 40) "
      "INSERT INTO QUEST SELECT 1000 + x * 37 % 97, 3, 1, 1, 'Q', '0', 'B' FROM n;";
  std::vector<std::string> tests[2];
  for (const bool stored : {false, true}) {
    fs::remove("Exerbase.mdb");
    Bank(bigPage + kTwoCategories);
    if (stored) qdtest::StoreDrawOrder("Exerbase.mdb");
    CountedSeeds(7);
    for (const std::int32_t kateg : {12, 3})
      for (int i = 0; i < 20; ++i) {
        qd::DeleteDatabase("Test-0.mdb");
        MainMod::State.SelectedLanguage = kateg == 3 ? 1 : static_cast<std::uint8_t>(i % 2 + 1);
        EXPECT_EQ(Build(kateg), 1);
        tests[stored].push_back(Col("SELECT QCodQ AS v FROM QUEST ORDER BY rowid") + "|" +
                                Col("SELECT QNum || ALect AS v FROM Answ ORDER BY rowid"));
      }
  }
  EXPECT_EQ(Sql("Exerbase.mdb", "SELECT count(*) FROM QRANK"), "57");
  EXPECT_EQ(tests[true], tests[false]);
  EXPECT_GT(std::set<std::string>(tests[true].begin() + 20, tests[true].end()).size(), 15u);
}

// A full disk and a read-only folder: the designed report, and the cause the
// system sees on the line below; no part of a test stays, no file is lost.
TEST_F(ClMkTestTest, AFullOrReadOnlyFolderIsNamedBelowTheReport) {
  Bank(kTwoCategories);
  const std::string here = fs::current_path().string();
  const std::string title = "ΛΑΘΟΣ ΣΤΗ ΔΗΜΙΟΥΡΓΙΑ ΤΕΣΤ|";
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::string first;  // up to the cause line
    std::string cause;
  };
  const Case cases[] = {
      {"no space left",
       [] {
         std::ofstream fill("fill", std::ios::binary);
         const std::string block(4096, 'x');
         while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {}
       },
       "ΤΟ ΣΥΣΤΗΜΑ ΑΝΕΦΕΡΕ ΤΟ ΕΞΗΣ ΛΑΘΟΣ:\n75: Cannot copy 'Test-Templ.mdb' to 'Test-0.mdb': ",
       "\nNo space left on the device of the folder '" + here + "'."},
      {"a read-only folder with an old test",
       [here] {
         qdtest::WriteFile("Test-0.mdb", "old");
         if (::mount(nullptr, here.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
           throw std::runtime_error("no read-only remount");
         (void)qd::DeleteDatabase("test-0.mdb");  // as the exam control does; it fails
       },
       "ΤΟ ΤΕΣΤ ΠΟΥ ΘΑ ΔΗΜΙΟΥΡΓΗΘΕΙ ΥΠΑΡΧΕΙ ΗΔΗ", "\nThe folder '" + here + "' is not writable."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = InSmallFolder([&] {
      c.spoil();
      reports_.clear();
      try {
        (void)Build(1);
      } catch (const qd::FatalStop&) {}
      const bool test = qd::FileExists("Test-0.mdb");
      return (reports_.empty() ? "no report" : reports_[0]) + "|" + (test ? qdtest::ReadFile("Test-0.mdb") : "none");
    });
    if (!got) GTEST_SKIP() << "this system allows no private tmpfs mount for a test";
    const std::string old = c.first.rfind("ΤΟ ΤΕΣΤ", 0) == 0 ? "old" : "none";
    const std::string tail = c.cause + Report("") + "|" + old;
    EXPECT_EQ(got->rfind(title + c.first, 0), 0u) << *got;
    EXPECT_TRUE(got->size() >= tail.size() && got->compare(got->size() - tail.size(), tail.size(), tail) == 0) << *got;
  }
}

}  // namespace
