// The bank compiler: a small source folder compiles into the rows of the
// bank's four tables; broken sources are reported by file and question and
// no bank is written.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BankCheck.h"
#include "BankSource.h"
#include "BankTool.h"
#include "Error.h"
#include "Fixtures.h"
#include "JsonSyntax.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kCategories = R"json({
  "categories": [
    { "code": 1, "name": "car", "picture": "kat-b", "time": 30,
      "pages": [ { "page": 1, "count": 1 }, { "page": 2, "count": 1 } ] },
    { "code": 2, "picture": "kat-a", "time": 30, "pages": [ { "page": 1, "count": 1 } ] },
    { "code": 3, "picture": "kat-c", "time": 255, "pages": [ { "page": 1, "count": 1 } ] },
    { "code": 4, "picture": "kat-d", "time": 40, "pages": [ { "page": 1, "count": 1 } ] }
  ]
})json";

// Written first, sorted second: the codes follow the file names.
const char* const kSigns = R"json({
  "group": "Signs",
  "placement": [ { "category": 1, "page": 1 }, { "category": 2, "page": 1 },
                 { "category": 3, "page": 1 }, { "category": 4, "page": 1 } ],
  "questions": [
    { "book": "ΣΗΜ 01", "picture": "sign-stop", "correct": 2,
      "el": { "question": "Τι σημαίνει η πινακίδα;", "answers": ["Προτεραιότητα", "Στοπ", "Στάθμευση"],
              "explanation": "Στοπ: σταματάτε πάντα." },
      "en": { "question": "What does the sign mean?", "answers": ["Priority", "Stop", "Parking"] },
      "ru": { "question": "Что означает знак?", "answers": ["Приоритет", "Стоп", "Стоянка"],
              "explanation": "Стоп: остановка обязательна – всегда." },
      "sq": { "question": "Çfarë do të thotë tabela?", "answers": ["Përparësi", "Ndalim", "Parkim"] } },
    { "book": "ΣΗΜ 02", "correct": 1, "placement": [ { "category": 1, "page": 2 } ],
      "el": { "question": "Ερώτηση δύο;", "answers": ["Ναι", "Όχι"] },
      "en": { "question": "Question two?", "answers": ["Yes", "No"], "explanation": "Because it is so." },
      "ru": { "question": "Вопрос «два» – ёж № 2, 20 °C?", "answers": ["α) Да", "β) Нет"] },
      "sq": { "question": "Pyetja dy?", "answers": ["Po", "Jo"] } }
  ]
})json";

const char* const kRules = R"json({
  "placement": [ { "category": 1, "page": 2 } ],
  "questions": [
    { "book": "ΚΟΚ 10", "correct": 4,
      "el": { "question": "Όριο ταχύτητας;", "answers": ["30", "50", "70", "90"] },
      "en": { "question": "Speed limit?", "answers": ["30", "50", "70", "90"] },
      "ru": { "question": "Предел скорости?", "answers": ["30", "50", "70", "90"] },
      "sq": { "question": "Kufiri i shpejtësisë?", "answers": ["30", "50", "70", "90"] } }
  ]
})json";

class CompileTest : public ::testing::Test {
 protected:
  std::map<std::string, std::string> files_{
      {"b-signs.json", kSigns}, {"a-rules.json", kRules}, {"categories.json", kCategories}};

  void WriteSource() {
    fs::create_directory("src");
    for (const auto& [name, text] : files_) qdtest::WriteFile(fs::path("src") / name, text);
  }

  std::vector<std::string> Errors() {
    WriteSource();
    std::vector<std::string> errors;
    (void)banktool::ReadBankSource("src", errors);
    return errors;
  }

  qdtest::TempDir dir_;
};

