#pragma once
// What every full-screen form of the station shares: no border or title bar,
// a client area of 1024 x 768 pixels at the screen's top-left corner, a
// background colour (the common pale blue-green unless said otherwise) and
// optionally a background picture. Forms are shown modally and unload
// themselves; Esc does not close them (only the exam screen gives it a use).
#include <QColor>
#include <QDialog>
#include <QPixmap>

namespace ui {

inline constexpr int kFormWidth = 1024;
inline constexpr int kFormHeight = 768;
inline constexpr int kTwipsPerPixel = 12;
inline const QColor kScreenColour(0xC1, 0xDE, 0xDD);

// Pixels from twips of the design.
[[nodiscard]] constexpr double Twips(double twips) { return twips / kTwipsPerPixel; }
[[nodiscard]] QRect TwipsRect(int left, int top, int width, int height);

// Makes `form` a frameless full-screen window with the given background.
void MakeFullScreenForm(QWidget* form, const QColor& background = kScreenColour);

class ModalForm : public QDialog {
  Q_OBJECT

 public:
  explicit ModalForm(QWidget* parent = nullptr, const QColor& background = kScreenColour);

  void SetBackgroundPicture(const QPixmap& picture);
  [[nodiscard]] const QPixmap& BackgroundPicture() const { return background_; }

  // Shows the form modally; returns once it has unloaded itself.
  void ShowModal() { exec(); }
  // Unloads the form, which ends its modal display.
  void Unload() { done(0); }

  void reject() override {}  // Esc and the window system do not close a form

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
};

}  // namespace ui
