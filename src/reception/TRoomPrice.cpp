/*
 * Shows the rooms with their six rates, saves changes to a chosen room and prints the price list.
 * A double click on the grid loads a room into the fields and keeps its old rates in OldRates;
 * B1Click gathers the fields into a RoomRates and passes both to SaveRoomRates, which writes the
 * two tables and logs what changed. The free functions do the database and report work and need no
 * window. The two type boxes are filled together and used by index, so their rows must stay in the
 * same order.
 */
#include "reception/TRoomPrice.h"
#include "kit/ListHeading.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "platform/SystemDialogs.h"

TRoomPrice* RoomPrice = nullptr;
// Static, so it is shared by every window of this class. GridDblClick fills it and B1Click hands
// it to SaveRoomRates for comparison.
QStringList TRoomPrice::OldRates;

namespace {
// Used by the grid, the catalogue fill and the printed list, so a change here reaches all three.
// The join drops a room whose type has no row in rtypes. RType has no grid column, but
// GridDblClick and FillRoomCatalogue read it.
const QString kList = QStringLiteral(
    "Select Room,Price,Price2,Price3,Price4, Price5, Price6, RName, price.RType \n"
    "From price, rtypes \nWhere rtypes.RType=price.RType");

// Empty text is turned into a default Money here and does not reach DecimalAmount.
Money Rate(const QString& text) {
    return text.isEmpty() ? Money() : DecimalAmount(text);
}
}  // namespace

// The type is checked before anything is written, so a refusal leaves both tables as they were.
// Past that point the two updates and the log calls run inside one transaction, and an empty
// string tells the caller that the rates were saved.
QString SaveRoomRates(const Session& s, const RoomRates& r, const QStringList& oldRates) {
    db::Connection& c = s.db();
    if (r.type < 0) return QStringLiteral("يجب تحديد نوع الغرفة");
    QList<Money> rates;
    // value(i) yields an empty text past the end of the list, so a list shorter than six still
    // fills six rates.
    for (int i = 0; i < 6; ++i) rates << Rate(r.rates.value(i));
    db::Transaction t(c);
    // The same statement serves both tables; roomcatag alone gets the extra xpic assignment, and
    // x9 is bound only when that text is present. An update adds no rows, so a room gets its
    // catalogue row from FillRoomCatalogue.
    for (const QString& table : {QStringLiteral("price"), QStringLiteral("roomcatag")}) {
        db::Query q(&c);
        const bool catalogue = table == QLatin1String("roomcatag");
        // The parameter numbers do not follow the column order: X1 to X3 are the first three
        // rates, X4 is the type, X5 the room, and x6 to x8 the rates for four to six persons.
        q.SQL.Add(QStringLiteral("Update %1 set Price= :X1, Price2= :X2, Price3= :X3, Price4= "
                                 ":x6, Price5= :x7, Price6= :x8, RType= :X4%2  Where Room= :X5")
                      .arg(table, catalogue ? QStringLiteral(", xpic= :x9") : QString()));
        q.ParamByName(QStringLiteral("X1")) = rates[0];
        q.ParamByName(QStringLiteral("X2")) = rates[1];
        q.ParamByName(QStringLiteral("X3")) = rates[2];
        q.ParamByName(QStringLiteral("x6")) = rates[3];
        q.ParamByName(QStringLiteral("x7")) = rates[4];
        q.ParamByName(QStringLiteral("x8")) = rates[5];
        q.ParamByName(QStringLiteral("X4")) = r.type;
        q.ParamByName(QStringLiteral("X5")) = r.room;
        if (catalogue) q.ParamByName(QStringLiteral("x9")) = r.picture;
        q.ExecSQL();
    }
    const QStringList persons = {QStringLiteral("شخص "), QStringLiteral("شخصين "),
                                 QStringLiteral("ثلاث اشخاص ")};
    // The comparison is between texts, so the old rates must be in the form Money writes: an old
    // "15" would not equal "15.000" and would be logged as a change. An old rate missing from the
    // list counts as empty and is logged too.
    for (int i = 0; i < 3; ++i) {
        const QString now = rates[i].toString();
        if (now != oldRates.value(i))
            Register_Operation(s, QStringLiteral("ضبط سعر الغرفة"),
                               persons[i] + oldRates.value(i) + QStringLiteral(" ==> ") + now,
                               r.room, 0);
    }
    t.commit();
    return {};
}

