// The end-of-exam screen closes itself one second after it loads, whatever
// the candidate does.
#include <QTest>

#include "FinalF.h"
#include "FormTimer.h"
#include "Pictures.h"

class FinalFTest : public QObject {
  Q_OBJECT

 private slots:
  void ClosesItselfAfterOneTick() {
    ui::TestClock clock;
    FinalF form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(1024, 768));
    QCOMPARE(form.BackgroundPicture().size(), QSize(1024, 768));  // the end-of-exam picture covers the form
    clock.Advance(999);
    QVERIFY(form.isVisible());
    clock.Advance(1);
    QVERIFY(!form.isVisible());
    clock.Advance(5000);  // the timer fired once and stays off
    QVERIFY(!form.findChild<ui::FormTimer*>("TmCl")->isEnabled());
  }

  void KeysAndClicksDoNothing() {
    ui::TestClock clock;
    FinalF form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clock.Advance(500);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A}) QTest::keyClick(&form, key);
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(512, 384));
    QVERIFY(form.isVisible());
    clock.Advance(499);
    QVERIFY(form.isVisible());  // not shortened
    clock.Advance(1);
    QVERIFY(!form.isVisible());  // nor lengthened
  }

  void ModalDisplayReturnsAfterOneSecond() {
    ui::TestClock clock;
    FinalF form;
    QTimer::singleShot(0, [&] { clock.Advance(1000); });
    form.ShowModal();  // returns only because the form unloaded itself
    QCOMPARE(clock.Now(), 1000);
  }

  void TheHandCursorPointsWithItsFingertip() {
    const QCursor& hand = ui::HandCursor();
    QCOMPARE(hand.hotSpot(), QPoint(12, 1));
    QCOMPARE(hand.pixmap().size(), QSize(32, 32));
    const QImage image = hand.pixmap().toImage();
    QVERIFY(qAlpha(image.pixel(12, 1)) > 200);  // the fingertip is drawn
    QCOMPARE(qAlpha(image.pixel(12, 0)), 0);
  }
};

QTEST_MAIN(FinalFTest)
#include "FinalFTest.moc"
