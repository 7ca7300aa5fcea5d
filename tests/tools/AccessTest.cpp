// Access files: the reader against two real files (Jet 3 with accented text
// and a table name beyond ASCII, Jet 4 with text, integer and date columns),
// and the mapping of Access's types and values to the bank's schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "AccessFile.h"
#include "BankImport.h"
#include "Error.h"
#include "Fixtures.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using banktool::AccessColumn;
using banktool::AccessFile;
using banktool::AccessTable;
using banktool::AccessType;

namespace {

// The real Access files that sit beside the project's root.
fs::path Fixture(const char* name) { return fs::path(QD_SOURCE_DIR) / ".." / "shared" / "fixtures" / "jet" / name; }

#define SKIP_WITHOUT_FIXTURES()                                                          \
  if (!fs::exists(Fixture("nwind.mdb")) || !fs::exists(Fixture("DateTestDatabase.mdb"))) \
  GTEST_SKIP() << "the Access files of " << Fixture("").string() << " are absent (a clone outside its set-up)"

const AccessColumn& Column(const AccessTable& t, const std::string& name) {
  const auto it =
      std::find_if(t.columns.begin(), t.columns.end(), [&](const AccessColumn& c) { return c.name == name; });
  EXPECT_NE(it, t.columns.end()) << name;
  return *it;
}

std::string Text(const AccessTable& t, std::size_t row, const std::string& column) {
  const auto i = static_cast<std::size_t>(&Column(t, column) - t.columns.data());
  return t.rows.at(row).at(i).value_or("(Null)");
}

std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const qd::Error& e) { return e.Description(); }
  return "(no error)";
}

}  // namespace

TEST(AccessFileTest, AJet3FileGivesItsTablesColumnsRowsAndText) {
  SKIP_WITHOUT_FIXTURES();
  const AccessFile file(Fixture("nwind.mdb"), std::nullopt);
  EXPECT_EQ(file.JetVersion(), 3);
  EXPECT_EQ(file.CodePage(), 1252);
  std::vector<std::string> names = file.TableNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Categories", "Customers", "Employees", "Order Details", "Orders",
                                             "Products", "Shippers", "Suppliers", "Umsätze"}));
  const AccessTable customers = file.ReadTable("Customers");
  EXPECT_EQ(customers.rows.size(), 91u);
  EXPECT_EQ(Column(customers, "CompanyName").type, AccessType::kText);
  const auto ocean = std::find_if(customers.rows.begin(), customers.rows.end(),
                                  [](const auto& r) { return r[0] == std::optional<std::string>("OCEAN"); });
  ASSERT_NE(ocean, customers.rows.end());
  EXPECT_EQ(Text(customers, static_cast<std::size_t>(ocean - customers.rows.begin()), "CompanyName"),
            "Océano Atlántico Ltda.");
  const AccessTable products = file.ReadTable("Products");
  EXPECT_EQ(products.rows.size(), 77u);
  EXPECT_EQ(Column(products, "Discontinued").type, AccessType::kBoolean);
  EXPECT_EQ(Column(products, "UnitsInStock").type, AccessType::kInteger);
  EXPECT_EQ(Column(products, "ProductID").type, AccessType::kLongInteger);
  EXPECT_EQ(Text(products, 0, "ProductName"), "Chai");
  EXPECT_EQ(Text(products, 0, "UnitsInStock"), "39");
  EXPECT_EQ(Text(products, 0, "Discontinued"), "0");
  EXPECT_EQ(file.ReadTable("Umsätze").rows.size(), 830u);
  EXPECT_EQ(Column(file.ReadTable("Categories"), "Description").type, AccessType::kMemo);
}

TEST(AccessFileTest, AJet3FileIsReadInTheCodePageGiven) {
  SKIP_WITHOUT_FIXTURES();
  const AccessFile greek(Fixture("nwind.mdb"), 1253);
  EXPECT_EQ(greek.CodePage(), 1253);
  const AccessTable customers = greek.ReadTable("Customers");
  const auto ocean = std::find_if(customers.rows.begin(), customers.rows.end(),
                                  [](const auto& r) { return r[0] == std::optional<std::string>("OCEAN"); });
  ASSERT_NE(ocean, customers.rows.end());
  // The same bytes in Windows-1253: é (0xE9) is ι, á (0xE1) is α.
  EXPECT_EQ(Text(customers, static_cast<std::size_t>(ocean - customers.rows.begin()), "CompanyName"),
            "Ocιano Atlαntico Ltda.");
}