// Reads the joined list once and inserts one catalogue row per room, with a single commit after
// the last. A room without a known type is not in the list and so is not copied.
void FillRoomCatalogue(db::Connection& c) {
    db::Query list(&c);
    list.SQL.Add(kList);
    list.Open();
    db::Transaction t(c);
    for (list.First(); !list.Eof(); list.Next()) {
        db::Query q(&c);
        q.SQL.Add(QStringLiteral(
            "insert into roomcatag (Room, Price, Price2, Price3, Price4, Price5, Price6,  RType, "
            "xpic) values (:x1, :x2, :x3, :x4, :x5, :x6, :X7, :x8, :x9)"));
        q.ParamByName(QStringLiteral("x1")) = list(QStringLiteral("Room")).AsString();
        const QStringList prices = {QStringLiteral("Price"),  QStringLiteral("Price2"),
                                    QStringLiteral("Price3"), QStringLiteral("Price4"),
                                    QStringLiteral("Price5"), QStringLiteral("Price6")};
        // The price parameters start at x2 because x1 is the room: i = 0 binds Price to x2 and i =
        // 5 binds Price6 to x7.
        for (int i = 0; i < 6; ++i)
            q.ParamByName(QStringLiteral("x%1").arg(i + 2)) = list(prices[i]).AsMoney();
        q.ParamByName(QStringLiteral("x8")) = int(list(QStringLiteral("RType")).AsInteger());
        // A new catalogue row starts without a picture; SaveRoomRates writes the path later.
        q.ParamByName(QStringLiteral("x9")) = QString();
        q.ExecSQL();
    }
    t.commit();
}

// Builds the report from two queries: the rooms fill the table, and the room count of each type
// goes into the summary below it. The print time is passed in, so the caller decides which moment
// the heading shows.
Report RoomPriceList(db::Connection& c, const QString& hotelName, const QDateTime& printed) {
    using Align = Report::Align;
    db::Query rooms(&c);
    rooms.SQL.Add(kList);
    rooms.Open();
    db::Query types(&c);
    // Grouping is by name, so two types with the same name are counted as one. A type that no room
    // uses does not appear.
    types.SQL.Add(
        QStringLiteral("SELECT Count(price.RType) as RC, rtypes.RName\nFrom price, "
                       "rtypes\nWhere price.RType=rtypes.RType\nGroup By RName\nOrder By RName"));
    types.Open();

    Report r;
    r.title = QStringLiteral("قائمة بأنواع الغرف واسعارها");
    ListHeading(r.PageHeader, hotelName, r.title);
    ListDate(r.PageHeader, printed.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.PageHeader.Text(110, 20, 20, 6, QStringLiteral("الوقت")).Bold();
    r.PageHeader.Text(80, 20, 30, 6, printed.time().toString(QStringLiteral("hh:mm:ss")));
    // The time line starts at 20 and is 6 high, so it ends at 26 and fits within this height.
    r.PageHeader.height = 28;
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 12, Align::Center);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("Room"), 25, Align::Center);
    r.AddColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 50);
    // Three of the six rates are printed. The column widths add up to 177, which stays inside the
    // 190 used by the page footer.
    r.AddColumn(QStringLiteral("فردية"), QStringLiteral("Price"), 30, Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("زوجية"), QStringLiteral("Price2"), 30, Align::Left,
                QStringLiteral("0.000"));
    r.AddColumn(QStringLiteral("ثلاثية"), QStringLiteral("Price3"), 30, Align::Left,
                QStringLiteral("0.000"));
    r.SetRows(rooms);
    int pair = 0;
    // Stops after six types. Lines are 7 apart from 4 downwards, so the first is at 4 and the
    // sixth at 39.
    for (types.First(); !types.Eof() && pair < 6; types.Next(), ++pair) {
        const double y = 4 + pair * 7;
        r.Summary.Text(120, y, 60, 6, types(QStringLiteral("RName")).AsString());
        r.Summary.Text(100, y, 20, 6, types(QStringLiteral("RC")).AsString());
    }
    r.PageFooter.PageNumber(0, 0, 190, 6, QStringLiteral("Page %1 of %2"))
        .Aligned(Align::Center)
        .LeftToRight();
    return r;
}