TEST_F(CompileTest, WritesEveryLanguageOfEveryPlacementAsARowOfItsOwn) {
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 0);

  EXPECT_EQ(qdtest::Sql("bank.mdb",
                        "SELECT group_concat(r, ';') FROM (SELECT KCOD || ' ' || KPICT || ' ' || "
                        "KTIME AS r FROM KATEG ORDER BY KCOD)"),
            "1 kat-b 30;2 kat-a 30;3 kat-c 255;4 kat-d 40");
  EXPECT_EQ(qdtest::Sql("bank.mdb",
                        "SELECT group_concat(r, ';') FROM (SELECT KCOD || ' ' || PCOD || ' ' || "
                        "NUMB AS r FROM NUMBS ORDER BY KCOD, PCOD)"),
            "1 1 1;1 2 1;2 1 1;3 1 1;4 1 1");

  // a-rules.json comes first; then b-signs.json's first question on its
  // group's four placements, then its second on its own placement.
  struct Block {
    int firstCode, category, page;
    const char *book, *photo;
  };
  const Block blocks[] = {{1, 1, 2, "ΚΟΚ 10", "0"},          {5, 1, 1, "ΣΗΜ 01", "sign-stop"},
                          {9, 2, 1, "ΣΗΜ 01", "sign-stop"},  {13, 3, 1, "ΣΗΜ 01", "sign-stop"},
                          {17, 4, 1, "ΣΗΜ 01", "sign-stop"}, {21, 1, 2, "ΣΗΜ 02", "0"}};
  std::string expected;
  for (const Block& b : blocks)
    for (int language = 1; language <= 4; ++language)
      expected += (expected.empty() ? "" : ";") + std::to_string(b.firstCode + language - 1) + " " +
                  std::to_string(b.category) + " " + std::to_string(b.page) + " " + std::to_string(language) + " " +
                  b.photo + " " + b.book;
  EXPECT_EQ(qdtest::Sql("bank.mdb",
                        "SELECT group_concat(r, ';') FROM (SELECT QCOD || ' ' || QKATEG || ' ' || "
                        "QPAG || ' ' || QLANG || ' ' || QPhoto || ' ' || QBOOK AS r FROM QUEST "
                        "ORDER BY QCOD)"),
            expected);
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT QLect FROM QUEST WHERE QCOD = 23"), "Вопрос «два» – ёж № 2, 20 °C?");
}

// A page's optional name is its title in PTITLE; a page without one has no row.
TEST_F(CompileTest, WritesThePagesNamesAsTheirTitles) {
  const std::string page = "{ \"page\": 2, \"count\": 1 }";
  std::string& categories = files_["categories.json"];
  categories.replace(categories.find(page), page.size(), "{ \"page\": 2, \"count\": 1, \"name\": \" ΚΑΝΟΝΕΣ \" }");
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 0);
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT group_concat(TKCOD || ' ' || TPCOD || ' ' || TName, ';') FROM PTITLE"),
            "1 2 ΚΑΝΟΝΕΣ");
}

TEST_F(CompileTest, NumbersTheAnswersByPositionAndMarksTheCorrectOne) {
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 0);
  EXPECT_EQ(qdtest::Sql("bank.mdb",
                        "SELECT group_concat(r, ';') FROM (SELECT AAA || ' ' || ACORR || ' ' || ALect "
                        "AS r FROM ANSWER WHERE AQCOD = 7 ORDER BY rowid)"),
            "1 0 Приоритет;2 1 Стоп;3 0 Стоянка");
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT group_concat(AAA) FROM ANSWER WHERE AQCOD = 2 AND ACORR = 1"), "4");
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT COUNT(*) FROM ANSWER"), std::to_string(4 * 4 + 16 * 3 + 4 * 2));
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT COUNT(*) FROM ANSWER WHERE ACORR = 1"), "24");
}

// An explanation belongs to its language version, on every placement; a
// version without one has no EXPL row.
TEST_F(CompileTest, WritesTheExplanationsOfTheLanguageVersionsThatHaveOne) {
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 0);
  std::string expected;
  for (int code : {5, 7, 9, 11, 13, 15, 17, 19})
    expected +=
        std::to_string(code) + (code % 4 == 1 ? " Στοπ: σταματάτε πάντα.;" : " Стоп: остановка обязательна – всегда.;");
  expected += "22 Because it is so.";
  EXPECT_EQ(
      qdtest::Sql("bank.mdb",
                  "SELECT group_concat(r, ';') FROM (SELECT XQCOD || ' ' || XLect AS r FROM EXPL ORDER BY XQCOD)"),
      expected);
}

