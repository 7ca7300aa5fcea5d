#include "ClMkTest.h"

#include <filesystem>

#include "DrawOrder.h"
#include "Error.h"
#include "ExamState.h"
#include "Fatal.h"
#include "FieldRead.h"
#include "FileLookup.h"
#include "Journal.h"
#include "Settings.h"
#include "Transaction.h"

namespace {

constexpr const char* kBankFile = "Exerbase.mdb";
constexpr const char* kTemplFile = "Test-Templ.mdb";
constexpr const char* kWorkgroupFile = "Orv.mdw";
constexpr const char* kInBank = " in 'Exerbase.mdb'";

constexpr const char* kErrTitle = "ΛΑΘΟΣ ΣΤΗ ΔΗΜΙΟΥΡΓΙΑ ΤΕΣΤ";
constexpr const char* kNoTemplate = "ΤΟ ΠΡΩΤΥΠΟ ΤΕΣΤ ΔΕΝ ΔΙΑΒΑΖΕΤΑΙ";
constexpr const char* kTestExists = "ΤΟ ΤΕΣΤ ΠΟΥ ΘΑ ΔΗΜΙΟΥΡΓΗΘΕΙ ΥΠΑΡΧΕΙ ΗΔΗ";
constexpr const char* kSystemSaid = "ΤΟ ΣΥΣΤΗΜΑ ΑΝΕΦΕΡΕ ΤΟ ΕΞΗΣ ΛΑΘΟΣ:";
constexpr const char* kReportEnd =
    "\n\n"
    "Η ΕΚΤΕΛΕΣΗ ΤΟΥ ΠΡΟΓΡΑΜΜΤΟΣ ΔΙΑΚΟΠΤΕΤΑΙ!!\n"
    "ΤΟ ΛΑΘΟΣ ΑΥΤΟ ΔΕΝ ΘΑ ΕΠΡΕΠΕ ΝΑ ΓΙΝΕΙ ΠΟΤΕ.\n"
    "ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟΥΣ ΔΙΑΧΕΙΡΙΣΤΕΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ";

std::string Num(std::int64_t v) { return std::to_string(v); }

qd::Value Sum(std::int64_t a, std::int64_t b) { return qd::Value(a + b); }

// A page that cannot give its NUMB questions: the draw would never end.
[[noreturn]] void ShortPage(const std::string& where, long found, int needed) {
  const std::string counts = ": found " + Num(found) + ", needed " + Num(needed) + ".";
  if (found == 0)
    qd::Raise(qd::kErrNoCurrentRecord, qd::StdDescription(qd::kErrNoCurrentRecord) +
                                           " 'Exerbase.mdb' has no "
                                           "question for " +
                                           where + counts);
  qd::Raise(qd::kErrInvalidArgument, "'Exerbase.mdb' has too few questions for " + where + counts);
}

[[noreturn]] void NoKategRow(std::int64_t code) {
  qd::Raise(qd::kErrNoCurrentRecord, qd::StdDescription(qd::kErrNoCurrentRecord) +
                                         " 'Exerbase.mdb' has no KATEG row for the category code " + Num(code) + ".");
}

}  // namespace

void ClMkTest::CandSex(bool value) {
  candSex_ = value;
  PropSet[4] = true;
}

void ClMkTest::FileName(const std::string& value) { fileName_ = value + ".mdb"; }

void ClMkTest::KategCode(std::int32_t value) {
  kategCode_ = value;
  PropSet[2] = true;
}

void ClMkTest::TestCode(std::int32_t value) {
  testCode_ = value;
  PropSet[1] = true;
}

void ClMkTest::CandSurN(const std::string& value) {
  surName_ = value;
  PropSet[5] = true;
}

void ClMkTest::CandFirN(const std::string& value) {
  firstName_ = value;
  PropSet[6] = true;
}

void ClMkTest::CandIdN(const std::string& value) {
  idNum_ = value;
  PropSet[7] = true;
}

void ClMkTest::CandProN(const std::string& value) {
  proNum_ = value;
  PropSet[8] = true;
}

void ClMkTest::FixedQuestions(std::vector<std::int32_t> codes, std::int16_t minutes) {
  fixed_ = true;
  fixedCodes_ = std::move(codes);
  fixedMinutes_ = minutes;
}

std::int16_t ClMkTest::Status() const { return buildStatus_; }

