#include "RevF.h"

#include <QKeyEvent>
#include <algorithm>

#include "ExamState.h"
#include "Fonts.h"
#include "MainF.h"
#include "Pictures.h"
#include "ReadAloud.h"

namespace {

// The answers share the area from 210 to 600, each at most 110 high but as
// high as its text needs, with the marks beside them; the explanation's title
// and text below the last one, down to 758.
constexpr int kAnswerLeft = 20, kAnswerWidth = 500, kAnswersTop = 210, kAnswersBottom = 600, kAnswerGap = 8;
constexpr int kMaxAnswerHeight = 110;
constexpr int kTagLeft = 528, kTagWidth = 120;
constexpr int kExplLeft = 20, kExplWidth = 628, kExplGap = 10, kExplTitleHeight = 20, kExplBottom = 758;

int AnswerHeight(int n) {
  return std::min(kMaxAnswerHeight, (kAnswersBottom - kAnswersTop - kAnswerGap * (n - 1)) / std::max(n, 1));
}

QLabel* SideLabel(QWidget* parent, const char* name, QRect at, double points, bool bold) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setTextFormat(Qt::PlainText);
  l->setFont(ui::DesignFont("MS Sans Serif", points, bold));
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  MainF::Colour(l, Qt::transparent);
  return l;
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

}  // namespace

RevF::RevF(Review::Route route, QWidget* parent) : ui::ModalForm(parent), route_(std::move(route)) {
  setObjectName("RevF");
  SetBackgroundPicture(ui::Picture("exam-background"));
  BuildControls();
  ShowQuestion();
}

void RevF::BuildControls() {
  LbQNum = new QLabel(this);
  LbQNum->setObjectName("LbQNum");
  LbQNum->setGeometry(206, 20, 180, 30);  // as on the exam screen
  LbQNum->setFont(ui::DesignFont("MS Sans Serif", 13.8, true));
  MainF::Colour(LbQNum, Qt::transparent);
  PBPic = MainF::MakePictureBox(this);
  BuildAnswerLabels();
  BuildSide();
  BuildButtons();
}

void RevF::BuildAnswerLabels() {
  for (int i = 0; i <= 5; ++i) {
    QLabel* l = MainF::MakeTextLabel(this, i);
    MainF::SetTextFont(l, i);
    LbQA[static_cast<std::size_t>(i)] = l;
    if (i == 0) continue;
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setMargin(2);
    l->setAutoFillBackground(true);
    QLabel* tag = SideLabel(this, qPrintable(QString("LbTag%1").arg(i)), {}, 9, true);
    tag->setWordWrap(true);
    LbTag[static_cast<std::size_t>(i)] = tag;
  }
  LbQA[0]->setGeometry(20, 70, 551, 131);
  MainF::Colour(LbQA[0], Qt::transparent);
  LbExpl = MainF::MakeTextLabel(this, 0);
  LbExpl->setObjectName("LbExpl");
  LbExpl->setFrameStyle(QFrame::Box | QFrame::Plain);
  LbExpl->setMargin(4);
  LbExpl->setAutoFillBackground(true);
  MainF::Colour(LbExpl, QColor(0xF4, 0xFA, 0xF9));
  LbExplTitle = SideLabel(this, "LbExplTitle", {}, 9, true);
  LbExplTitle->setText("ΕΠΕΞΗΓΗΣΗ");
}

// Below the picture, where the exam screen has its time bar: the route, the
// question's mark and its book reference.
void RevF::BuildSide() {
  LbRoute = SideLabel(this, "LbRoute", {655, 345, 349, 26}, 10, true);
  LbMark = SideLabel(this, "LbMark", {655, 376, 349, 30}, 12, true);
  LbBook = SideLabel(this, "LbBook", {655, 411, 349, 26}, 10, false);
}

void RevF::BuildButtons() {
  BtPrevious = ui::ScreenButton(this, "BtPrevious", {690, 555, 141, 91}, "btn-previous", "btn-previous-disabled");
  BtNext = ui::ScreenButton(this, "BtNext", {860, 555, 141, 91}, "btn-following", "btn-following-disabled");
  // Where the results screen has its exit.
  BtBack = ui::ScreenButton(this, "BtBack", {860, 660, 141, 91}, "btn-results");
  BtSpeak = new ui::SpeakerButton(this, MainMod::State.IdData.TestLanguage, [this] { return reading_; });
  connect(BtPrevious, &QAbstractButton::clicked, this, &RevF::BtPrevious_Click);
  connect(BtNext, &QAbstractButton::clicked, this, &RevF::BtNext_Click);
  connect(BtBack, &QAbstractButton::clicked, this, &RevF::BtBack_Click);
}