// ---------------------------------------------------------------- window

TRoomPrice::TRoomPrice(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "RoomPrice", QStringLiteral("اسعار الغرف")) {
    resize(760, 560);
    E1 = Kit::NewEdit(this, "E1");
    // The room number is the key of the update, so it changes by choosing a row and not by typing.
    E1->setReadOnly(true);
    E2 = Kit::NewEdit(this, "E2");
    E3 = Kit::NewEdit(this, "E3");
    E4 = Kit::NewEdit(this, "E4");
    E5 = Kit::NewEdit(this, "E5");
    edt1 = Kit::NewEdit(this, "edt1");
    edt2 = Kit::NewEdit(this, "edt2");
    for (QLineEdit* e : rateFields()) {
        DecimalOnly(e);
        MoneyOnLeave(e);
    }
    CB1 = Kit::NewCombo(this, "CB1");
    CB1->setEditable(false);
    CB2 = Kit::NewCombo(this, "CB2");
    CB2->setEditable(false);
    // Holds the type numbers in the same order as the names in CB1; hidden because the user picks
    // by name.
    CB2->setVisible(false);
    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setFixedSize(160, 120);
    img1->setFrameShape(QFrame::Box);
    img1->setScaledContents(true);
    // A QLabel has no clicked signal, so mouse presses are caught in eventFilter.
    img1->installEventFilter(this);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("تعديل"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("ضبط"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("طباعة"));
    B4 = Kit::NewButton(this, "B4", QStringLiteral("اغلاق"));

    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("Room"), 70);
    Model->addColumn(QStringLiteral("نوع الغرفة"), QStringLiteral("RName"), 110);
    const QStringList captions = {QStringLiteral("الفردية"),  QStringLiteral("الزوجية"),
                                  QStringLiteral("الثلاثية"), QStringLiteral("رباعية"),
                                  QStringLiteral("خماسية"),   QStringLiteral("سداسية")};
    const QStringList fields = {QStringLiteral("Price"),  QStringLiteral("Price2"),
                                QStringLiteral("Price3"), QStringLiteral("Price4"),
                                QStringLiteral("Price5"), QStringLiteral("Price6")};
    for (int i = 0; i < 6; ++i)
        Model->addColumn(captions[i], fields[i], 70, QueryModel::Format::Money);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("رقم الغرفة"), this), 0, 0);
    form->addWidget(E1, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("نوع الغرفة"), this), 0, 2);
    form->addWidget(CB1, 0, 3);
    const QStringList labels = {QStringLiteral("شخص واحد"), QStringLiteral("2 شخص"),
                                QStringLiteral("3 شخص"),    QStringLiteral("4 شخص"),
                                QStringLiteral("5 شخص"),    QStringLiteral("6 شخص")};
    // Two label and field pairs per row, below the room row: i = 3 gives row 2, with the label in
    // column 2 and the field in column 3.
    for (int i = 0; i < 6; ++i) {
        form->addWidget(new QLabel(labels[i], this), 1 + i / 2, (i % 2) * 2);
        form->addWidget(rateFields()[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(img1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {B1, B2, B3, B4}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({E1, E2, E3, E4, E5, edt1, edt2, CB1, B1, DBGrid1, B2, B3, B4});

    // This works in one direction. Code that sets CB2 must also set CB1, as GridDblClick does.
    connect(CB1, &QComboBox::currentIndexChanged, CB2, &QComboBox::setCurrentIndex);
    connect(B1, &QPushButton::clicked, this, &TRoomPrice::B1Click);
    connect(B2, &QPushButton::clicked, this, &TRoomPrice::B2Click);
    connect(B3, &QPushButton::clicked, this, &TRoomPrice::B3Click);
    connect(B4, &QPushButton::clicked, this, &QDialog::reject);
}

void TRoomPrice::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Returning true ends the handling of the press on the picture; other events go on to the base
// class.
bool TRoomPrice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == img1 && event->type() == QEvent::MouseButtonPress) {
        PickPicture();
        return true;
    }
    return SearchWindow::eventFilter(watched, event);
}

void TRoomPrice::openList() {
    newList().SQL.Add(kList);
    showList();
}

// Runs each time the window is shown, so types and rates changed elsewhere appear when it is
// opened again.
void TRoomPrice::FormActivate() {
    Fill_Room_Types(session().db(), CB2, CB1);
    openList();
}

// What is stored is a file path, not the image, so a picture appears only where that file can be
// reached. Otherwise the label is cleared, so that the previous room's picture does not remain.
void TRoomPrice::showPicture() {
    if (!xRoompic.isEmpty() && QFileInfo::exists(xRoompic))
        img1->setPixmap(QPixmap(xRoompic));
    else
        img1->clear();
}

// Loads a room for editing. The old rates are taken from the same grid texts that go into the
// fields, in the order of rateFields, so index i means the same rate in both lists.
void TRoomPrice::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    img1->clear();
    E1->setText(Model->text(row, QStringLiteral("Room")));
    OldRates.clear();
    const QStringList fields = {QStringLiteral("Price"),  QStringLiteral("Price2"),
                                QStringLiteral("Price3"), QStringLiteral("Price4"),
                                QStringLiteral("Price5"), QStringLiteral("Price6")};
    for (int i = 0; i < 6; ++i) {
        const QString rate = Model->text(row, fields[i]);
        rateFields()[i]->setText(rate);
        OldRates << rate;
    }
    // The list query reads `price`, which has no picture, so the path is fetched separately from
    // the catalogue.
    xRoompic =
        db::Value(session().db(), QStringLiteral("Select xpic from roomcatag where room= :x1"),
                  {{QStringLiteral("x1"), E1->text()}})
            .AsString();
    showPicture();
    // The row holds the type number, so the match is made in CB2 and its index copied to CB1. A
    // number that is not found gives -1, which clears the choice and makes a later save end in the
    // refusal for a missing type.
    CB2->setCurrentIndex(CB2->findText(Model->text(row, QStringLiteral("RType"))));
    CB1->setCurrentIndex(CB2->currentIndex());
}

