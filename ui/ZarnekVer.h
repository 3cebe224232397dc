#pragma once
// The About box, which also serves as the splash at start-up.

#include <QColor>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zarnek::ui {

// The colour of the program's name on the panel.
inline const QColor kProductNameColor{128, 96, 0};

// The program's 32 × 32 icon: an I-shaped section on the results colour.
QPixmap ProgramIcon();

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    TAboutBox();

    // Borderless, without the OK button, shown at once and painted before the caller waits.
    void ShowAsSplash();
    // Hides the splash and restores the box for the Help menu.
    void EndSplash();
    // Keys typed while the splash was up, which the window system holds for the splash until the
    // program next looks at its events, go to that window's focused control instead.
    void PassKeysOnTo(QWidget* window) { keyTarget_ = window; }

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QLabel* Comments;
    QPushButton* OKButton;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetDialogLook();

    QWidget* keyTarget_ = nullptr;
};

} // namespace zarnek::ui
