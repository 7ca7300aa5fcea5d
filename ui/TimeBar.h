#pragma once
// The exam screen's time bar: the red frame PBTime (the elapsed part) with the
// blue-green ImTime at its left (the remaining part), whose width is set in
// fractions of a pixel and painted so.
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
