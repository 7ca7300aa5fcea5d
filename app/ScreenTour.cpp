#include "ScreenTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace qd {
namespace {

QString g_folder;

// Runs `step` once the screen named `form` is the modal one on top (for the
// home screen: once no modal screen is up), `settle` ms later.
void When(const char* form, int settle, std::function<void(QWidget*)> step) {
  QTimer::singleShot(100, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool home = std::string(form) == "IdF";
    if (home ? modal != nullptr : (!modal || modal->objectName() != form)) return When(form, settle, step);
    QTimer::singleShot(settle, [=] { step(modal); });
  });
}

void Save(QWidget* w, const char* name) {
  const QString file = QDir(g_folder).filePath(name);
  if (!w->grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  else std::printf("%s\n", qPrintable(file));
}

void Click(QWidget* form, const char* name) {
  auto* w = form->findChild<QWidget*>(name);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QTimer::singleShot(0, b, &QAbstractButton::click);  // the click may open a modal screen
    return;
  }
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// On the exam screen: skips on to a question with a picture, then chooses its
// second answer.
void ExamStep(QWidget* exam, int skips) {
  if (!exam->findChild<QWidget*>("PBPic")->isVisible() && skips < 30) {
    Click(exam, "BtNext");
    QTimer::singleShot(50, [=] { ExamStep(exam, skips + 1); });
    return;
  }
  Click(exam, "LbQA2");
  QTimer::singleShot(100, [=] {
    Save(exam, "3-exam.png");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b");
    QApplication::sendEvent(exam, &esc);
  });
}

}  // namespace

void StartScreenTour(QWidget* home, const QString& folder) {
  g_folder = folder;
  QDir().mkpath(folder);
  When("IdF", 300, [home](QWidget*) {
    Save(home, "1-home.png");
    When("HelpF", 200, [](QWidget* help) {
      Save(help, "2-help.png");
      Click(help, "BtBack");
    });
    When("IdF", 200, [home](QWidget*) {
      When("MainF", 1200, [](QWidget* exam) { ExamStep(exam, 0); });
      When("FinalF", 300, [](QWidget* final) { Save(final, "4-final.png"); });
      When("ResF", 300, [home](QWidget* results) {
        Save(results, "5-results.png");
        Click(results, "BtExit");
        When("IdF", 200, [home](QWidget*) { Click(home, "BtExit"); });
      });
      Click(home, "BtMain0");
    });
    Click(home, "cmdhelp");
  });
}

}  // namespace qd
