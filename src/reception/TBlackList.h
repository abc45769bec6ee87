#pragma once
// "قوائم الممنوعين من الاقامة": adds persons to the list check-in refuses.
// The window only adds rows; the same person may be added again.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

struct BanEntry {
    QString name;         // E4
    QString nationality;  // E5, free text
    QString passport;     // E6
    QString reason;       // E2
    QString remarks;      // E3
};

// Writes the ban (dated with the business date) and its log row.
void AddBan(Session& s, const BanEntry& e);

class TBlackList : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TBlackList(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* E4 = nullptr;         // "الاسم"
    QLineEdit* E5 = nullptr;         // "الجنسية"
    QLineEdit* E6 = nullptr;         // "رقم الجواز"
    QLineEdit* E2 = nullptr;         // "سبب المنع من الاقامة"
    QLineEdit* E3 = nullptr;         // "ملاحظات أخرى"
    QPushButton* B1 = nullptr;       // "اضافة الى قائمة الممنوعين"
    QPushButton* BitBtn1 = nullptr;  // "اغلاق"
    DbGrid* DBGrid1 = nullptr;       // in-house guests
    DbGrid* DBGrid2 = nullptr;       // the list
    QueryModel* Model1 = nullptr;
    QueryModel* Model2 = nullptr;

    void FormActivate();
    void DBGrid1DblClick(int row);
    void B1Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Query Query1;
    db::Query Query2;
    Session& session_;
};

extern TBlackList* BlackList;
