/*
 * Counts the rooms by state and shows and prints the counts with their percentages. Pressing b1
 * runs ReadOccupancy, which fills an Occupancy from the tables tenantd and status, and b1Click
 * writes its figures into the labels. The window keeps the figures nowhere else: Printout copies
 * the labels' text, so printing before b1 was pressed gives zeros. One index, 0 to 5 for a state
 * and 6 for house use, ties captions, labels and printed lines together.
 */
#include "reports/TRoom_Status.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Database.h"

TRoom_Status* Room_Status = nullptr;

namespace {
// In the order of the state codes 0 to 5, then house use. The constructor puts caption i beside
// Counts[i], so moving one here alone would label another state's figure.
const char* const kCaptions[7] = {"الغرف الجاهزة",  "الغرف المشغولة", "تحت المغادرة",
                                  "تحت الصيانة",    "محجوزة",         "Blocked",
                                  "استعمال الادارة"};
}

// House use comes on top of the states: 50, 30 and 20 rooms in three states with 5 in house use
// give 105, not 100.
int Occupancy::Total() const {
    int t = houseUse;
    for (int n : states) t += n;
    return t;
}

QString Occupancy::Percent(int figure) const {
    const int total = Total();
    // Multiplying by 100.0 keeps the fraction that integer division would drop: 30 of 105 is
    // 28.571 and gives "28.57 % ".
    const double p = total == 0 ? 0.0 : figure * 100.0 / total;
    return QString::number(p, 'f', 2) + QStringLiteral(" % ");
}

Occupancy ReadOccupancy(db::Query& q) {
    Occupancy o;
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT COUNT(roomno) as houseuse"));
    q.SQL.Add(QStringLiteral("FROM tenantd"));
    // grouped rows: only counted
    q.SQL.Add(QStringLiteral(" where GuestType<>0 GROUP BY roomno"));
    q.Open();
    // Each record is one room, so a room with two such guests counts once; the value of houseuse
    // itself is not read.
    o.houseUse = q.RecordCount();
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT STATUS, COUNT(STATUS) AS ST"));
    q.SQL.Add(QStringLiteral("FROM status"));
    // grouped rows: in any order, each the count of its state
    q.SQL.Add(QStringLiteral("GROUP BY STATUS"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int code = q.FieldByName(QStringLiteral("STATUS")).AsInteger();
        // A code outside 0 to 5 would write past the array, so its rooms are passed over and are
        // missing from Total too. A state without a row keeps its initial 0.
        if (code >= 0 && code <= 5)
            o.states[code] = q.FieldByName(QStringLiteral("ST")).AsInteger();
    }
    q.Close();
    return o;
}

TRoom_Status::TRoom_Status(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Room_Status"));
    setWindowTitle(QStringLiteral("تقرير التشغيل"));
    setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), this), i, 0);
        Counts[i] = new QLabel(QStringLiteral("0"), this);
        Percents[i] = new QLabel(QStringLiteral("0.00 % "), this);
        Counts[i]->setObjectName(QStringLiteral("Count%1").arg(i));
        Percents[i]->setObjectName(QStringLiteral("Percent%1").arg(i));
        grid->addWidget(Counts[i], i, 1);
        grid->addWidget(Percents[i], i, 2);
    }
    b1 = Kit::NewButton(this, "b1", QStringLiteral("عرض"));
    b2 = Kit::NewButton(this, "b2", QStringLiteral("طباعة"));
    b3 = Kit::NewButton(this, "b3", QStringLiteral("اغلاق"));
    grid->addWidget(b1, 7, 0);
    grid->addWidget(b2, 7, 1);
    grid->addWidget(b3, 7, 2);
    connect(b1, &QPushButton::clicked, this, &TRoom_Status::b1Click);
    connect(b2, &QPushButton::clicked, this, &TRoom_Status::PrintClick);
    connect(b3, &QPushButton::clicked, this, &QDialog::reject);
}

void TRoom_Status::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing sets the labels to zero; shown again, the same window still has the
    // figures of the last b1 press.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TRoom_Status::FormActivate() {
    for (int i = 0; i < 7; ++i) {
        Counts[i]->setText(QStringLiteral("0"));
        Percents[i]->setText(QStringLiteral("0.00 % "));
    }
}

void TRoom_Status::b1Click() {
    db::Query q(&session_.db());
    const Occupancy o = ReadOccupancy(q);
    for (int i = 0; i < 7; ++i) {
        // Index 6 lies past the end of states, so the last row takes houseUse instead.
        const int n = i < 6 ? o.states[i] : o.houseUse;
        Counts[i]->setText(QString::number(n));
        Percents[i]->setText(o.Percent(n));
    }
}

Report TRoom_Status::Printout() const {
    Report r;
    r.title = QStringLiteral("نسبة تشغيل الفندق");
    const QDateTime now = Clock::Now();
    r.Title.Text(0, 0, 190, 8, session_.printing.hotelName)
        .Bold()
        .Size(14)
        .Aligned(Report::Align::Center);
    r.Title.Text(0, 10, 190, 8, QStringLiteral("نسبة تشغيل الفندق"))
        .Bold()
        .Size(12)
        .Aligned(Report::Align::Center);
    r.Title.Text(0, 19, 190, 6,
                 QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // vacant, under preparation, occupied, reserved, house use, maintenance
    const struct {
        // Index into Counts and Percents, not a room count. Index 5, blocked, has no line here,
        // though its rooms are part of the total behind the percentages.
        int figure;
        const char* count;
        const char* percent;
    } lines[6] = {{0, "الغرف الجاهزة", "نسبة الجاهزة"},
                  {2, "الغرف المغادرة", "نسبة المغادرة"},
                  {1, "الغرف المشغولة", "نسبة المشغولة"},
                  {4, "الغرف المحجوزة", "نسبة المحجوزة"},
                  {6, "غرف استعمال الادارة", "نسبة استعمال الادارة"},
                  {3, "الغرف تحت الصيانة", "نسبة تحت الصيانة"}};
    // A line takes 17 in height, its percentage 8 below its count: the first prints at 30 and 38,
    // the last at 115 and 123.
    double y = 30;
    for (const auto& l : lines) {
        r.Title.Text(100, y, 60, 7, QString::fromUtf8(l.count));
        r.Title.Text(70, y, 30, 7, Counts[l.figure]->text());
        r.Title.Text(40, y + 8, 60, 7, QString::fromUtf8(l.percent));
        r.Title.Text(10, y + 8, 30, 7, Percents[l.figure]->text());
        y += 17;
    }
    return r;
}

void TRoom_Status::PrintClick() {
    Printout().Preview(this);
}
