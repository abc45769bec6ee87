#pragma once
// "حذف مشغل": an operator chosen by ID or name is deleted with his rights
// row; an operator of a lower level goes without a password, any other only
// with his own.
#include <QDialog>

struct Session;

class QComboBox;
class QLineEdit;
class QPushButton;

class TDel_user : public QDialog {
    Q_OBJECT
  public:
    TDel_user(Session& session, QWidget* owner = nullptr);

    QComboBox* CB3 = nullptr;  // operator ID, typed
    QComboBox* CB1 = nullptr;  // names
    QComboBox* CB2 = nullptr;  // digests, parallel to CB1 (hidden)
    QLineEdit* Edit2 = nullptr;
    QPushButton* SB1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    int GenOpLeveltobeDeleted = 0;

    void FormActivate();
    void CB1Change(int index);
    void CB3Exit();
    void SB1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Session& session_;
    void fillLists();
};

extern TDel_user* Del_user;
