/*
 * Reads one guest row into a set of editable values and later writes the differences back.
 * LoadGuest yields the values that SaveGuest takes as `kept` and compares with `now`. SaveGuest
 * checks the entry first, then has the operator confirmed, and only then opens a transaction in
 * which it takes the folio lock, reads the room's guests again, writes and logs. A refusal comes
 * back as a message with the field to focus, while a stored birth date that cannot be read is
 * thrown.
 */
#include "reception/GuestDataSave.h"

#include <algorithm>
#include <vector>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "platform/Database.h"
#include "reception/RoomPayers.h"

namespace {

// Serves both for reading birth dates and for printing departure dates in the log.
const QString kShortDate = QStringLiteral("dd/MM/yyyy");
const QString kGuestChanged =
    QStringLiteral("تغير حساب النزيل أو غرفته من محطة أخرى بعد عرضه، يرجى عرض بياناته من جديد");

// Tries the two-digit form first, then one that admits a day and month without leading zeros, such
// as 5/3. An empty text matches neither and throws.
QDate ParseBirthDate(const QString& text) {
    QDate d = QDate::fromString(text, kShortDate);
    if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) throw db::Error(0, QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

// Blank text gives 0, and so does text that is no number, because toInt returns 0 on failure: " 12
// " gives 12, "12a" gives 0. Nothing is thrown.
int NumberOrZero(const QString& text) {
    return text.trimmed().isEmpty() ? 0 : text.trimmed().toInt();
}

// Wording for the log only; every type other than 0 gets the second text.
QString GuestTypeText(int type) {
    return type == 0 ? QStringLiteral("نزلاء") : QStringLiteral("استعمال الادارة");
}

}  // namespace

// Copies the row's columns and looks up the nationality and party names by their numbers, so that
// the result holds both the number and the name that SaveGuest needs. Room, folio and invoice
// number stay outside `data`, as they are not among the values edited.
LoadedGuest LoadGuest(db::Connection& c, int id) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral(
                    "Select PF, Invoce_No, TenantN, EnterD, NationID, Passport, RoomNo, BD, ETime, "
                    "BP, Job, Address, AgencyID, ComeFrom, GuestNotes, Single, Gender, Goingto, "
                    "Email, AccNo , ExitDate,  Company, GuestType, NationalID, Phone, MotherName "
                    "From tenantd Where ID= :X1"),
                {{QStringLiteral("X1"), id}});
    q.Open();
    LoadedGuest g;
    // An unknown ID is no error: the result goes back with `found` still false and the other
    // members at their defaults.
    if (q.IsEmpty()) return g;
    auto text = [&q](const char* f) { return q(QString::fromLatin1(f)).AsString(); };
    GuestData& d = g.data;
    g.room = text("RoomNo");
    g.pf = int(q(QStringLiteral("PF")).AsInteger());
    g.invoiceNo = int(q(QStringLiteral("Invoce_No")).AsInteger());
    g.enterTime = q(QStringLiteral("ETime")).AsTime();
    d.name = text("TenantN");
    const int nationId = int(q(QStringLiteral("NationID")).AsInteger());
    d.nationId = QString::number(nationId);
    d.nationName = Nation_Name(c, nationId);
    d.gender = text("Gender");
    d.birthDate = text("BD");
    // Called only for its exception; the parsed date is dropped and `birthDate` keeps the stored
    // spelling, so that is the text SaveGuest compares.
    ParseBirthDate(d.birthDate);
    d.passport = text("Passport");
    d.nationalId = text("NationalID");
    d.job = text("Job");
    d.birthPlace = text("BP");
    d.comeFrom = text("ComeFrom");
    d.goingTo = text("Goingto");
    d.email = text("Email");
    d.address = text("Address");
    d.guestType = int(q(QStringLiteral("GuestType")).AsInteger());
    d.accNo = text("AccNo");
    const int agencyId = int(q(QStringLiteral("AgencyID")).AsInteger());
    // Made with QString::number, the same form SaveGuest gives the locked row's party before
    // comparing the two as texts. Another spelling of the number would look like a changed party.
    d.agencyId = QString::number(agencyId);
    d.agencyName = Active_Agency_Name(c, agencyId);
    d.motherName = text("MotherName");
    d.notes = text("GuestNotes");
    d.company = text("Company");
    d.phone = text("Phone");
    d.enterDate = q(QStringLiteral("EnterD")).AsDate();
    d.exitDate = q(QStringLiteral("ExitDate")).AsDate();
    d.single = int(q(QStringLiteral("Single")).AsInteger());
    g.found = true;
    return g;
}

