#include "IdF.h"

#include "Form.h"

IdF::IdF(QWidget* parent) : QWidget(parent) {
  setObjectName("IdF");
  setAttribute(Qt::WA_DeleteOnClose);
  ui::MakeFullScreenForm(this);
}
