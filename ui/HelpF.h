#pragma once
// The help screen: a picture of the exam screen with callouts that explain it,
// and a button back to the home screen.
#include "Form.h"
#include "PictureButton.h"

class HelpF : public ui::ModalForm {
  Q_OBJECT

 public:
  explicit HelpF(QWidget* parent = nullptr);

 private:
  void BtBack_Click();

  ui::PictureButton* BtBack;
};
