#pragma once
// "بحث عن حسابات مؤقتة": open temporary accounts (stays on numbers that are
// no room of the price list) by number or by any part of the holder's name,
// with a printed list. Opened with Place = 1 to choose an account: a
// double-click then hands the row back in Picked (ID: account number,
// Name: holder).
#include <QList>
#include <QPair>

#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Report.h"

class QLineEdit;
class QPushButton;

class TMasters_Rep : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TMasters_Rep(Session& session, QWidget* owner = nullptr);

    QLineEdit* e1 = nullptr;     // "رقم الحساب"
    QLineEdit* Edit1 = nullptr;  // "عدد الحسابات"
    QLineEdit* Edit2 = nullptr;  // "اسم الحساب"
    QPushButton* b1 = nullptr;   // "عرض"
    QPushButton* b2 = nullptr;   // "عرض الكل"
    QPushButton* b3 = nullptr;   // "طباعة"
    QPushButton* b4 = nullptr;   // "اغلاق"

    void Edit2Change();
    void b1Click();
    void b2Click();
    Report List() const;
    void b3Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closing() override;

  private:
    void count(const QString& where, const QString& accountNo);
    // The list of `where`, its parameters bound by name.
    void list(const QString& where, const QList<QPair<QString, QString>>& params);
    db::Query Query2;  // the count
};

extern TMasters_Rep* Masters_Rep;
