#include "HelpF.h"

#include "Pictures.h"

HelpF::HelpF(QWidget* parent) : ui::ModalForm(parent), BtBack(new ui::PictureButton(this)) {
  setObjectName("HelpF");
  SetBackgroundPicture(QPixmap(":/help/help.png"));
  BtBack->setObjectName("BtBack");
  BtBack->setGeometry(ui::TwipsRect(10320, 7800, 1740, 1104));
  BtBack->SetBackColor(ui::kScreenColour);
  BtBack->SetPicture(ui::Picture("btn-back"));
  connect(BtBack, &QAbstractButton::clicked, this, &HelpF::BtBack_Click);
}

void HelpF::BtBack_Click() { Unload(); }
