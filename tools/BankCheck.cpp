#include "BankCheck.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "BankTables.h"
#include "DrawOrder.h"
#include "Engine.h"
#include "Error.h"
#include "PictureFolder.h"
#include "RussianText.h"
#include "Sqlite.h"
#include "TextFit.h"

namespace fs = std::filesystem;
using qd::Value;

namespace banktool {
namespace {

constexpr int kMaxTestSize = 1000;   // the builder's list of drawn codes
constexpr int kMaxPageSize = 32767;  // a page's questions in one language, counted in 16 bits
constexpr int kRussianLanguage = 3;

std::optional<std::int64_t> Int(const Value& v) {
  if (!v.IsInteger()) return std::nullopt;
  return v.AsInt64();
}

bool InRange(const Value& v, std::int64_t lo, std::int64_t hi) {
  const auto i = Int(v);
  return i && *i >= lo && *i <= hi;
}

std::string Show(const Value& v) {
  if (v.IsNull()) return "NULL";
  if (v.IsText()) return "\"" + v.AsText() + "\"";
  return v.AsText();
}

bool Empty(const Value& v) { return !v.IsText() || QString::fromStdString(v.AsText()).trimmed().isEmpty(); }

std::string CodePoint(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

class Checker {
 public:
  Checker(const BankTables& t, const std::optional<fs::path>& pictures) : t_(t) {
    if (pictures) {
      pictures_.emplace(*pictures);
      pictureFolder_ = pictures->string();
    }
  }

  std::vector<Finding> Run(std::vector<Finding> findings) {
    out_ = std::move(findings);
    if (t_.kateg.complete) CheckKateg();
    CheckCategories();
    if (t_.numbs.complete) CheckNumbs();
    if (t_.quest.complete) CheckQuest();
    if (t_.answer.complete) CheckAnswerRows();
    if (t_.quest.complete && t_.answer.complete) CheckAnswerSets();
    if (t_.expl.complete) CheckExpl();
    if (t_.ptitle.complete) CheckTitles();
    if (pictures_ && t_.quest.complete && t_.answer.complete) CheckTextFit();
    return std::move(out_);
  }

 private:
  void Add(const char* table, std::string row, std::string rule) {
    out_.push_back({table, std::move(row), std::move(rule)});
  }

  void CheckKateg() {
    for (const auto& r : t_.kateg.rows) {
      const std::string row = "KCOD=" + Show(r[kateg::KCOD]);
      if (!Int(r[kateg::KCOD])) Add("KATEG", row, "KCOD must be a whole number");
      if (!r[kateg::KPICT].IsText()) Add("KATEG", row, "KPICT must be a text");
      // Read as a byte, and counted down in seconds in 16 bits (at most 546
      // minutes), so 1 to 255.
      if (!InRange(r[kateg::KTIME], 1, 255)) Add("KATEG", row, "KTIME must be 1 to 255 (minutes, read as a byte)");
    }
  }

  static bool HasCode(const BankTable& table, std::size_t field, int code) {
    for (const auto& r : table.rows)
      if (Int(r[field]) == code) return true;
    return false;
  }

  void CheckCategories() {
    for (int code = 1; code <= 4; ++code) {
      const std::string row = "KCOD=" + std::to_string(code);
      if (t_.kateg.complete && !HasCode(t_.kateg, kateg::KCOD, code))
        Add("KATEG", row, "no row; categories 1 to 4 each need one");
      if (t_.numbs.complete && !HasCode(t_.numbs, numbs::KCOD, code))
        Add("NUMBS", row, "no row; categories 1 to 4 each need at least one");
    }
  }

  void CheckNumbs() {
    std::map<std::int64_t, std::int64_t> perCategory;
    for (const auto& r : t_.numbs.rows) {
      const std::string row = "KCOD=" + Show(r[numbs::KCOD]) + " PCOD=" + Show(r[numbs::PCOD]);
      if (!Int(r[numbs::KCOD])) Add("NUMBS", row, "KCOD must be a whole number");
      if (!InRange(r[numbs::PCOD], 0, 255)) Add("NUMBS", row, "PCOD must be 0 to 255 (read as a byte)");
      if (!InRange(r[numbs::NUMB], 0, 255)) Add("NUMBS", row, "NUMB must be 0 to 255 (read as a byte)");
      if (Int(r[numbs::KCOD]) && InRange(r[numbs::NUMB], 0, 255))
        perCategory[*Int(r[numbs::KCOD])] += *Int(r[numbs::NUMB]);
      if (t_.quest.complete && Int(r[numbs::KCOD]) && Int(r[numbs::PCOD])) CheckPage(r, row);
    }
    for (const auto& [code, sum] : perCategory)
      if (sum == 0)
        Add("NUMBS", "KCOD=" + std::to_string(code), "the pages' NUMB add up to 0; a test needs at least one question");
      else if (sum > kMaxTestSize)
        Add("NUMBS", "KCOD=" + std::to_string(code),
            "the pages' NUMB add up to " + std::to_string(sum) + "; a test holds at most " +
                std::to_string(kMaxTestSize) + " questions");
  }

  // Every page must let the builder draw NUMB distinct questions, and at
  // least one, in each language.
  void CheckPage(const std::vector<Value>& r, const std::string& row) {
    const std::int64_t need = std::max<std::int64_t>(Int(r[numbs::NUMB]).value_or(1), 1);
    for (int language = 1; language <= 4; ++language) {
      const std::int64_t m = PageSize(*Int(r[numbs::KCOD]), *Int(r[numbs::PCOD]), language);
      const std::string in = " in language " + std::to_string(language) + " (QLANG)";
      if (m == 0) Add("NUMBS", row, "no question" + in + "; every page needs at least one");
      else if (m < need)
        Add("NUMBS", row,
            std::to_string(m) + " question" + (m == 1 ? "" : "s") + in + ", fewer than NUMB " + std::to_string(need));
      else if (m > kMaxPageSize)
        Add("NUMBS", row, std::to_string(m) + " questions" + in + "; a page holds at most 32767");
    }
  }

  std::int64_t PageSize(std::int64_t category, std::int64_t page, int language) {
    if (pageSizes_.empty())
      for (const auto& q : t_.quest.rows)
        if (Int(q[quest::QKATEG]) && Int(q[quest::QPAG]) && Int(q[quest::QLANG]))
          ++pageSizes_[{*Int(q[quest::QKATEG]), *Int(q[quest::QPAG]), *Int(q[quest::QLANG])}];
    const auto it = pageSizes_.find({category, page, language});
    return it == pageSizes_.end() ? 0 : it->second;
  }

  void CheckQuest() {
    std::set<std::int64_t> codes;
    for (const auto& r : t_.quest.rows) {
      const std::string row = "QCOD=" + Show(r[quest::QCOD]);
      if (!InRange(r[quest::QCOD], 1, 2147483647))
        Add("QUEST", row, "QCOD must be a whole number from 1 to 2147483647");
      else if (!codes.insert(*Int(r[quest::QCOD])).second) Add("QUEST", row, "QCOD is not unique");
      for (const auto& [field, name] :
           {std::pair{quest::QKATEG, "QKATEG"}, {quest::QPAG, "QPAG"}, {quest::QLANG, "QLANG"}})
        if (!Int(r[field])) Add("QUEST", row, std::string(name) + " must be a whole number");
      if (Empty(r[quest::QLect])) Add("QUEST", row, "QLect is empty");
      if (Empty(r[quest::QBOOK])) Add("QUEST", row, "QBOOK is empty");
      CheckPhoto(r[quest::QPhoto], row);
      if (Int(r[quest::QLANG]) == kRussianLanguage) CheckRussian("QUEST", row, "QLect", r[quest::QLect]);
    }
  }

  void CheckRussian(const char* table, const std::string& row, const char* field, const Value& v) {
    if (!v.IsText()) return;
    for (const char32_t c : QString::fromStdString(v.AsText()).toUcs4()) {
      if (RussianConvertible(c)) continue;
      Add(table, row,
          std::string(field) + " holds \"" + QString::fromUcs4(&c, 1).toStdString() + "\" (" + CodePoint(c) +
              "), which the Russian display cannot convert");
      return;
    }
  }

  void CheckPhoto(const Value& v, const std::string& row) {
    if (!v.IsText()) {
      Add("QUEST", row, "QPhoto must be \"0\" or a picture name");
      return;
    }
    const std::string name = v.AsText();
    if (name == "0") return;
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) {
      Add("QUEST", row, "QPhoto " + Show(v) + " is not a plain file name");
      return;
    }
    if (!pictures_) return;
    const std::string problem = PictureProblem(name + ".jpg");
    if (!problem.empty()) Add("QUEST", row, "QPhoto " + Show(v) + ": " + problem);
  }

  // Why the picture file does not do, or "" when it does; one look per file.
  std::string PictureProblem(const std::string& file) {
    const auto known = pictureProblems_.find(file);
    if (known != pictureProblems_.end()) return known->second;
    std::string problem;
    const auto path = pictures_->Find(file);
    const auto size = path ? JpegSize(*path) : std::nullopt;
    if (!path) problem = "no picture " + file + " in " + pictureFolder_;
    else if (!size) problem = file + " is not a JPEG picture";
    else if (size->width > kPictureWidth || size->height > kPictureHeight)
      problem = file + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                " pixels; the picture area holds at most 325 x 295";
    return pictureProblems_[file] = problem;
  }

  // QCOD -> QLANG of every question (0 where QLANG is no number); empty when
  // QUEST is incomplete.
  std::map<std::int64_t, std::int64_t> Languages() const {
    std::map<std::int64_t, std::int64_t> language;
    if (t_.quest.complete)
      for (const auto& q : t_.quest.rows)
        if (Int(q[quest::QCOD])) language.emplace(*Int(q[quest::QCOD]), Int(q[quest::QLANG]).value_or(0));
    return language;
  }

  void CheckAnswerRows() {
    const std::map<std::int64_t, std::int64_t> language = Languages();
    for (const auto& r : t_.answer.rows) {
      const std::string row = "AQCOD=" + Show(r[answer::AQCOD]) + " AAA=" + Show(r[answer::AAA]);
      if (!Int(r[answer::AQCOD])) Add("ANSWER", row, "AQCOD must be a whole number");
      if (!InRange(r[answer::AAA], 1, 255)) Add("ANSWER", row, "AAA must be 1 to 255");
      if (!InRange(r[answer::ACORR], 0, 1)) Add("ANSWER", row, "ACORR must be 0 or 1 (false or true)");
      if (Empty(r[answer::ALect])) Add("ANSWER", row, "ALect is empty");
      const auto q = Int(r[answer::AQCOD]) ? language.find(*Int(r[answer::AQCOD])) : language.end();
      if (q != language.end() && q->second == kRussianLanguage) CheckRussian("ANSWER", row, "ALect", r[answer::ALect]);
    }
  }

  // Each explanation belongs to one language version of a question and, for
  // a Russian one, must be shown through the Russian conversion.
  void CheckExpl() {
    const std::map<std::int64_t, std::int64_t> language = Languages();
    std::set<std::int64_t> codes;
    for (const auto& r : t_.expl.rows) {
      const std::string row = "XQCOD=" + Show(r[expl::XQCOD]);
      const auto code = Int(r[expl::XQCOD]);
      const auto q = code ? language.find(*code) : language.end();
      if (!code) Add("EXPL", row, "XQCOD must be a whole number");
      else if (!codes.insert(*code).second) Add("EXPL", row, "XQCOD is not unique");
      else if (t_.quest.complete && q == language.end()) Add("EXPL", row, "XQCOD names no question (QUEST QCOD)");
      if (Empty(r[expl::XLect])) Add("EXPL", row, "XLect is empty");
      if (q != language.end() && q->second == kRussianLanguage) CheckRussian("EXPL", row, "XLect", r[expl::XLect]);
    }
  }

  // Per question: 1 to 5 answers (the exam screen has five places), distinct
  // numbers, exactly one correct.
  // Each title names one page of NUMBS, which the statistics show it for.
  void CheckTitles() {
    std::set<std::pair<std::int64_t, std::int64_t>> pages, seen;
    for (const auto& r : t_.numbs.rows)
      if (Int(r[numbs::KCOD]) && Int(r[numbs::PCOD])) pages.insert({*Int(r[numbs::KCOD]), *Int(r[numbs::PCOD])});
    for (const auto& r : t_.ptitle.rows) {
      const std::string row = "TKCOD=" + Show(r[ptitle::TKCOD]) + " TPCOD=" + Show(r[ptitle::TPCOD]);
      const auto category = Int(r[ptitle::TKCOD]), page = Int(r[ptitle::TPCOD]);
      if (!category || !page) Add("PTITLE", row, "TKCOD and TPCOD must be whole numbers");
      else if (!seen.insert({*category, *page}).second) Add("PTITLE", row, "the page has two titles");
      else if (t_.numbs.complete && !pages.contains({*category, *page}))
        Add("PTITLE", row, "names no page (NUMBS KCOD, PCOD)");
      if (Empty(r[ptitle::TName])) Add("PTITLE", row, "TName is empty");
    }
  }

  void CheckAnswerSets() {
    std::map<std::int64_t, std::vector<const std::vector<Value>*>> answers;
    for (const auto& r : t_.answer.rows)
      if (Int(r[answer::AQCOD])) answers[*Int(r[answer::AQCOD])].push_back(&r);
    std::set<std::int64_t> seen;
    for (const auto& q : t_.quest.rows) {
      const auto code = Int(q[quest::QCOD]);
      if (!code || !seen.insert(*code).second) continue;
      CheckAnswerSet(*code, answers[*code]);
    }
  }

  void CheckAnswerSet(std::int64_t code, const std::vector<const std::vector<Value>*>& rows) {
    const std::string row = "AQCOD=" + std::to_string(code);
    if (rows.empty() || rows.size() > 5)
      Add("ANSWER", row, std::to_string(rows.size()) + " answers; a question needs 1 to 5");
    if (rows.empty()) return;
    std::map<std::int64_t, int> numbers;
    int correct = 0;
    for (const auto* r : rows) {
      if (const auto aaa = Int((*r)[answer::AAA])) ++numbers[*aaa];
      if (Int((*r)[answer::ACORR]) == 1) ++correct;
    }
    for (const auto& [aaa, n] : numbers)
      if (n > 1)
        Add("ANSWER", row,
            "AAA " + std::to_string(aaa) + " given to " + std::to_string(n) +
                " answers; a question's answer numbers must differ");
    if (correct != 1) Add("ANSWER", row, std::to_string(correct) + " answers with ACORR true; exactly one must be");
  }

  // Every text against its box on the exam screen: the question's, and each
  // answer's for the number of answers its question has.
  void CheckTextFit() {
    std::map<std::int64_t, std::vector<const std::vector<Value>*>> answers;
    for (const auto& r : t_.answer.rows)
      if (Int(r[answer::AQCOD])) answers[*Int(r[answer::AQCOD])].push_back(&r);
    for (const auto& q : t_.quest.rows) {
      const auto code = Int(q[quest::QCOD]);
      const bool russian = Int(q[quest::QLANG]) == kRussianLanguage;
      if (!code) continue;
      if (q[quest::QLect].IsText())
        Fit("QUEST", "QCOD=" + Show(q[quest::QCOD]), QuestionFitProblem(q[quest::QLect].AsText(), russian));
      const auto& rows = answers[*code];
      if (rows.empty() || rows.size() > 5) continue;
      for (const auto* r : rows)
        if ((*r)[answer::ALect].IsText())
          Fit("ANSWER", "AQCOD=" + Show((*r)[answer::AQCOD]) + " AAA=" + Show((*r)[answer::AAA]),
              AnswerFitProblem((*r)[answer::ALect].AsText(), static_cast<int>(rows.size()), russian));
    }
  }

  void Fit(const char* table, const std::string& row, const std::string& problem) {
    if (!problem.empty()) Add(table, row, problem);
  }

  const BankTables& t_;
  std::optional<PictureFolder> pictures_;
  std::string pictureFolder_;
  std::map<std::string, std::string> pictureProblems_;
  std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::int64_t> pageSizes_;
  std::vector<Finding> out_;
};

// The stored draw order must be QUEST's as it stands: the station draws by it.
void CheckDrawOrder(sqlite3* db, const std::string& name, std::vector<Finding>& findings) {
  try {
    for (const qd::BankPage& p : qd::DrawOrderMismatches(db, name))
      findings.push_back(
          {"QRANK",
           "RKATEG=" + std::to_string(p.kateg) + " RPAG=" + std::to_string(p.page) + " RLANG=" + std::to_string(p.lang),
           "the stored draw order does not match the page's questions in QUEST; delete the rows of "
           "QRANK or make the bank again (compile, import)"});
  } catch (const qd::Error& e) { findings.push_back({"QRANK", "", "cannot be read: " + e.Description()}); }
}

}  // namespace

std::string FormatFinding(const Finding& f) { return f.table + (f.row.empty() ? "" : " " + f.row) + ": " + f.rule; }

std::vector<Finding> CheckBank(const fs::path& bank, const std::optional<fs::path>& pictures) {
  const std::string name = bank.string();
  if (!fs::is_regular_file(bank)) qd::Raise(qd::kErrNoFile, "Could not find file '" + name + "'.");
  if (pictures && !fs::is_directory(*pictures))
    qd::Raise(qd::kErrFileNotFound, "'" + pictures->string() + "' is not a folder.");
  qd::CheckDatabaseFile(name, name);
  const qd::SqliteDb db = qd::OpenSqlite(name, name, SQLITE_OPEN_READONLY);
  // A damaged file first: its rules cannot be judged from what is left.
  std::vector<Finding> findings;
  for (const std::string& problem : qd::IntegrityProblems(db.get(), name))
    findings.push_back({"DATABASE", "", "damaged file: " + problem});
  if (!findings.empty()) return findings;
  const BankTables tables = ReadBankTables(db.get(), name, findings);
  findings = Checker(tables, pictures).Run(std::move(findings));
  if (tables.quest.complete) CheckDrawOrder(db.get(), name, findings);
  return findings;
}

}  // namespace banktool