TEST(AccessFileTest, AJet4FileGivesUnicodeTextIntegersAndDates) {
  SKIP_WITHOUT_FIXTURES();
  const AccessFile file(Fixture("DateTestDatabase.mdb"), std::nullopt);
  EXPECT_EQ(file.JetVersion(), 4);
  EXPECT_EQ(file.TableNames(), std::vector<std::string>{"DateTest"});
  const AccessTable t = file.ReadTable("DateTest");
  ASSERT_EQ(t.rows.size(), 6u);
  EXPECT_EQ(Column(t, "IDCol").type, AccessType::kLongInteger);
  EXPECT_EQ(Column(t, "DateTimeCol").type, AccessType::kOther);
  EXPECT_EQ(Column(t, "DateTimeCol").typeName, "DateTime");
  EXPECT_EQ(Column(t, "LongTextCol").type, AccessType::kMemo);
  EXPECT_EQ(Column(t, "ShortTextCol").type, AccessType::kText);
  EXPECT_EQ(Text(t, 0, "IDCol"), "1");
  EXPECT_EQ(Text(t, 1, "ShortTextCol"), "Year 1999");
  EXPECT_EQ(Text(t, 5, "LongTextCol"), "New line\r\nin field");
}

TEST(AccessFileTest, AFileWithoutTheBankTablesIsRefusedNamingThem) {
  SKIP_WITHOUT_FIXTURES();
  const AccessFile file(Fixture("nwind.mdb"), std::nullopt);
  EXPECT_EQ(Message([&] { (void)banktool::ReadAccessBank(file, "nwind.mdb"); }),
            "'nwind.mdb' is not a question bank: it has no table KATEG, NUMBS, QUEST, ANSWER.");
}

TEST(AccessFileTest, FilesThatAreNotAccessFilesAreRefused) {
  qdtest::TempDir dir;
  qdtest::WriteFile("text.mdb", "just some text, not a database at all");
  EXPECT_EQ(Message([] { AccessFile("text.mdb", std::nullopt); }), "'text.mdb' is not an Access (Jet) file.");
  EXPECT_EQ(Message([] { AccessFile("missing.mdb", std::nullopt); }), "Could not find file 'missing.mdb'.");
}

