// quendrill-setup: the picture installer, run in the station's working
// directory. It ends with status 0 when every picture was copied, 2 when the
// user cancelled, and 1 after an error box.
#include "SetUpF.h"
#include "Startup.h"

int main(int argc, char** argv) {
  qd::StationApp app(argc, argv);
  qd::UseMessageBoxForFatal();
  auto* form = new SetUpF;  // deletes itself when it is closed
  form->show();
  return app.exec();
}
