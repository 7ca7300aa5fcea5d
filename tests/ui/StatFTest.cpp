// The statistics screen and its way in and out, driven as a candidate would:
// the home screen's button, the figures of a small known history, the tabs,
// the drill of the mistakes with its practice line on the results screen,
// the button that says there is nothing to drill, and a history that cannot
// be written (one message on the home screen; exams go on).
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "ExamState.h"
#include "Fixtures.h"
#include "FormTimer.h"
#include "IdF.h"
#include "MainMod.h"
#include "ModalDriver.h"
#include "Pictures.h"
#include "Recorder.h"
#include "Schema.h"
#include "SqliteStore.h"
#include "StatF.h"
#include "Station.h"
#include "TempDir.h"

namespace {

// Category 1, 30 minutes, page 1 ("ΣΗΜΑΤΑ") taking 2 of the Greek questions
// 1 to 3 and page 2 (no title) 1 of 4 and 5; answer 1 right. Category 3 has
// the same pages with the questions 31 to 35.
void MakeStation() {
  std::string sql = "INSERT INTO PTITLE VALUES (1, 1, 'ΣΗΜΑΤΑ');";
  for (int k : {1, 3}) {
    const std::string c = std::to_string(k);
    sql += "INSERT INTO KATEG VALUES (" + c + ", 'kat', 30);";
    sql += "INSERT INTO NUMBS VALUES (" + c + ", 1, 2); INSERT INTO NUMBS VALUES (" + c + ", 2, 1);";
    for (int n = 1; n <= 5; ++n) {
      const std::string code = std::to_string(10 * (k - 1) + n);
      sql += "INSERT INTO QUEST VALUES (" + code + ", " + c + ", " + (n <= 3 ? "1" : "2") + ", 1, 'Ερώτηση " + code +
             "', '0', 'Β " + code + "');";
    }
  }
  sql +=
      "INSERT INTO ANSWER SELECT QCOD, a.n, a.n = 1, 'απάντηση ' || a.n FROM QUEST, (SELECT 1 AS n UNION ALL SELECT 2) "
      "AS a;";
  qdtest::MakeDatabase("Exerbase.mdb", qd::kBankSchema, sql);
  qd::CreateDatabase("Test-Templ.mdb", qd::kTestSchema);
}

history::Sitting Sit(int n, history::Kind kind, std::vector<std::pair<std::int32_t, bool>> answers, int category = 1) {
  history::Sitting s;
  s.Id = std::string(30, 'a') + std::to_string(10 + n);
  s.MarkedAt = "2027-01-0" + std::to_string(n) + "T09:00:00Z";
  s.Category = category;
  s.Language = 1;
  s.Type = kind;
  s.Questions = static_cast<int>(answers.size());
  for (const auto& [code, right] : answers) {
    s.Answers.push_back({static_cast<std::int16_t>(s.Answers.size() + 1), code, "Β",
                         static_cast<std::int16_t>(code % 10 <= 3 ? 1 : 2), static_cast<std::int16_t>(right ? 1 : 2),
                         right});
    s.Wrong += right ? 0 : 1;
  }
  if (kind == history::Kind::kExam) s.Passed = s.Wrong < 2;
  return s;
}

QString Text(QWidget* form, const char* name) { return form->findChild<QLabel*>(name)->text(); }

QColor TextColour(QWidget* form, const char* name) {
  return form->findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
}

void Click(QWidget* form, const char* name) { QVERIFY2(ui::ClickChild(form, name), name); }

}  // namespace

class StatFTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    station_ = std::make_unique<qdtest::Station>();
    MakeStation();
  }
  void cleanup() {
    delete home_.data();
    station_.reset();
  }

  void HomeButtonStandsInTheLeftColumnAndOpensTheStatistics() {
    ShowHome();
    auto* button = home_->findChild<ui::PictureButton*>("cmdStats");
    QVERIFY(button);
    QCOMPARE(button->geometry(), QRect(30, 190, 146, 95));
    QCOMPARE(button->Picture().toImage(), ui::Picture("btn-stats").toImage());
    QString title;
    ui::ModalDriver driver(home_);
    driver.On("StatF", [&](QWidget* stats) {
      title = Text(stats, "LbTitle");
      QCOMPARE(stats->geometry(), QRect(0, 0, 1024, 768));
      driver.Stop();
      Click(stats, "BtBack");
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(driver.Shown(), QStringList({"StatF"}));
    QCOMPARE(title, QString("ΣΤΑΤΙΣΤΙΚΑ ΕΞΑΣΚΗΣΗΣ"));
    QVERIFY(home_->isVisible());
    QVERIFY(!home_->findChild<QLabel*>("LbHistory")->isVisible());  // the history works: no message
  }

  // Three exams (failed, passed, passed) and a drill of the car, one exam of
  // the truck; the screen opens on the category of the last sitting.
  void FiguresOfASmallKnownHistory() {
    {
      history::SqliteStore store;
      store.Record(Sit(1, history::Kind::kExam, {{1, false}, {2, false}, {4, true}}));
      store.Record(Sit(2, history::Kind::kExam, {{1, true}, {3, true}, {4, true}}));
      store.Record(Sit(3, history::Kind::kDrill, {{1, true}, {2, false}}));
      store.Record(Sit(4, history::Kind::kExam, {{1, true}, {2, true}, {5, false}}));
      store.Record(Sit(5, history::Kind::kExam, {{31, false}, {32, false}, {34, false}}, 3));
    }
    MainMod::State.SelectedLanguage = qd::kGreek;
    StatF stats;
    stats.show();
    QCOMPARE(stats.Category(), 3);
    QVERIFY(stats.findChild<QPushButton*>("BtKateg2")->isChecked());
    QCOMPARE(Text(&stats, "LbRate"), QString("0 / 1"));
    Click(&stats, "BtKateg0");
    QCOMPARE(stats.Category(), 1);
    QCOMPARE(Text(&stats, "LbRate"), QString("2 / 3"));
    QCOMPARE(TextColour(&stats, "LbRate"), StatF::kPassedColour);
    QCOMPARE(Text(&stats, "LbCount0"), QString("0"));  // never seen: all five were
    QCOMPARE(Text(&stats, "LbCount1"), QString("1"));  // wrong last time: 5
    QCOMPARE(Text(&stats, "LbCount2"), QString("2"));  // mastered: 1 and 4
    QCOMPARE(Text(&stats, "LbCountCaption"), QString("ΑΠΟ ΤΙΣ 5 ΕΡΩΤΗΣΕΙΣ ΣΤΑ ΕΛΛΗΝΙΚΑ"));
    QCOMPARE(Text(&stats, "LbLast0_2"), QString("1 ΛΑΘΟΣ"));
    QCOMPARE(Text(&stats, "LbLast0_3"), QString("ΕΠΕΤΥΧΕ"));
    QCOMPARE(TextColour(&stats, "LbLast0_3"), StatF::kPassedColour);
    QCOMPARE(Text(&stats, "LbLast1_3"), QString("ΕΞΑΣΚΗΣΗ: 1 ΑΠΟ 2 ΣΩΣΤΕΣ"));
    QCOMPARE(Text(&stats, "LbLast3_3"), QString("ΑΠΟΡΡΙΦΘΗΚΕ"));
    QCOMPARE(TextColour(&stats, "LbLast3_3"), StatF::kFailedColour);
    QCOMPARE(Text(&stats, "LbLast4_0"), QString());
    const history::Figures& f = stats.Shown();
    QCOMPARE(f.Chart.size(), std::size_t{3});
    QCOMPARE(f.Chart.front().Wrong, 2);
    const std::vector<history::PageFigure> pages = {{1, "ΣΗΜΑΤΑ", 6, 4}, {2, "ΕΝΟΤΗΤΑ 2", 3, 2}};
    QVERIFY(f.Pages == pages);
    QCOMPARE(f.Drill, (std::vector<std::int32_t>{2, 5}));  // 2: wrong in the drill; 5 wrong in the last exam
    QVERIFY(stats.findChild<QWidget*>("BtDrill")->isEnabled());
    QCOMPARE(Text(&stats, "LbDrill"), QString("2 ΕΡΩΤΗΣΕΙΣ\n20 ΛΕΠΤΑ"));
  }

  // After an exam with nothing answered, the drill holds its questions; the
  // drill's results say it was practice, and it is recorded as a drill.
  void DrillOfTheMistakesRunsAsAStationTest() {
    ShowHome();
    ui::TestClock clock;
    QString line;
    int stats = 0;
    ui::ModalDriver driver(home_);
    LeaveExamsAtOnce(driver, clock)
        .On("ResF",
            [&](QWidget* results) {
              line = Text(results, "LbRes");
              Click(results, "BtExit");
            })
        .On("StatF", [&](QWidget* form) {
          // Between two screens of the drill the statistics may come on top
          // for a moment; they are left once the drill's results are done.
          if (stats++ == 0) return Click(form, "BtDrill");
          if (!line.startsWith("ΕΞΑΣΚΗΣΗ")) return;
          driver.Stop();
          Click(form, "BtBack");
        });
    QTest::mouseClick(home_->BtMain[0], Qt::LeftButton);  // the exam: 3 questions, none answered
    QCOMPARE(line, QString("ΑΠΟΡΡΙΦΘΗΚΕ"));
    const std::string examCodes =
        qdtest::Sql("Test-0.mdb", "SELECT group_concat(QCodQ) FROM (SELECT QCodQ FROM QUEST ORDER BY QAA)");
    QTest::mouseClick(home_->cmdStats, Qt::LeftButton);
    QCOMPARE(driver.Shown().count("MainF"), 2);  // the exam and the drill
    QCOMPARE(driver.Shown().back(), QString("StatF"));
    QCOMPARE(line, QString("ΕΞΑΣΚΗΣΗ: 0 ΑΠΟ 3 ΣΩΣΤΕΣ"));
    // The drill: the same three questions, in page order and the order of the
    // mistakes, as the exam had them; all the exam time for all its questions.
    QCOMPARE(qdtest::Sql("Test-0.mdb", "SELECT group_concat(QCodQ) FROM (SELECT QCodQ FROM QUEST ORDER BY QAA)"),
             examCodes);
    QCOMPARE(qdtest::Sql("Test-0.mdb", "SELECT QuesNum || ',' || TotalTim FROM IDDAT"), std::string("3,30"));
    QCOMPARE(qdtest::Sql("History.mdb", "SELECT group_concat(Kind) FROM SITTING"), std::string("1,2"));
  }

  void NothingToDrillSaysSoAndBuildsNothing() {
    MainMod::State.SelectedLanguage = qd::kGreek;
    StatF stats;
    stats.show();
    auto* drill = stats.findChild<ui::PictureButton*>("BtDrill");
    QVERIFY(!drill->isEnabled());
    QCOMPARE(Text(&stats, "LbDrill"), QString("ΚΑΜΙΑ ΕΡΩΤΗΣΗ ΓΙΑ ΕΞΑΣΚΗΣΗ"));
    QTest::mouseClick(drill, Qt::LeftButton);
    QVERIFY(!std::filesystem::exists("Test-0.mdb"));
    QCOMPARE(Text(&stats, "LbRate"), QString("-"));
  }

  // A history that breaks during the run: the statistics show the bank's
  // figures alone and why, and the home screen says so too.
  void AHistoryThatBreaksLeavesTheStatisticsEmpty() {
    ShowHome();
    qdtest::Sql("History.mdb", "DROP TABLE SITQUEST; DROP TABLE SITTING");
    MainMod::State.SelectedLanguage = qd::kGreek;
    {
      StatF stats(home_);
      QVERIFY(Text(&stats, "LbProblem").startsWith("Το ιστορικό εξάσκησης δεν μπορεί να γραφτεί: σφάλμα 3078"));
      QCOMPARE(Text(&stats, "LbCountCaption"), QString("ΑΠΟ ΤΙΣ 5 ΕΡΩΤΗΣΕΙΣ ΣΤΑ ΕΛΛΗΝΙΚΑ"));
      QCOMPARE(Text(&stats, "LbCount0"), QString("5"));
      QVERIFY(!stats.findChild<QWidget*>("BtDrill")->isEnabled());
    }
    QCOMPARE(history::RunStore(), nullptr);
  }

  // A damaged history: one message on the home screen, and an exam runs to
  // its results all the same.
  void DamagedHistoryShowsOneMessageAndExamsGoOn() {
    qdtest::WriteFile("History.mdb", std::string(4096, 'x'));
    ShowHome();
    auto* message = home_->findChild<QLabel*>("LbHistory");
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(),
             QString("Το ιστορικό εξάσκησης δεν μπορεί να γραφτεί: το History.mdb είναι κατεστραμμένο (σφάλμα 3049)"));
    ui::TestClock clock;
    ui::ModalDriver driver(home_);
    LeaveExamsAtOnce(driver, clock).On("ResF", [&](QWidget* results) {
      driver.Stop();
      Click(results, "BtExit");
    });
    QTest::mouseClick(home_->BtMain[0], Qt::LeftButton);
    QCOMPARE(driver.Shown(), QStringList({"MainF", "FinalF", "ResF"}));
    QVERIFY(message->isVisible());
    QCOMPARE(qdtest::ReadFile("History.mdb"), std::string(4096, 'x'));  // left as it was
  }

 private:
  // Each exam left with Esc at its first question, its final screen passed.
  static ui::ModalDriver& LeaveExamsAtOnce(ui::ModalDriver& driver, ui::TestClock& clock) {
    return driver
        .On("MainF",
            [&clock](QWidget* exam) {
              clock.Advance(500);
              QTest::keyClick(exam, Qt::Key_Escape);
            })
        .On("FinalF", [&clock](QWidget*) { clock.Advance(1000); });
  }

  void ShowHome() {
    home_ = new IdF;
    home_->show();
    QVERIFY(QTest::qWaitForWindowExposed(home_));
  }

  std::unique_ptr<qdtest::Station> station_;
  QPointer<IdF> home_;
};

QTEST_MAIN(StatFTest)
#include "StatFTest.moc"
