#pragma once
// Correcting one in-house guest's registration data: the guest read for the
// guest-data window, and the save's checks and writes apart from the window.
// Every check runs before anything is written; the writes run in one
// transaction, each changed field with its own column write and log row.
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

namespace db {
class Connection;
}
struct Session;

// The window's values of one guest, as texts where the window compares texts.
struct GuestData {
    QString name;        // e1
    QString nationId;    // CB11
    QString nationName;  // cb1
    QString gender;      // ComboBox1
    QString birthDate;   // DTP3 as "dd/MM/yyyy" (loaded: the stored text)
    QString passport;    // e2
    QString nationalId;  // Edit8
    QString job;         // e8
    QString birthPlace;  // e7
    QString comeFrom;    // Edit1
    QString goingTo;     // Edit5
    QString email;       // Edit6
    QString address;     // e9
    int guestType = 0;   // CCBB1 position (0 without a choice)
    QString accNo;       // Edit9
    QString agencyId;    // EE6
    QString agencyName;  // E6
    QString motherName;  // edtMotherName
    QString notes;       // Edit4
    QString company;     // Edit7
    QString phone;       // edtphone
    QDate enterDate;     // DT1
    QDate exitDate;      // DT2
    int single = 0;      // RG position + 1 (0 without a choice)
};

struct LoadedGuest {
    bool found = false;
    QString room;
    int pf = 0;
    int invoiceNo = 0;
    QTime enterTime;  // ETime, shown only (null when the row holds none)
    GuestData data;
};

// Reads the guest row by its ID. A stored birth date that is no date in the
// short date format throws (db::Error), so a window loads nothing from it.
LoadedGuest LoadGuest(db::Connection& c, int id);

struct GuestSaveResult {
    bool saved = false;
    QString message;  // a refusal, empty when nothing happened or saved
    QString focus;
};

// Checks and saves the guest `id` of `room` from `kept` (the values read) to
// `now`. `confirmOperator` runs the operator confirmation and returns the
// operator's ID (0 refuses).
GuestSaveResult SaveGuest(const Session& s, int id, const QString& room, const GuestData& kept,
                          const GuestData& now, const std::function<int()>& confirmOperator);
