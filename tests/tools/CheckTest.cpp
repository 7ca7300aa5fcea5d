// The bank check: a small good bank passes; each small broken bank, the good
// one with one rule broken, gives exactly the findings of that rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BankCheck.h"
#include "BankTool.h"
#include "Error.h"
#include "Fixtures.h"
#include "Schema.h"
#include "TempDir.h"
#include "TextFit.h"

namespace fs = std::filesystem;
using banktool::CheckBank;
using banktool::FormatFinding;

namespace {

// Four categories of one page with NUMB 2; two questions per page in each
// language, so QCOD = ((category - 1) * 2 + question - 1) * 4 + language.
// Russian texts use what the conversion allows: ё, α β γ, –, №, «».
// Questions 1 to 4 show the picture "sign-a", stored as "Sign-A.JPG".
// Questions 1 (Greek), 3 (Russian) and 6 (English) have an explanation. The
// draw order is stored, as the bank tool stores it.
std::string GoodBankSql() {
  std::string sql =
      "INSERT INTO KATEG VALUES (1, 'kat-b', 30), (2, 'kat-a', 30), (3, 'kat-c', 40), (4, 'kat-d', 40);"
      "INSERT INTO NUMBS VALUES (1, 1, 2), (2, 1, 2), (3, 1, 2), (4, 1, 2);";
  for (int code = 1; code <= 32; ++code) {
    const int category = (code - 1) / 8 + 1;
    const int language = (code - 1) % 4 + 1;
    const std::string c = std::to_string(code);
    const bool russian = language == 3;
    sql += "INSERT INTO QUEST VALUES (" + c + ", " + std::to_string(category) + ", 1, " + std::to_string(language) +
           ", '" + (russian ? "Вопрос ё – № «α» β γ?" : "Question " + c) + "', '" + (code <= 4 ? "sign-a" : "0") +
           "', 'B " + c + "');";
    sql += "INSERT INTO ANSWER VALUES (" + c + ", 1, 1, '" + (russian ? "α) Да" : "Yes") + "'), (" + c + ", 2, 0, '" +
           (russian ? "β) Нет" : "No") + "');";
  }
  sql += "INSERT INTO EXPL VALUES (1, 'Επειδή.'), (3, 'Потому что ё – № «α»; 2 °C.'), (6, 'Because.');";
  sql += "INSERT INTO PTITLE VALUES (1, 1, 'ΣΗΜΑΤΑ');";
  return sql;
}

// The frame header is all the check reads of a JPEG file.
std::string JpegHeader(int width, int height) {
  const unsigned char bytes[] = {0xFF,
                                 0xD8,
                                 0xFF,
                                 0xE0,
                                 0x00,
                                 0x10,
                                 'J',
                                 'F',
                                 'I',
                                 'F',
                                 0x00,
                                 0x01,
                                 0x01,
                                 0x00,
                                 0x00,
                                 0x01,
                                 0x00,
                                 0x01,
                                 0x00,
                                 0x00,
                                 0xFF,
                                 0xC0,
                                 0x00,
                                 0x11,
                                 0x08,
                                 static_cast<unsigned char>(height >> 8),
                                 static_cast<unsigned char>(height),
                                 static_cast<unsigned char>(width >> 8),
                                 static_cast<unsigned char>(width),
                                 0x03};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + std::string(15, '\0');
}

class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qdtest::MakeDatabase("bank.mdb", qd::kBankSchema, GoodBankSql());
    qdtest::StoreDrawOrder("bank.mdb");
    fs::create_directory("pics");
    qdtest::WriteFile("pics/Sign-A.JPG", JpegHeader(100, 80));
    qdtest::WriteFile("pics/edge.jpg", JpegHeader(325, 295));
    qdtest::WriteFile("pics/wide.jpg", JpegHeader(326, 100));
    qdtest::WriteFile("pics/tall.jpg", JpegHeader(100, 296));
    qdtest::WriteFile("pics/text.jpg", "not a picture");
  }

  static std::vector<std::string> Lines(const std::optional<fs::path>& pictures, const char* bank = "bank.mdb") {
    std::vector<std::string> lines;
    for (const banktool::Finding& f : CheckBank(bank, pictures)) lines.push_back(FormatFinding(f));
    return lines;
  }

  // The findings of "broken.mdb", a copy of the good bank with `sql` run on
  // it, checked with the picture folder.
  static std::vector<std::string> BrokenLines(const std::string& sql) {
    fs::remove("broken.mdb");
    fs::copy_file("bank.mdb", "broken.mdb");
    qdtest::Sql("broken.mdb", sql);
    return Lines(fs::path("pics"), "broken.mdb");
  }

  qdtest::TempDir dir_;
};