void TRoomPrice::PickPicture() {
    const QString file =
        SystemDialogs::OpenFile(this, QStringLiteral("صورة الغرفة"),
                                QStringLiteral("الصور (*.bmp *.jpg *.jpeg *.png *.gif)"));
    // Cancelling the dialog keeps the current picture. A chosen file is only held in xRoompic
    // until B1Click saves it.
    if (file.isEmpty()) return;
    xRoompic = file;
    showPicture();
}

// Does nothing until a room has been loaded. Empty rates are set to 0 in the fields themselves, so
// the user sees what is saved.
void TRoomPrice::B1Click() {
    if (E1->text().isEmpty()) return;
    for (QLineEdit* e : rateFields())
        if (e->text().isEmpty()) e->setText(QStringLiteral("0"));
    RoomRates r;
    r.room = E1->text();
    for (QLineEdit* e : rateFields()) r.rates << e->text();
    // The name's index selects the number in CB2; -1 is passed on so that SaveRoomRates gives the
    // refusal.
    r.type = CB1->currentIndex() < 0 ? -1 : CB2->itemText(CB1->currentIndex()).toInt();
    r.picture = xRoompic;
    const QString refusal = SaveRoomRates(session(), r, OldRates);
    if (!refusal.isEmpty()) {
        Messages::Error(refusal);
        return;
    }
    openList();
    Messages::Box(QStringLiteral("تمت عملية تحديد السعر"), MsgIcon::Confirmation);
}

void TRoomPrice::B2Click() {
    FillRoomCatalogue(session().db());
    Messages::ShowMessage(QStringLiteral("Ok"));
}

void TRoomPrice::B3Click() {
    const Report r = RoomPriceList(session().db(), session().printing.hotelName, Clock::Now());
    // Logged before the preview opens, so the entry does not depend on a page being printed.
    Register_Operation(session(), QStringLiteral("طباعة"), QStringLiteral("قائمة باسعار الغرف"),
                       QStringLiteral("0"), 0);
    r.Preview(this);
}
