#include "HelpF.h"

HelpF::HelpF(QWidget* parent)
    : ui::ModalForm(parent),
      BtBack(ui::ScreenButton(this, "BtBack", ui::TwipsRect(10320, 7800, 1740, 1104), "btn-back")) {
  setObjectName("HelpF");
  SetBackgroundPicture(QPixmap(":/help/help.png"));
  connect(BtBack, &QAbstractButton::clicked, this, &HelpF::BtBack_Click);
}

void HelpF::BtBack_Click() { Unload(); }
