#pragma once
// The results screen: marks the station test against the bank while it loads
// and shows one row per question and the verdict; its button leads back to
// the home screen and closes the station test.
#include <QLabel>
#include <QTableWidget>

#include "Form.h"
#include "PictureButton.h"

class ResF : public ui::ModalForm {
  Q_OBJECT

 public:
  explicit ResF(QWidget* parent = nullptr);

 private:
  void BuildControls();
  void BuildGrid();
  void Form_Load();
  void InitGrid();
  void MarkTest();
  void SetCell(int row, int col, const QString& text);
  void BtExit_Click();

  QLabel* LbTitle;
  QTableWidget* GridR;
  QLabel* LbRes;
  ui::PictureButton* BtExit;
};
