#include "IdF.h"

#include <QPainter>

#include "CandidateField.h"
#include "ExamRules.h"
#include "ExamState.h"
#include "FileLookup.h"
#include "FinalF.h"
#include "Fonts.h"
#include "HelpF.h"
#include "MainF.h"
#include "MainMod.h"
#include "Pictures.h"
#include "Recorder.h"
#include "ResF.h"
#include "Settings.h"
#include "StatF.h"
#include "StationRun.h"

namespace {

// Language names in code order, for the picture file names.
const char* const kLanguageNames[] = {"greek", "english", "russian", "albanian"};

ui::PictureButton* MakeButton(QWidget* parent, const QString& name, QRectF at, const QString& picture) {
  auto* b = ui::ScreenButton(parent, name, at.toRect(), picture);
  b->SetDownPicture(ui::Picture(picture));
  return b;
}

QLabel* MakeLabel(QWidget* parent, int n, QRect at, double points) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString("Lb%1").arg(n));
  l->setGeometry(at);
  l->setFont(ui::DesignFont("MS Sans Serif", points));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor(0x59, 0x0A, 0x85));
  l->setPalette(p);
  return l;
}

}  // namespace

IdF::IdF(QWidget* parent) : QWidget(parent) {
  setObjectName("IdF");
  setAttribute(Qt::WA_DeleteOnClose);
  ui::MakeFullScreenForm(this);
  background_ = ui::Picture("home-background");
  BuildControls();
  Form_Load();
}

void IdF::BuildControls() {
  cmdLang = MakeButton(this, "cmdLang", {30, 40, 145, 95}, "lang-greek");
  cmdhelp = MakeButton(this, "cmdhelp", {30, 340, 146, 95}, "btn-help");
  // In the free place of the left column, between the language and the help.
  cmdStats = MakeButton(this, "cmdStats", {30, 190, 146, 95}, "btn-stats");
  connect(cmdStats, &QAbstractButton::clicked, this, &IdF::cmdStats_Click);
  BuildHistoryLabel();
  BuildCandidateCode();
  BtExit = MakeButton(this, "BtExit", {30, 630, 146, 95}, "btn-exit");
  const char* faces[] = {"btn-car", "btn-motorcycle", "btn-truck", "btn-bus"};
  const double tops[] = {40, 236.67, 433.33, 630};
  for (int i = 0; i < 4; ++i) {
    BtMain[i] = MakeButton(this, QString("BtMain%1").arg(i), {850, tops[i], 146, 95}, faces[i]);
    connect(BtMain[i], &QAbstractButton::clicked, this, [this, i] { BtMain_Click(i); });
  }
  Lb[0] = MakeLabel(this, 1, {250, 390, 8, 36}, 18);
  Lb[1] = MakeLabel(this, 2, {250, 470, 8, 36}, 18);
  Lb[2] = MakeLabel(this, 3, {530, 532, 71, 21}, 9.6);
  Lb[3] = MakeLabel(this, 4, {530, 560, 151, 21}, 9.6);
  Lb[4] = MakeLabel(this, 5, {310, 640, 4, 20}, 9.6);
  Lb[4]->setTextFormat(Qt::PlainText);
  connect(cmdLang, &QAbstractButton::clicked, this, &IdF::cmdLang_Click);
  connect(cmdhelp, &QAbstractButton::clicked, this, &IdF::cmdhelp_Click);
  connect(BtExit, &QAbstractButton::clicked, this, &IdF::BtExit_Click);
}

void IdF::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, background_); }

// In the panel's free place between the exam time and the road strip.
void IdF::BuildHistoryLabel() {
  LbHistory = new QLabel(this);
  LbHistory->setObjectName("LbHistory");
  LbHistory->setGeometry(230, 664, 566, 40);
  LbHistory->setTextFormat(Qt::PlainText);
  LbHistory->setWordWrap(true);
  LbHistory->setAlignment(Qt::AlignCenter);
  LbHistory->setFont(ui::DesignFont("Arial", 8, true));
  QPalette p = LbHistory->palette();
  p.setColor(QPalette::WindowText, QColor(0xB0, 0x22, 0x1A));
  LbHistory->setPalette(p);
}

