#pragma once
// "نموذج تسجيل ايجار الغرف يدوياً": one night's rent for a chosen date,
// posted at once for every in-house stay of a real room.
#include <QDialog>
#include <QList>

#include "kit/Session.h"
#include "platform/Database.h"

class QDateEdit;
class QPushButton;

// A stay to charge: its room and folio, and the persons, paying party and
// temporary account of its main guest.
struct RentStay {
    QString room;
    int pf = 0;
    int persons = 0;
    int agencyId = 0;
    int accNo = 0;
};

// The in-house stays of real rooms (temporary accounts are no rooms), one per
// room and folio, by room. The main guest is the lowest row marked main
// guest, or the lowest row when none is marked.
QList<RentStay> StaysToCharge(db::Connection& c);
// Writes the log row and posts the date's night for every stay, all in one
// transaction under the front office lock, the stays read after it: an error
// posts nothing.
void PostManualRent(const Session& session, const QDate& date);

class TManuelRate2 : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TManuelRate2(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QDateEdit* DTP1 = nullptr;  // "تاريخ الايجار"
    QPushButton* B1 = nullptr;  // "تسجيل"
    QPushButton* B2 = nullptr;  // "خروج"

    void FormActivate();
    void B1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
};

extern TManuelRate2* ManuelRate2;