void ClMkTest::CreateTest() {
  for (int i = 1; i <= kPropCount; ++i)
    if (!PropSet[i]) return;
  OpenDbs();
  // All rows in one transaction: the test is whole and on disk when
  // CreateTest returns, and a failed build leaves the tables without rows.
  // The draw and the copies read one state of the bank.
  {
    qd::Transaction all(OutDb);
    qd::ReadTransaction bank(BankDb);
    DrawAll();
    CopyQues();
    CopyAnsw();
    WrIdDat();
    bank.End();
    all.Commit();
  }
  CloseDbs();
  buildStatus_ = 1;
}

void ClMkTest::OpenDbs() {
  try {
    PutAccount();
    BankDb = qd::DBEngine().OpenDatabase(kBankFile, false, true);
  } catch (const qd::Error& e) { ShowErr("", &e); }
  if (!qd::FileExists(kTemplFile)) ShowErr(kNoTemplate);
  // The designed texts, with the cause the system sees on the line below.
  if (qd::FileExists(fileName_)) ShowErr(kTestExists, nullptr, qd::WriteProblem(fileName_));
  try {
    qd::CopyDatabase(kTemplFile, fileName_);
  } catch (const qd::Error& e) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(qd::ResolvePath(kTemplFile), ec);
    ShowErr("", &e, qd::WriteProblem(fileName_, ec ? 1 : size));
  }
  try {
    OutDb = qd::DBEngine().OpenDatabase(fileName_, false, false);
  } catch (const qd::Error& e) { ShowErr("", &e); }
}

// The account of the settings, as at start-up; the builder names the default
// workgroup "Orv.mdw", the same file as the start-up's ".\Orv.mdw".
void ClMkTest::PutAccount() {
  MainMod::SetDbUser();
  const qd::EngineSettings& s = MainMod::Settings();
  if (s.SystemDB == qd::EngineSettings{}.SystemDB) qd::DBEngine().SystemDB = kWorkgroupFile;
}

// A KategCode packs up to three category codes as decimal digits; the last
// digit's category comes first.
void ClMkTest::SplitKateg() {
  const auto code = [this](std::int32_t v) {
    return qd::CheckedAs(qd::Value(std::int64_t{v}), &qd::Value::AsByte,
                         "a category code of KategCode " + Num(kategCode_));
  };
  std::int32_t a = kategCode_;
  if (a > 100) {
    KatList[3] = code(a / 100);
    a %= 100;
  }
  if (a > 10) {
    KatList[2] = code(a / 10);
    a %= 10;
  }
  KatList[1] = code(a);
}

void ClMkTest::DrawAll() {
  SplitKateg();
  QCount = 0;
  if (fixed_) return TakeFixed();
  for (int pos = 1; pos <= 3; ++pos)
    if (KatList[pos] != 0) MkKateg(KatList[pos]);
  // An exam without questions would end at once and be marked passed. (A
  // KategCode of 0 names no category and keeps its empty test.)
  if (KatList[1] != 0 && QCount == 0)
    qd::Raise(qd::kErrNoCurrentRecord, qd::StdDescription(qd::kErrNoCurrentRecord) +
                                           " 'Exerbase.mdb' gives no question for the category code " +
                                           Num(kategCode_) + " in language " + Num(MainMod::State.SelectedLanguage) +
                                           ": its pages' NUMB add up to 0, and a test needs at least one question.");
}

void ClMkTest::TakeFixed() {
  if (fixedCodes_.size() > kMaxQuestions)
    qd::Raise(qd::kErrSubscript, qd::StdDescription(qd::kErrSubscript) + ": a test holds at most " +
                                     Num(kMaxQuestions) + " questions, not " + Num(std::ssize(fixedCodes_)) + ".");
  for (const std::int32_t code : fixedCodes_) QCodes[++QCount] = code;
  quesNum_ = QCount;
  totalTim_ = fixedMinutes_;
  LdKPic();
}

void ClMkTest::WrIdDat() {
  OutRs = OutDb.OpenRecordset("IDDAT", qd::dbOpenTable);
  OutRs.AddNew();
  OutRs.Fields("TestCode") = testCode_;
  OutRs.Fields("KategCode") = kategCode_;
  OutRs.Fields("KategPict") = kategPict_;
  OutRs.Fields("MSex") = candSex_;
  OutRs.Fields("SurName") = surName_;
  OutRs.Fields("FirstName") = firstName_;
  OutRs.Fields("IdNum") = idNum_;
  OutRs.Fields("ProNum") = proNum_;
  OutRs.Fields("QuesNum") = quesNum_;
  OutRs.Fields("TotalTim") = totalTim_;
  OutRs.Fields("Status") = idStatus_;
  OutRs.Update();
  OutRs.Close();
}

