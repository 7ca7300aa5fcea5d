// The exam screen's question change, offscreen: from the click on the confirm
// button to the next question drawn with its picture. The answers come three,
// four and five in turn, so every change lays the labels out anew and lets the
// screen repaint, as the slowest change does. And the review screen's: from
// the click on its next (or previous) button to the question drawn with its
// picture, marks and explanation, read from the test and the bank. One frame
// is 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "Click.h"
#include "ExamRules.h"
#include "ExamState.h"
#include "FileLookup.h"
#include "Fixtures.h"
#include "FormTimer.h"
#include "MainF.h"
#include "MainMod.h"
#include "Marking.h"
#include "Platform.h"
#include "RevF.h"
#include "Schema.h"
#include "SingleRuns.h"
#include "Station.h"
#include "TempDir.h"

namespace {

constexpr int kQuestions = 300;
constexpr const char* kBase = "Base.mdb";  // a fresh test, copied for each sitting

// kQuestions questions, each with its own 320 x 240 picture, the size of most
// question pictures of the demonstration bank.
void MakeFiles() {
  std::string sql =
      "INSERT INTO IDDAT VALUES (23, 1, 'car', 1, '.', '.', '.', '.', " + std::to_string(kQuestions) + ", 30, 0);";
  for (int q = 1; q <= kQuestions; ++q) {
    const std::string c = std::to_string(q);
    sql += "INSERT INTO QUEST VALUES (" + c + ", " + c +
           ", 'Τι πρέπει να κάνει ο οδηγός όταν συναντά αυτή την πινακίδα σε διασταύρωση;', 'pic" + c + "', 0);";
    for (int a = 1; a <= 3 + q % 3; ++a)
      sql += "INSERT INTO Answ VALUES (" + c + ", " + std::to_string(a) +
             ", 'Σταματά και δίνει προτεραιότητα σε όλα τα οχήματα που κινούνται στον κύριο δρόμο');";
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(q % 360, 160, 220));
    if (!picture.save(QString::fromStdString("pic" + c + ".jpg"), "JPG"))
      throw std::runtime_error("cannot write pic" + c);
  }
  qdtest::MakeDatabase(kBase, qd::kTestSchema, sql);
}

// The bank of those questions: answer 2 correct, a book reference and an
// explanation of three sentences each.
void MakeBank() {
  std::string sql;
  for (int q = 1; q <= kQuestions; ++q) {
    const std::string c = std::to_string(q);
    sql += "INSERT INTO QUEST VALUES (" + c + ", 1, 1, 1, 'q', 'pic" + c + "', 'ΣΗΜ " + c + "');";
    for (int a = 1; a <= 5; ++a)
      sql += "INSERT INTO ANSWER VALUES (" + c + ", " + std::to_string(a) + ", " + (a == 2 ? "1" : "0") + ", 'a');";
    sql += "INSERT INTO EXPL VALUES (" + c +
           ", 'Στη διασταύρωση χωρίς σήμανση παραχωρείτε προτεραιότητα στα οχήματα που έρχονται από δεξιά. "
           "Η πρώτη απάντηση είναι λάθος, γιατί εδώ δεν υπάρχει πινακίδα. Προσέξτε πάντα τους πεζούς.');";
  }
  qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, sql);
}

// One sitting: a fresh station test and the exam screen on its first question.
class Sitting {
 public:
  Sitting() {
    (void)qd::DeleteDatabase("Test-0.mdb");
    qd::CopyFile(kBase, "Test-0.mdb");
    qdtest::OpenStationTest();
    form_ = std::make_unique<MainF>();
    form_->show();
    QApplication::processEvents();
    clock_.Advance(500);  // the start: question 1
  }
  ~Sitting() {
    form_.reset();
    MainMod::CloseTest();
  }

  [[nodiscard]] bool Ended() const { return !form_->isVisible(); }
  void ChooseFirst() { ui::ClickCentre(form_->findChild<QWidget*>("LbQA1")); }
  // Confirms the chosen answer and draws the screen that follows.
  void ConfirmAndDraw() {
    ui::ClickCentre(form_->findChild<QWidget*>("BtOk"));
    Draw();
  }
  void Draw() { form_->repaint(); }

