/*
 * Charges one night's rent to the stays in price-list rooms for a date the operator picks. Showing
 * the dialog sets the date to the session's business date, and B1Click asks for confirmation
 * before it hands the chosen date to PostManualRent. That function takes the folio lock, writes
 * the log row, reads the stays through StaysToCharge and posts them one by one, with a single
 * commit at the end. The lock has to come before the read, so that the posted list matches the
 * stays held at that moment.
 */
#include "reception/TManuelRate2.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Controls.h"
#include "platform/Messages.h"

TManuelRate2* ManuelRate2 = nullptr;

QList<RentStay> StaysToCharge(db::Connection& c) {
    db::Query q(&c);
    // The inner select picks one row per room and folio. "GStatus <> 1" sorts as 0 for a marked
    // row and 1 for another, so the mark wins over a lower ID: of ID 7 with GStatus 2 and ID 9
    // with GStatus 1, row 9 is taken. FOR UPDATE holds the rows until the transaction ends, so
    // call this inside one.
    db::Prepare(
        q, QStringLiteral("Select t.RoomNo, t.PF, t.Single, t.AgencyID, t.AccNo From tenantd t "
                          "Where t.RoomNo in ( Select room from price ) "
                          "and t.ID = (Select g.ID From tenantd g Where g.RoomNo = t.RoomNo "
                          "and g.PF = t.PF Order By g.GStatus <> 1, g.ID Limit 1) "
                          "Order By t.RoomNo, t.PF FOR UPDATE"));
    q.Open();
    QList<RentStay> stays;
    for (q.First(); !q.Eof(); q.Next())
        stays.append({q(QStringLiteral("RoomNo")).AsString(),
                      int(q(QStringLiteral("PF")).AsInteger()),
                      int(q(QStringLiteral("Single")).AsInteger()),
                      int(q(QStringLiteral("AgencyID")).AsInteger()),
                      int(q(QStringLiteral("AccNo")).AsInteger())});
    return stays;
}

void PostManualRent(const Session& session, const QDate& date) {
    db::Connection& c = session.db();
    db::Transaction t(c);
    // The front office lock first, then the stays as they are now: a stay
    // another workstation checked out meanwhile is not charged.
    Numbering::Lock(c, Numbering::Series::Folio);
    Register_Operation(session, QStringLiteral("تسجيل الايجار يدوي"), QStringLiteral("كل الغرف"),
                       QString(), 0);
    for (const RentStay& s : StaysToCharge(c)) {
        // The rate depends on the persons of this stay, so two folios of one room can be charged
        // differently.
        const Money rate = Room_Rate_By_Persons(c, s.room, s.persons);
        Post_Room_Rent(session, session.confirmedOperatorId, s.agencyId, s.room, s.pf, s.persons,
                       s.accNo, rate, date);
    }
    t.commit();
}

TManuelRate2::TManuelRate2(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("ManuelRate2"));
    setWindowTitle(QStringLiteral("نموذج تسجيل ايجار الغرف يدوياً"));
    setLayoutDirection(Qt::RightToLeft);
    DTP1 = Kit::NewDate(this, "DTP1");
    B1 = Kit::NewButton(this, "B1", QStringLiteral("تسجيل"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("خروج"));

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("تاريخ الايجار"), this));
    date->addWidget(DTP1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B1);
    buttons->addWidget(B2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(date);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({DTP1, B1, B2});

    connect(B1, &QPushButton::clicked, this, &TManuelRate2::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

void TManuelRate2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TManuelRate2::FormActivate() {
    DTP1->setDate(session_.businessDate.date());
    DTP1->setFocus();
}

void TManuelRate2::B1Click() {
    if (Messages::AskWarning(QStringLiteral("هل انت متأكد من تسجيل الايجار لكل الغرف")))
        PostManualRent(session_, DTP1->date());
    Messages::ShowMessage(QStringLiteral("ok"));
    DTP1->setFocus();
}
