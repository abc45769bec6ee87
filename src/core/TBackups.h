#pragma once
// "نسخ اختياطي للبيانات": the working database written as four dump files at
// once; its popup runs a dump back (restore).
#include <QDialog>

struct Session;

class QLineEdit;
class QProgressBar;
class QPushButton;
class QAction;

class TBackups : public QDialog {
    Q_OBJECT
  public:
    TBackups(Session& session, QWidget* owner = nullptr);

    QLineEdit* edt2 = nullptr;  // folder of the fourth copy
    QPushButton* edt2Browse = nullptr;
    QProgressBar* pb1 = nullptr;
    QPushButton* btn1 = nullptr;  // "نسخ احتياطي"
    QPushButton* btn3 = nullptr;  // "اغلاق"
    QAction* B1 = nullptr;        // "Backup" (Ctrl+Shift+B)
    QAction* R1 = nullptr;        // "Restore" (Ctrl+Shift+R)

    void FormShow();
    void btn1Click();
    void R1Click();
    void browseFolder();

    void reject() override {}  // left only through its button

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Session& session_;
};

extern TBackups* Backups;