TEST(BankImportTest, AccessValuesBecomeTheBanksValues) {
  using banktool::BankField;
  using banktool::FieldKind;
  const BankField whole{"QKATEG", FieldKind::kWhole, true}, text{"QLect", FieldKind::kText, false},
      yesNo{"ACORR", FieldKind::kYesNo, true};
  struct Case {
    const char* name;
    BankField field;
    AccessType type;
    banktool::AccessValue value;
    qd::Value expected;
    const char* error;  // or nullptr
  };
  const Case cases[] = {
      {"byte", whole, AccessType::kByte, "255", 255, nullptr},
      {"integer", whole, AccessType::kInteger, "-32768", -32768, nullptr},
      {"long integer", whole, AccessType::kLongInteger, "2147483647", std::int64_t{2147483647}, nullptr},
      {"text", text, AccessType::kText, "Τι σημαίνει;", "Τι σημαίνει;", nullptr},
      {"memo", text, AccessType::kMemo, "line\nline", "line\nline", nullptr},
      {"Null text", text, AccessType::kText, std::nullopt, qd::Value(), nullptr},
      {"yes", yesNo, AccessType::kBoolean, "1", true, nullptr},
      {"no", yesNo, AccessType::kBoolean, "0", false, nullptr},
      {"yes kept as -1 in a number", yesNo, AccessType::kInteger, "-1", true, nullptr},
      {"a number for yes/no",
       yesNo,
       AccessType::kByte,
       "2",
       {},
       "Q: the value 2 is out of range; yes/no holds -1 or 1 for yes and 0 for no."},
      {"Null where a value is needed",
       whole,
       AccessType::kByte,
       std::nullopt,
       {},
       "Q: the value Null is out of range; the field must hold a value."},
      {"text in a number field",
       whole,
       AccessType::kText,
       "1",
       {},
       "Q is of the type Text; it must be byte, integer or long integer."},
      {"a date",
       whole,
       AccessType::kOther,
       "12/02/21 00:00:00",
       {},
       "Q is of the type DateTime; it must be byte, integer or long integer."},
      {"a number in a text field",
       text,
       AccessType::kLongInteger,
       "7",
       {},
       "Q is of the type Long Integer; it must be text or memo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* typeName = c.type == AccessType::kText          ? "Text"
                           : c.type == AccessType::kOther       ? "DateTime"
                           : c.type == AccessType::kLongInteger ? "Long Integer"
                                                                : "Byte";
    const AccessColumn column{c.field.name, c.type, typeName};
    if (c.error) {
      EXPECT_EQ(Message([&] { (void)banktool::MapValue(c.field, column, c.value, "Q"); }), c.error);
    } else {
      EXPECT_EQ(banktool::MapValue(c.field, column, c.value, "Q"), c.expected);
    }
  }
}

TEST(BankImportTest, FieldsAreFoundByNameWhateverTheirCaseAndOrder) {
  const auto& answer = banktool::BankTableLayouts()[3];
  const AccessTable table{"answer",
                          {{"alect", AccessType::kMemo, "Memo/Hyperlink"},
                           {"Acorr", AccessType::kBoolean, "Boolean"},
                           {"EXTRA", AccessType::kOther, "DateTime"},
                           {"aaa", AccessType::kByte, "Byte"},
                           {"AQCOD", AccessType::kLongInteger, "Long Integer"}},
                          {{"Ναι", "1", "x", "2", "17"}}};
  const auto imported = banktool::MapTable(answer, table, "old.mdb");
  ASSERT_EQ(imported.rows.size(), 1u);
  EXPECT_EQ(imported.rows[0], (std::vector<qd::Value>{17, 2, true, "Ναι"}));
  AccessTable missing = table;
  missing.columns[3].name = "AAB";
  EXPECT_EQ(Message([&] { (void)banktool::MapTable(answer, missing, "old.mdb"); }),
            "'old.mdb': the table answer has no field AAA.");
  AccessTable wrong = table;
  wrong.rows[0][1] = "5";
  EXPECT_EQ(Message([&] { (void)banktool::MapTable(answer, wrong, "old.mdb"); }),
            "'old.mdb': answer row 1, field Acorr: the value 5 is out of range; yes/no holds -1 or 1 for yes and 0 "
            "for no.");
}

namespace {

// A bank as the import maps it: four categories of one page with NUMB 1, one
// question in each language with two answers, the first one correct.
std::vector<banktool::ImportedTable> SmallBank() {
  const auto& layouts = banktool::BankTableLayouts();
  std::vector<banktool::ImportedTable> t{{&layouts[0], {}}, {&layouts[1], {}}, {&layouts[2], {}}, {&layouts[3], {}}};
  int code = 0;
  for (int k = 1; k <= 4; ++k) {
    t[0].rows.push_back({k, "kat", 30});
    t[1].rows.push_back({k, 1, 1});
    for (int language = 1; language <= 4; ++language) {
      t[2].rows.push_back({++code, k, 1, language, "Question", "0", "B " + std::to_string(code)});
      t[3].rows.push_back({code, 1, true, "Yes"});
      t[3].rows.push_back({code, 2, false, "No"});
    }
  }
  return t;
}

}  // namespace

TEST(BankImportTest, ASoundBankIsInstalledWithEveryRow) {
  qdtest::TempDir dir;
  std::size_t rows = 0;
  EXPECT_TRUE(banktool::InstallImportedBank(SmallBank(), "new.mdb", false, rows).empty());
  EXPECT_EQ(rows, 4u + 4u + 16u + 32u);
  EXPECT_EQ(qdtest::Sql("new.mdb", "SELECT COUNT(*) || '/' || SUM(ACORR) FROM ANSWER"), "32/16");
  EXPECT_EQ(qdtest::Sql("new.mdb", "SELECT QLect || QBOOK FROM QUEST WHERE QCOD = 7"), "QuestionB 7");
  EXPECT_EQ(qdtest::Sql("new.mdb", "SELECT count(*) FROM QRANK"), "16");  // the draw order, checked with the bank
  EXPECT_FALSE(fs::exists("new.mdb.import"));
  EXPECT_EQ(Message([&] { (void)banktool::InstallImportedBank(SmallBank(), "new.mdb", false, rows); }),
            "The file 'new.mdb' exists already.");
}

TEST(BankImportTest, ABankThatBreaksARuleIsInstalledOnlyWhenKeptBroken) {
  qdtest::TempDir dir;
  auto broken = SmallBank();
  broken[3].rows[1][2] = true;  // two correct answers for question 1
  std::size_t rows = 0;
  const auto findings = banktool::InstallImportedBank(broken, "new.mdb", false, rows);
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(banktool::FormatFinding(findings[0]).substr(0, 12), "ANSWER AQCOD");
  EXPECT_FALSE(fs::exists("new.mdb"));
  EXPECT_FALSE(fs::exists("new.mdb.import"));
  EXPECT_EQ(banktool::InstallImportedBank(broken, "new.mdb", true, rows), findings);
  EXPECT_TRUE(fs::exists("new.mdb"));
}