// Works in three stages: checks on the entry, the operator confirmation, then the locked
// transaction. `kept` decides what counts as changed and supplies the old texts of the log; `now`
// supplies what is written.
GuestSaveResult SaveGuest(const Session& s, int id, const QString& room, const GuestData& kept,
                          const GuestData& now, const std::function<int()>& confirmOperator) {
    db::Connection& c = s.db();
    GuestSaveResult r;
    // Without a guest the result is neither saved nor a refusal: the message stays empty and no
    // operator is asked.
    if (id == 0) return r;
    // Fills the shared result and returns a copy of it; `saved` is still false wherever this is
    // called.
    auto refuse = [&r](const QString& message, const QString& focus) {
        r.message = message;
        r.focus = focus;
        return r;
    };
    // The nationality is written by its number: a name that is not the
    // number's (typed, not chosen from the list) is refused as an empty one.
    if (now.nationId.isEmpty() || now.nationName.isEmpty() ||
        Nation_Name(c, NumberOrZero(now.nationId)) != now.nationName)
        return refuse(QStringLiteral("يجب تحديد الجنسية بصورة صحيحة"), QStringLiteral("CB11"));
    if (now.agencyId.isEmpty() || now.agencyName.isEmpty())
        return refuse(QStringLiteral("يجب تحديد طريقة الدفع بصورة صحيحة"), QStringLiteral("EE6"));
    if (!Agency_Exists(c, now.agencyName))
        return refuse(QStringLiteral("لا توجد شركة بهذا الاسم، الرجاء التأكد من الاسم بصورة صحيحة"),
                      QStringLiteral("E6"));
    // A departure moved before the arrival (the check-in refuses it too).
    if (now.exitDate != kept.exitDate && now.exitDate < now.enterDate)
        return refuse(QStringLiteral("تاريخ المغادرة اقل من تاريخ الوصول"), QStringLiteral("DT2"));
    // Blank and "0" both become account 0. The comparison in the field list works on the texts, so
    // going from "0" to blank still counts as a change and writes 0.
    const int account = now.accNo == QLatin1String("0") ? 0 : NumberOrZero(now.accNo);
    // Asked after the checks of the entry, so a faulty entry is refused first, and before the
    // transaction, so the folio lock is not held while the confirmation runs.
    if (confirmOperator() == 0) return refuse(QStringLiteral("لا يوجد مشغل بهذا الرقم"), QString());

    const int agencyId = NumberOrZero(now.agencyId);
    const int nationId = NumberOrZero(now.nationId);
    auto log = [&](const QString& operation, const QString& oldText, const QString& newText) {
        Register_Operation(s, operation, oldText + QStringLiteral(" => ") + newText, room, 0);
    };
    // The column name becomes part of the statement, since a parameter can stand only for a value.
    // Pass fixed column names here, never entered text; the value itself is bound.
    auto setColumn = [&](const QString& column, auto value) {
        db::Exec(c, QStringLiteral("Update tenantd Set %1= :X1 Where ID= :X2").arg(column),
                 {{QStringLiteral("X1"), value}, {QStringLiteral("X2"), id}});
    };

    db::Transaction t(c);
    // The paying party is the stay's, written on every guest row of its
    // folio: the front office lock first, as every save writing guest rows,
    // then the room's guests read again. The guest must still be in the room
    // on the account the window showed; another workstation that moved him
    // or changed the stay's party since is not overwritten with the old one.
    Numbering::Lock(c, Numbering::Series::Folio);
    const QList<GuestPayer> guests = Lock_Room_Payers(c, room);
    const auto guest = std::find_if(guests.begin(), guests.end(),
                                    [id](const GuestPayer& g) { return g.id == id; });
    // The first condition catches a guest no longer listed in the room, the second a party changed
    // since loading. Returning here leaves the transaction uncommitted, before its first write.
    if (guest == guests.end() || QString::number(guest->agencyId) != kept.agencyId)
        return refuse(kGuestChanged, QString());
    // Taken from the row just read under the lock, so the party update below reaches the folio the
    // guest is on now.
    const int pf = guest->pf;
    // A change of party is recognised by its name. The update goes by folio, so guests sharing it
    // keep one common party, and it is logged once here.
    if (now.agencyName != kept.agencyName) {
        db::Exec(c, QStringLiteral("Update tenantd Set AgencyID= :X3 Where PF= :X999"),
                 {{QStringLiteral("X3"), agencyId}, {QStringLiteral("X999"), pf}});
        log(QStringLiteral("تعديل طريقة الدفع"), kept.agencyName, now.agencyName);
    }
    // Writes these columns whether they changed or not. Company, GuestType and ExitDate are not
    // among them and are written below only on a change, while EnterD is written only here. X999
    // is the guest's ID in this statement, but the folio in the party statement above.
    db::Exec(
        c,
        QStringLiteral(
            "Update tenantd Set TenantN= :X1, NationID= :X2, Passport= :X3, BD= :X4, "
            " BP= :X5, Job= :X6, Address= :X7, ComeFrom= :X8, AgencyID= :X9, Single= :X10, "
            " GuestNotes= :X11,Gender= :X12, Goingto= :X13,  Email= :X14, AccNo= :X15, "
            "NationalID= :X16,  phone= :Phone, MotherName= :MotherName, EnterD= :EnterD "
            "Where ID= :X999"),
        {{QStringLiteral("X1"), now.name},          {QStringLiteral("X2"), nationId},
         {QStringLiteral("X3"), now.passport},      {QStringLiteral("X4"), now.birthDate},
         {QStringLiteral("X5"), now.birthPlace},    {QStringLiteral("X6"), now.job},
         {QStringLiteral("X7"), now.address},       {QStringLiteral("X8"), now.comeFrom},
         {QStringLiteral("X9"), agencyId},          {QStringLiteral("X10"), now.single},
         {QStringLiteral("X11"), now.notes},        {QStringLiteral("X12"), now.gender},
         {QStringLiteral("X13"), now.goingTo},      {QStringLiteral("X14"), now.email},
         {QStringLiteral("X15"), account},          {QStringLiteral("X16"), now.nationalId},
         {QStringLiteral("Phone"), now.phone},      {QStringLiteral("MotherName"), now.motherName},
         {QStringLiteral("EnterD"), now.enterDate}, {QStringLiteral("X999"), id}});
    if (now.guestType != kept.guestType) {
        setColumn(QStringLiteral("GuestType"), now.guestType);
        log(QStringLiteral("تعديل نوع التسكين"), GuestTypeText(kept.guestType),
            GuestTypeText(now.guestType));
    }

    // The other fields in their order: column, kept and new text, the value
    // written, the log operation (none for the paying party, logged above).
    struct Field {
        QString column, oldText, newText;
        // Deferred, so that building the list touches no row; the loop below runs it only for a
        // changed field.
        std::function<void()> write;
        QString operation;
    };
    // The closure copies the column and the new text, because the parameters may refer to
    // temporaries that are gone when the loop runs it. setColumn is captured by reference and
    // lives until SaveGuest returns.
    auto text = [&](const QString& column, const QString& oldText, const QString& newText,
                    const QString& operation) {
        return Field{column, oldText, newText,
                     [&setColumn, column, newText] { setColumn(column, newText); }, operation};
    };
    // Compares texts but writes a number: for the nationality the two names are compared, and
    // `nationId` goes into the column.
    auto number = [&](const QString& column, const QString& oldText, const QString& newText,
                      int value, const QString& operation) {
        return Field{column, oldText, newText,
                     [&setColumn, column, value] { setColumn(column, value); }, operation};
    };
    const std::vector<Field> fields = {
        text("TenantN", kept.name, now.name, "تعديل اسم النزيل"),
        number("NationID", kept.nationName, now.nationName, nationId, "تعديل جنسية النزيل"),
        text("Passport", kept.passport, now.passport, "تعديل رقم الجواز"),
        text("BD", kept.birthDate, now.birthDate, "تعديل تاريخ الميلاد"),
        text("BP", kept.birthPlace, now.birthPlace, "تعديل مكان الميلاد"),
        text("Job", kept.job, now.job, "تعديل المهنة"),
        text("Address", kept.address, now.address, "تعديل العنوان"),
        number("AgencyID", kept.agencyName, now.agencyName, agencyId, QString()),
        text("ComeFrom", kept.comeFrom, now.comeFrom, "تعديل قادم من"),
        text("GuestNotes", kept.notes, now.notes, "تعديل ملاحظات الغرفة"),
        number("Single", QString::number(kept.single), QString::number(now.single), now.single,
               "تعديل نوع الغرفة"),
        text("Goingto", kept.goingTo, now.goingTo, "تعديل متجه الى"),
        text("Email", kept.email, now.email, "تعديل الايميل"),
        text("Gender", kept.gender, now.gender, "تعديل الجنس"),
        number("AccNo", kept.accNo, now.accNo, account, "تعديل رقم الماستر"),
        text("Company", kept.company, now.company, "تعديل اسم الشركة"),
        text("NationalID", kept.nationalId, now.nationalId, "تعديل الرقم الوطني"),
        text("Phone", kept.phone, now.phone, "تعديل رقم الهاتف"),
        text("MotherName", kept.motherName, now.motherName, "تعديل اسم الام"),
    };
    for (const Field& f : fields) {
        // The comparison is exact, so a difference in case or spacing counts as a change. A null
        // and an empty QString are equal.
        if (f.oldText == f.newText) continue;
        f.write();
        if (!f.operation.isEmpty()) log(f.operation, f.oldText, f.newText);
    }
    // Kept out of the list because it is compared as a date; it becomes text only for the log.
    if (now.exitDate != kept.exitDate) {
        db::Exec(c, QStringLiteral("Update tenantd Set ExitDate= :X2 Where ID= :X1"),
                 {{QStringLiteral("X2"), now.exitDate}, {QStringLiteral("X1"), id}});
        log(QStringLiteral("تعديل تاريخ المغادرة"), kept.exitDate.toString(kShortDate),
            now.exitDate.toString(kShortDate));
    }
    // `saved` is set after the commit, so a failure in any write or in the commit itself never
    // reports a saved guest.
    t.commit();
    r.saved = true;
    return r;
}