 private:
  ui::TestClock clock_;
  std::unique_ptr<MainF> form_;
};

// Question changes one after another, a new sitting (untimed) when one ends.
void TimeChanges(benchmark::State& state, std::unique_ptr<Sitting>& sitting) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!sitting || sitting->Ended()) {
      sitting.reset();
      sitting = std::make_unique<Sitting>();
    }
    sitting->ChooseFirst();
    state.ResumeTiming();
    sitting->ConfirmAndDraw();
  }
}

void BM_QuestionChange(benchmark::State& state) {
  std::unique_ptr<Sitting> sitting;
  TimeChanges(state, sitting);
}
BENCHMARK(BM_QuestionChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 200 single changes, each timed on its own: their min, median and max. The
// sitting goes on from one change to the next.
std::unique_ptr<Sitting> singleSitting;
void BM_QuestionChangeOnce(benchmark::State& state) { TimeChanges(state, singleSitting); }
BENCHMARK(BM_QuestionChangeOnce)->Apply(qdbench::SingleRuns<200>);

// The drawing alone, of a question with its picture: the part of a change
// that is not the database.
void BM_DrawQuestion(benchmark::State& state) {
  Sitting sitting;
  for (auto _ : state) sitting.Draw();
}
BENCHMARK(BM_DrawQuestion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A marked test on the review screen: the first 30 questions of a test sat
// with every other answer wrong, the station test open as the results screen
// leaves it.
class Marked {
 public:
  Marked() {
    (void)qd::DeleteDatabase("Test-0.mdb");
    qd::CopyFile(kBase, "Test-0.mdb");
    qdtest::Sql("Test-0.mdb", "UPDATE QUEST SET QAns = 1 + QAA % 2; DELETE FROM QUEST WHERE QAA > 30");
    MainMod::State.SelectedLanguage = qd::kGreek;
    MainMod::OpenTest();
    MainMod::LdIdData();
    marks_ = Marking::MarkTest();
    // The toolkit's first drawing of these fonts and pictures, which the
    // station does on its earlier screens, is not the review's.
    RevF warm(Next());
    warm.show();
    QApplication::processEvents();
  }
  ~Marked() { MainMod::CloseTest(); }
  // Every question but the last, one after another over the repetitions.
  Review::Route Next() { return *Review::Route::All(marks_, static_cast<std::int16_t>(1 + step_++ % 29)); }

 private:
  Marking::Marks marks_;
  int step_ = 0;
};

std::unique_ptr<Marked> g_marked;  // made by the first review benchmark

Marked& MarkedTest() {
  if (!g_marked) g_marked = std::make_unique<Marked>();
  return *g_marked;
}

// Each repetition is one opening, so that min, median and max are of single
// openings. From the results: the review screen made, its bank opened and the
// question drawn.
void BM_ReviewOpen(benchmark::State& state) {
  Review::Route route = MarkedTest().Next();
  std::unique_ptr<RevF> review;  // unloaded after the timing
  for (auto _ : state) {
    review = std::make_unique<RevF>(route);
    review->show();
    QApplication::processEvents();  // shown, exposed and drawn
  }
}

// On the review screen: from the click on its next button to the next
// question drawn.
void BM_ReviewNext(benchmark::State& state) {
  RevF review(MarkedTest().Next());
  review.show();
  QApplication::processEvents();
  auto* next = review.findChild<QWidget*>("BtNext");
  for (auto _ : state) {
    ui::ClickCentre(next);
    review.repaint();
  }
}

BENCHMARK(BM_ReviewOpen)->Apply(qdbench::SingleRuns<200>);
BENCHMARK(BM_ReviewNext)->Apply(qdbench::SingleRuns<200>);

}  // namespace

int main(int argc, char** argv) {
  qdbench::OffscreenAt120Dpi();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    const qdtest::Station station;
    MakeFiles();
    MakeBank();
    benchmark::RunSpecifiedBenchmarks();
    singleSitting.reset();
    g_marked.reset();
    MainMod::ResetState();
  }
  benchmark::Shutdown();
  return 0;
}