// The new test's rows stay in its write-ahead log, on disk since the commit;
// the exam's end copies them into the file with the answers.
void ClMkTest::CloseDbs() {
  BankDb.Close();
  OutDb.CloseKeepingLog();
}

void ClMkTest::ShowErr(const std::string& text, const qd::Error* failure, const std::string& cause) {
  std::string report = text;
  if (text.empty())
    report = std::string(kSystemSaid) + "\n" + Num(failure ? failure->Number() : 0) + ": " +
             (failure ? failure->Description() : std::string());
  if (!cause.empty()) report += "\n" + cause;
  qd::StopProgram(kErrTitle, report + kReportEnd);
}

void ClMkTest::MkKateg(std::uint8_t kateg) {
  const std::string k = Num(kateg);
  qd::Recordset pages =
      BankDb.OpenRecordset("SELECT * FROM NUMBS WHERE KCOD = " + k + " ORDER BY PCOD", qd::dbOpenSnapshot);
  while (!pages.Eof()) {
    const auto page =
        qd::CheckedAs(pages.Fields("PCod").Value(), &qd::Value::AsByte, "PCOD of a page of category " + k + kInBank);
    const auto count = qd::CheckedAs(pages.Fields("Numb").Value(), &qd::Value::AsByte,
                                     "NUMB of category " + k + ", page " + Num(page) + kInBank);
    DrawPage(kateg, page, count, MainMod::State.SelectedLanguage);
    pages.MoveNext();
  }
  pages.Close();
  quesNum_ = qd::CheckedAs(Sum(quesNum_, GetQuesNum(kateg)), &qd::Value::AsInteger,
                           "the test's number of questions (QuesNum)");
  totalTim_ = qd::CheckedAs(Sum(totalTim_, GetKTime(kateg)), &qd::Value::AsInteger, "the test's exam time (TotalTim)");
  LdKPic();
}

void ClMkTest::DrawPage(std::uint8_t kateg, std::uint8_t page, std::uint8_t count, std::uint8_t lang) {
  const std::string where = "category " + Num(kateg) + ", page " + Num(page) + " in language " + Num(lang);
  // The page's question codes in the language, in code order: only the
  // drawn ones are read.
  const std::vector<std::int64_t> codes = BankDb.ReadPageChosen(qd::BankPage{kateg, page, lang}, [&](long found) {
    if (found == 0 || found < count) ShortPage(where, found, count);
    const auto m = qd::CheckedAs(qd::Value(std::int64_t{found}), &qd::Value::AsInteger,
                                 "the number of questions of " + where + kInBank);
    return DrawPositions(m, count);
  });
  const std::string what = "a QCOD of " + where + kInBank;
  for (const std::int64_t c : codes) {
    const auto code = qd::CheckedAs(qd::Value(c), &qd::Value::AsLong, what);
    // A code below 1 would read as drawn already.
    if (code < 1)
      qd::Raise(qd::kErrInvalidArgument, "'Exerbase.mdb' has the question code " + Num(code) + " for " + where +
                                             ": question codes are 1 or more.");
    if (QCount >= kMaxQuestions)
      qd::Raise(qd::kErrSubscript, qd::StdDescription(qd::kErrSubscript) + ": a test holds at most " +
                                       Num(kMaxQuestions) + " questions, and category " + Num(kateg) + ", page " +
                                       Num(page) + " would take it beyond.");
    QCodes[++QCount] = code;
  }
}

// The draw of one page among its m questions: `count` distinct slots, each
// slot as likely as any other, in the order drawn; returned as zero-based
// positions of the page's rows.
std::vector<long> ClMkTest::DrawPositions(std::int16_t m, std::uint8_t count) {
  std::vector<bool> drawn(static_cast<std::size_t>(m) + 1, false);  // slots 1 to m
  std::vector<long> picks;
  picks.reserve(count);
  rnd_.Randomize();
  for (int j = 1; j <= count; ++j) {
    int i = 0;
    do i = static_cast<int>(m * rnd_.Next() + 1);  // 1 <= i <= m
    while (drawn[static_cast<std::size_t>(i)]);    // drawn already: draw again
    drawn[static_cast<std::size_t>(i)] = true;
    picks.push_back(i - 1);
  }
  return picks;
}

std::int16_t ClMkTest::GetQuesNum(std::uint8_t kateg) {
  qd::Recordset& work = MainMod::State.WorkRs;
  work = BankDb.OpenRecordset(
      "SELECT SUM(NUMB) AS CC FROM NUMBS "
      "WHERE KCOD = " +
          Num(kateg),
      qd::dbOpenSnapshot);
  const auto n = qd::CheckedAs(work.Fields("CC").Value(), &qd::Value::AsInteger,
                               "the sum of NUMB of category " + Num(kateg) + kInBank + " (no NUMBS row)");
  work.Close();
  return n;
}

