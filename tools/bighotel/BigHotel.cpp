/*
 * Fills a hotel database with invented history. Generate empties the tables it owns, writes rooms,
 * companies and a pool of guests, then walks the days before the business date room by room,
 * turning each new stay into guest, ledger, receipt and log rows. Rows gather as SQL text in Batch
 * objects, which send them as large inserts. One random generator feeds every choice, so the order
 * of draws shapes the data. The closing steps read what the day loop left: room states, shift
 * numbers and daily statements summed from the ledger, so the batches must be flushed before them.
 */
#include "BigHotel.h"

#include <mysql.h>

#include <QElapsedTimer>
#include <map>
#include <random>
#include <vector>

#include "platform/Database.h"

namespace BigHotel {
namespace {

// Order matters: entries 13 to 20 are the women's names, and Generate derives the gender and the
// allowed second names from these positions. The count, 28, is written out there as well.
const char* const kFirst[] = {"محمد",    "أحمد",  "علي",     "عمر",  "خالد",  "سالم", "يوسف",
                              "ابراهيم", "مصطفى", "عبدالله", "حسن",  "حسين",  "طارق", "مريم",
                              "فاطمة",   "سارة",  "هدى",     "نور",  "عائشة", "زينب", "ليلى",
                              "منصور",   "صالح",  "جمال",    "كريم", "ناصر",  "رامي", "وليد"};
// Generate draws from this list with a literal 24, and from the jobs and places with a literal 7,
// so a changed list needs its number changed too.
const char* const kFamily[] = {"الطاهر",  "المصراتي", "الورفلي",  "الزنتاني", "البرعصي", "الفيتوري",
                               "القذافي", "الشريف",   "المقريف",  "الترهوني", "العبيدي", "الغرياني",
                               "السنوسي", "الكيلاني", "بن علي",   "الدرسي",   "المهدوي", "الشيباني",
                               "الحاسي",  "العرفي",   "التاجوري", "الجهاني",  "الككلي",  "بوزيد"};
const char* const kJobs[] = {"مهندس", "طبيب", "معلم", "تاجر", "محاسب", "موظف", "طالب"};
const char* const kPlaces[] = {"طرابلس", "بنغازي", "مصراتة", "سبها", "الزاوية", "سرت", "درنة"};
const char* const kCompanies[] = {"شركة", "مؤسسة", "مصرف", "وكالة"};
const char* const kTrades[] = {"النفط",   "الاتصالات", "المقاولات", "السياحة",
                               "التجارة", "الكهرباء",  "التأمين",   "الصناعة"};

// Rates of the four room types, in fils.
const qint64 kRate[5] = {0, 110000, 150000, 190000, 300000};
// Each of these codes has its own column in the daily statement insert at the end of Generate, and
// all lie below 50, which is what gives their lines a service detail row.
const int kServices[] = {2, 3, 4, 5, 8, 10};

QByteArray ansi(const char* utf8) {
    return db::toAnsi(QString::fromUtf8(utf8));
}

// Makes a quoted SQL literal from bytes already in the database's encoding. Quote and backslash
// get a backslash in front, so a name holding either cannot end the literal early.
QByteArray text(const QByteArray& bytes) {
    QByteArray out("'");
    for (char ch : bytes) {
        if (ch == '\'' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + '\'';
}
QByteArray text(const char* latin) {
    return text(QByteArray(latin));
}
QByteArray num(qint64 n) {
    return QByteArray::number(n);
}
// Writes fils as a plain decimal with three places: 110000 becomes 110.000. The sign is taken off
// first because -500 / 1000 is 0 in integer division and would lose it; this way -500 gives
// -0.500.
QByteArray money(qint64 fils) {
    const qint64 a = fils < 0 ? -fils : fils;
    return (fils < 0 ? "-" : "") + QByteArray::number(a / 1000) + '.' +
           QByteArray::number(a % 1000).rightJustified(3, '0');
}
QByteArray date(const QDate& d) {
    return '\'' + d.toString("yyyy-MM-dd").toLatin1() + '\'';
}
// Takes minutes since midnight, which must stay below 1440 because QTime wraps round to the start
// of the day. The latest value used here is 23 * 60 + 55.
QByteArray time(int minutes) {
    return '\'' + QTime(0, 0).addSecs(minutes * 60).toString("HH:mm:ss").toLatin1() + '\'';
}

// Sends the bytes as they are through the C API, since the statement text already holds names in
// the database's encoding. Any server error becomes a db::Error, which ends Generate with the rows
// sent so far left to the connection's transaction state.
void run(db::Connection& c, const QByteArray& sql) {
    if (mysql_real_query(c.handle(), sql.constData(), sql.size()) != 0)
        throw db::Error(mysql_errno(c.handle()), QString::fromUtf8(mysql_error(c.handle())));
    // A statement that returns rows, such as ANALYZE TABLE, must have its result fetched and
    // freed, or the next statement on this connection is refused as out of sync.
    if (MYSQL_RES* r = mysql_store_result(c.handle())) mysql_free_result(r);
}

// Rows of one table sent as multi-row inserts.
class Batch {
  public:
    // The column list fixes the order in which add expects its values. The connection is held by
    // reference and must outlive the batch.
    Batch(db::Connection& c, const char* table, const char* columns)
        : c_(c), head_(QByteArray("INSERT INTO `") + table + "` (" + columns + ") VALUES ") {}
    // Destruction sends nothing: rows still in the buffer are written only by an explicit flush(),
    // so a new batch in Generate needs one too.
    ~Batch() = default;
    // Values go into the statement untouched, so each must already be an SQL literal from text,
    // num, money, date or time, or a constant with its own quotes.
    void add(std::initializer_list<QByteArray> values) {
        buf_ += buf_.isEmpty() ? head_ : QByteArray(",");
        buf_ += '(';
        bool first = true;
        for (const QByteArray& v : values) {
            if (!first) buf_ += ',';
            buf_ += v;
            first = false;
        }
        buf_ += ')';
        ++rows_;
        // Checked after the row is in, so a statement passes 512 KB by at most one row. The
        // server's packet limit has to allow for that.
        if (buf_.size() > 512 * 1024) flush();
    }
    void flush() {
        // An empty buffer also marks the start of a new statement: add puts the INSERT head in
        // only then. Flushing twice, or with no rows, therefore sends nothing.
        if (buf_.isEmpty()) return;
        run(c_, buf_);
        buf_.clear();
    }
    // Counts every row added since construction; flush does not reset it.
    qint64 rows() const { return rows_; }

  private:
    db::Connection& c_;
    QByteArray head_, buf_;
    qint64 rows_ = 0;
};

// A guest on file, kept so that later stays can draw the same person again. The texts are in the
// database's encoding but not yet quoted; bd is day/month/year text, not an SQL date.
struct Person {
    QByteArray name, passport, bd, job, bp, gender;
    int nation;
};

// One ledger line of a stay, held back until the whole stay is known, because the discount and the
// payment depend on the charges before them. Amounts are in fils, minute counts from midnight, and
// doc is 0 for a line without a voucher.
struct Line {
    int code;
    qint64 debit, credit;
    QDate day;
    int minute;
    int doc;
    int state;  // 0 open, 1 checked out, 2 cancelled
};

}  // namespace

// Replaces the contents of the tables listed below with plan.days days of stays ending the day
// before plan.businessDate. plan.occupancyPercent must be above 0, as it is used as a divisor.
// progress may be empty.
Totals Generate(db::Connection& c, const Plan& plan,
                const std::function<void(const QString&)>& progress) {
    // The same seed and plan repeat the same draws. Adding, dropping or moving one draw changes
    // everything generated after it.
    std::mt19937 rnd(plan.seed);
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&rnd](int n) { return int(rnd() % unsigned(n)); };
    auto chance = [&rnd](int percent) { return int(rnd() % 100u) < percent; };
    auto say = [&progress](const QString& s) {
        if (progress) progress(s);
    };
    QElapsedTimer clock;
    clock.start();
    Totals totals;

    // Rows arrive in bulk and in no parent-first order, so the checks are turned off; the setting
    // lasts for this connection's session.
    run(c, "SET SESSION unique_checks=0, foreign_key_checks=0");
    for (const char* t : {"status",          "price",          "roomcatag",
                          "tenantd",         "trans",          "portfolio",
                          "newdaily",        "transnewdaily",  "invdetails",
                          "transinvdetails", "receipt",        "trans_receipt",
                          "paidout",         "trans_return",   "movement",
                          "traceop",         "trace2",         "shifts",
                          "invno",           "vouchers",       "dailystatementnew",
                          "personinfo",      "tempdailystnew", "roombalance"})
        run(c, QByteArray("DELETE FROM `") + t + '`');
    // The first four companies stay as they are; generated ones take IDs from 5 up.
    run(c, "DELETE FROM agency_info WHERE ID > 4");

    // Rooms: floors of 50 (or fewer) rooms, types in turn.
    std::vector<QByteArray> rooms;
    // Runs parallel to rooms: types[r] is the type, 1 to 4, of rooms[r] and the index into kRate.
    std::vector<int> types;
    {
        Batch price(c, "price", "Room, RType, Price, Price2, Price3, Price4, Price5, Price6");
        Batch cat(c, "roomcatag",
                  "Room, RType, Price, Price2, Price3, Price4, Price5, Price6, xpic");
        const int perFloor = plan.rooms >= 50 ? 50 : plan.rooms;
        for (int i = 0; i < plan.rooms; ++i) {
            // With 120 rooms, i = 49 gives room 150, i = 50 gives 201 and i = 119 gives 320. At
            // most 50 rooms to a floor keeps the last two digits from running into the next
            // floor's numbers.
            const int floor = i / perFloor + 1, n = i % perFloor + 1;
            rooms.push_back(num(floor * 100 + n));
            types.push_back(i % 4 + 1);
            // Each further price column is 20000 fils higher. The stay loop adds the same step for
            // a second guest, so its rate equals Price2 of the room.
            const qint64 r = kRate[types.back()];
            price.add({text(rooms.back()), num(types.back()), money(r), money(r + 20000),
                       money(r + 40000), money(r + 60000), money(r + 80000), money(r + 100000)});
            cat.add({text(rooms.back()), num(types.back()), money(r), money(r + 20000),
                     money(r + 40000), money(r + 60000), money(r + 80000), money(r + 100000),
                     "''"});
        }
        price.flush();
        cat.flush();
    }

    // Companies: the demo's four and forty more.
    const int companies = 44;
    {
        Batch a(c, "agency_info", "ID, Agency, Comp_Status, DISCOUNT, NoPrint");
        // The ID at the end of the name keeps names apart, as the two word lists repeat every
        // eight companies. Every fifth company gets a discount of 10.000.
        for (int id = 5; id <= companies; ++id)
            a.add({num(id),
                   text(ansi(kCompanies[id % 4]) + ' ' + ansi(kTrades[id % 8]) + ' ' + num(id)),
                   "1", id % 5 == 0 ? "'10.000'" : "'0.000'", "0"});
        a.flush();
    }

    // A pool of returning guests.
    const int stayGuess = int(qint64(plan.rooms) * plan.days * plan.occupancyPercent / 250);
    // The estimate takes a stay as about 2.5 nights: 100 rooms over 1825 days at 70 percent give
    // 51100 stays, hence 12775 people, each returning about four times. The floor of 200 keeps
    // small hotels from seeing the same few guests.
    const int poolSize = std::max(200, stayGuess / 4);
    std::vector<Person> people(poolSize);
    {
        Batch pi(c, "personinfo", "TenantN, NationID, Gender, BD, Passport, Job, BP");
        for (Person& p : people) {
            const int f = pick(28);
            // The second name is drawn from the first 13 entries only, so it is a man's name
            // whatever the guest's own.
            p.name = ansi(kFirst[f]) + ' ' + ansi(kFirst[pick(13)]) + ' ' + ansi(kFamily[pick(24)]);
            p.gender = ansi(f >= 13 && f <= 20 ? "انثى" : "ذكر");
            p.passport = "P" + num(1000000 + pick(8999999));
            // Days stop at 28 so that every month drawn makes a valid date.
            p.bd = QDate(1950 + pick(50), 1 + pick(12), 1 + pick(28))
                       .toString("dd/MM/yyyy")
                       .toLatin1();
            p.job = ansi(kJobs[pick(7)]);
            p.bp = ansi(kPlaces[pick(7)]);
            p.nation = 1 + pick(11);
            pi.add({text(p.name), num(p.nation), text(p.gender), text(p.bd), text(p.passport),
                    text(p.job), text(p.bp)});
        }
        pi.flush();
    }
    say(QString("rooms %1, companies %2, guests on file %3")
            .arg(plan.rooms)
            .arg(companies)
            .arg(poolSize));

    // The day loop covers this date up to the day before the business date; the business date
    // itself gets no arrivals.
    const QDate first = plan.businessDate.addDays(-plan.days);
    const QByteArray rentCaption = ansi("ايجار الغرفة");
    const QByteArray transferReceipt = ansi("نقل قيمة"), payment = ansi("دفعة على الحساب");
    const QByteArray checkIn = ansi("تسكين نزيل"), checkOut = ansi("مغادرة غرفة"),
                     posting = ansi("تسجيل خدمات"), autoRent = ansi("ايجــــــار آلـــــي"),
                     signIn = ansi("تشغيل المنظومة");
    // Operator numbers start at 1, so log rows use operators[opId - 1].
    const QByteArray operators[] = {"admin", ansi("خالد سالم"), ansi("فاطمة عمر"),
                                    ansi("أحمد يوسف")};
    // Numbers shifts from 1, three a day, changing at 08:00 and 16:00: 14:00 on the third day is 2
    // * 3 + 2 = 8. The shifts written at the end use the same numbering and must stay in step with
    // it.
    auto shiftOf = [&](const QDate& d, int minute) {
        return int(first.daysTo(d)) * 3 + (minute < 8 * 60 ? 1 : minute < 16 * 60 ? 2 : 3);
    };

    Batch trans(c, "trans",
                "ID, TenantN, RoomNo, PF, Invoice_No, AgencyID, NationID, EnterD, ETime, "
                "ExitDate, ExitTime, BD, BP, Passport, Gender, Job, GStatus, Single, ShiftNo, "
                "OpID, InvFlag");
    // The invoice column is spelled Invoce_No here but Invoice_No in trans; both lists follow
    // their table.
    Batch tenants(c, "tenantd",
                  "TenantN, RoomNo, PF, Invoce_No, AgencyID, NationID, EnterD, ETime, ExitDate, "
                  "BD, BP, Passport, Gender, Job, GStatus, Single, ShiftNo, OpID");
    // Shared by both ledgers, which lets one prepared row go into either or both.
    const char* ledgerColumns =
        "PF, Invoce_No, Room, ServCode, ShiftNo, XDate, XTime, DocNo, CheckedOut, OpID, Debit, "
        "Credit, AgencyID";
    Batch oldLines(c, "transnewdaily", ledgerColumns);
    Batch openLines(c, "newdaily", ledgerColumns);
    const char* detailColumns =
        "DocNo, ROOM, Catagory, SERVICE, Qty, Price, Total, XDate, XTime, ShiftNo, PF, "
        "Invoce_No, Code, Servcode";
    Batch oldDetails(c, "transinvdetails", detailColumns);
    Batch openDetails(c, "invdetails", detailColumns);
    // One list for live and archived receipts, so the transfer code can choose the table with the
    // same values.
    const char* receiptColumns =
        "ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, MoneyType, Description, Bank, CheckNo, "
        "Invoce_No, ShiftNo, OpID, PF";
    Batch receipts(c, "receipt", receiptColumns);
    // The departed stays' value transfers: their receipt rows archived.
    Batch oldReceipts(c, "trans_receipt", receiptColumns);
    Batch refunds(c, "paidout",
                  "ReturnNo, XMoney, XDate, XTime, ROOMNO, Name, ShiftNo, Invoce_No, PF, OpID");
    Batch movement(c, "movement",
                   "AgencyID, Name, RoomNo, PF, XDate, DocNo, Credit, Debit, Balance, ShiftNo, "
                   "GroupName");
    Batch log(c, "traceop", "Operator, XDate, XTime, Operation, Details, PC, RoomNo, PF");
    Batch screen(c, "trace2", "XDate, XTime, opid, Fn");
    Batch portfolio(c, "portfolio", "PF, RoomNo");
    Batch invoices(c, "invno", "InvoiceNO");
    Batch vouchers(c, "vouchers", "docno, code");

    std::vector<int> freeFrom(rooms.size(), 0);  // day index the room is free again
    // Set only by stays still in the house, and read at the end to give the rooms their states.
    std::vector<char> occupied(rooms.size(), 0);
    // Running balance per company in fils; the first access to a company starts it at 0.
    std::map<int, qint64> companyBalance;
    // All counters are raised before use, so numbering starts at 1 and each holds the last number
    // given out. refundNo serves codes 55 and 56 together; receipts and transfers count on their
    // own.
    int pf = 0, invoice = 0, receiptNo = 0, refundNo = 0, transferNo = 0, guestId = 0;
    // Chance that a free room gets a stay on a given day, chosen so that the waiting days offset
    // stays of about 2.5 nights. At 70 percent, 30 * 250 / 70 is 107 and 10000 / 207 gives 48:
    // about 1.07 free days between stays, and 2.5 / 3.57 is 70 percent.
    const int startPercent =
        100 * 100 / (100 + (100 - plan.occupancyPercent) * 250 / plan.occupancyPercent);
    // Day index of the business date.
    const int today = plan.days;

    // Days run outside and rooms inside so that folio and invoice numbers rise with the arrival
    // date.
    for (int day = 0; day < today; ++day) {
        const QDate d = first.addDays(day);
        log.add({text(operators[day % 4]), date(d), time(7 * 60 + pick(60)), text(signIn), "''",
                 "'DESK1'", "''", "0"});
        log.add({text("admin"), date(d), time(23 * 60 + 50), text(autoRent), "''", "'DESK1'", "'0'",
                 "0"});
        if (day % 3 == 0)
            screen.add({date(d), time(9 * 60 + pick(600)), num(1 + pick(10)),
                        text(ansi("بحث حسب الاسم"))});
        for (size_t r = 0; r < rooms.size(); ++r) {
            // A room still taken is skipped before the draw, so only free rooms use up a random
            // number.
            if (freeFrom[r] > day || !chance(startPercent)) continue;
            // One stay in ten lasts 1 night, 9 in a hundred last 5, and the rest split evenly
            // between 2 and 3.
            const int nights = chance(10) ? 1 : chance(10) ? 5 : 2 + (chance(50) ? 1 : 0);
            // A room can be let again on the day its guest leaves, except that one stay in ten
            // keeps it empty for a further night.
            freeFrom[r] = day + nights + (chance(10) ? 1 : 0);
            // A guest due to leave on the business date still counts as in the house: with 365
            // days, arriving on day 363 for 2 nights gives 365 >= 365.
            const bool inHouse = day + nights >= today;
            const int agency = chance(25) ? 1 + pick(companies) : 0;
            const int guests = chance(30) ? 2 : 1;
            ++pf;
            ++invoice;
            invoices.add({num(invoice)});
            const QByteArray& room = rooms[r];
            const qint64 rate = kRate[types[r]] + (guests - 1) * 20000;
            // Arrivals fall between 13:00 and 21:59 and departures between 10:00 and 12:29, so two
            // stays sharing a changeover day do not overlap.
            const int inMinute = 13 * 60 + pick(9 * 60);
            const int outMinute = 10 * 60 + pick(150);
            const QDate out = d.addDays(nights);
            const int opId = 1 + pick(4);
            std::vector<Line> lines;
            qint64 debit = 0, credit = 0;
            // A stay still running has rent only for nights before the business date: 5 nights
            // begun on day 363 of 365 post 2. Since arrivals stop the day before, the count is at
            // least 1.
            const int nightsPosted = inHouse ? today - day : nights;
            for (int n = 0; n < nightsPosted; ++n) {
                lines.push_back({1, rate, 0, d.addDays(n), 23 * 60 + 55, 0, 0});
                debit += rate;
            }
            const int services = pick(3);
            for (int s = 0; s < services; ++s) {
                const int dayOf = pick(std::max(1, nightsPosted));
                const qint64 amount = 1000 * (5 + pick(60));
                const bool cancelled = chance(5);
                lines.push_back({kServices[pick(6)], amount, 0, d.addDays(dayOf),
                                 9 * 60 + pick(600), 0, cancelled ? 2 : 0});
                // A cancelled service keeps its line but stays out of the sum, so neither the
                // discount nor the payment includes it.
                if (!cancelled) debit += amount;
            }
            if (chance(2)) {
                lines.push_back({55, 20000, 0, d, inMinute + 30, ++refundNo, 0});
                vouchers.add({num(refundNo), "55"});
                debit += 20000;
            }
            if (chance(8)) {
                // A tenth of the charges so far, rounded down to a whole 1000 fils: 375000 gives
                // 37500, then 37000. The line must come after the charges and before the payment,
                // which is reduced by it.
                const qint64 off = debit / 10 / 1000 * 1000;
                lines.push_back({53, 0, off, d.addDays(nightsPosted > 0 ? nightsPosted - 1 : 0),
                                 outMinute, 0, 0});
                credit += off;
            }
            // A value transferred out: numbered in the transfers' own sequence,
            // its receipt row written beside the line once the guest is known.
            const bool transfer = chance(2);
            if (transfer) {
                lines.push_back({54, 0, 10000, d, inMinute + 40, ++transferNo, 0});
                vouchers.add({num(transferNo), "54"});
                credit += 10000;
            }
            const Person& main = people[size_t(pick(poolSize))];
            if (transfer)
                (inHouse ? receipts : oldReceipts)
                    .add({num(transferNo), money(10000), date(d), time(inMinute + 40),
                          text(num(room.toInt())), text(main.name), "0", text(transferReceipt),
                          "''", "''", num(invoice), num(shiftOf(d, inMinute + 40)), num(opId),
                          num(pf)});
            // A departed guest pays on the last night, the day before leaving; one still in the
            // house pays on arrival.
            const QDate payDay = inHouse ? d : d.addDays(std::max(0, nights - 1));
            if (agency == 0 && (!inHouse || chance(60))) {
                // A departed stay pays exactly what is open, so its folio closes at zero; one in
                // the house has paid half of its charges.
                qint64 paid = inHouse ? debit / 2 : debit - credit;
                qint64 back = 0;
                // Some departed guests overpay by 15.000 and get it back on leaving. With 300000
                // owed, 315000 is paid and 15000 returned under code 56, so the folio still closes
                // at zero.
                if (!inHouse && chance(3)) {
                    back = 15000;
                    paid += back;
                }
                ++receiptNo;
                vouchers.add({num(receiptNo), "52"});
                lines.push_back({52, 0, paid, payDay, inMinute + 5, receiptNo, 0});
                receipts.add({num(receiptNo), money(paid), date(payDay), time(inMinute + 5),
                              text(room), text(main.name), num(pick(4)), text(payment), "''", "''",
                              num(invoice), num(shiftOf(payDay, inMinute + 5)), num(opId),
                              num(pf)});
                if (back) {
                    lines.push_back({56, back, 0, out, outMinute - 5, ++refundNo, 0});
                    vouchers.add({num(refundNo), "56"});
                    refunds.add({num(refundNo), money(back), date(out), time(outMinute - 5),
                                 text(room), text(main.name), num(shiftOf(out, outMinute - 5)),
                                 num(invoice), num(pf), num(opId)});
                }
            } else if (agency != 0 && !inHouse) {
                // A company's departed stay is closed by a code 50 credit for the whole open
                // amount, which moves to the company's balance. Company stays still in the house
                // get no closing line yet.
                const qint64 owed = debit - credit;
                lines.push_back({50, 0, owed, out, outMinute, 0, 0});
                qint64& balance = companyBalance[agency];
                balance += owed;
                // The invoice number is padded to six digits, so 123 is stored as 000123, the same
                // form the checkout log row uses.
                movement.add({num(agency), text(main.name), text(room), num(pf), date(out),
                              text(QByteArray::number(invoice).rightJustified(6, '0')), "0",
                              money(owed), money(balance), text(num(shiftOf(out, outMinute))),
                              "''"});
                // One in five of these debts is settled in full, which brings the balance back to
                // what it was before this stay.
                if (chance(20)) {
                    balance -= owed;
                    movement.add({num(agency), text(ansi("سداد")), "''", "0", date(out.addDays(3)),
                                  text(num(receiptNo + 1)), money(owed), "0", money(balance), "'0'",
                                  "'RECEIPT'"});
                }
            }

            // Guest rows.
            for (int g = 0; g < guests; ++g) {
                const Person& p = g == 0 ? main : people[size_t(pick(poolSize))];
                // Raised for guests in the house too, so the IDs written to trans ascend but have
                // gaps.
                ++guestId;
                if (inHouse) {
                    // Holds the planned leaving date and the shift of arrival; the history row
                    // below carries the shift of departure instead.
                    tenants.add({text(p.name), text(room), num(pf), num(invoice), num(agency),
                                 num(p.nation), date(d), time(inMinute), date(out), text(p.bd),
                                 text(p.bp), text(p.passport), text(p.gender), text(p.job),
                                 g == 0 ? "1" : "0", num(guests), num(shiftOf(d, inMinute)),
                                 num(opId)});
                } else {
                    trans.add({num(guestId),
                               text(p.name),
                               text(room),
                               num(pf),
                               num(invoice),
                               num(agency),
                               num(p.nation),
                               date(d),
                               time(inMinute),
                               date(out),
                               time(outMinute),
                               text(p.bd),
                               text(p.bp),
                               text(p.passport),
                               text(p.gender),
                               text(p.job),
                               g == 0 ? "1" : "0",
                               num(guests),
                               num(shiftOf(out, outMinute)),
                               num(opId),
                               "0"});
                    ++totals.historyGuests;
                }
            }
            // Folio lines and their service details.
            // The guest ledger keeps a departed stay's lines, marked checked out,
            // beside their copies in the history ledger.
            Batch& details = inHouse ? openDetails : oldDetails;
            for (const Line& l : lines) {
                // Lines are built with state 0 or 2 only; a departed stay turns its 0 into 1 here,
                // while cancelled lines stay cancelled.
                const int state = inHouse ? (l.state == 2 ? 2 : 0) : (l.state == 2 ? 2 : 1);
                // Initializing the list directly from the braces keeps its values alive as long as
                // row, which is used twice below. A list filled by a later assignment would point
                // at values already gone.
                const std::initializer_list<QByteArray> row = {num(pf),
                                                               num(invoice),
                                                               text(room),
                                                               num(l.code),
                                                               num(shiftOf(l.day, l.minute)),
                                                               date(l.day),
                                                               time(l.minute),
                                                               num(l.doc),
                                                               num(state),
                                                               num(opId),
                                                               money(l.debit),
                                                               money(l.credit),
                                                               num(agency)};
                // The live ledger receives the lines of every stay, departed or not, because the
                // daily statements at the end are summed from it alone.
                openLines.add(row);
                if (!inHouse) oldLines.add(row);
                // Only rent and services, codes below 50, have detail rows; payments, transfers,
                // discounts and refunds do not.
                if (l.code == 1 || (l.code >= 2 && l.code < 50))
                    details.add(
                        {num(l.doc), text(room), text(l.code == 1 ? rentCaption : ansi("خدمات")),
                         text(l.code == 1 ? rentCaption : ansi("وجبة")), "1", money(l.debit),
                         money(l.debit), date(l.day), time(l.minute), num(shiftOf(l.day, l.minute)),
                         num(pf), num(invoice), "0", num(l.code)});
            }
            log.add({text(operators[opId - 1]), date(d), time(inMinute), text(checkIn),
                     text(main.name), "'DESK1'", text(room), num(pf)});
            if (services)
                log.add({text(operators[opId - 1]), date(d), time(inMinute + 60), text(posting),
                         "''", "'DESK2'", text(room), num(pf)});
            if (inHouse) {
                occupied[r] = 1;
                portfolio.add({num(pf), text(room)});
                ++totals.inHouseStays;
                // Counts only the lines of stays in the house, so it is smaller than the row count
                // of newdaily, which also holds the departed ones.
                totals.openLines += qint64(lines.size());
            } else {
                log.add(
                    {text(operators[opId - 1]), date(out), time(outMinute), text(checkOut),
                     text(ansi(" فاتورة ") + QByteArray::number(invoice).rightJustified(6, '0')),
                     "'DESK1'", text(room), "0"});
                ++totals.departedStays;
                totals.historyLines += qint64(lines.size());
            }
        }
        if (day % 90 == 89 || day == today - 1)
            say(QString("%1: %2 departed stays, %3 history lines, %4 s")
                    .arg(d.toString("yyyy-MM-dd"))
                    .arg(totals.departedStays)
                    .arg(totals.historyLines)
                    .arg(clock.elapsed() / 1000));
    }
    // These rows must reach the server before the statement query reads newdaily. A new batch in
    // the day loop belongs in this list.
    for (Batch* b : {&trans, &tenants, &oldLines, &openLines, &oldDetails, &openDetails, &receipts,
                     &oldReceipts, &refunds, &movement, &log, &screen, &portfolio, &vouchers})
        b->flush();
    // invno ends with one number more than the stays used, the next invoice to give out.
    invoices.add({num(invoice + 1)});
    invoices.flush();
    totals.logRows = log.rows();

    // Room states: the occupied rooms, a few under preparation or maintenance.
    {
        Batch status(c, "status", "Room, Status, Description");
        const QByteArray names[] = {ansi("شاغرة"), ansi("مشغولة"), ansi("تحت التجهيز"),
                                    ansi("تحت الصيانة")};
        for (size_t r = 0; r < rooms.size(); ++r) {
            // The value is both the stored status and the index into names. Occupied rooms use no
            // draw; of the others 10 percent get 2 and about 2.7 percent get 3.
            const int s = occupied[r] ? 1 : chance(10) ? 2 : chance(3) ? 3 : 0;
            status.add({text(rooms[r]), num(s), text(names[s])});
        }
        status.flush();
    }

    // Shifts: three a day, all closed but today's.
    {
        Batch shifts(c, "shifts", "ShiftNo, XDATE, XTIME, OPERATOR, CASH_MONEY, RETURNSS");
        // Closing times come out as 07:50, 15:50 and 23:50, ten minutes before each shift ends.
        for (int day = 0; day < today; ++day)
            for (int k = 1; k <= 3; ++k)
                shifts.add({num(day * 3 + k), date(first.addDays(day)), time(k * 8 * 60 - 10),
                            text(operators[k]), "0", "0"});
        shifts.flush();
        // Follows the last closed shift: 365 days write shifts 1 to 1095, and the open one is
        // 1096. The counter is set so that the next inserted shift gets that number.
        totals.openShift = today * 3 + 1;
        run(c, "ALTER TABLE `shifts` AUTO_INCREMENT = " + num(totals.openShift));
    }
    // The next folio opened continues after the last number given to a stay, including departed
    // ones that have no row in portfolio.
    run(c, "ALTER TABLE `portfolio` AUTO_INCREMENT = " + num(pf + 1));

    // A posted statement for every closed day, from the day's ledger lines.
    say("posting the daily statements");
    // One row per day with each service code in its own column and the totals beside them.
    // Cancelled lines are left out, as they were from the stays' own sums.
    run(c,
        "INSERT INTO dailystatementnew (XDate, RoomRate, Rest02, Rest03, Rest04, Cafe05, "
        "Telephone, Laundry, CompCredit, Deposite, Discount, TransTo, TransFrom, PaidOut, "
        "SumDebit, SumCredit) "
        "SELECT XDate, SUM(IF(ServCode=1, Debit, 0)), SUM(IF(ServCode=2, Debit, 0)), "
        "SUM(IF(ServCode=3, Debit, 0)), SUM(IF(ServCode=4, Debit, 0)), SUM(IF(ServCode=5, Debit, "
        "0)), SUM(IF(ServCode=8, Debit, 0)), SUM(IF(ServCode=10, Debit, 0)), SUM(IF(ServCode=50, "
        "Credit, 0)), SUM(IF(ServCode=52, Credit, 0)), SUM(IF(ServCode=53, Credit, 0)), "
        "SUM(IF(ServCode=54, Credit, 0)), SUM(IF(ServCode=55, Debit, 0)), SUM(IF(ServCode=56, "
        "Debit, 0)), SUM(Debit), SUM(Credit) FROM newdaily WHERE CheckedOut <> 2 AND XDate < " +
            date(plan.businessDate) + " GROUP BY XDate");
    // Days without a line are posted too, so the business date follows.
    run(c, "INSERT IGNORE INTO dailystatementnew (XDate) VALUES (" +
               date(plan.businessDate.addDays(-1)) + ")");
    // Refreshes the index statistics after the bulk load, so that the server plans later queries
    // on the real table sizes.
    run(c,
        "ANALYZE TABLE trans, transnewdaily, transinvdetails, newdaily, tenantd, traceop, "
        "trans_receipt, movement, status");
    say(QString("done: %1 departed stays, %2 history guests, %3 history lines, %4 in house, %5 "
                "open lines, %6 log rows, %7 s")
            .arg(totals.departedStays)
            .arg(totals.historyGuests)
            .arg(totals.historyLines)
            .arg(totals.inHouseStays)
            .arg(totals.openLines)
            .arg(totals.logRows)
            .arg(clock.elapsed() / 1000));
    return totals;
}

}  // namespace BigHotel
