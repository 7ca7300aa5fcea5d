#pragma once
// The home screen: the program's main window for the whole run.
#include <QWidget>

class IdF : public QWidget {
  Q_OBJECT

 public:
  explicit IdF(QWidget* parent = nullptr);
};
