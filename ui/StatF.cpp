#include "StatF.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "ExamState.h"
#include "Fonts.h"
#include "IdF.h"
#include "MainMod.h"
#include "Marking.h"
#include "Pictures.h"
#include "Recorder.h"

namespace {

const char* const kCategoryNames[] = {"ΑΥΤΟΚΙΝΗΤΟ", "ΜΟΤΟΣΙΚΛΕΤΑ", "ΦΟΡΤΗΓΟ", "ΛΕΩΦΟΡΕΙΟ"};
const char* const kLanguageNames[] = {"ΕΛΛΗΝΙΚΑ", "ΑΓΓΛΙΚΑ", "ΡΩΣΙΚΑ", "ΑΛΒΑΝΙΚΑ"};
const QColor kInk(0x14, 0x3C, 0x46);
const QColor kPanel(0xE8, 0xF4, 0xF3);

constexpr int kLeft = 20, kLeftWidth = 480, kRight = 520, kRightWidth = 484;
constexpr int kLastTop = 352, kLastRow = 34;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString LanguageName(int language) {
  return language >= 1 && language <= 4 ? kLanguageNames[language - 1] : QString::number(language);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, QRect at, double points, bool bold,
                  Qt::Alignment align = Qt::AlignCenter) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(align);
  l->setFont(ui::DesignFont("Arial", points, bold));
  return l;
}

void SetColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

QLabel* Panel(QWidget* parent, QRect at) {
  auto* l = new QLabel(parent);
  l->setGeometry(at);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, kPanel);
  p.setColor(QPalette::WindowText, QColor(0x6E, 0x9C, 0x9C));
  l->setPalette(p);
  return l;
}

// The share right per page as bars: the page's title, its bar and its share.
class PageBars : public QWidget {
 public:
  PageBars(QWidget* parent, const history::Figures& figures) : QWidget(parent), figures_(figures) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(ui::DesignFont("Arial", 9, true));
    const int n = std::max<int>(1, static_cast<int>(figures_.Pages.size()));
    const int row = std::min(40, height() / n);
    for (int i = 0; i < static_cast<int>(figures_.Pages.size()); ++i) Row(p, figures_.Pages[i], i * row, row);
  }

 private:
  void Row(QPainter& p, const history::PageFigure& page, int top, int row) {
    const QRect title(0, top, 200, row), bar(205, top + 6, 200, row - 12), share(410, top, width() - 410, row);
    p.setPen(kInk);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Q(page.Title));
    p.fillRect(bar, Qt::white);
    if (page.Asked > 0) {
      const double part = static_cast<double>(page.Right) / page.Asked;
      p.fillRect(QRect(bar.left(), bar.top(), static_cast<int>(bar.width() * part + 0.5), bar.height()),
                 part >= 0.9   ? StatF::kPassedColour
                 : part >= 0.7 ? QColor(0xE0, 0x8A, 0x2E)
                               : StatF::kFailedColour);
    }
    p.setPen(QColor(0x6E, 0x9C, 0x9C));
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    p.setPen(kInk);
    p.setFont(ui::DesignFont("Arial", 12, true));
    const QString text = page.Asked > 0 ? QString::number(100 * page.Right / page.Asked) + " %" : "-";
    p.drawText(share, Qt::AlignRight | Qt::AlignVCenter, text);
    p.setFont(ui::DesignFont("Arial", 9, true));
  }
  const history::Figures& figures_;
};

}  // namespace

StatF::StatF(QWidget* parent) : ui::ModalForm(parent) {
  setObjectName("StatF");
  try {
    if (history::Store* store = history::RunStore()) {
      const auto last = store->Sittings({0, 0, MainMod::State.CandidateCode}, 1);
      if (!last.empty() && last[0].Category >= 1 && last[0].Category <= 4) category_ = last[0].Category;
    }
  } catch (const std::exception& e) { history::TurnOff(e); }
  BuildControls();
  Load();
}

