#include "MainF.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "ExamRules.h"
#include "ExamState.h"
#include "ExamText.h"
#include "FieldRead.h"
#include "FileLookup.h"
#include "Fonts.h"
#include "MainMod.h"
#include "Pictures.h"
#include "ReadAloud.h"

namespace ui {

// The press is taken, so that the release comes back to this label.
void ClickLabel::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace ui

namespace {

qd::ExamState& S() { return MainMod::State; }

using Layout = ui::AnswerLayout;
int Count(const Layout& l) {
  int n = 0;
  while (n < 5 && l.tops[static_cast<std::size_t>(n)] != 0) ++n;
  return n;
}

constexpr int kPictureAreaLeft = 655, kPictureAreaTop = 30, kPictureAreaWidth = 325, kPictureAreaHeight = 295;

}  // namespace

MainF::MainF(QWidget* parent) : ui::ModalForm(parent) {
  setObjectName("MainF");
  SetBackgroundPicture(ui::Picture("exam-background"));
  BuildControls();
  qApp->installEventFilter(this);  // key presses reach the form first
  Form_Load();
}

MainF::~MainF() { qApp->removeEventFilter(this); }

void MainF::BuildControls() {
  LbQNum = new QLabel(this);
  LbQNum->setObjectName("LbQNum");
  LbQNum->setGeometry(206, 20, 180, 30);  // 205.5 as designed
  LbQNum->setFont(ui::DesignFont("MS Sans Serif", 13.8, true));
  Colour(LbQNum, Qt::transparent);
  BuildAnswerLabels();
  BuildPictureAndTime();
  BuildButtons();
  Tm1 = new ui::FormTimer(this);
  Tm1->setObjectName("Tm1");
  connect(Tm1, &ui::FormTimer::Timer, this, &MainF::Tm1_Timer);
}

void MainF::BuildPictureAndTime() {
  PBPic = MakePictureBox(this);
  ImXronos = new QLabel(this);
  ImXronos->setObjectName("ImXronos");
  ImXronos->setGeometry(778, 360, 87, 32);
  ImXronos->setPixmap(ui::Picture("time-caption"));
  // A picture box with a 3D border: its client area of 177 x 31 is red and
  // holds ImTime, so the full bar (178) shows no red at all.
  PBTime = new QFrame(this);
  PBTime->setObjectName("PBTime");
  PBTime->setGeometry(730, 400, 181, 35);
  PBTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PBTime->setLineWidth(2);
  ImTime = new ui::TimeBar(PBTime);
  ImTime->setObjectName("ImTime");
  ImTime->setGeometry(PBTime->contentsRect());
}

void MainF::BuildButtons() {
  BtOk = ui::ScreenButton(this, "BtOk", {730, 470, 181, 111}, "confirm", "confirm-disabled");
  BtOk->SetBackColor(QColor(0x8C, 0xCC, 0xCA));
  BtOk->setEnabled(false);
  BtNext = ui::ScreenButton(this, "BtNext", {730, 610, 181, 111}, "next", "next");
  BtNext->setEnabled(false);
  BtSpeak = new ui::SpeakerButton(this, S().IdData.TestLanguage, [] { return ReadAloud::CurrentQuestion(); });
  BtSpeak->setEnabled(false);
  connect(BtOk, &QAbstractButton::clicked, this, &MainF::BtOk_Click);
  connect(BtNext, &QAbstractButton::clicked, this, &MainF::BtNext_Click);
}

QLabel* MainF::MakePictureBox(QWidget* parent) {
  auto* box = new QLabel(parent);
  box->setObjectName("PBPic");
  box->setGeometry(655, 30, 331, 301);
  box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  box->setLineWidth(2);
  box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  box->setAutoFillBackground(true);
  Colour(box, parent->palette().color(QPalette::Base));
  // A sunken border whose lit sides are grey, not white: the frame stays
  // visible on all four sides around white-backed signs.
  QPalette frame = box->palette();
  frame.setColor(QPalette::Dark, QColor(0x40, 0x40, 0x40));
  frame.setColor(QPalette::Light, QColor(0x8C, 0x8C, 0x8C));
  box->setPalette(frame);
  return box;
}

ui::ClickLabel* MainF::MakeTextLabel(QWidget* parent, int index) {
  auto* l = new ui::ClickLabel(parent);
  l->setObjectName(QString("LbQA%1").arg(index));
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);  // bank texts are never markup
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setFont(ui::ExamTextFont(index == 0, false));
  return l;
}