TEST_F(CheckTest, GoodBankPassesWithAndWithoutPictures) {
  EXPECT_EQ(Lines(std::nullopt), std::vector<std::string>{});
  EXPECT_EQ(Lines(fs::path("pics")), std::vector<std::string>{});
}

struct BrokenBank {
  const char* name;
  const char* sql;
  std::vector<std::string> findings;
};

const BrokenBank kBrokenBanks[] = {
    {"table missing", "DROP TABLE ANSWER", {"ANSWER: table missing"}},
    {"field missing", "ALTER TABLE QUEST DROP COLUMN QBOOK", {"QUEST: field QBOOK missing"}},
    {"names in another letter case",
     "ALTER TABLE QUEST RENAME TO q2; ALTER TABLE q2 RENAME TO quest;"
     "ALTER TABLE quest RENAME COLUMN QBOOK TO qbook",
     {}},
    {"category without KATEG row",
     "DELETE FROM KATEG WHERE KCOD = 3",
     {"KATEG KCOD=3: no row; categories 1 to 4 each need one"}},
    {"category without NUMBS row",
     "DELETE FROM NUMBS WHERE KCOD = 4",
     {"NUMBS KCOD=4: no row; categories 1 to 4 each need at least one"}},
    {"page with fewer questions than NUMB",
     "DELETE FROM QUEST WHERE QCOD = 1; DELETE FROM ANSWER WHERE AQCOD = 1",
     {"NUMBS KCOD=1 PCOD=1: 1 question in language 1 (QLANG), fewer than NUMB 2",
      "EXPL XQCOD=1: XQCOD names no question (QUEST QCOD)"}},
    {"page of NUMB 0 without a question",
     "UPDATE NUMBS SET NUMB = 0 WHERE KCOD = 2;"
     "DELETE FROM QUEST WHERE QKATEG = 2 AND QLANG = 4",
     {"NUMBS KCOD=2 PCOD=1: no question in language 4 (QLANG); every page needs at least one",
      "NUMBS KCOD=2: the pages' NUMB add up to 0; a test needs at least one question"}},
    {"category whose pages draw no question",
     "UPDATE NUMBS SET NUMB = 0 WHERE KCOD = 3",
     {"NUMBS KCOD=3: the pages' NUMB add up to 0; a test needs at least one question"}},
    {"NUMB 256",
     "UPDATE NUMBS SET NUMB = 256 WHERE KCOD = 3",
     {"NUMBS KCOD=3 PCOD=1: NUMB must be 0 to 255 (read as a byte)",
      "NUMBS KCOD=3 PCOD=1: 2 questions in language 1 (QLANG), fewer than NUMB 256",
      "NUMBS KCOD=3 PCOD=1: 2 questions in language 2 (QLANG), fewer than NUMB 256",
      "NUMBS KCOD=3 PCOD=1: 2 questions in language 3 (QLANG), fewer than NUMB 256",
      "NUMBS KCOD=3 PCOD=1: 2 questions in language 4 (QLANG), fewer than NUMB 256"}},
    {"PCOD 256",
     "UPDATE NUMBS SET PCOD = 256 WHERE KCOD = 4; UPDATE QUEST SET QPAG = 256 WHERE QKATEG = 4",
     {"NUMBS KCOD=4 PCOD=256: PCOD must be 0 to 255 (read as a byte)"}},
    {"KTIME 0",
     "UPDATE KATEG SET KTIME = 0 WHERE KCOD = 1",
     {"KATEG KCOD=1: KTIME must be 1 to 255 (minutes, read as a byte)"}},
    {"KTIME 256",
     "UPDATE KATEG SET KTIME = 256 WHERE KCOD = 2",
     {"KATEG KCOD=2: KTIME must be 1 to 255 (minutes, read as a byte)"}},
    {"KTIME 255", "UPDATE KATEG SET KTIME = 255 WHERE KCOD = 2", {}},
    {"KTIME as a text",
     "CREATE TABLE k2 (KCOD INTEGER, KPICT TEXT, KTIME); INSERT INTO k2 SELECT * FROM KATEG;"
     "UPDATE k2 SET KTIME = '35 min' WHERE KCOD = 4; DROP TABLE KATEG; ALTER TABLE k2 RENAME TO KATEG",
     {"KATEG KCOD=4: KTIME must be 1 to 255 (minutes, read as a byte)"}},
    {"six answers",
     "INSERT INTO ANSWER VALUES (5, 3, 0, 'c'), (5, 4, 0, 'd'), (5, 5, 0, 'e'), (5, 6, 0, 'f')",
     {"ANSWER AQCOD=5: 6 answers; a question needs 1 to 5"}},
    {"five answers", "INSERT INTO ANSWER VALUES (5, 3, 0, 'c'), (5, 4, 0, 'd'), (5, 5, 0, 'e')", {}},
    {"no answer", "DELETE FROM ANSWER WHERE AQCOD = 6", {"ANSWER AQCOD=6: 0 answers; a question needs 1 to 5"}},
    {"one answer", "DELETE FROM ANSWER WHERE AQCOD = 6 AND AAA = 2", {}},
    {"AAA 0", "UPDATE ANSWER SET AAA = 0 WHERE AQCOD = 9 AND AAA = 2", {"ANSWER AQCOD=9 AAA=0: AAA must be 1 to 255"}},
    {"AAA 256",
     "UPDATE ANSWER SET AAA = 256 WHERE AQCOD = 9 AND AAA = 2",
     {"ANSWER AQCOD=9 AAA=256: AAA must be 1 to 255"}},
    {"AAA 255", "UPDATE ANSWER SET AAA = 255 WHERE AQCOD = 9 AND AAA = 2", {}},
    {"AAA twice",
     "UPDATE ANSWER SET AAA = 1 WHERE AQCOD = 10 AND AAA = 2",
     {"ANSWER AQCOD=10: AAA 1 given to 2 answers; a question's answer numbers must differ"}},
    {"two correct answers",
     "UPDATE ANSWER SET ACORR = 1 WHERE AQCOD = 13",
     {"ANSWER AQCOD=13: 2 answers with ACORR true; exactly one must be"}},
    {"no correct answer",
     "UPDATE ANSWER SET ACORR = 0 WHERE AQCOD = 14",
     {"ANSWER AQCOD=14: 0 answers with ACORR true; exactly one must be"}},
    {"QPhoto in a folder",
     "UPDATE QUEST SET QPhoto = 'pics/sign-a' WHERE QCOD = 2",
     {"QUEST QCOD=2: QPhoto \"pics/sign-a\" is not a plain file name"}},
    {"QPhoto with a backslash",
     "UPDATE QUEST SET QPhoto = 'pics\\sign-a' WHERE QCOD = 2",
     {"QUEST QCOD=2: QPhoto \"pics\\sign-a\" is not a plain file name"}},
    {"QPhoto ..",
     "UPDATE QUEST SET QPhoto = '..' WHERE QCOD = 2",
     {"QUEST QCOD=2: QPhoto \"..\" is not a plain file name"}},
    {"QPhoto empty",
     "UPDATE QUEST SET QPhoto = '' WHERE QCOD = 2",
     {"QUEST QCOD=2: QPhoto \"\" is not a plain file name"}},
    {"QPhoto NULL",
     "UPDATE QUEST SET QPhoto = NULL WHERE QCOD = 2",
     {"QUEST QCOD=2: QPhoto must be \"0\" or a picture name"}},
    {"picture missing",
     "UPDATE QUEST SET QPhoto = 'sign-b' WHERE QCOD = 17",
     {"QUEST QCOD=17: QPhoto \"sign-b\": no picture sign-b.jpg in pics"}},
    {"picture of the largest size", "UPDATE QUEST SET QPhoto = 'EDGE' WHERE QCOD = 18", {}},
    {"picture too wide",
     "UPDATE QUEST SET QPhoto = 'wide' WHERE QCOD = 18",
     {"QUEST QCOD=18: QPhoto \"wide\": wide.jpg is 326 x 100 pixels; the picture area holds at most 325 x 295"}},
    {"picture too tall",
     "UPDATE QUEST SET QPhoto = 'tall' WHERE QCOD = 18",
     {"QUEST QCOD=18: QPhoto \"tall\": tall.jpg is 100 x 296 pixels; the picture area holds at most 325 x 295"}},
    {"picture not a JPEG",
     "UPDATE QUEST SET QPhoto = 'text' WHERE QCOD = 18",
     {"QUEST QCOD=18: QPhoto \"text\": text.jpg is not a JPEG picture"}},
    {"Russian question with Yo",
     "UPDATE QUEST SET QLect = 'Ёлка?' WHERE QCOD = 3",
     {"QUEST QCOD=3: QLect holds \"Ё\" (U+0401), which the Russian display cannot convert"}},
    {"Russian answer with delta",
     "UPDATE ANSWER SET ALect = 'δ) Нет' WHERE AQCOD = 7 AND AAA = 2",
     {"ANSWER AQCOD=7 AAA=2: ALect holds \"δ\" (U+03B4), which the Russian display cannot convert"}},
    {"Russian text with the last convertible character", "UPDATE QUEST SET QLect = 'Ҙ' WHERE QCOD = 7", {}},
    {"Russian text past the last convertible character",
     "UPDATE QUEST SET QLect = 'ҙ' WHERE QCOD = 7",
     {"QUEST QCOD=7: QLect holds \"ҙ\" (U+0499), which the Russian display cannot convert"}},
    {"Yo in a Greek text",
     "UPDATE QUEST SET QLect = 'Ёлка?' WHERE QCOD = 1;"
     "UPDATE ANSWER SET ALect = 'Ё' WHERE AQCOD = 1",
     {}},
    {"QBOOK empty", "UPDATE QUEST SET QBOOK = '' WHERE QCOD = 4", {"QUEST QCOD=4: QBOOK is empty"}},
    {"QLect NULL", "UPDATE QUEST SET QLect = NULL WHERE QCOD = 8", {"QUEST QCOD=8: QLect is empty"}},
    {"ALect blank",
     "UPDATE ANSWER SET ALect = '  ' WHERE AQCOD = 12 AND AAA = 1",
     {"ANSWER AQCOD=12 AAA=1: ALect is empty"}},
    {"bank without explanations", "DROP TABLE EXPL", {}},
    {"explanation names in another letter case",
     "ALTER TABLE EXPL RENAME TO e2; ALTER TABLE e2 RENAME TO expl; ALTER TABLE expl RENAME COLUMN XLect TO xlect",
     {}},
    {"explanation field missing", "ALTER TABLE EXPL RENAME COLUMN XLect TO XText", {"EXPL: field XLect missing"}},
    {"explanation of no question",
     "INSERT INTO EXPL VALUES (99, 'Why.')",
     {"EXPL XQCOD=99: XQCOD names no question (QUEST QCOD)"}},
    {"explanation empty, blank, NULL and twice",
     "CREATE TABLE e2 (XQCOD, XLect); INSERT INTO e2 SELECT * FROM EXPL; DROP TABLE EXPL;"
     "ALTER TABLE e2 RENAME TO EXPL; UPDATE EXPL SET XLect = '' WHERE XQCOD = 1;"
     "INSERT INTO EXPL VALUES (2, '  '), (4, NULL), (6, 'Again.'), ('x', 'Code.')",
     {"EXPL XQCOD=1: XLect is empty", "EXPL XQCOD=2: XLect is empty", "EXPL XQCOD=4: XLect is empty",
      "EXPL XQCOD=6: XQCOD is not unique", "EXPL XQCOD=\"x\": XQCOD must be a whole number"}},
    {"bank without page titles", "DROP TABLE PTITLE", {}},
    {"page titles broken",
     "CREATE TABLE t2 (TKCOD, TPCOD, TName); INSERT INTO t2 SELECT * FROM PTITLE; DROP TABLE PTITLE;"
     "ALTER TABLE t2 RENAME TO PTITLE; INSERT INTO PTITLE VALUES (1, 2, 'ΚΑΝΟΝΕΣ'), (1, 1, 'Again'), (2, 1, ' '),"
     "('x', 1, 'Code')",
     {"PTITLE TKCOD=1 TPCOD=2: names no page (NUMBS KCOD, PCOD)", "PTITLE TKCOD=1 TPCOD=1: the page has two titles",
      "PTITLE TKCOD=2 TPCOD=1: TName is empty", "PTITLE TKCOD=\"x\" TPCOD=1: TKCOD and TPCOD must be whole numbers"}},
    {"Russian explanation with Yo",
     "UPDATE EXPL SET XLect = 'Ёлка.' WHERE XQCOD = 3",
     {"EXPL XQCOD=3: XLect holds \"Ё\" (U+0401), which the Russian display cannot convert"}},
    {"Yo in a Greek and an English explanation", "UPDATE EXPL SET XLect = 'Ёлка.' WHERE XQCOD IN (1, 6)", {}},
    {"QCOD 0",
     "UPDATE QUEST SET QCOD = 0 WHERE QCOD = 20; UPDATE ANSWER SET AQCOD = 0 WHERE AQCOD = 20",
     {"QUEST QCOD=0: QCOD must be a whole number from 1 to 2147483647"}},
    {"QCOD twice",
     "CREATE TABLE q2 AS SELECT * FROM QUEST; DROP TABLE QUEST; ALTER TABLE q2 RENAME TO QUEST;"
     "UPDATE QUEST SET QCOD = 21 WHERE QCOD = 22",
     {"QUEST QCOD=21: QCOD is not unique",
      "QRANK RKATEG=3 RPAG=1 RLANG=2: the stored draw order does not match the page's questions in QUEST; delete "
      "the rows of QRANK or make the bank again (compile, import)"}},
    {"stored draw order out of step",
     "UPDATE QRANK SET RQCOD = 5 WHERE RQCOD = 1",
     {"QRANK RKATEG=1 RPAG=1 RLANG=1: the stored draw order does not match the page's questions in QUEST; delete "
      "the rows of QRANK or make the bank again (compile, import)"}},
    {"stored draw order emptied by an edit", "UPDATE QUEST SET QLect = 'Question' WHERE QCOD = 5", {}},
    {"stored draw order unreadable",
     "DROP TABLE QRANK; CREATE TABLE QRANK (x); INSERT INTO QRANK VALUES (1)",
     {"QRANK: cannot be read: Too few parameters: a field name is unknown. (broken.mdb: no such column: RKATEG)"}},
};

