#pragma once
// The demo desk for the money documents' tests: stays and folio lines made
// in a few words, the password dialog answered, every written table read
// back at once.
#include <QDialog>
#include <QTest>
#include <thread>

#include "../reception/DemoDesk.h"
#include "FolioDesk.h"
#include "Seams.h"
#include "TestDb.h"
#include "core/Numbering.h"
#include "core/TPasswordDlg.h"

struct MoneyDesk {
    DemoDesk desk;
    std::unique_ptr<db::Connection> check;

    static inline const QStringList kTables = {"newdaily", "transnewdaily", "receipt", "paidout",
                                               "movement", "vouchers",      "traceop", "tenantd",
                                               "shifts",   "info"};

    void open() {
        desk.open();
        check = std::move(desk.check);
        MF->HotelReceiptNo = 0;
        MF->GenBlockDays = 60;
        MF->PrnHotelName = QStringLiteral("فندق جلفيسترو");
    }
    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }
    QByteArray snapshot() { return TestDb::snapshot(desk.dbName, kTables); }
    // A stay of guests (the first the main guest); returns its PF.
    int stay(const QString& room, int invoice, int agency, const QStringList& guests) {
        return PutInHouse(*check, room, invoice, agency, guests);
    }
    void line(int pf, const QString& room, int code, const QString& debit, const QString& credit,
              const QDate& d, int shift = 4, int checkedOut = 0) {
        exec(QString("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, "
                     "DocNo, CheckedOut, OpID, Debit, Credit) VALUES (%1, 40, '%2', %3, %4, '%5', "
                     "'09:00:00', 0, %6, 1, %7, %8)")
                 .arg(pf)
                 .arg(room)
                 .arg(code)
                 .arg(shift)
                 .arg(d.toString("yyyy-MM-dd"))
                 .arg(checkedOut)
                 .arg(debit, credit));
    }
    // Every password dialog answered with `password`; other windows handed to `others`.
    static void answerPasswords(FormRecorder& forms, const QString& password = DemoPassword(1),
                                std::function<int(QDialog&)> others = {}) {
        forms.handler = [password, others](QDialog& d) {
            if (qobject_cast<TPasswordDlg*>(&d)) return AnswerPassword(d, password);
            return others ? others(d) : int(QDialog::Rejected);
        };
    }
    // The server lock of the voucher numbers held by another workstation,
    // which writes `sql` and lets go after a moment.
    [[nodiscard]] std::jthread anotherWorkstation(db::Connection& other, const QStringList& sql) {
        const QString lock = Numbering::LockName(MF->MyConnection1, Numbering::Series::Voucher);
        other.ExecSQL(QString("DO GET_LOCK('%1', 10)").arg(lock));
        return std::jthread([&other, sql, lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (const QString& s : sql) other.ExecSQL(s);
            other.ExecSQL(QString("DO RELEASE_LOCK('%1')").arg(lock));
        });
    }
};