void StatF::BuildControls() {
  LbTitle = MakeLabel(this, "LbTitle", {0, 10, ui::kFormWidth, 36}, 18, true);
  const std::string& code = MainMod::State.CandidateCode;
  LbTitle->setText(code.empty() ? QString("ΣΤΑΤΙΣΤΙΚΑ ΕΞΑΣΚΗΣΗΣ")
                                : QString("ΣΤΑΤΙΣΤΙΚΑ ΕΞΑΣΚΗΣΗΣ · ΥΠΟΨΗΦΙΟΣ %1").arg(QString::fromStdString(code)));
  SetColour(LbTitle, kInk);
  BuildTabs();
  BuildNumbers();
  BuildLast();
  BuildChart();
  BuildButtons();
  LbProblem = MakeLabel(this, "LbProblem", {kLeft, 700, 480, 50}, 9, true);
  LbProblem->setWordWrap(true);
  SetColour(LbProblem, kFailedColour);
}

void StatF::BuildTabs() {
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(kCategoryNames[i], this);
    b->setObjectName(QString("BtKateg%1").arg(i));
    b->setGeometry(kLeft + i * 246, 54, 240, 36);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(ui::HandCursor());
    b->setFont(ui::DesignFont("Arial", 11, true));
    b->setStyleSheet(
        "QPushButton { background: #E3F1F0; color: #143C46; border: 1px solid #6E9C9C; border-radius: 6px; }"
        "QPushButton:checked { background: #1F5F6E; color: white; }");
    connect(b, &QPushButton::clicked, this, [this, i] { BtKateg_Click(i); });
    BtKateg[static_cast<std::size_t>(i)] = b;
  }
}

// The pass rate, then the three counts of the language's questions.
void StatF::BuildNumbers() {
  Panel(this, {kLeft, 100, kLeftWidth, 110});
  LbRate = MakeLabel(this, "LbRate", {kLeft, 104, kLeftWidth, 64}, 34, true);
  LbRateCaption = MakeLabel(this, "LbRateCaption", {kLeft, 170, kLeftWidth, 34}, 10, true);
  const char* captions[] = {"ΔΕΝ ΕΧΟΥΝ\nΕΜΦΑΝΙΣΤΕΙ", "ΛΑΘΟΣ ΤΗΝ\nΤΕΛΕΥΤΑΙΑ ΦΟΡΑ", "ΕΜΠΕΔΩΜΕΝΕΣ\n(2 ΦΟΡΕΣ ΣΩΣΤΕΣ)"};
  for (int i = 0; i < 3; ++i) {
    const QRect box(kLeft + i * 162, 218, 156, 100);
    Panel(this, box);
    LbCount[static_cast<std::size_t>(i)] =
        MakeLabel(this, QString("LbCount%1").arg(i), {box.left(), box.top() + 2, box.width(), 54}, 28, true);
    auto* caption =
        MakeLabel(this, QString("LbCountCaption%1").arg(i), {box.left(), box.top() + 56, box.width(), 40}, 8.5, true);
    caption->setText(captions[i]);
    SetColour(caption, kInk);
  }
  LbCountCaption = MakeLabel(this, "LbCountCaption", {kLeft, 320, kLeftWidth, 22}, 9, false);
  SetColour(LbCountCaption, kInk);
}

