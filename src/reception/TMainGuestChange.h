#pragma once
// "تبديل النزيل الرئيسي بالقائمة": makes one guest of a room its main guest
// and every other guest of the room a companion.
#include <QDialog>

#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TMainGuestChange : public QDialog {
    Q_OBJECT
  public:
    explicit TMainGuestChange(QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;          // "رقم الغرفة"
    DbGrid* DB1 = nullptr;            // the guests of the room, the main guest first
    QLineEdit* E2 = nullptr;          // the chosen guest
    QPushButton* B1 = nullptr;        // "عرض"
    QPushButton* BitBtn1 = nullptr;   // "نزيل رئيسي"
    QPushButton* sBitBtn3 = nullptr;  // "اغلاق"
    QString RmNo;
    int GuestID = 0;
    int GuestCount = 0;

    void FormActivate();
    void E1Exit();
    void B1Click();
    void DB1DblClick(int row);
    void BitBtn1Click();
    // The listed room's guests as shown (tests).
    QStringList listed() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Query Query1;
    QueryModel* Model = nullptr;
};

extern TMainGuestChange* MainGuestChange;
