#pragma once
// The picture installer: copies the question pictures from the distribution
// CD into the working directory and leaves "SET.DAT" behind. No screen of
// the station opens it; it is a program of its own, quendrill-setup.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace setup {
class Drive;
}

class SetUpF : public QWidget {
  Q_OBJECT

 public:
  // The window system's services that tests replace. Left empty, each is
  // the real one.
  struct Platform {
    std::function<void()> Beep;
    // Ends the program at once (cancel); a test's may return, and then
    // nothing more is done.
    std::function<void()> EndProgram;
    // Called each time the prompt starts waiting for a button.
    std::function<void()> Waiting;
  };

  explicit SetUpF(Platform platform = {}, QWidget* parent = nullptr);

  [[nodiscard]] static QString FileNameTransform(const QString& fileName, const QString& folder);

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MakeControls();
  void Form_Activate();
  void DoIt();
  [[nodiscard]] std::uint8_t InsertDisk();
  void WaitForAnswer();
  void CopyPictures(const QString& folder);
  void BtOk_Click();
  void BtCanc_Click();

  Platform platform_;
  QLabel* LBMess = nullptr;
  QProgressBar* PB1 = nullptr;
  QPushButton* BtOk = nullptr;
  QPushButton* BtCanc = nullptr;

  std::shared_ptr<setup::Drive> cdDrive_;
  QString driveLetter_;
  std::int16_t buttonAnswer_ = 0;
  bool started_ = false;
  bool waiting_ = false;
  bool running_ = false;
};
