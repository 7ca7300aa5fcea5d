#include "ResF.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "ExamState.h"
#include "Fonts.h"
#include "MainMod.h"
#include "Marking.h"
#include "Pictures.h"
#include "Recorder.h"
#include "RevF.h"

namespace {

constexpr int kDesignRows = 31;  // the header and 30 questions
constexpr int kColumns = 4;
constexpr int kWidthsTwips[kColumns] = {792, 2360, 1500, 1875};
constexpr int kPracticeWidth = 400;  // the practice line's label
// Rows with room above and below their text; the header row a little taller,
// shaded and bold.
constexpr int kRowHeight = 22;
constexpr int kHeaderHeight = 27;
const QColor kHeaderShade(0xA6, 0xCC, 0xCA);

// Draws a cell's text centred both ways on its capitals and digits (the
// table holds no other): the baseline sits half the capital height below the
// middle of the cell, above its grid line.
class CapitalsCentred : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetricsF fm(option.font);
    const QRectF cell = QRectF(option.rect).adjusted(0, 0, -1, -1);  // less the grid lines
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(
        QPointF(cell.center().x() - fm.horizontalAdvance(text) / 2, std::round(cell.center().y() + fm.capHeight() / 2)),
        text);
    painter->restore();
  }
};

QLabel* MakeLabel(QWidget* parent, const char* name, QRect at, double points) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(at);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(ui::DesignFont("MS Sans Serif", points));
  return l;
}

// A question's row is its QAA; one below 1 would land on the header or off
// the table, so the broken test is named instead.
void CheckRow(std::int16_t qaa) {
  if (qaa >= 1) return;
  qd::Raise(qd::kErrSubscript, qd::StdDescription(qd::kErrSubscript) + ": the station test '" +
                                   MainMod::State.TestDb.Name() + "' has a question with QAA " + std::to_string(qaa) +
                                   "; questions are numbered from 1.");
}

}  // namespace

ResF::ResF(QWidget* parent) : ui::ModalForm(parent) {
  setObjectName("ResF");
  BuildControls();
  Form_Load();
}

void ResF::BuildControls() {
  LbTitle = MakeLabel(this, "LbTitle", ui::TwipsRect(3618, 360, 5052, 492), 18);
  LbTitle->setText("ΑΠΟΤΕΛΕΣΜΑΤΑ ΕΞΕΤΑΣΗΣ");
  LbRes = MakeLabel(this, "LbRes", ui::TwipsRect(5184, 8400, 1932, 372), 12);
  BuildGrid();
  BtExit = ui::ScreenButton(this, "BtExit", ui::TwipsRect(10320, 7800, 1692, 1092), "btn-back");
  connect(BtExit, &QAbstractButton::clicked, this, &ResF::BtExit_Click);
  // Above the exit button, clear of the table: the review of the mistakes.
  BtReview = ui::ScreenButton(this, "BtReview", {860, 552, 141, 91}, "btn-review", "btn-review-disabled");
  connect(BtReview, &QAbstractButton::clicked, this, &ResF::BtReview_Click);
  connect(GridR, &QTableWidget::cellClicked, this, [this](int row, int) { GridR_Click(row); });
  GridR->viewport()->setCursor(ui::HandCursor());
}

// A table of text cells only: no editing, selection or focus, the screen's
// colour behind every cell and beyond them, no frame of its own. Row 0 holds
// the header texts as designed; the table shows them in its header, which
// stays in view while the rows scroll beneath it.
void ResF::BuildGrid() {
  GridR = new QTableWidget(kDesignRows, kColumns, this);
  GridR->setObjectName("GridR");
  GridR->setGeometry(ui::TwipsRect(2724, 1560, 6852, 6252));
  GridR->setFont(ui::DesignFont("MS Sans Serif", 9.6));
  // No frame around the grid's whole area: only the cells are lined, so that
  // the table, not the wider grid, shows on the screen.
  GridR->setStyleSheet("QTableWidget { border: none; border-left: 1px solid #A0A0A0; }");
  GridR->verticalHeader()->hide();
  GridR->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridR->setSelectionMode(QAbstractItemView::NoSelection);
  GridR->setFocusPolicy(Qt::NoFocus);
  GridR->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  QPalette p = GridR->palette();
  p.setColor(QPalette::Base, ui::kScreenColour);
  p.setColor(QPalette::Window, ui::kScreenColour);
  GridR->setPalette(p);
  GridR->setItemDelegate(new CapitalsCentred(GridR));
  QHeaderView* rows = GridR->verticalHeader();
  rows->setMinimumSectionSize(kRowHeight);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  BuildHeader();
}

