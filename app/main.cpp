// The station program: the entry routine Main runs the display check, puts
// the engine account in force and shows the home screen; the rest happens in
// the screens' event handlers.
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "ExamRules.h"
#include "Fatal.h"
#include "IdF.h"
#include "Screen.h"
#include "ScreenTour.h"
#include "Settings.h"
#include "Startup.h"

namespace {

IdF* Main() {
  MainMod::ChkScreen();
  MainMod::LoadSettings();
  MainMod::SetDbUser();
  auto* home = new IdF;  // deletes itself when it is closed
  home->show();
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  // 1024 must mean device pixels and 120 the logical density of the screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qd::StationApp app(argc, argv);
  // For the run script: is this display one the station accepts?
  if (argc == 2 && std::strcmp(argv[1], "--check-screen") == 0) {
    const bool ok = Screen::ScreenOk();
    std::puts(ok ? "screen accepted" : "screen refused");
    return ok ? 0 : 1;
  }
  qd::UseMessageBoxForFatal();
  ExamRules::SetBeeper([] { QApplication::beep(); });
  try {
    IdF* home = Main();
    // quendrill --screenshots FOLDER: one scripted exam, a picture of each screen.
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) qd::StartScreenTour(home, argv[2]);
    // quendrill --time-startup: how long until the home screen is drawn.
    if (argc == 2 && std::strcmp(argv[1], "--time-startup") == 0) qd::TimeStartup(home, started);
  } catch (const std::exception& error) {
    qd::ReportUncaught(error);
    return 1;
  }
  return app.exec();
}
