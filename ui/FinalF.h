#pragma once
// The end-of-exam screen: a picture that announces the end of the exam, shown
// for one second between the exam screen and the results screen.
#include "Form.h"
#include "FormTimer.h"

class FinalF : public ui::ModalForm {
  Q_OBJECT

 public:
  explicit FinalF(QWidget* parent = nullptr);

 private:
  void Form_Load();
  void TmCl_Timer();

  ui::FormTimer* TmCl;
};
