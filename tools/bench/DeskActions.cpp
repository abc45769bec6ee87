#include "DeskActions.h"

#include <mysql.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QThread>
#include <QWindow>
#include <memory>

#include "cashier/ReceiptSave.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TNEW1Preview_Invoice.h"
#include "cashier/TRecovery_Data.h"
#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/Numbering.h"
#include "core/TMF.h"
#include "core/Tcheck_user.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PagedQueryModel.h"
#include "platform/QueryModel.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "rack/TRoomRack.h"
#include "reception/CheckInSave.h"
#include "reception/RoomMoves.h"
#include "reception/TApplicationForm.h"
#include "reception/TName_Rep.h"
#include "reports/RevenueStatement.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_Exit.h"
#include "reports/TMoney_Movement.h"
#include "reports/TNewBalances.h"
#include "reports/TSearch_Passport.h"
#include "reports/TTraceOp.h"

namespace Bench {
namespace {

QString First(db::Connection& c, const QString& sql) {
    db::Query q(&c);
    q.SQL.setText(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

CheckInEntry WalkIn(const QString& room, const QDate& day, int n) {
    CheckInEntry e;
    e.room = room;
    e.guestName = QStringLiteral("سالم عمر الفيتوري %1").arg(n);
    e.nationId = QStringLiteral("1");
    e.gender = e.genderText = QStringLiteral("ذكر");
    e.birthDate = QDate(1980, 5, 17);
    e.passport = QStringLiteral("B%1").arg(900000 + n);
    e.job = QStringLiteral("مهندس");
    e.birthPlace = QStringLiteral("طرابلس");
    e.arrival = day;
    e.departure = day.addDays(2);
    e.guestType = 0;
    e.guestTypeText = QStringLiteral("نزلاء");
    e.agencyId = QStringLiteral("0");
    e.agencyName = QStringLiteral("نقدي");
    e.agencyNameListed = true;
    return e;
}

// The first cash stay in house, its folio settled with a receipt or a refund
// line so that it can be checked out; `undoable`: only a stay whose folio has
// lines under its invoice number (one whose check-out can be undone), with or
// without a Portfolio row (an undone check-out does not write it back).
QString SettledCashRoom(db::Connection& c, bool undoable = false) {
    const QString room =
        undoable
            ? First(c, QStringLiteral("SELECT t.RoomNo FROM tenantd t JOIN price r ON r.Room = "
                                      "t.RoomNo WHERE t.GStatus = 1 AND t.AgencyID = 0 AND EXISTS "
                                      "(SELECT 1 FROM newdaily n WHERE n.PF = t.PF AND n.Invoce_No "
                                      "= t.Invoce_No) ORDER BY t.PF LIMIT 1"))
            : First(c, QStringLiteral("SELECT p.RoomNo FROM portfolio p JOIN tenantd t ON t.PF = "
                                      "p.PF AND t.GStatus = 1 AND t.AgencyID = 0 JOIN price r ON "
                                      "r.Room = p.RoomNo ORDER BY p.PF LIMIT 1"));
    if (room.isEmpty()) return room;
    const int pf =
        First(
            c,
            QStringLiteral("SELECT PF FROM tenantd WHERE RoomNo = '%1' AND GStatus = 1").arg(room))
            .toInt();
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("SELECT SUM(Debit) - SUM(Credit) AS Owed, MAX(Invoce_No) AS Inv "
                               "FROM newdaily WHERE PF = :X1 AND CheckedOut = 0"),
                {{QStringLiteral("X1"), pf}});
    q.Open();
    const Money owed = q.FieldByName(QStringLiteral("Owed")).AsMoney();
    if (owed != Money())
        db::Exec(c,
                 QStringLiteral("INSERT INTO newdaily (PF, Invoce_No, Room, ServCode, XDate, "
                                "XTime, CheckedOut, OpID, Debit, Credit) VALUES (:X1, :X2, :X3, "
                                ":X4, :X5, '10:00:00', 0, 1, :X6, :X7)"),
                 {{QStringLiteral("X1"), pf},
                  {QStringLiteral("X2"), int(q.FieldByName(QStringLiteral("Inv")).AsInteger())},
                  {QStringLiteral("X3"), room},
                  {QStringLiteral("X4"), owed > Money() ? 52 : 56},
                  {QStringLiteral("X5"), MF->session.businessDate.date()},
                  {QStringLiteral("X6"), owed > Money() ? Money() : -owed},
                  {QStringLiteral("X7"), owed > Money() ? owed : Money()}});
    return room;
}

// What the actions keep between their preparation and their run.
struct State {
    std::unique_ptr<TExitFormNew> folio;
    std::unique_ptr<TName_Rep> names;
    std::unique_ptr<TApplicationForm> checkIn;
    std::unique_ptr<TDaily_Enter> arrivals;
    int arrivalsPages = 0;  // the pages of the arrivals' first print
    // The list window a run left open (its memory is measured with it open).
    std::unique_ptr<QDialog> shown;
    QStringList prefixes;  // the commonest first one, two and three letters of the names
    QString passport;
    std::unique_ptr<TRoomRack> rack;
    QString room;
    int n = 0;
    int pf = 0;
    int invoice = 0;
    // The guest move's two rooms of one party: the room the next run moves
    // a guest out of, the room it moves him into, and the room he started in.
    QString moveFrom, moveTo, moveStart;
};

qint64 paintNs = 0;  // spent painting so far

// What the operator waits for: the window (or the part of it that changed)
// painted with what it now shows.
bool Painted(QWidget& w) {
    QElapsedTimer t;
    t.start();
    const bool painted = !w.grab().isNull();
    paintNs += t.nsecsElapsed();
    return painted;
}

// A list window opened as the desk opens it (shown, which sets its
// defaults), over the period [from, to], with its first screen of rows
// painted; the window stays open until the next action is prepared.
template <class Window>
bool ShowPeriod(State& s, const QDate& from, const QDate& to) {
    std::unique_ptr<Window> w;
    if constexpr (std::is_constructible_v<Window, Session&>)
        w = std::make_unique<Window>(MF->session);
    else
        w = std::make_unique<Window>();
    w->show();
    w->DT1->setDate(from);
    w->DT2->setDate(to);
    w->b1->click();
    const bool shown = w->Model->rowCount() > 0 && Painted(*w);
    s.shown = std::move(w);
    return shown;
}

// The payments list opened as the desk opens it, over the dates [from, to],
// with its first screen of rows painted; it stays open until the next action
// is prepared.
bool ShowPayments(State& s, const QDate& from, const QDate& to) {
    auto w = std::make_unique<TMoney_Movement>(MF->session);
    w->show();
    w->DTP1->setDate(from);
    w->DTP2->setDate(to);
    w->b1->click();
    const bool shown = w->Model->rowCount() > 0 && Painted(*w);
    s.shown = std::move(w);
    return shown;
}

// The run's clock, and when the operator's wait ended (-1: at the run's end).
QElapsedTimer runClock;
qint64 waitEndedNs = -1;

// Ends the operator's wait at the first paint of a grid's rows: the grid's
// rows painted on screen, timed as the rest of the windows' painting.
class FirstRowsPainted : public QObject {
  public:
    explicit FirstRowsPainted(DbGrid& grid) : grid_(grid) {
        grid.viewport()->installEventFilter(this);
    }
    bool painted = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted || event->type() != QEvent::Paint || grid_.model()->rowCount() == 0)
            return false;
        painted = true;
        // The paint goes on to the grid from here, so its end is known.
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(watched, event);
        paintNs += t.nsecsElapsed();
        waitEndedNs = runClock.nsecsElapsed();
        return true;
    }