void MainF::SetTextFont(QLabel* label, int index) {
  const bool russian = S().IdData.TestLanguage == qd::kRussian;
  label->setFont(ui::ExamTextFont(index == 0, russian));
}

void MainF::BuildAnswerLabels() {
  for (int i = 0; i <= 5; ++i) {
    ui::ClickLabel* l = MakeTextLabel(this, i);
    connect(l, &ui::ClickLabel::clicked, this, [this, i] { LbQA_Click(i); });
    LbQA[static_cast<std::size_t>(i)] = l;
  }
  LbQA[0]->setGeometry(ui::kQuestionLabel);
  Colour(LbQA[0], Qt::transparent);
  const Layout design = ui::AnswerLayoutFor(5);
  for (int k = 1; k <= 5; ++k) {
    ui::ClickLabel* l = LbQA[static_cast<std::size_t>(k)];
    l->setGeometry(ui::kAnswerLeft, design.tops[static_cast<std::size_t>(k - 1)], ui::kAnswerWidth, design.height);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(ui::kAnswerFrame);
    l->setMargin(ui::kAnswerMargin);
    l->setAutoFillBackground(true);
    l->setCursor(ui::HandCursor());
    Colour(l, Qt::white);
  }
}

void MainF::Colour(QLabel* label, const QColor& background) {
  QPalette p = label->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(p);
}

void MainF::Form_Load() {
  TestStarted = false;
  MainMod::SetStatus(1);
  Tm1->setInterval(500);
  Tm1->setEnabled(true);
}

// Shows the next unanswered question, or ends the exam when none is left.
void MainF::DoNextQue() {
  BtOk->setEnabled(false);
  BtNext->setEnabled(false);
  BtSpeak->QuestionGone();
  changing_ = true;
  if (exam_.NextQue()) ShowQuestion();
  changing_ = false;
  RunHeldBack();
}

// In the order they came: the ticks, then Esc.
void MainF::RunHeldBack() {
  for (; heldTicks_ > 0 && !exam_.Ended(); --heldTicks_) Tm1_Timer();
  heldTicks_ = 0;
  if (heldEsc_) {
    heldEsc_ = false;
    exam_.Esc();
  }
}

void MainF::ShowQuestion() {
  LbQNum->setText("ΕΡΩΤΗΣΗ " + QString::number(S().CurQAA));
  const auto n = static_cast<std::int16_t>(S().AnswRs.RecordCount());
  SetLabels(n);
  const std::string where = Where();
  LbQA[0]->setText(Shown(qd::ReadField(S().QuestRs, "QLect", &qd::Value::AsText, where)));
  LdPict();
  qd::Recordset& answers = S().AnswRs;
  for (int k = 1; k <= n; ++k) {
    ui::ClickLabel* l = LbQA[static_cast<std::size_t>(k)];
    Colour(l, Qt::white);
    l->setText(QString::number(k) + ") " + Shown(qd::ReadField(answers, "ALect", &qd::Value::AsText, where)));
    l->setVisible(true);
    answers.MoveNext();
  }
  answers.MoveFirst();
  BtNext->setEnabled(true);
  BtSpeak->QuestionShown();
}

QString MainF::Shown(const std::string& text) {
  if (S().IdData.TestLanguage != qd::kRussian) return QString::fromStdString(text);
  return QString::fromStdString(ExamRules::RussianShown(text));
}

// The question on the screen, as an error about its data names it.
std::string MainF::Where() {
  return "question " + std::to_string(S().CurQAA) + " of the station test '" + S().TestDb.Name() + "'";
}

void MainF::SetLabels(std::int16_t n) {
  for (int k = 1; k <= 5; ++k) LbQA[static_cast<std::size_t>(k)]->setVisible(false);
  const Layout layout = ui::AnswerLayoutFor(n);
  if (n >= 2 && n <= 5 && LbQA[2]->y() == layout.tops[1]) return;
  for (int k = 1; k <= Count(layout); ++k)
    LbQA[static_cast<std::size_t>(k)]->setGeometry(ui::kAnswerLeft, layout.tops[static_cast<std::size_t>(k - 1)],
                                                   ui::kAnswerWidth, layout.height);
  repaint();  // paints now, without running other events meanwhile
}