void RevF::ShowQuestion() {
  BtSpeak->QuestionGone();
  const Review::Question q = reader_.Load(route_.Current());
  reading_ = ReadAloud::ReviewQuestion(q);
  LbQNum->setText("ΕΡΩΤΗΣΗ " + QString::number(q.QAA));
  LbQA[0]->setText(MainF::Shown(q.Text));
  LdPict(q.Photo);
  const int bottom = ShowAnswers(q);
  ShowExplanation(q.Explanation, bottom + kExplGap);
  ShowMark(q);
  LbRoute->setText(QString::fromStdString(route_.Text()));
  BtPrevious->setEnabled(route_.HasPrevious());
  BtNext->setEnabled(route_.HasNext());
  BtSpeak->QuestionShown();
}

// Returns the bottom of the last answer shown.
int RevF::ShowAnswers(const Review::Question& q) {
  const int n = std::min(static_cast<int>(q.Answers.size()), 5);
  const int share = AnswerHeight(n);
  int bottom = kAnswersTop - kAnswerGap;
  for (int k = 1; k <= 5; ++k) {
    QLabel* l = LbQA[static_cast<std::size_t>(k)];
    QLabel* tag = LbTag[static_cast<std::size_t>(k)];
    l->setVisible(k <= n);
    tag->setVisible(k <= n);
    if (k > n) continue;
    const Review::Answer& a = q.Answers[static_cast<std::size_t>(k - 1)];
    l->setText(QString::number(k) + ") " + MainF::Shown(a.Text));
    const int top = bottom + kAnswerGap;
    const int height = std::max(share, std::min(l->heightForWidth(kAnswerWidth), kMaxAnswerHeight));
    l->setGeometry(kAnswerLeft, top, kAnswerWidth, height);
    tag->setGeometry(kTagLeft, top, kTagWidth, height);
    MainF::Colour(l, a.Correct ? kRightBack : a.Chosen ? kWrongBack : QColor(Qt::white));
    tag->setText(QString::fromStdString(Review::AnswerTag(a)));
    SetTextColour(tag, a.Correct ? kRightText : kWrongText);
    bottom = top + height;
  }
  return std::max(bottom, kAnswersTop);
}

// The explanation as tall as its text needs, down to the bottom of the
// screen; a text that does not fit in the design size is set smaller.
void RevF::ShowExplanation(const std::string& text, int top) {
  LbExpl->setVisible(!text.empty());
  LbExplTitle->setVisible(!text.empty());
  if (text.empty()) return;
  LbExpl->setText(MainF::Shown(text));
  LbExplTitle->setGeometry(kExplLeft, top, kExplWidth, kExplTitleHeight);
  const int room = kExplBottom - top - kExplTitleHeight;
  int height = room;
  for (double points = 11; points >= 8; points -= 1) {
    LbExpl->setFont(ui::DesignFont("Arial", points));
    height = LbExpl->heightForWidth(kExplWidth);
    if (height <= room) break;
  }
  LbExpl->setGeometry(kExplLeft, top + kExplTitleHeight, kExplWidth, std::min(height, room));
}

void RevF::ShowMark(const Review::Question& q) {
  LbMark->setText(QString::fromStdString(Review::QuestionMark(q)));
  SetTextColour(LbMark, q.Right ? kRightText : kWrongText);
  LbBook->setText(QString(Review::kBookCaption) + QString::fromStdString(q.Book));
}

void RevF::LdPict(const std::string& photo) { MainF::PlacePicture(PBPic, MainF::QuestionPicture(photo)); }

void RevF::BtPrevious_Click() {
  if (route_.Previous()) ShowQuestion();
}

void RevF::BtNext_Click() {
  if (route_.Next()) ShowQuestion();
}

void RevF::BtBack_Click() { Unload(); }

void RevF::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: BtPrevious_Click(); break;
    case Qt::Key_Right: BtNext_Click(); break;
    case Qt::Key_Escape: BtBack_Click(); break;
    default: ui::ModalForm::keyPressEvent(event); return;
  }
  event->accept();
}