  private:
    DbGrid& grid_;
};

// Ctrl+End (or End) in the grid of the list window a preparation left
// showing its first rows: its last row current, painted.
bool LastRowByKeys(State& s, DbGrid& grid, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    grid.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, modifiers);
    QCoreApplication::sendEvent(&grid, &end);
    const QAbstractItemModel& m = *grid.model();
    const bool last =
        m.rowCount() > 0 && grid.currentRow() == m.rowCount() - 1 && !m.canFetchMore({});
    return last && Painted(*s.shown);
}

// Whether the grid's model counts its list's length, or reads a page far
// from those it holds, off the window's thread still (`what`: "counting",
// "reading"; a model that does neither so never does).
bool Busy(QAbstractItemModel& m, const char* what = "counting") {
    bool busy = false;
    return QMetaObject::invokeMethod(&m, what, Qt::DirectConnection, Q_RETURN_ARG(bool, busy)) &&
           busy;
}

// The longest the window's event loop stops over `steps`: each step, and
// each turn of the loop after it, timed apart (the events that follow a
// step answered as they come, until the grid's list has its length and the
// rows it shows, or five seconds went by); the run's time.
bool LongestStop(const std::function<DbGrid*()>& grid,
                 const std::vector<std::function<bool()>>& steps) {
    qint64 longest = 0;
    QElapsedTimer slice;
    for (const auto& step : steps) {
        slice.start();
        if (!step()) return false;
        longest = std::max(longest, slice.nsecsElapsed());
        QElapsedTimer waited;
        waited.start();
        do {
            slice.restart();
            QCoreApplication::processEvents();
            longest = std::max(longest, slice.nsecsElapsed());
            if (!Busy(*grid()->model()) && !Busy(*grid()->model(), "reading")) break;
            QThread::msleep(1);
        } while (waited.elapsed() < 5000);
    }
    waitEndedNs = longest;
    return true;
}

// The checked-out invoices' window open on screen over the period [from,
// to], as the cashier has it before pressing "عرض"; it stays open until the
// next action is prepared.
bool OpenInvoices(State& s, const QDate& from, const QDate& to) {
    auto w = std::make_unique<TNEW1Preview_Invoice>(MF->session);
    w->show();
    QElapsedTimer waited;
    waited.start();
    while (!w->windowHandle()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // painted
    w->DT1->setDate(from);
    w->DT2->setDate(to);
    const bool exposed = w->windowHandle()->isExposed();
    s.shown = std::move(w);
    return exposed;
}

// The search as the cashier presses it, until the first screen of the list
// is painted (the count of invoices found and its message may come after it:
// they are run and answered, not timed). A list that is painted only when the
// message's box lets the window paint is painted after the search here.
bool ShowInvoices(State& s) {
    auto& w = static_cast<TNEW1Preview_Invoice&>(*s.shown);
    FirstRowsPainted first(*w.DBGrid1);
    w.SB2->click();
    if (!first.painted) QCoreApplication::processEvents();
    return w.Model->rowCount() > 0 && first.painted;
}

// The folio window shows a stay: its folio number and its guests.
bool FolioShown(const TExitFormNew& folio) {
    return !folio.edtPF->text().isEmpty() && folio.CB1->count() > 0;
}

// The rack of the hotel's member, opened and painted once.
bool OpenRack(State& s) {
    if (s.rack) return true;
    const QStringList members = RackMembersFor(MF->session.hotelCode);
    if (members.isEmpty()) return false;
    s.rack = std::make_unique<TRoomRack>(MF->session, nullptr, members.first());
    s.rack->show();
    return Painted(*s.rack);
}

// The pages the printout of the whole list the window shows takes at the
// least, a row a line: its rows counted on the server, laid out under the
// window's own heading (a row whose texts wrap takes more room).
int PagesOfWholeList(db::Connection& c, const TDaily_Enter& w) {
    const ReportStatement list = w.statement();
    ReportStatement count;
    count.Add(QStringLiteral("select count(*) from (")).Add(list.Text()).Add(QStringLiteral(") l"));
    for (const auto& p : list.Params()) count.Bind(p.first, p.second);
    db::Query q(&c);
    count.ApplyTo(q);
    q.Open();
    Report r = w.Printout();
    r.SetRowSource(int(q.Fields(0).AsInteger()), [](int, const QString&) { return QVariant(); });
    return r.PageCount();
}

int previewPages = 0;
// End pressed in the next preview shown, before its pages are counted.
bool endInPreview = false;
bool endReached = false;

// End in a preview showing its first page: the longest the window goes
// without answering until its last page is painted is the run's time.
bool LastPreviewPage(ReportPreview& preview) {
    QElapsedTimer slice;
    qint64 longest = 0;
    slice.start();
    preview.BLast->click();
    QCoreApplication::processEvents();
    longest = slice.nsecsElapsed();
    QElapsedTimer waited;
    waited.start();
    while (preview.currentPage() == 1 && waited.elapsed() < 60000) {
        slice.restart();
        QCoreApplication::processEvents();
        longest = std::max(longest, slice.nsecsElapsed());
    }
    slice.restart();
    const bool painted = Painted(preview);
    longest = std::max(longest, slice.nsecsElapsed());
    waitEndedNs = longest;
    return painted && preview.currentPage() > 1 && preview.currentPage() == preview.pageCount();
}

}  // namespace