// Beside the exam time, in the panel's style: a caption over a field.
void IdF::BuildCandidateCode() {
  LbCandCode = new QLabel("ΚΩΔΙΚΟΣ ΥΠΟΨΗΦΙΟΥ", this);
  LbCandCode->setObjectName("LbCandCode");
  LbCandCode->setGeometry(530, 619, 245, 18);
  LbCandCode->setFont(ui::DesignFont("Arial", 8.5, true));
  QPalette p = LbCandCode->palette();
  p.setColor(QPalette::WindowText, QColor(0x2F, 0x5E, 0x66));
  LbCandCode->setPalette(p);
  TxtCandCode = new ui::CandidateField(this);
  TxtCandCode->setGeometry(530, 638, 245, 25);
}

void IdF::Form_Load() {
  MainMod::State.SelectedLanguage = qd::kGreek;
  (void)history::RunStore();  // opens (or makes) the history now, so that a problem shows at once
  ShowHistoryProblem();
}

void IdF::ShowHistoryProblem() {
  const std::string& problem = history::Problem();
  const std::string text = problem.empty() ? school::RunNotice() : history::kCannotWrite + problem;
  LbHistory->setText(QString::fromStdString(text));
  LbHistory->setVisible(!text.empty());
}

void IdF::cmdLang_Click() {
  std::uint8_t& language = MainMod::State.SelectedLanguage;
  language = language + 1 > qd::kAlbanian ? qd::kGreek : language + 1;
  // A missing or unreadable picture leaves the previous face; the language
  // has changed all the same.
  const auto file = qd::FindFile(std::string(kLanguageNames[language - 1]) + ".jpg");
  if (!file) return;
  const QPixmap face(QString::fromStdString(file->string()));
  if (face.isNull()) return;
  cmdLang->SetPicture(face);
  cmdLang->SetDownPicture(face);
}

void IdF::cmdhelp_Click() {
  HelpF help(this);
  help.ShowModal();
}

void IdF::BtExit_Click() { close(); }

// Lb5, under the total exam time caption: the time the candidate has for
// the test just drawn, the station's TimeFactor included ("45 λεπτά", or
// "30:18 λεπτά" with seconds), in the caption's box.
void IdF::ShowExamTime() {
  const int seconds = ExamRules::ExamSeconds(MainMod::State.IdData.TotalTim, MainMod::Settings().TimeFactor);
  QString minutes = QString::number(seconds / 60);
  if (seconds % 60 != 0) minutes += QString(":%1").arg(seconds % 60, 2, 10, QChar('0'));
  Lb[4]->setText(minutes + " λεπτά");
  Lb[4]->resize(Lb[4]->sizeHint().width(), Lb[4]->height());
}

void IdF::BtMain_Click(int Index) {
  MainMod::MkTest(static_cast<std::int16_t>(Index + 1));
  ui::SitStationTest(this);
  ShowHistoryProblem();
}

void IdF::cmdStats_Click() {
  {
    StatF stats(this);
    stats.ShowModal();
  }
  ShowHistoryProblem();
}

namespace ui {

void SitStationTest(QWidget* parent) {
  MainMod::OpenTest();
  MainMod::LdIdData();
  MainMod::InitExam();
  for (QWidget* w = parent; w; w = w->parentWidget())  // the home screen under the statistics, too
    if (auto* home = qobject_cast<IdF*>(w)) home->ShowExamTime();
  {
    MainF exam(parent);
    exam.ShowModal();
  }
  {
    FinalF final(parent);
    final.ShowModal();
  }
  ResF results(parent);
  results.ShowModal();
}

}  // namespace ui