// Only a plain file name in the working directory is opened.
QPixmap MainF::QuestionPicture(const std::string& photo) {
  QPixmap picture;
  if (photo != "0" && qd::IsPlainFileName(photo + ".jpg")) {
    if (auto file = qd::FindFile(photo + ".jpg")) picture.load(QString::fromStdString(file->string()));
  }
  return picture;
}

QPointF MainF::PlacePicture(QLabel* box, const QPixmap& picture) {
  box->setVisible(!picture.isNull());
  if (picture.isNull()) return {};
  const int w = picture.width(), h = picture.height();
  const QPointF at(kPictureAreaLeft + (kPictureAreaWidth - w) / 2.0, kPictureAreaTop + (kPictureAreaHeight - h) / 2.0);
  box->setGeometry(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())), w + 4, h + 4);
  box->setPixmap(picture);
  return at;
}

// The question's picture, centred in the picture area; a question without
// one that can be shown hides the picture box.
void MainF::LdPict() {
  const qd::Value photo = S().QuestRs.Fields("QPhoto").Value();
  const QPixmap picture = QuestionPicture(photo.IsNull() ? "0" : photo.AsText());
  if (!picture.isNull()) pictureAt_ = PlacePicture(PBPic, picture);
  else PBPic->setVisible(false);
}

void MainF::StartTest() {
  TestStarted = true;
  exam_.StartTest();
  TotalSeconds = exam_.TotalSeconds();
  ImTime->SetRemainingWidth(ExamRules::kTimeBarFull);
  Tm1->setInterval(1000);
  Tm1->setEnabled(true);
  for (int i = 0; i <= 5; ++i) SetTextFont(LbQA[static_cast<std::size_t>(i)], i);
  DoNextQue();
}

void MainF::Tm1_Timer() {
  if (exam_.Ended()) return;
  if (changing_) {
    if (!heldEsc_) ++heldTicks_;  // after Esc no tick would count
    return;
  }
  if (!TestStarted) {
    Tm1->setEnabled(false);
    StartTest();
    return;
  }
  if (!exam_.Tick()) ImTime->SetRemainingWidth(exam_.TimeBarWidth());  // else: beep, EndExam(2)
}

void MainF::LbQA_Click(int Index) {
  // Nothing to choose before the first question is shown, once the exam has
  // ended, or on a box that the question leaves empty.
  if (Index == 0 || exam_.Ended() || !BtNext->isEnabled()) return;
  const long n = S().AnswRs.RecordCount();
  if (Index > n) return;
  for (long k = 1; k <= n; ++k) Colour(LbQA[static_cast<std::size_t>(k)], k == Index ? kChosen : Qt::white);
  BtOk->setEnabled(true);
}

// Once the exam has ended nothing more is recorded, even from a click that
// was under way when it ended.
void MainF::BtOk_Click() {
  if (exam_.Ended()) return;
  int k = 1;
  while (k <= 5 && LbQA[static_cast<std::size_t>(k)]->palette().color(QPalette::Window) != kChosen) ++k;
  exam_.Confirm(k);
  DoNextQue();
}

void MainF::BtNext_Click() {
  if (exam_.Ended()) return;
  exam_.Skip();
  DoNextQue();
}

void MainF::Form_KeyPress(int key) {
  if (key != 27) return;
  if (changing_) heldEsc_ = true;
  else exam_.Esc();
}

// Digits choose as a click on the answer at that place does, Enter confirms
// as BtOk and the right arrow moves on as BtNext, each only where its click
// would act: not before the first question, during a question change or
// after the end (a disabled button takes no click).
bool MainF::AnswerKey(int key) {
  if (key >= Qt::Key_1 && key <= Qt::Key_5) {
    LbQA_Click(key - Qt::Key_0);
    return true;
  }
  ui::PictureButton* button = key == Qt::Key_Return || key == Qt::Key_Enter ? BtOk
                              : key == Qt::Key_Right                        ? BtNext
                                                                            : nullptr;
  if (!button) return false;
  if (button->isEnabled()) button->click();
  return true;
}

bool MainF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || exam_.Ended()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (AnswerKey(key->key())) return true;
  const int code = key->key() == Qt::Key_Escape ? 27 : (key->text().isEmpty() ? 0 : key->text().at(0).unicode());
  Form_KeyPress(code);
  return code == 27;  // every other key goes on to the focused control
}