qint64 StatementsSent(db::Connection& c) {
    const char* sql = "SHOW SESSION STATUS LIKE 'Questions'";
    if (mysql_real_query(c.handle(), sql, qstrlen(sql)) != 0) return -1;
    MYSQL_RES* res = mysql_store_result(c.handle());
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    const qint64 n = row && row[1] ? QByteArray(row[1]).toLongLong() : -1;
    if (res) mysql_free_result(res);
    return n;
}

void RunStarts() {
    waitEndedNs = -1;
    runClock.start();
}

qint64 RunNs() {
    return waitEndedNs >= 0 ? waitEndedNs : runClock.nsecsElapsed();
}

int AnswerPreview(QDialog& d) {
    auto* preview = qobject_cast<ReportPreview*>(&d);
    if (!preview) return -1;
    // Shown as the operator sees it: the window with its first page painted.
    preview->show();
    Painted(*preview);
    // The operator's wait ends with the first page on screen; the count of
    // the pages may follow.
    if (endInPreview) {
        endInPreview = false;
        endReached = LastPreviewPage(*preview);
    } else if (waitEndedNs < 0) {
        waitEndedNs = runClock.nsecsElapsed();
    }
    if (preview->paintedPages().contains(1)) previewPages += preview->pageCount();
    preview->hide();
    return QDialog::Rejected;
}

int PreviewPages() {
    return previewPages;
}

qint64 PaintNs() {
    return paintNs;
}

void SignInDesk(db::Connection& c) {
    MF->FormActivate();
    MF->session.operatorName = QStringLiteral("admin");
    MF->session.operatorId = 1;
    MF->session.operatorLevel = 9;
    MF->OperatorIDNo = 1;
    MF->NewMainOperatorID = 1;
    MF->OperatorLevel = 9;
    MF->session.shiftNo = First(c, QStringLiteral("SELECT MAX(ShiftNo) + 1 FROM shifts")).toInt();
    MF->GenPCName = QStringLiteral("BENCH");
    MF->session.workstation = QStringLiteral("BENCH");
    const QDate day = Last_Closed_Day(c).addDays(1);
    MF->ToDaySystemDate = QDateTime(day, QTime(0, 0));
    MF->session.businessDate = MF->ToDaySystemDate;
    MF->TempFileName = QStringLiteral("TempPC1");
    MF->TempSplitFileName = QStringLiteral("MasterTempPC1");
    MF->HotelReceiptNo = 1;
    MF->GenF8 = true;
    Clock::setFixed(QDateTime(day, QTime(11, 0)));
}

