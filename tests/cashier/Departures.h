#pragma once
// Departed stays for the checked-out invoices tests: a stay is put in house
// (guest rows and open folio lines) and leaves through the folio window's own
// check-outs, on the clock's date of the test's choosing.
#include <QTest>
#include <memory>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestDb.h"
#include "cashier/TExitFormNew.h"
#include "core/TMF.h"
#include "core/TPasswordDlg.h"
#include "platform/Clock.h"
#include "platform/ReportPreview.h"

struct Departures {
    db::Connection* check = nullptr;
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;

    void exec(const QString& sql) { check->ExecSQL(sql); }
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }

    struct Stay {
        QString room;
        int invoice = 0;
        int agency = 0;
        QStringList guests;  // the first is the main guest
        int account = 0;     // temporary account the stay is charged to
    };

    // Puts the stay in house: its guests, one night of rent on the folio
    // (debit), a service line cancelled meanwhile and, for a cash stay, a
    // receipt that settles it. Returns the PF.
    int inHouse(const Stay& s, const QString& rent = "200.000") {
        exec(QString("INSERT INTO portfolio (RoomNo) VALUES ('%1')").arg(s.room));
        const int pf = rows("SELECT MAX(PF) FROM portfolio").value(0).toInt();
        for (int i = 0; i < s.guests.size(); ++i)
            exec(QString("INSERT INTO tenantd (TenantN, RoomNo, PF, Invoce_No, AccNo, AgencyID, "
                         "NationID, EnterD, ETime, GStatus, Single, ShiftNo, OpID, Company) "
                         "VALUES ('%1', '%2', %3, %4, %5, %6, 2, '2025-03-08', '14:30:00', %7, "
                         "%8, 4, 3, 'CO')")
                     .arg(s.guests[i], s.room)
                     .arg(pf)
                     .arg(s.invoice)
                     .arg(s.account)
                     .arg(s.agency)
                     .arg(i == 0 ? 1 : 0)
                     .arg(s.guests.size()));
        exec(QString("UPDATE status SET Status=1 WHERE Room='%1'").arg(s.room));
        line(pf, s.invoice, s.room, 1, rent, "0", 0, "2025-03-09", "12:00:00");
        line(pf, s.invoice, s.room, 5, "35.000", "0", 6, "2025-03-09", "20:00:00", 2);
        if (s.agency == 0) line(pf, s.invoice, s.room, 52, "0", rent, 9, "2025-03-09", "13:00:00");
        return pf;
    }

    void line(int pf, int invoice, const QString& room, int code, const QString& debit,
              const QString& credit, int doc, const QString& date, const QString& time,
              int checkedOut = 0) {
        exec(QString("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
                     "DocNo, CheckedOut, OpID, Debit, Credit) VALUES (%1, %2, '%3', %4, 4, '%5', "
                     "'%6', %7, %8, 1, %9, %10)")
                 .arg(pf)
                 .arg(invoice)
                 .arg(room)
                 .arg(code)
                 .arg(date, time)
                 .arg(doc)
                 .arg(checkedOut)
                 .arg(debit, credit));
    }

    // Checks the room out (or closes its invoice only) on `day` at 11:00.
    void checkOut(const QString& room, const QDate& day = DemoDesk::kBusinessDay,
                  bool invoiceOnly = false) {
        Clock::setFixed(QDateTime(day, QTime(11, 0)));
        {
            TExitFormNew w(MF->session);
            w.FormActivate();
            w.edtRoomNo->setText(room);
            w.RoomEnter();
            w.RGPrint->setCurrentIndex(2);
            const auto before = forms->handler;
            forms->handler = [](QDialog& d) { return AnswerPassword(d); };
            invoiceOnly ? w.B9Click() : w.B4Click();
            forms->handler = before;
            QVERIFY2(w.edtRoomNo->text().isEmpty(), qPrintable(boxes->texts().join(" / ")));
        }
        boxes->clear();
        forms->opened.clear();
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 0)));
    }

    // The desk as every test starts it.
    static void signIn() {
        MF->TempFileName = "TempPC1";
        MF->TempSplitFileName = "MasterTempPC1";
        MF->HotelReceiptNo = 1;
        MF->GenF8 = true;
        MF->OperatorLevel = 5;
        MF->PrnHotelName = "فندق العرض";
        MF->PrnHotelEName = "Demo Hotel";
        MF->PrnHotelFooter = "طرابلس";
        Clock::setFixed(QDateTime(DemoDesk::kBusinessDay, QTime(11, 0)));
    }
};

// What the checked-out invoices tests share: the demo desk signed in, the
// recorders, and the titles of the previews shown, in order.
class DeparturesTestBase : public QObject {
  protected:
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> check;
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;
    Departures d;
    QStringList previews;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }

    void openDesk() {
        desk.open();
        check = std::move(desk.check);
        Departures::signIn();
        boxes = new MessageRecorder;
        forms = new FormRecorder;
        d = {check.get(), boxes, forms};
        previews.clear();
        forms->handler = [this](QDialog& dlg) {
            if (qobject_cast<ReportPreview*>(&dlg)) previews << dlg.windowTitle();
            return int(QDialog::Rejected);
        };
    }

    void closeDesk() {
        delete boxes;
        delete forms;
        Clock::setFixed({});
    }
};