void StatF::BuildLast() {
  LbLastTitle =
      MakeLabel(this, "LbLastTitle", {kLeft, kLastTop, kLeftWidth, 26}, 11, true, Qt::AlignLeft | Qt::AlignVCenter);
  LbLastTitle->setText("ΤΕΛΕΥΤΑΙΕΣ ΕΞΕΤΑΣΕΙΣ ΚΑΙ ΕΞΑΣΚΗΣΕΙΣ");
  SetColour(LbLastTitle, kInk);
  const int lefts[] = {0, 150, 255, 330}, widths[] = {150, 105, 75, 150};
  for (std::size_t r = 0; r < history::kLastShown; ++r)
    for (std::size_t c = 0; c < 4; ++c) {
      const QRect at(kLeft + lefts[c], kLastTop + 30 + static_cast<int>(r) * kLastRow, widths[c], kLastRow);
      const double points = c == 3 ? 10 : 10;
      LbLast[r][c] =
          MakeLabel(this, QString("LbLast%1_%2").arg(r).arg(c), at, points, c >= 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void StatF::BuildChart() {
  ChChart = new QChartView(this);
  ChChart->setObjectName("ChChart");
  ChChart->setGeometry(kRight, 100, kRightWidth, 300);
  ChChart->setRenderHint(QPainter::Antialiasing);
  ChChart->setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* title =
      MakeLabel(this, "LbPagesTitle", {kRight, 410, kRightWidth, 26}, 11, true, Qt::AlignLeft | Qt::AlignVCenter);
  title->setText("ΣΩΣΤΕΣ ΑΠΑΝΤΗΣΕΙΣ ΑΝΑ ΕΝΟΤΗΤΑ (ΕΞΕΤΑΣΕΙΣ)");
  SetColour(title, kInk);
  PgBars = new PageBars(this, figures_);
  PgBars->setObjectName("PgBars");
  PgBars->setGeometry(kRight, 440, kRightWidth, 200);
}

void StatF::BuildButtons() {
  LbDrill = MakeLabel(this, "LbDrill", {kRight, 655, 160, 91}, 10, true);
  LbDrill->setWordWrap(true);
  SetColour(LbDrill, kInk);
  BtDrill = ui::ScreenButton(this, "BtDrill", {690, 655, 141, 91}, "btn-drill", "btn-drill-none");
  BtBack = ui::ScreenButton(this, "BtBack", {860, 655, 141, 91}, "btn-back");
  connect(BtDrill, &QAbstractButton::clicked, this, &StatF::BtDrill_Click);
  connect(BtBack, &QAbstractButton::clicked, this, &StatF::BtBack_Click);
}

// The figures of the chosen category, read afresh from the history and the bank.
void StatF::Load() {
  for (int i = 0; i < 4; ++i) BtKateg[static_cast<std::size_t>(i)]->setChecked(i + 1 == category_);
  qd::Database bank = qd::DBEngine().OpenDatabase(Marking::kBankFile, false, true);
  const history::BankCategory inBank = history::ReadBankCategory(bank, category_, MainMod::State.SelectedLanguage);
  bank.Close();
  figures_ = history::NoHistory(inBank);
  try {
    if (history::Store* store = history::RunStore())
      figures_ = history::Summarise(*store, category_, MainMod::State.CandidateCode, inBank);
  } catch (const std::exception& e) { history::TurnOff(e); }  // the screen shows why, as the home screen does
  const std::string& problem = history::Problem();
  LbProblem->setText(problem.empty() ? QString() : Q(history::kCannotWrite + problem));
  ShowNumbers();
  ShowLast();
  ShowChart();
  ShowDrill();
  PgBars->update();
}

void StatF::ShowNumbers() {
  const history::Figures& f = figures_;
  LbRate->setText(f.RateExams == 0 ? "-" : QString("%1 / %2").arg(f.RatePassed).arg(f.RateExams));
  SetColour(LbRate, f.RateExams > 0 && 2 * f.RatePassed >= f.RateExams ? kPassedColour : kFailedColour);
  LbRateCaption->setText(QString("ΕΠΙΤΥΧΙΕΣ ΣΤΙΣ ΤΕΛΕΥΤΑΙΕΣ %1 ΕΞΕΤΑΣΕΙΣ").arg(history::kRateExams));
  SetColour(LbRateCaption, kInk);
  const int counts[] = {f.NeverSeen, f.WrongLastTime, f.Mastered};
  const QColor colours[] = {kInk, kFailedColour, kPassedColour};
  for (std::size_t i = 0; i < 3; ++i) {
    LbCount[i]->setText(QString::number(counts[i]));
    SetColour(LbCount[i], colours[i]);
  }
  LbCountCaption->setText(
      QString("ΑΠΟ ΤΙΣ %1 ΕΡΩΤΗΣΕΙΣ ΣΤΑ %2").arg(f.Total).arg(LanguageName(MainMod::State.SelectedLanguage)));
}

void StatF::ShowLast() {
  for (std::size_t r = 0; r < history::kLastShown; ++r) {
    const bool has = r < figures_.Last.size();
    for (QLabel* l : LbLast[r]) l->setText(QString());
    if (!has) continue;
    const history::Sitting& s = figures_.Last[r];
    const QDateTime at = QDateTime::fromString(Q(s.MarkedAt), Qt::ISODate).toLocalTime();
    LbLast[r][0]->setText(at.toString("dd/MM/yyyy HH:mm"));
    LbLast[r][1]->setText(LanguageName(s.Language));
    LbLast[r][2]->setText(QString("%1 %2").arg(s.Wrong).arg(s.Wrong == 1 ? "ΛΑΘΟΣ" : "ΛΑΘΗ"));
    LbLast[r][3]->setText(Q(history::VerdictText(s)));
    const QColor colour = s.Type == history::Kind::kDrill ? kInk
                          : s.Passed.value_or(false)      ? kPassedColour
                                                          : kFailedColour;
    for (QLabel* l : LbLast[r]) SetColour(l, colour);
  }
}

// The wrong answers of each exam as a bar, green when it passed and red when
// it failed, and the pass line: at most 1 wrong answer passes.
void StatF::ShowChart() {
  auto* passed = new QBarSet("ΕΠΕΤΥΧΕ");
  auto* failed = new QBarSet("ΑΠΟΡΡΙΦΘΗΚΕ");
  passed->setColor(kPassedColour);
  failed->setColor(kFailedColour);
  QStringList numbers;
  int most = 0;
  for (std::size_t i = 0; i < figures_.Chart.size(); ++i) {
    const history::Sitting& s = figures_.Chart[i];
    const bool ok = s.Passed.value_or(false);
    *passed << (ok ? s.Wrong : 0);
    *failed << (ok ? 0 : s.Wrong);
    numbers << QString::number(i + 1);
    most = std::max(most, s.Wrong);
  }
  auto* bars = new QStackedBarSeries;
  bars->append(passed);
  bars->append(failed);
  auto* chart = new QChart;
  chart->addSeries(bars);
  chart->setTitle(QString("ΛΑΘΗ ΑΝΑ ΕΞΕΤΑΣΗ (ΤΕΛΕΥΤΑΙΕΣ %1)").arg(history::kChartExams));
  chart->setTitleFont(ui::DesignFont("Arial", 10, true));
  chart->legend()->hide();
  chart->setBackgroundBrush(kPanel);
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* x = new QBarCategoryAxis;
  x->append(numbers.isEmpty() ? QStringList{""} : numbers);
  // Whole numbers on the axis: a step of 1, 2 or 5, the top a multiple of it.
  const int step = most < 10 ? 1 : most < 20 ? 2 : 5;
  const int top = (std::max(4, most + 1) + step - 1) / step * step;
  auto* y = new QValueAxis;
  y->setRange(0, top);
  y->setLabelFormat("%d");
  y->setTickCount(top / step + 1);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  bars->attachAxis(x);
  bars->attachAxis(y);
  auto* line = new QLineSeries;
  line->setObjectName("PassLine");
  const double n = static_cast<double>(std::max<std::size_t>(figures_.Chart.size(), 1));
  line->append(-0.5, 1);
  line->append(n - 0.5, 1);
  line->setPen(QPen(kFailedColour, 2, Qt::DashLine));
  chart->addSeries(line);
  auto* lineX = new QValueAxis;
  lineX->setRange(-0.5, n - 0.5);
  lineX->setVisible(false);
  chart->addAxis(lineX, Qt::AlignTop);
  line->attachAxis(lineX);
  line->attachAxis(y);
  QChart* old = ChChart->chart();
  ChChart->setChart(chart);
  delete old;
}

void StatF::ShowDrill() {
  const std::size_t n = figures_.Drill.size();
  BtDrill->setEnabled(n > 0);
  LbDrill->setText(n == 0 ? QString("ΚΑΜΙΑ ΕΡΩΤΗΣΗ ΓΙΑ ΕΞΑΣΚΗΣΗ")
                          : QString("%1 ΕΡΩΤΗΣΕΙΣ\n%2 ΛΕΠΤΑ").arg(n).arg(figures_.DrillMinutes));
}

void StatF::BtKateg_Click(int index) {
  category_ = index + 1;
  Load();
}

// With nothing to drill the button is disabled and says so; nothing is built.
void StatF::BtDrill_Click() {
  if (figures_.Drill.empty()) return;
  MainMod::MkDrill(static_cast<std::int16_t>(category_), figures_.Drill,
                   static_cast<std::int16_t>(figures_.DrillMinutes));
  ui::SitStationTest(this);
  Load();
}

void StatF::BtBack_Click() { Unload(); }