// The check holds the stored draw order against the questions too: the
// compiled bank has one, for every question row.
TEST_F(CompileTest, CompiledBankKeepsEveryRuleOfTheCheck) {
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 0);
  EXPECT_EQ(qdtest::Sql("bank.mdb", "SELECT (SELECT count(*) FROM QRANK) - (SELECT count(*) FROM QUEST)"), "0");
  EXPECT_NE(qdtest::Sql("bank.mdb", "SELECT count(*) FROM QRANK"), "0");
  for (const banktool::Finding& f : banktool::CheckBank("bank.mdb", std::nullopt))
    ADD_FAILURE() << banktool::FormatFinding(f);
}

TEST_F(CompileTest, SameSourcesGiveTheSameBank) {
  WriteSource();
  ASSERT_EQ(banktool::CmdCompile({"src", "one.mdb"}), 0);
  ASSERT_EQ(banktool::CmdCompile({"src", "two.mdb"}), 0);
  const std::string dump =
      "SELECT group_concat(r, ';') FROM (SELECT AQCOD || AAA || ACORR || ALect AS r FROM ANSWER ORDER BY rowid)";
  EXPECT_EQ(qdtest::Sql("one.mdb", dump), qdtest::Sql("two.mdb", dump));
}

TEST_F(CompileTest, BrokenSourceWritesNoBank) {
  files_["b-signs.json"] =
      std::string(kSigns).replace(std::string(kSigns).find("\"correct\": 2"), 12, "\"correct\": 9");
  WriteSource();
  EXPECT_EQ(banktool::CmdCompile({"src", "bank.mdb"}), 1);
  EXPECT_FALSE(fs::exists("bank.mdb"));
}

TEST_F(CompileTest, ExistingBankIsNotOverwritten) {
  WriteSource();
  qdtest::WriteFile("bank.mdb", "keep");
  EXPECT_THROW((void)banktool::CmdCompile({"src", "bank.mdb"}), qd::Error);
  EXPECT_EQ(qdtest::ReadFile("bank.mdb"), "keep");
}

TEST_F(CompileTest, MissingCategoriesOrQuestionFilesAreReported) {
  files_.erase("categories.json");
  files_.erase("a-rules.json");
  files_.erase("b-signs.json");
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "categories.json: not found in src");
  EXPECT_EQ(errors[1], "src: no question files (*.json besides categories.json)");
}

// One broken rule each: the text `from` of the file is replaced by `to`, and
// the errors must begin as listed, in this order and no others.
struct BrokenSource {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::vector<std::string> errors;
};

const std::string kQ1 = "b-signs.json: question 1 (book \"ΣΗΜ 01\"): ";