TEST_F(CheckTest, EachBrokenRuleIsReportedWithItsLine) {
  for (const BrokenBank& c : kBrokenBanks) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BrokenLines(c.sql), c.findings);
  }
}

// "слово слово ...": `words` words, which a Russian test converts too.
std::string Words(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += i ? " слово" : "слово";
  return text;
}

// The least number of words that no longer fit the question box, in a
// Greek or a Russian test (which the exam screen draws at 11 pt, not 12).
int FirstTooMany(bool russian) {
  int n = 1;
  while (n < 400 && banktool::QuestionFitProblem(Words(n), russian).empty()) ++n;
  return n;
}

// With the picture folder, every text is measured against its box on the
// exam screen (its font at 120 dpi, the answer boxes by answer count).
TEST_F(CheckTest, TextsTooLongForTheirBoxesAreReported) {
  const int greek = FirstTooMany(false), russian = FirstTooMany(true);
  ASSERT_GT(russian, greek);  // 11 pt holds more
  const std::string question = "QLect does not fit the question box of the exam screen (551 x 131 pixels for text)";
  const auto answerBox = [](int n, const char* room) {
    return std::string("ALect does not fit an answer box of a question of ") + std::to_string(n) + " answers (" + room +
           " pixels for text)";
  };
  const std::string long2 = Words(35);  // four or five lines: fits two answers' boxes, not five's
  struct Case {
    const char* name;
    std::string sql;
    std::vector<std::string> starts;  // each finding begins so
  };
  const Case cases[] = {
      {"a question that just fits", "UPDATE QUEST SET QLect = '" + Words(greek - 1) + "' WHERE QCOD = 5", {}},
      {"a question one word too long",
       "UPDATE QUEST SET QLect = '" + Words(greek) + "' WHERE QCOD = 5",
       {"QUEST QCOD=5: " + question + ": word-wrapped it takes "}},
      {"the same text in a Russian test, drawn at 11 pt",
       "UPDATE QUEST SET QLect = '" + Words(greek) + "' WHERE QCOD = 7",
       {}},
      {"a Russian question too long at 11 pt",
       "UPDATE QUEST SET QLect = '" + Words(russian) + "' WHERE QCOD = 7",
       {"QUEST QCOD=7: " + question + ": word-wrapped it takes "}},
      {"a word wider than the box",
       "UPDATE QUEST SET QLect = '" + std::string(80, 'W') + "' WHERE QCOD = 5",
       {"QUEST QCOD=5: " + question + ": word-wrapped it takes "}},
      {"a long answer of a question of two",
       "UPDATE ANSWER SET ALect = '" + long2 + "' WHERE AQCOD = 9 AND AAA = 1",
       {}},
      {"the same answer in a question of five",
       "UPDATE ANSWER SET ALect = '" + long2 +
           "' WHERE AQCOD = 9 AND AAA = 1; INSERT INTO ANSWER VALUES (9, 3, 0, 'c'), (9, 4, 0, 'd'), (9, 5, 0, 'e')",
       {"ANSWER AQCOD=9 AAA=1: " + answerBox(5, "589 x 79") + ": word-wrapped it takes "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = BrokenLines(c.sql);
    ASSERT_EQ(lines.size(), c.starts.size()) << (lines.empty() ? "" : lines[0]);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.starts[i], 0), 0u) << lines[i];
    EXPECT_TRUE(CheckBank("broken.mdb", std::nullopt).empty());  // measured only with the picture folder
  }
}

