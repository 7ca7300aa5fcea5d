// The help screen: the picture of the exam screen with its callouts, built
// into the program, and the button back to the home screen.
#include <QTest>
#include <QTimer>

#include "Form.h"
#include "HelpF.h"
#include "PictureButton.h"
#include "Pictures.h"

namespace {

// Shows the help screen modally as the home screen does, takes its picture
// once it is up and clicks BtBack, which must end the modal display.
void OpenAndGoBack(QImage& seen) {
  HelpF help;
  QTimer::singleShot(0, [&] {
    seen = help.grab().toImage();
    auto* back = help.findChild<QWidget*>("BtBack");
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
  });
  help.ShowModal();  // returns only once the form has unloaded
  QVERIFY(!help.isVisible());
}

}  // namespace

class HelpFTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensClosesWithBtBackAndOpensAgainTheSame() {
    QImage first, second;
    OpenAndGoBack(first);
    QCOMPARE(first.size(), QSize(1024, 768));
    OpenAndGoBack(second);
    QCOMPARE(second, first);
  }

  // The picture is the exam screen's: where no callout or control covers it,
  // it is the exam screen's own background.
  void ThePictureIsTheExamScreen() {
    HelpF help;
    const QImage picture = help.BackgroundPicture().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(1024, 768));
    const QImage exam = ui::Picture("exam-background").toImage().convertToFormat(QImage::Format_RGB32);
    const QRect bare(0, 0, 200, 60);  // left of the question number, above the question
    QCOMPARE(picture.copy(bare), exam.copy(bare));
    QVERIFY(picture != exam);
  }

  void BtBackIsTheBackToHomeButton() {
    HelpF help;
    auto* back = help.findChild<ui::PictureButton*>("BtBack");
    QVERIFY(back);
    QCOMPARE(back->geometry(), ui::TwipsRect(10320, 7800, 1740, 1104));
    QCOMPARE(back->Picture().size(), QSize(140, 88));
    QCOMPARE(back->Picture().toImage(), ui::Picture("btn-back").toImage());
    QCOMPARE(back->cursor().hotSpot(), QPoint(ui::kHandHotX, ui::kHandHotY));
    QCOMPARE(back->cursor().pixmap().toImage(), ui::HandCursor().pixmap().toImage());
  }
};

QTEST_MAIN(HelpFTest)
#include "HelpFTest.moc"