const BrokenSource kBrokenSources[] = {
    {"syntax error",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2",
     {"b-signs.json: a comma is probably missing at the end of line 6"}},
    {"not an object", "categories.json", kCategories, "[]", {"categories.json: must hold one JSON object"}},
    {"unknown key",
     "b-signs.json",
     "\"correct\": 2",
     "\"corect\": 2",
     {kQ1 + "unknown key \"corect\"",
      kQ1 + "\"correct\" missing: exactly one answer is the correct one; give its number, from 1 to 3"}},
    {"no book",
     "b-signs.json",
     "\"book\": \"ΣΗΜ 01\", ",
     "",
     {"b-signs.json: question 1: \"book\" must be a text of 1 to 12 characters"}},
    {"book of 13 characters",
     "b-signs.json",
     "ΣΗΜ 01",
     "ΣΗΜ 01 ΚΕΦ 2Α",
     {"b-signs.json: question 1 (book \"ΣΗΜ 01 ΚΕΦ 2Α\"): \"book\" must be a text of 1 to 12 characters"}},
    {"book of 12 characters", "b-signs.json", "ΣΗΜ 01", "ΣΗΜ 01 ΚΕΦ 2", {}},
    {"correct past the answers",
     "b-signs.json",
     "\"correct\": 2",
     "\"correct\": 4",
     {kQ1 + "\"correct\" must be a whole number from 1 to 3: the number of the one correct answer"}},
    {"correct as a text",
     "b-signs.json",
     "\"correct\": 2",
     "\"correct\": \"2\"",
     {kQ1 + "\"correct\" must be a whole number from 1 to 3: the number of the one correct answer"}},
    {"two answers correct",
     "b-signs.json",
     "\"correct\": 2",
     "\"correct\": [2, 3]",
     {kQ1 + "\"correct\" lists 2 answers: exactly one answer is the correct one; give its number, from 1 to 3"}},
    {"no answer correct",
     "b-signs.json",
     "\"correct\": 2",
     "\"correct\": []",
     {kQ1 + "\"correct\" lists 0 answers: exactly one answer is the correct one; give its number, from 1 to 3"}},
    {"correct left out",
     "b-signs.json",
     "\"correct\": 2,",
     "",
     {kQ1 + "\"correct\" missing: exactly one answer is the correct one; give its number, from 1 to 3"}},
    {"language missing",
     "b-signs.json",
     "\"sq\": { \"question\": \"Çfarë",
     "\"al\": { \"question\": \"Çfarë",
     {kQ1 + "unknown key \"al\"", kQ1 + "\"sq\" missing: every question needs all four languages"}},
    {"languages with different answers",
     "b-signs.json",
     "\"Стоп\", \"Стоянка\"",
     "\"Стоп\"",
     {kQ1 + "\"ru\" has 2 answers and \"el\" 3: every language gives the same answers"}},
    {"one answer",
     "b-signs.json",
     "[\"Προτεραιότητα\", \"Στοπ\", \"Στάθμευση\"]",
     "[\"Στοπ\"]",
     {kQ1 + "\"el\": \"answers\" must be a list of 2 to 5 texts"}},
    {"six answers",
     "b-signs.json",
     "[\"Priority\", \"Stop\", \"Parking\"]",
     "[\"Priority\", \"Stop\", \"Parking\", \"a\", \"b\", \"c\"]",
     {kQ1 + "\"en\": \"answers\" must be a list of 2 to 5 texts"}},
    {"empty answer", "b-signs.json", "\"Στοπ\"", "\" \"", {kQ1 + "\"el\": answer 2: must be a text, not empty"}},
    {"empty question",
     "b-signs.json",
     "\"Τι σημαίνει η πινακίδα;\"",
     "\"\"",
     {kQ1 + "\"el\": \"question\" must be a text, not empty"}},
    {"Russian capital Yo",
     "b-signs.json",
     "\"Стоп\"",
     "\"Ёлка\"",
     {kQ1 + "\"ru\": answer 2: the Russian exam screen cannot show \"Ё\" (U+0401); write Е"}},
    {"Russian text with a Latin-1 letter",
     "b-signs.json",
     "означает знак",
     "означает café",
     {kQ1 + "\"ru\": question: the Russian exam screen cannot show \"é\" (U+00E9)"}},
    {"Russian text with several characters the screen cannot show, each once",
     "b-signs.json",
     "означает знак",
     "означает Ёлка, café, Ёж и №ђ",
     {kQ1 + "\"ru\": question: the Russian exam screen cannot show \"Ё\" (U+0401), \"é\" (U+00E9), \"ђ\" (U+0452); "
            "write Е for Ё"}},
    {"Russian text with a Greek letter past gamma",
     "b-signs.json",
     "\"Стоп\"",
     "\"δ) Стоп\"",
     {kQ1 + "\"ru\": answer 2: the Russian exam screen cannot show \"δ\" (U+03B4)"}},
    {"codes not one list per placement",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2, \"codes\": [[1, 2, 3, 4]],",
     {kQ1 + "\"codes\" must give, for each of the 4 placements, a list of 4 question codes"}},
    {"a code given twice",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2, \"codes\": [[101, 102, 103, 104], [105, 106, 107, 108], [109, 110, 111, 112], [113, 114, 115, "
     "104]],",
     {kQ1 + "the question code 104 is taken already by b-signs.json: question 1 (book \"ΣΗΜ 01\")"}},
    {"codes in any order",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2, \"codes\": [[190, 102, 103, 104], [105, 106, 107, 108], [109, 110, 111, 112], [113, 114, 115, "
     "101]],",
     {}},
    {"a language left out, with codes",
     "b-signs.json",
     "\"sq\": { \"question\": \"Çfarë do të thotë tabela?\", \"answers\": [\"Përparësi\", \"Ndalim\", \"Parkim\"] } }",
     "\"codes\": [[101, 102, 103], [104, 105, 106], [107, 108, 109], [110, 111, 112]] }",
     {}},
    {"answer numbers given twice",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2, \"numbers\": [3, 3, 1],",
     {kQ1 + "\"numbers\" must list a distinct whole number from 1 to 255 for each of the 3 answers"}},
    {"answer numbers too few",
     "b-signs.json",
     "\"correct\": 2,",
     "\"correct\": 2, \"numbers\": [3, 1],",
     {kQ1 + "\"numbers\" must list a distinct whole number from 1 to 255 for each of the 3 answers"}},
    {"answer numbers of any size", "b-signs.json", "\"correct\": 2,", "\"correct\": 2, \"numbers\": [9, 3, 255],", {}},
    {"capital Yo in English", "b-signs.json", "\"Stop\"", "\"Ёлка\"", {}},
    {"empty explanation",
     "b-signs.json",
     "\"Στοπ: σταματάτε πάντα.\"",
     "\" \"",
     {kQ1 + "\"el\": \"explanation\" must be a text, not empty"}},
    {"explanation not a text",
     "b-signs.json",
     "\"Στοπ: σταματάτε πάντα.\"",
     "[\"Στοπ\"]",
     {kQ1 + "\"el\": \"explanation\" must be a text, not empty"}},
    {"Russian explanation with capital Yo",
     "b-signs.json",
     "обязательна",
     "обязательна. Ёж",
     {kQ1 + "\"ru\": explanation: the Russian exam screen cannot show \"Ё\" (U+0401); write Е"}},
    {"capital Yo in an English explanation", "b-signs.json", "it is so", "Ёлка", {}},
    {"picture in a folder",
     "b-signs.json",
     "\"sign-stop\"",
     "\"pics/sign-stop\"",
     {kQ1 + "\"picture\" must be a picture name of letters, digits, - and _, without \".jpg\""}},
    {"picture with .jpg",
     "b-signs.json",
     "\"sign-stop\"",
     "\"sign-stop.jpg\"",
     {kQ1 + "\"picture\" must be a picture name of letters, digits, - and _, without \".jpg\""}},
    {"placement in an unknown category",
     "b-signs.json",
     "{ \"category\": 4, \"page\": 1 }",
     "{ \"category\": 5, \"page\": 1 }",
     {"b-signs.json: placement entry 4: \"category\" must be a whole number from 1 to 4"}},
    {"placement on an unknown page",
     "b-signs.json",
     "{ \"category\": 4, \"page\": 1 }",
     "{ \"category\": 4, \"page\": 7 }",
     {"b-signs.json: placement entry 4: category 4 has no page 7 in categories.json"}},
    {"placement given twice",
     "b-signs.json",
     "{ \"category\": 4, \"page\": 1 }",
     "{ \"category\": 1, \"page\": 1 }",
     {"b-signs.json: placement entry 4: category 1, page 1 is given twice"}},
    {"question's own placement wrong",
     "b-signs.json",
     "[ { \"category\": 1, \"page\": 2 } ]",
     "[ { \"category\": 2, \"page\": 2 } ]",
     {"b-signs.json: question 2 (book \"ΣΗΜ 02\"): placement entry 1: category 2 has no page 2 in categories.json"}},
    {"no placement",
     "a-rules.json",
     "\"placement\": [ { \"category\": 1, \"page\": 2 } ],",
     "",
     {"a-rules.json: question 1 (book \"ΚΟΚ 10\"): no \"placement\": give one for the file's group or for the "
      "question"}},
    {"no questions",
     "a-rules.json",
     "\"questions\": [",
     "\"questions\": [], \"old\": [",
     {"a-rules.json: unknown key \"old\"",
      "a-rules.json: \"questions\" must be a list [ ... ] with at least one entry"}},
    {"exam time 0",
     "categories.json",
     "\"time\": 30,",
     "\"time\": 0,",
     {"categories.json: category entry 1: \"time\" must be a whole number from 1 to 255"}},
    {"exam time 256",
     "categories.json",
     "\"time\": 255",
     "\"time\": 256",
     {"categories.json: category entry 3: \"time\" must be a whole number from 1 to 255"}},
    {"page count 256",
     "categories.json",
     "{ \"page\": 2, \"count\": 1 }",
     "{ \"page\": 2, \"count\": 256 }",
     {"categories.json: category entry 1: page entry 2: \"count\" must be a whole number from 0 to 255"}},
    {"empty page name",
     "categories.json",
     "{ \"page\": 2, \"count\": 1 }",
     "{ \"page\": 2, \"count\": 1, \"name\": \" \" }",
     {"categories.json: category entry 1: page entry 2: \"name\" must be a text, not empty"}},
    {"page name",
     "categories.json",
     "{ \"page\": 2, \"count\": 1 }",
     "{ \"page\": 2, \"count\": 1, \"name\": \"ΚΑΝΟΝΕΣ\" }",
     {}},
    {"page given twice",
     "categories.json",
     "{ \"page\": 2, \"count\": 1 }",
     "{ \"page\": 1, \"count\": 1 }",
     {"categories.json: category entry 1: page entry 2: page 1 is given twice"}},
    {"category given twice",
     "categories.json",
     "{ \"code\": 2,",
     "{ \"code\": 1,",
     {"categories.json: category entry 2: category 1 is given twice"}},
    {"too many questions in a test",
     "categories.json",
     "\"pages\": [ { \"page\": 1, \"count\": 1 } ] },\n    { \"code\": 3",
     "\"pages\": [ { \"page\": 1, \"count\": 250 }, { \"page\": 2, \"count\": 250 }, { \"page\": 3, \"count\": 250 }, "
     "{ \"page\": 4, \"count\": 251 } ] },\n    { \"code\": 3",
     {"categories.json: category entry 2: the pages' counts add up to 1001; a test holds at most 1000 questions"}},
};