void ResF::BuildHeader() {
  QHeaderView* header = GridR->horizontalHeader();
  QFont bold = GridR->font();
  bold.setBold(true);
  header->setFont(bold);
  header->setFixedHeight(kHeaderHeight);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setHighlightSections(false);
  header->setStyleSheet(QString("QHeaderView { background: %1; }"
                                "QHeaderView::section { background: %2; color: black; border: none;"
                                " border-right: 1px solid #808080; border-bottom: 1px solid #808080; }")
                            .arg(ui::kScreenColour.name(), kHeaderShade.name()));
  GridR->setRowHidden(0, true);
}

void ResF::Form_Load() {
  InitGrid();
  MarkTest();
}

void ResF::SetCell(int row, int col, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);  // alignment code 4: centred both ways
  GridR->setItem(row, col, item);
}

void ResF::InitGrid() {
  QStringList headers;
  for (int c = 0; c < kColumns; ++c) {
    GridR->setColumnWidth(c, static_cast<int>(ui::Twips(kWidthsTwips[c]) + 0.5));
    SetCell(0, c, Marking::kHeaders[static_cast<std::size_t>(c)]);
    headers << GridR->item(0, c)->text();
  }
  GridR->setHorizontalHeaderLabels(headers);
}

void ResF::MarkTest() {
  marks_ = Marking::MarkTest();
  int rows = GridR->rowCount();
  for (const Marking::MarkedQuestion& q : marks_.Rows) {
    CheckRow(q.QAA);
    rows = std::max(rows, q.QAA + 1);
  }
  GridR->setRowCount(rows);  // a test of more than 30 questions grows the table
  for (const Marking::MarkedQuestion& q : marks_.Rows)
    for (int c = 0; c < kColumns; ++c) SetCell(q.QAA, c, QString::fromStdString(q.Cells[static_cast<std::size_t>(c)]));
  LbRes->setText(QString::fromStdString(marks_.Verdict));
  if (MainMod::State.Drill) ShowPractice();
  BtReview->setEnabled(marks_.WrongCount > 0);
  (void)history::RecordMarks(marks_);  // a history that cannot be written stops nothing
}

// A drill is practice: its line counts the right answers instead of a
// verdict, on a label widened about the same centre to hold it.
void ResF::ShowPractice() {
  const int questions = static_cast<int>(marks_.Rows.size());
  LbRes->setText(QString::fromStdString(history::DrillVerdict(questions - marks_.WrongCount, questions)));
  const QRect at = LbRes->geometry();
  LbRes->setGeometry(at.center().x() - kPracticeWidth / 2, at.top(), kPracticeWidth, at.height());
}

void ResF::BtExit_Click() {
  Unload();
  MainMod::CloseTest();
}

// A row is found by the QAA in its first cell; the header and the empty rows
// review nothing.
void ResF::GridR_Click(int row) {
  const QTableWidgetItem* item = GridR->item(row, 0);
  bool number = false;
  const int qaa = item ? item->text().toInt(&number) : 0;
  if (!number) return;
  if (auto route = Review::Route::All(marks_, static_cast<std::int16_t>(qaa))) ShowReview(std::move(*route));
}

void ResF::BtReview_Click() {
  if (auto route = Review::Route::Mistakes(marks_)) ShowReview(std::move(*route));
}

void ResF::ShowReview(Review::Route route) {
  RevF review(std::move(route), this);
  review.ShowModal();
}