std::uint8_t ClMkTest::GetKTime(std::uint8_t kateg) {
  qd::Recordset& work = MainMod::State.WorkRs;
  work = BankDb.OpenRecordset("SELECT KTIME FROM KATEG WHERE KCOD = " + Num(kateg), qd::dbOpenSnapshot);
  if (work.Eof()) NoKategRow(kateg);
  const auto t =
      qd::CheckedAs(work.Fields("KTIME").Value(), &qd::Value::AsByte, "KTIME of category " + Num(kateg) + kInBank);
  work.Close();
  return t;
}

// The picture of the whole KategCode: a packed code has a KATEG row of its own.
void ClMkTest::LdKPic() {
  BankRs = BankDb.OpenRecordset("SELECT KPICT FROM KATEG WHERE KCOD = " + Num(kategCode_), qd::dbOpenSnapshot);
  if (BankRs.Eof()) NoKategRow(kategCode_);
  kategPict_ = BankRs.Fields("KPICT").Value().AsText();
  BankRs.Close();
}

void ClMkTest::CopyQues() {
  OutRs = OutDb.OpenRecordset("QUEST", qd::dbOpenTable);
  for (std::int16_t i = 1; i <= QCount; ++i) {
    BankRs = BankDb.OpenRecordset("SELECT QCOD, QLect, QPhoto FROM QUEST WHERE QCOD = " + Num(QCodes[i]),
                                  qd::dbOpenSnapshot);
    if (BankRs.Eof())
      qd::Raise(qd::kErrNoCurrentRecord, qd::StdDescription(qd::kErrNoCurrentRecord) + " The question " +
                                             Num(QCodes[i]) + " is not" + kInBank + ".");
    OutRs.AddNew();
    OutRs.Fields("QAA") = i;
    OutRs.Fields("QCodQ") = BankRs.Fields("QCOD").Value();
    OutRs.Fields("QLect") = BankRs.Fields("QLect").Value();
    OutRs.Fields("QPhoto") = BankRs.Fields("QPhoto").Value();
    OutRs.Fields("QAns") = 0;
    OutRs.Update();
    BankRs.Close();
  }
  OutRs.Close();
}

void ClMkTest::CopyAnsw() {
  OutRs = OutDb.OpenRecordset("Answ", qd::dbOpenTable);
  for (std::int16_t i = 1; i <= QCount; ++i) CopyAnswOf(i);
  OutRs.Close();
}

// One question's answers in a random order of their own: the order of the
// rows is the order that the exam shows.
void ClMkTest::CopyAnswOf(std::int16_t qaa) {
  const std::string code = Num(QCodes[qaa]);
  BankRs = BankDb.OpenRecordset("SELECT AAA, ALect FROM ANSWER WHERE AQCOD = " + code, qd::dbOpenSnapshot);
  if (BankRs.RecordCount() == 0)
    qd::Raise(qd::kErrNoCurrentRecord,
              qd::StdDescription(qd::kErrNoCurrentRecord) + " The question " + code + kInBank + " has no answer.");
  BankRs.MoveLast();
  BankRs.MoveFirst();
  const auto n = qd::CheckedAs(qd::Value(std::int64_t{BankRs.RecordCount()}), &qd::Value::AsByte,
                               "the number of answers of the question " + code + kInBank);
  const std::string what = "AAA of an answer of the question " + code + kInBank;
  std::vector<std::uint8_t> toPlace(n + 1, 1);  // positions 1 to n: 1 while still to be placed
  toPlace[0] = 0;
  for (int k = 1; k <= n; ++k) {
    int q = 0;
    do q = static_cast<int>(n * rnd_.Next() + 1);  // 1 <= q <= n
    while (toPlace[q] != 1);
    toPlace[q] = 0;
    BankRs.SetAbsolutePosition(q - 1);
    OutRs.AddNew();
    OutRs.Fields("QNum") = qaa;
    // QAns 0 means "not answered": an answer numbered 0 could never be recorded.
    OutRs.Fields("AA") = qd::CheckedAs(BankRs.Fields("AAA").Value(), &qd::Value::AsByte, what, std::uint8_t{1});
    OutRs.Fields("ALect") = BankRs.Fields("ALect").Value();
    OutRs.Update();
  }
  BankRs.Close();
}
