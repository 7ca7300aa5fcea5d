#include "FinalF.h"

#include "Pictures.h"

FinalF::FinalF(QWidget* parent) : ui::ModalForm(parent, Qt::white), TmCl(new ui::FormTimer(this)) {
  setObjectName("FinalF");
  TmCl->setObjectName("TmCl");
  SetBackgroundPicture(ui::Picture("final-background"));
  connect(TmCl, &ui::FormTimer::Timer, this, &FinalF::TmCl_Timer);
  Form_Load();
}

void FinalF::Form_Load() {
  TmCl->setInterval(1000);
  TmCl->setEnabled(true);
}

void FinalF::TmCl_Timer() {
  TmCl->setEnabled(false);  // it fires once per display
  Unload();
}