TEST_F(CompileTest, BrokenSourcesAreReportedByFileAndQuestion) {
  for (const BrokenSource& c : kBrokenSources) {
    SCOPED_TRACE(c.name);
    qdtest::TempDir dir;
    std::string& text = files_[c.file];
    const std::string original = text;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const std::vector<std::string> errors = Errors();
    text = original;
    ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
    for (std::size_t i = 0; i < errors.size(); ++i)
      EXPECT_EQ(errors[i].substr(0, c.errors[i].size()), c.errors[i]) << errors[i];
  }
}

// A picture name is held against the picture sources, by default the folder
// pictures beside the source folder: once per question however many
// placements it has, by file, question and book, naming the SVG to provide.
TEST_F(CompileTest, PictureNamesAreHeldAgainstThePictureSources) {
  struct Case {
    const char* name;
    const char* picture;             // in kSigns' first question
    const char* file;                // in the folder
    std::vector<std::string> extra;  // arguments before the source folder
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"source there", "sign-stop", "pictures/sign-stop.svg", {}, {}},
      {"letter case differs, as the station allows", "Sign-STOP", "pictures/sign-stop.svg", {}, {}},
      {"a finished picture", "sign-stop", "pictures/sign-stop.jpg", {}, {}},
      {"wrong name",
       "sign-stp",
       "pictures/sign-stop.svg",
       {},
       {kQ1 + "picture \"sign-stp\": no sign-stp.svg in pictures"}},
      {"another file of the name",
       "sign-stop",
       "pictures/sign-stop.png",
       {},
       {kQ1 + "picture \"sign-stop\": no sign-stop.svg in pictures"}},
      {"folder given", "sign-stop", "art/sign-stop.svg", {"--pictures", "art"}, {}},
      {"folder given, name missing there",
       "sign-stop",
       "pictures/sign-stop.svg",
       {"--pictures", "art"},
       {kQ1 + "picture \"sign-stop\": no sign-stop.svg in art"}},
      {"folder given that is none",
       "sign-stop",
       "pictures/sign-stop.svg",
       {"--pictures", "none"},
       {"none: not a folder (of the picture sources)"}},
      {"no picture folder: not checked", "sign-stp", "art/sign-stop.svg", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qdtest::TempDir dir;
    files_["b-signs.json"] = std::string(kSigns).replace(std::string(kSigns).find("\"sign-stop\""), 11,
                                                         "\"" + std::string(c.picture) + "\"");
    WriteSource();
    fs::create_directories(fs::path(c.file).parent_path());
    fs::create_directory("art");
    qdtest::WriteFile(c.file, "<svg/>");
    banktool::Args args = c.extra;
    args.insert(args.end(), {"src", "bank.mdb"});
    testing::internal::CaptureStderr();
    const int status = banktool::CmdCompile(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.errors.empty() ? 0 : 1) << err;
    EXPECT_EQ(fs::exists("bank.mdb"), c.errors.empty());
    std::vector<std::string> lines;  // less the tool's own lines: the note, the count
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("quendrill-bank compile: ", 0) != 0) lines.push_back(line);
    EXPECT_EQ(lines, c.errors);
  }
}