std::vector<Action> DeskActions(db::Connection& c) {
    auto s = std::make_shared<State>();
    const QDate day = MF->session.businessDate.date();
    // The folio window open and painted, as the desk has it before a room
    // is typed.
    auto newFolio = [s] {
        s->folio = std::make_unique<TExitFormNew>(MF->session);
        s->folio->confirmedOperatorId = MF->NewMainOperatorID;
        s->folio->FormActivate();
        s->folio->show();
        Painted(*s->folio);
    };
    auto showFolio = [s, newFolio](const QString& room) {
        s->room = room;
        newFolio();
        if (room.isEmpty()) return false;
        s->folio->edtRoomNo->setText(room);
        s->folio->RoomEnter();
        return FolioShown(*s->folio);
    };
    // The rooms in house by folio number, taken in turn.
    auto inHouse = [&c, s](const char* order) {
        const int rooms =
            First(c, QStringLiteral("SELECT COUNT(*) FROM portfolio JOIN price ON Room = RoomNo"))
                .toInt();
        return First(c, QStringLiteral("SELECT RoomNo FROM portfolio JOIN price ON Room = RoomNo "
                                       "ORDER BY PF %1 LIMIT %2, 1")
                            .arg(QLatin1String(order))
                            .arg(rooms > 0 ? s->n++ % rooms : 0));
    };
    auto search = [s](const QString& prefix) -> Action {
        return {QStringLiteral("guest search in history: \"%1\"").arg(prefix),
                [s] {
                    if (!s->names) {
                        s->names = std::make_unique<TName_Rep>(MF->session, MF);
                        s->names->show();
                    }
                    return true;
                },
                [s, prefix] {
                    s->names->Find_Similar_In_Trans(prefix);
                    return s->names->Model->rowCount() > 0 && Painted(*s->names);
                }};
    };
    std::vector<Action> out{
        {QStringLiteral("sign-in and start with room counters"), [] { return true; },
         [] {
             Tcheck_user d(MF->session, *MF, MF);
             d.FormActivate();
             // A receptionist (operator 2, level 1) signs in.
             d.CB3->setEditText(QStringLiteral("2"));
             d.CB3Exit();
             d.Edit2->setText(QStringLiteral("2222"));  // the demo password of operator 2
             d.SpeedButton1Click();
             MF->FormActivate();
             MF->Refresh_Room_Counters();
             MF->Load_Rights(MF->session.operatorName);
             MF->Load_Notes_From_Reminder_Table();
             return d.result() == QDialog::Accepted;
         }},
        {QStringLiteral("open a stay's folio"),
         [s, inHouse, newFolio] {
             newFolio();
             s->room = inHouse("");
             return !s->room.isEmpty();
         },
         [s] {
             s->folio->edtRoomNo->setText(s->room);
             s->folio->RoomEnter();
             return FolioShown(*s->folio) && Painted(*s->folio);
         }},
        // The same with the window built, activated and shown first, as the
        // desk opens it.
        {QStringLiteral("folio with its window built"),
         [s, inHouse] {
             s->folio.reset();
             s->room = inHouse("");
             return !s->room.isEmpty();
         },
         [s] {
             s->folio = std::make_unique<TExitFormNew>(MF->session);
             s->folio->confirmedOperatorId = MF->NewMainOperatorID;
             s->folio->FormActivate();
             s->folio->show();
             s->folio->edtRoomNo->setText(s->room);
             s->folio->RoomEnter();
             return FolioShown(*s->folio) && Painted(*s->folio);
         }},
        {QStringLiteral("post a service line"),
         [inHouse, showFolio] { return showFolio(inHouse("DESC")); },
         [s] {
             const QString before = s->folio->DebitTot->text();
             s->folio->CCB1->setEditText(QStringLiteral("2"));
             s->folio->CCB2->setEditText(QStringLiteral("المطعم"));
             s->folio->Edit4->setText(QString::number(5000 + ++s->n));
             s->folio->Edit6->setText(QStringLiteral("12"));
             s->folio->BB2Click();
             return s->folio->DebitTot->text() != before;
         }},
        {QStringLiteral("invoice-only check-out"),
         [&c, showFolio] { return showFolio(SettledCashRoom(c)); },
         [&c, s] {
             const QString pf = s->folio->edtPF->text();
             s->folio->RGPrint->setCurrentIndex(2);
             s->folio->B9Click();
             return First(c, QStringLiteral("SELECT COUNT(*) FROM tenantd WHERE PF = ") + pf) ==
                    QLatin1String("0");
         }},
        {QStringLiteral("room check-out with its move to history"),
         [&c, showFolio] { return showFolio(SettledCashRoom(c)); },
         [&c, s] {
             s->folio->RGPrint->setCurrentIndex(2);
             s->folio->B4Click();
             return First(c, QStringLiteral("SELECT Status FROM status WHERE Room = '%1'")
                                 .arg(s->room)) == QLatin1String("2");
         }},
        {QStringLiteral("cash receipt"),
         [&c, s, inHouse] {
             s->room = inHouse("");
             if (s->room.isEmpty()) return false;
             s->pf =
                 First(c,
                       QStringLiteral("SELECT PF FROM portfolio WHERE RoomNo = '%1'").arg(s->room))
                     .toInt();
             s->invoice = First(c, QStringLiteral("SELECT MAX(Invoce_No) FROM tenantd WHERE PF "
                                                  "= %1")
                                       .arg(s->pf))
                              .toInt();
             return s->pf > 0;
         },
         [&c, s] {
             ReceiptEntry e;
             e.number = QStringLiteral("0000001");
             e.automatic = true;
             e.roomText = e.rmNo = s->room;
             e.pf = s->pf;
             e.payer = QStringLiteral("سالم احمد");
             e.amount = QStringLiteral("10.000");
             e.description = QStringLiteral("مدفـــوع تحت الحسـاب");
             e.descriptionIndex = 1;
             e.paymentIndex = 0;
             e.invoiceNo = s->invoice;
             return Save_Receipt(MF->session, e, [] { return 1; }).saved;
         }},
        // A stay checked out through the folio (not timed), brought back.
        {QStringLiteral("undo a check-out"),
         [&c, s, showFolio] {
             if (!showFolio(SettledCashRoom(c, true))) return false;
             s->pf = s->folio->edtPF->text().toInt();
             s->invoice = First(c, QStringLiteral("SELECT MAX(Invoce_No) FROM tenantd WHERE PF "
                                                  "= %1")
                                       .arg(s->pf))
                              .toInt();
             s->folio->RGPrint->setCurrentIndex(2);
             s->folio->B4Click();
             return First(
                        c,
                        QStringLiteral("SELECT COUNT(*) FROM tenantd WHERE PF = %1").arg(s->pf)) ==
                    QLatin1String("0");
         },
         [&c, s] {
             TRecovery_Data w(MF->session);
             w.E1->setText(QString::number(s->invoice));
             w.B1Click();
             return First(
                        c,
                        QStringLiteral("SELECT COUNT(*) FROM tenantd WHERE PF = %1").arg(s->pf)) !=
                    QLatin1String("0");
         }},
        {QStringLiteral("check-in save of a walk-in"),
         [&c, s] {
             // A vacant room, or one left under preparation made ready.
             for (int status : {0, 2}) {
                 s->room = First(c, QStringLiteral("SELECT Room FROM status JOIN price USING "
                                                   "(Room) WHERE Status = %1 AND Room NOT IN "
                                                   "(SELECT RoomNo FROM tenantd) LIMIT 1")
                                        .arg(status));
                 if (s->room.isEmpty()) continue;
                 c.ExecSQL(
                     QStringLiteral("UPDATE status SET Status = 0 WHERE Room = '%1'").arg(s->room));
                 return true;
             }
             return false;
         },
         [s, day] { return Check_In_Guest(MF->session, WalkIn(s->room, day, ++s->n)).saved; }},
        // A guest moved into another occupied room of his party, and in the
        // next run back again, so that after the runs each guest is where
        // he was (a run left half done is moved back once, untimed).
        {QStringLiteral("guest move into another room of the party"),
         [&c, s] {
             if (s->moveFrom.isEmpty()) {
                 db::Query q(&c);
                 q.SQL.setText(QStringLiteral(
                     "SELECT a.RoomNo AS A, b.RoomNo AS B FROM (SELECT RoomNo, MIN(AgencyID) AS "
                     "Ag FROM tenantd GROUP BY RoomNo HAVING COUNT(*) >= 2 AND SUM(GStatus = 0) "
                     ">= 1 AND MIN(AgencyID) = MAX(AgencyID)) a JOIN (SELECT RoomNo, "
                     "MIN(AgencyID) AS Ag FROM tenantd GROUP BY RoomNo HAVING COUNT(*) < 10 AND "
                     "MIN(AgencyID) = MAX(AgencyID)) b ON b.Ag = a.Ag AND b.RoomNo <> a.RoomNo "
                     "JOIN price ON Room = b.RoomNo ORDER BY a.RoomNo, b.RoomNo LIMIT 1"));
                 q.Open();
                 if (q.IsEmpty()) return false;
                 s->moveStart = s->moveFrom = q.FieldByName(QStringLiteral("A")).AsString();
                 s->moveTo = q.FieldByName(QStringLiteral("B")).AsString();
             }
             s->pf = First(c, QStringLiteral("SELECT MAX(ID) FROM tenantd WHERE RoomNo = '%1' AND "
                                             "GStatus = 0")
                                  .arg(s->moveFrom))
                         .toInt();
             return s->pf > 0;
         },
         [s] {
             if (MoveGuest(MF->session, s->pf, s->moveFrom, s->moveTo) != GuestMoveResult::Moved)
                 return false;
             std::swap(s->moveFrom, s->moveTo);
             return true;
         },
         false,
         [&c, s] {
             if (!s->moveFrom.isEmpty() && s->moveFrom != s->moveStart) {
                 const int id = First(c, QStringLiteral("SELECT MAX(ID) FROM tenantd WHERE "
                                                        "RoomNo = '%1' AND GStatus = 0")
                                             .arg(s->moveFrom))
                                    .toInt();
                 MoveGuest(MF->session, id, s->moveFrom, s->moveTo);
             }
             s->moveFrom.clear();
         }},
        search(QStringLiteral("م")),
        search(QStringLiteral("محم")),
        search(QStringLiteral("زينب علي")),
        {QStringLiteral("revenue statement prepare and post"),
         [&c, day] {
             db::Exec(c, QStringLiteral("DELETE FROM dailystatementnew WHERE XDate = :X1"),
                      {{QStringLiteral("X1"), day}});
             return true;
         },
         [&c, day] {
             using namespace RevenueStatement;
             const Prepared p = Prepare(c, Variant::Vintaro, day);
             if (p.outcome != Prepared::Outcome::Prepared) return false;
             return WritePost(c, Variant::Vintaro, p.row) == PostOutcome::Posted;
         },
         false,
         // The day it closed opened again: the hotel stays on its business
         // date, run after run.
         [&c, day] {
             db::Exec(c, QStringLiteral("DELETE FROM dailystatementnew WHERE XDate = :X1"),
                      {{QStringLiteral("X1"), day}});
         }},
        // The rack of the hotel's member opened and painted (not timed), then
        // read again from the rooms' status and painted, as at each return
        // to it.
        {QStringLiteral("room rack repaint"), [s] { return OpenRack(*s); },
         [s] {
             const int before = s->rack->repaints;
             s->rack->FormActivate();
             return s->rack->repaints > before && Painted(*s->rack);
         }},
        // The mouse reaches an occupied room of the plan: its guests fill the
        // panels under the plan.
        {QStringLiteral("room rack hover over an occupied room"),
         [&c, s] {
             if (!OpenRack(*s)) return false;
             QSet<QString> plan;
             for (const RackRoomCell& cell : s->rack->member().cells) plan.insert(cell.room);
             s->room.clear();
             db::Query q(&c);
             q.SQL.setText(
                 QStringLiteral("SELECT RoomNo FROM tenantd WHERE GStatus = 1 ORDER BY PF"));
             q.Open();
             for (q.First(); !q.Eof() && s->room.isEmpty(); q.Next())
                 if (plan.contains(q.Fields(0).AsString())) s->room = q.Fields(0).AsString();
             return !s->room.isEmpty();
         },
         [s] {
             QLabel* panel = s->rack->Panel1;
             if (!panel && !s->rack->SP.empty()) panel = s->rack->SP.front();
             if (!panel) return false;
             panel->clear();
             s->rack->hoverRoom(s->room, true);
             if (panel->text().isEmpty()) return false;
             // the panels under the plan painted
             bool painted = !s->rack->Panel1 || Painted(*s->rack->Panel1);
             for (QLabel* p : s->rack->SP) painted = painted && Painted(*p);
             return painted;
         }},
        {QStringLiteral("guests' balances"), [] { return true; },
         [s] {
             auto w = std::make_unique<TNewBalances>(MF->session);
             w->show();
             w->RG11->setChecked(true);
             w->b1Click();
             const bool shown = w->Model->rowCount() > 0 && Painted(*w);
             s->shown = std::move(w);
             return shown;
         }},
        // The operation log window over the last closed day.
        {QStringLiteral("operator log of a day"), [] { return true; },
         [s, day] {
             auto w = std::make_unique<TTraceOp>(MF->session);
             w->show();
             w->DT1->setDate(day.addDays(-1));
             w->DT2->setDate(day.addDays(-1));
             w->Show(TTraceOp::Filter::All);
             const bool shown = w->Model->rowCount() > 0 && Painted(*w);
             s->shown = std::move(w);
             return shown;
         }},
    };
    // The actions that write and commit.
    for (Action& a : out)
        a.save = QStringList{QStringLiteral("post a service line"),
                             QStringLiteral("invoice-only check-out"),
                             QStringLiteral("room check-out with its move to history"),
                             QStringLiteral("cash receipt"),
                             QStringLiteral("undo a check-out"),
                             QStringLiteral("check-in save of a walk-in"),
                             QStringLiteral("guest move into another room of the party"),
                             QStringLiteral("revenue statement prepare and post")}
                     .contains(a.name);
    // The check-in form's similar names as the operator types the commonest
    // first letter, first two and first three letters of the names, the
    // list under the name repainted.
    for (int letters : {1, 2, 3})
        out.push_back({QStringLiteral("similar names per keystroke, %1 letter%2")
                           .arg(letters)
                           .arg(letters > 1 ? QStringLiteral("s") : QString()),
                       [&c, s, letters] {
                           if (!s->checkIn) {
                               s->checkIn = std::make_unique<TApplicationForm>(MF->session);
                               s->checkIn->show();
                           }
                           if (s->prefixes.isEmpty())
                               for (int n : {1, 2, 3})
                                   s->prefixes << First(
                                       c, QStringLiteral("SELECT LEFT(TenantN, %1) AS p FROM "
                                                         "personinfo GROUP BY p ORDER BY "
                                                         "COUNT(*) DESC LIMIT 1")
                                              .arg(n));
                           return !s->prefixes.value(letters - 1).isEmpty();
                       },
                       [s, letters] {
                           s->checkIn->Find_Similar(s->prefixes.value(letters - 1));
                           return s->checkIn->DBGrid2->queryModel()->rowCount() > 0 &&
                                  Painted(*s->checkIn->DBGrid2);
                       }});
    // The list windows over a month, a year and five years up to today.
    const struct {
        const char* name;
        QDate from;
    } periods[] = {{"a month", day.addMonths(-1).addDays(1)},
                   {"a year", day.addYears(-1).addDays(1)},
                   {"five years", day.addYears(-5).addDays(1)}};
    for (const auto& p : periods) {
        const QDate from = p.from;
        const QString period = QString::fromLatin1(p.name);
        out.push_back({QStringLiteral("arrivals of ") + period, [] { return true; },
                       [s, from, day] { return ShowPeriod<TDaily_Enter>(*s, from, day); }});
        out.push_back({QStringLiteral("departures of ") + period, [] { return true; },
                       [s, from, day] { return ShowPeriod<TDaily_Exit>(*s, from, day); }});
        out.push_back({QStringLiteral("operator log of ") + period, [] { return true; },
                       [s, from, day] { return ShowPeriod<TTraceOp>(*s, from, day); }});
        out.push_back({QStringLiteral("checked-out invoices of ") + period,
                       [s, from, day] { return OpenInvoices(*s, from, day); },
                       [s] { return ShowInvoices(*s); }});
    }
    // The payments list (receipts and refunds) of a month and of a year.
    for (const auto& p : {periods[0], periods[1]}) {
        const QDate from = p.from;
        out.push_back({QStringLiteral("payments list of ") + QString::fromLatin1(p.name),
                       [] { return true; },
                       [s, from, day] { return ShowPayments(*s, from, day); }});
    }
    // The payments of a month in the window that shows those of a year: the
    // year's rows make way for the month's.
    out.push_back({QStringLiteral("payments list of a month after a year"),
                   [s, day] { return ShowPayments(*s, day.addYears(-1).addDays(1), day); },
                   [s, from = periods[0].from] {
                       auto& w = static_cast<TMoney_Movement&>(*s->shown);
                       w.DTP1->setDate(from);
                       w.b1->click();
                       return w.Model->rowCount() > 0 && Painted(w);
                   }});
    out.push_back({QStringLiteral("passport search"),
                   [&c, s] {
                       if (s->passport.isEmpty())
                           s->passport = First(c, QStringLiteral("SELECT MID(Passport, 2, 4) FROM "
                                                                 "trans ORDER BY Sn LIMIT 1"));
                       return !s->passport.isEmpty();
                   },
                   [s] {
                       auto w = std::make_unique<TSearch_Passport>(MF->session);
                       w->show();
                       w->e1->setText(s->passport);
                       w->b1->click();
                       const bool shown = w->Model->rowCount() > 0 && Painted(*w);
                       s->shown = std::move(w);
                       return shown;
                   }});
    // Ctrl+End and End in the lists read a page at a time, showing their
    // first rows: the last row of the list at once. The lists of a year,
    // the passport search and the widest list of all: the name search with
    // no name typed, among the departed guests.
    {
        const QDate from = day.addYears(-1).addDays(1);
        auto grid = [s] { return static_cast<ReportWindow&>(*s->shown).DBGrid1; };
        const struct {
            QString name;
            std::function<bool()> show;
            std::function<DbGrid*()> grid;
        } lists[] = {
            {QStringLiteral("departures of a year"),
             [s, from, day] { return ShowPeriod<TDaily_Exit>(*s, from, day); }, grid},
            {QStringLiteral("arrivals of a year"),
             [s, from, day] { return ShowPeriod<TDaily_Enter>(*s, from, day); }, grid},
            {QStringLiteral("operator log of a year"),
             [s, from, day] { return ShowPeriod<TTraceOp>(*s, from, day); }, grid},
            {QStringLiteral("checked-out invoices of a year"),
             [s, from, day] { return OpenInvoices(*s, from, day) && ShowInvoices(*s); },
             [s] { return static_cast<TNEW1Preview_Invoice&>(*s->shown).DBGrid1; }},
            {QStringLiteral("passport search"),
             [&c, s] {
                 if (s->passport.isEmpty())
                     s->passport = First(c, QStringLiteral("SELECT MID(Passport, 2, 4) FROM "
                                                           "trans ORDER BY Sn LIMIT 1"));
                 auto w = std::make_unique<TSearch_Passport>(MF->session);
                 w->show();
                 w->e1->setText(s->passport);
                 w->b1->click();
                 const bool shown = w->Model->rowCount() > 0 && Painted(*w);
                 s->shown = std::move(w);
                 return shown;
             },
             grid},
            {QStringLiteral("name search of every departed guest"),
             [s] {
                 auto w = std::make_unique<TName_Rep>(MF->session);
                 w->show();
                 w->RG2->setChecked(true);
                 w->b1->click();
                 const bool shown = w->Model->rowCount() > 0 && Painted(*w);
                 s->shown = std::move(w);
                 return shown;
             },
             [s] { return static_cast<TName_Rep&>(*s->shown).DBGrid1; }},
        };
        for (const auto& l : lists) {
            for (const bool ctrl : {true, false})
                out.push_back(
                    {l.name + (ctrl ? QStringLiteral(", Ctrl+End") : QStringLiteral(", End")),
                     l.show, [s, grid = l.grid, ctrl] {
                         return LastRowByKeys(*s, *grid(),
                                              ctrl ? Qt::ControlModifier : Qt::NoModifier);
                     }});
            // The longest the window does not answer while the list is
            // shown, taken to its end, paged up eight times from there and
            // its scroll bar dragged to the middle and a quarter further.
            out.push_back({l.name + QStringLiteral(", the window's longest stop"),
                           [s] {
                               s->shown.reset();
                               return true;
                           },
                           [s, show = l.show, grid = l.grid] {
                               std::vector<std::function<bool()>> steps{
                                   show, [s, grid] { return LastRowByKeys(*s, *grid()); }};
                               for (int i = 0; i < 8; ++i)
                                   steps.push_back([s, grid] {
                                       QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp,
                                                    Qt::NoModifier);
                                       QCoreApplication::sendEvent(grid(), &up);
                                       return Painted(*s->shown);
                                   });
                               for (const int quarter : {2, 3})
                                   steps.push_back([s, grid, quarter] {
                                       QScrollBar* bar = grid()->verticalScrollBar();
                                       bar->setValue(bar->maximum() * quarter / 4);
                                       return Painted(*s->shown);
                                   });
                               return LongestStop(grid, steps);
                           }});
            // From the last row, Page Up until the row 150 rows before it
            // is current: the rows before the last page read and painted.
            out.push_back(
                {l.name + QStringLiteral(", Page Up from the end"),
                 [s, show = l.show, grid = l.grid] { return show() && LastRowByKeys(*s, *grid()); },
                 [s, grid = l.grid] {
                     DbGrid& g = *grid();
                     const int target = g.model()->rowCount() - 1 - 150;
                     for (int i = 0; i < 100 && g.currentRow() > target; ++i) {
                         QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
                         QCoreApplication::sendEvent(&g, &up);
                     }
                     return (target < 0 || g.currentRow() <= target) && Painted(*s->shown);
                 }});
        }
    }
    // The lists of a year a window prints: each shown with its first page,
    // and its print button.
    const QDate yearAgo = day.addYears(-1).addDays(1);
    const struct {
        QString name;
        std::function<bool()> show;
        std::function<void()> print;
    } printed[] = {
        {QStringLiteral("departures of a year"),
         [s, yearAgo, day] { return ShowPeriod<TDaily_Exit>(*s, yearAgo, day); },
         [s] { static_cast<TDaily_Exit&>(*s->shown).PrintClick(); }},
        {QStringLiteral("arrivals of a year"),
         [s, yearAgo, day] { return ShowPeriod<TDaily_Enter>(*s, yearAgo, day); },
         [s] { static_cast<TDaily_Enter&>(*s->shown).PrintClick(); }},
        {QStringLiteral("operator log of a year"),
         [s, yearAgo, day] { return ShowPeriod<TTraceOp>(*s, yearAgo, day); },
         [s] { static_cast<TTraceOp&>(*s->shown).PrintClick(); }},
        {QStringLiteral("checked-out invoices of a year"),
         [s, yearAgo, day] { return OpenInvoices(*s, yearAgo, day) && ShowInvoices(*s); },
         [s] { static_cast<TNEW1Preview_Invoice&>(*s->shown).BitBtn1Click(); }},
    };
    // End in the preview of a list of a year printed from its window, before
    // the preview has counted its pages: the longest the preview goes
    // without answering until it shows its last page.
    {
        auto previewEnd = [s](const QString& name, std::function<bool()> show,
                              std::function<void()> print) -> Action {
            return {QStringLiteral("preview of the ") + name + QStringLiteral(", End"),
                    [s, show] {
                        s->shown.reset();
                        return show();
                    },
                    [print] {
                        endInPreview = true;
                        endReached = false;
                        print();
                        endInPreview = false;
                        return endReached;
                    }};
        };
        for (const auto& l : printed) out.push_back(previewEnd(l.name, l.show, l.print));
    }
    // The arrivals of a year printed from the window showing their first
    // page: the whole list read and laid out, and the preview shown with its
    // first page painted; it holds a page for every row of the list.
    out.push_back({QStringLiteral("printing the arrivals of a year"),
                   [&c, s, day] {
                       s->arrivals = std::make_unique<TDaily_Enter>(MF->session);
                       s->arrivals->show();
                       s->arrivals->DT1->setDate(day.addYears(-1).addDays(1));
                       s->arrivals->DT2->setDate(day);
                       s->arrivals->b1->click();
                       if (s->arrivals->Model->rowCount() == 0 || !Painted(*s->arrivals))
                           return false;
                       // The pages of the first print: every row of the
                       // list, each a line at the least.
                       if (s->arrivalsPages == 0) {
                           const int before = PreviewPages();
                           s->arrivals->PrintClick();
                           s->arrivalsPages = PreviewPages() - before;
                           if (s->arrivalsPages < PagesOfWholeList(c, *s->arrivals)) return false;
                       }
                       return true;
                   },
                   [s] {
                       const int pages = PreviewPages();
                       s->arrivals->PrintClick();
                       return PreviewPages() - pages == s->arrivalsPages;
                   }});
    // The departures and the operator log of a year, and the checked-out
    // invoices of a year, printed from their window showing the first screen
    // of the list, to the preview with its first page painted (the window
    // reads its whole list first).
    auto printing = [s](const QString& name, std::function<bool()> show,
                        std::function<void()> print) -> Action {
        return {QStringLiteral("printing the ") + name,
                [s, show] {
                    s->shown.reset();
                    return show();
                },
                [print] {
                    const int pages = PreviewPages();
                    print();
                    return PreviewPages() > pages;
                }};
    };
    for (const auto& l : printed)
        if (l.name != QStringLiteral("arrivals of a year"))
            out.push_back(printing(l.name, l.show, l.print));
    // The first free receipt number as a cash receipt's save takes it, with
    // the front office lock held (the transaction rolled back): after a run
    // of numbers typed by hand from the sequence's next one on (a desk that
    // typed its numbers for a while, a hotel that typed them for years and
    // then turned automatic numbering on), each a receipt row with its
    // folio line of code 52 on a folio of its own; and with the sequence
    // started again from 1, over the hotel's whole history of receipts and
    // of value transfers' rows (the transfers' own sequence, whose numbers
    // lie among the receipts'). The typed rows are taken away again, and the
    // sequence put back, after the action's runs.
    auto take = [&c] {
        db::Transaction tx(c);
        return qint64(Numbering::Take_Voucher_No(c, 52));
    };
    constexpr qint64 kTypedFolios = 1000000000;  // the typed receipts' folios: 1e9 + number
    auto typedAway = [&c] {
        for (const char* t : {"receipt", "newdaily"})
            c.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE PF > %2")
                          .arg(QLatin1String(t))
                          .arg(kTypedFolios));
    };
    for (int typed : {1000, 200000}) {
        auto next = std::make_shared<qint64>(0);
        out.push_back(
            {QStringLiteral("first free receipt number after %1 typed by hand")
                 .arg(typed == 1000 ? QStringLiteral("1,000") : QStringLiteral("200,000")),
             [&c, next, typed, typedAway] {
                 if (*next) return true;
                 typedAway();
                 *next = First(c, QStringLiteral("SELECT IFNULL(MAX(docno), 0) + 1 FROM vouchers "
                                                 "WHERE code = 52"))
                             .toLongLong();
                 const QString range = QStringLiteral("FROM seq_0_to_%1").arg(typed - 1);
                 c.ExecSQL(QStringLiteral("INSERT INTO receipt (ReceiptNo, PF, XMoney, "
                                          "Description) SELECT %1 + seq, %2 + %1 + seq, 10, "
                                          "'typed' %3")
                               .arg(*next)
                               .arg(kTypedFolios)
                               .arg(range));
                 c.ExecSQL(QStringLiteral("INSERT INTO newdaily (PF, ServCode, DocNo, Credit) "
                                          "SELECT %2 + %1 + seq, 52, %1 + seq, 10 %3")
                               .arg(*next)
                               .arg(kTypedFolios)
                               .arg(range));
                 return true;
             },
             [next, typed, take] { return take() == *next + typed; }, false,
             [next, typedAway] {
                 typedAway();
                 *next = 0;
             }});
    }
    out.push_back(
        {QStringLiteral("first free receipt number over the hotel's receipts"),
         [&c] {
             c.ExecSQL(QStringLiteral("UPDATE vouchers SET code = 152 WHERE code = 52"));
             return true;
         },
         [take] { return take() > 0; }, false,
         [&c] { c.ExecSQL(QStringLiteral("UPDATE vouchers SET code = 52 WHERE code = 152")); }});
    // A window a run left open is closed before the next run is prepared.
    for (Action& a : out)
        a.prepare = [s, prepare = a.prepare] {
            s->shown.reset();
            return prepare();
        };
    return out;
}

}  // namespace Bench
