#pragma once
// The inside of the exam screen's time bar: red where the time has run (the
// elapsed part), blue-green at the left for the time that remains, whose
// width is set in fractions of a pixel and painted so.
#include <QWidget>

namespace ui {

class TimeBar : public QWidget {
  Q_OBJECT

 public:
  explicit TimeBar(QWidget* parent = nullptr);

  void SetRemainingWidth(double pixels);
  [[nodiscard]] double RemainingWidth() const { return remaining_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double remaining_ = 181;  // as designed, until the countdown sets it
};

}  // namespace ui