// A syntax error is told as the mistake that probably caused it, on the line
// where it is to be fixed (the parser stops on the line after a missing comma).
TEST(JsonSyntaxTest, SaysWhatIsProbablyMissingAndWhere) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"comma after a number, blank line between", "{\n  \"a\": 1\n\n  \"b\": 2\n}\n",
       "a comma is probably missing at the end of line 2"},
      {"comma after a text", "{\n  \"a\": \"x\"\n  \"b\": 2\n}\n", "a comma is probably missing at the end of line 2"},
      {"comma after an object", "{\n  \"a\": {\"x\": 1}\n  \"b\": 2\n}\n",
       "a comma is probably missing at the end of line 2"},
      {"comma between numbers of a list", "{\n  \"a\": [1,\n 2\n 3]\n}\n",
       "a comma is probably missing at the end of line 3"},
      {"comma between objects of a list", "{\n  \"a\": [{\"x\": 1}\n {\"y\": 2}]\n}\n",
       "a comma is probably missing at the end of line 2"},
      {"comma between texts of a list", "{\n  \"a\": [\n  \"x\"\n  \"y\"]\n}\n",
       "a comma is probably missing at the end of line 3"},
      {"comma within a line", "{\"a\": 1 \"b\": 2}", "a comma is probably missing on line 1, before column 9"},
      {"comma before a word", "{\n  \"a\": [1,\n 2 true]\n}\n",
       "a comma is probably missing on line 3, before column 4"},
      {"closing brace", "{\n  \"a\": 1\n",
       "a } is probably missing: an object { ... } is not closed by the end of the file"},
      {"closing bracket", "{\n  \"a\": [1, 2\n}\n",
       "a ] is probably missing: a list [ ... ] is not closed by the end of the file"},
      {"closing quote", "{\n  \"a\": \"xy,\n  \"b\": 2\n}\n",
       "a closing quote (\") is probably missing at the end of line 2"},
      {"key without quotes", "{\n  a: 1\n}\n", "line 2, column 3: a key is probably not in double quotes"},
      {"colon", "{\n  \"a\" 1\n}\n", "line 2: a colon (:) is probably missing after the key"},
      {"comma too many in an object", "{\n  \"a\": 1, \"b\": 2,\n  \"c\": 3,\n}\n",
       "the comma at the end of line 3 is probably one too many: nothing follows it"},
      {"comma too many in a list", "{\n  \"a\": [1, 2,]\n}\n",
       "the comma on line 2, column 13 is probably one too many: nothing follows it"},
      {"brace too many", "{\n  \"a\": 1\n}\n}\n",
       "line 4, column 1: the file's object { ... } ended before this (one } too many?)"},
      {"text without quotes", "{\n  \"a\": [yes]\n}\n",
       "line 2, column 9: not a value (a text is written in double quotes, a number, true, false and null without)"},
      {"not UTF-8", "{\n  \"a\": \"x\xff\"\n}\n", "line 2: the text is not UTF-8 (save the file as UTF-8)"},
      {"empty file", " \n", "is empty: it must hold one JSON object { ... }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray data(c.text);
    QJsonParseError err{};
    (void)QJsonDocument::fromJson(data, &err);
    ASSERT_NE(err.error, QJsonParseError::NoError);
    EXPECT_EQ(banktool::JsonSyntaxError(data, err), c.says);
  }
}

}  // namespace