TEST_F(CheckTest, PicturesAreOnlyLookedUpWhenAFolderIsGiven) {
  qdtest::Sql("bank.mdb", "UPDATE QUEST SET QPhoto = 'sign-b' WHERE QCOD = 17");
  EXPECT_EQ(Lines(std::nullopt), std::vector<std::string>{});
}

TEST_F(CheckTest, TestOfMoreThan1000QuestionsIsReported) {
  qdtest::Sql("bank.mdb", "INSERT INTO NUMBS VALUES (1, 2, 250), (1, 3, 250), (1, 4, 250), (1, 5, 250)");
  const std::vector<std::string> lines = Lines(std::nullopt);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "NUMBS KCOD=1: the pages' NUMB add up to 1002; a test holds at most 1000 questions"),
            lines.end());
}

TEST_F(CheckTest, CommandPrintsOneLinePerFindingAndFailsOnAnyOrSaysTheBankIsSound) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(banktool::CmdCheck({"bank.mdb", "pics"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "bank.mdb: sound, every rule kept, every picture found in pics\n");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(banktool::CmdCheck({"bank.mdb"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "bank.mdb: sound, every rule kept\n");

  qdtest::Sql("bank.mdb", "UPDATE QUEST SET QBOOK = '' WHERE QCOD = 4; UPDATE KATEG SET KTIME = 0 WHERE KCOD = 1");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(banktool::CmdCheck({"bank.mdb"}), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "KATEG KCOD=1: KTIME must be 1 to 255 (minutes, read as a byte)\nQUEST QCOD=4: QBOOK is empty\n");
}

// A bank with one page of the file zeroed: the integrity check's findings,
// whichever page it is, and the command fails.
TEST_F(CheckTest, ADamagedFileIsReportedByTheIntegrityCheck) {
  const int pages = std::stoi(qdtest::Sql("bank.mdb", "PRAGMA page_count"));
  const int pageSize = std::stoi(qdtest::Sql("bank.mdb", "PRAGMA page_size"));
  ASSERT_GT(pages, 3);
  for (int page : {2, pages / 2 + 1, pages}) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::string bytes = qdtest::ReadFile("bank.mdb");
    bytes.replace(static_cast<std::size_t>((page - 1) * pageSize), static_cast<std::size_t>(pageSize),
                  static_cast<std::size_t>(pageSize), '\0');
    fs::remove("broken.mdb");
    qdtest::WriteFile("broken.mdb", bytes);
    std::vector<std::string> lines;
    for (const banktool::Finding& f : CheckBank("broken.mdb", fs::path("pics"))) lines.push_back(FormatFinding(f));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("DATABASE: damaged file: ", 0), 0u) << line;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(banktool::CmdCheck({"broken.mdb"}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStdout(), "");
  }
}

TEST_F(CheckTest, UnreadableFilesAreErrorsNotFindings) {
  qdtest::WriteFile("junk.mdb", std::string(4096, 'x'));
  EXPECT_THROW((void)CheckBank("junk.mdb", std::nullopt), qd::Error);
  EXPECT_THROW((void)CheckBank("none.mdb", std::nullopt), qd::Error);
  EXPECT_THROW((void)CheckBank("bank.mdb", fs::path("no-such-folder")), qd::Error);
  EXPECT_THROW((void)banktool::CmdCheck({}), qd::Error);
}

}  // namespace
