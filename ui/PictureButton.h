#pragma once
// A graphical command button: a background colour, a picture centred on it,
// a pressed picture and a disabled picture, the hand cursor, and a raised
// edge that sinks while the button is pressed.
#include <QAbstractButton>
#include <QPixmap>

namespace ui {

class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);
  void SetDownPicture(const QPixmap& picture);
  void SetDisabledPicture(const QPixmap& picture);
  void SetBackColor(const QColor& colour);
  [[nodiscard]] const QPixmap& Picture() const { return picture_; }
  [[nodiscard]] const QPixmap& DownPicture() const { return down_; }

  [[nodiscard]] QSize sizeHint() const override { return size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_, down_, disabled_;
  QColor back_;
};

// A picture button of a screen: named, placed, on the screen's colour, with
// its picture and, where given, the picture it shows while disabled.
[[nodiscard]] PictureButton* ScreenButton(QWidget* parent, const QString& name, const QRect& at, const QString& picture,
                                          const QString& disabled = {});

}  // namespace ui
