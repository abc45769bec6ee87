/*
 * Reviews one service's lines over a period and, if ticked, a room range. The service is picked by
 * number in E1 or by name in E2, two lists kept on the same item and checked when the focus leaves
 * them. display() stores the chosen name in GenServTitle, and Filters_(), the list and its total
 * work from that stored name. The printout and the spreadsheet use the rows already in MyQuery1.
 */
#include "reports/TX_Service_Rep2011.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Spreadsheet.h"

TX_Service_Rep2011* X_Service_Rep2011 = nullptr;

namespace {

ReportConfig roomServicesConfig() {
    ReportConfig c;
    c.objectName = "X_Service_Rep2011";
    c.caption = QStringLiteral("مراجعة الخدمات");
    c.print = ReportConfig::Print::Preview;
    c.order = ReportConfig::Order::Highlight;
    return c;
}

}  // namespace

TX_Service_Rep2011::TX_Service_Rep2011(Session& session, QWidget* owner)
    : ServiceWindow(session, owner, roomServicesConfig()) {
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    Kit::DigitsOnly(E1->lineEdit());
    E2 = Kit::NewCombo(this, "E2");
    E2->setEditable(true);
    chkRoomNo = new QCheckBox(QStringLiteral("الغرفة من"), this);
    chkRoomNo->setObjectName(QStringLiteral("chkRoomNo"));
    edtRoomFrm = Kit::NewDigitsEdit(this, "edtRoomFrm");
    edtRoomTo = Kit::NewDigitsEdit(this, "edtRoomTo");
    placeFilters(E1, E2,
                 {chkRoomNo, edtRoomFrm, new QLabel(QStringLiteral("الى"), this), edtRoomTo});
    // the two lists follow each other
    connect(E1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The test ends the echo: E1 moving to 3 moves E2 to 3, whose handler finds E1 already
        // there and stops. It relies on both lists holding the same services in the same order.
        if (E2->currentIndex() != i) E2->setCurrentIndex(i);
    });
    connect(E2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (E1->currentIndex() != i) E1->setCurrentIndex(i);
    });
    // Enter in E1 is handled in eventFilter.
    E1->setProperty("ownEnter", true);
    E1->installEventFilter(this);
    E2->installEventFilter(this);
    // clicked comes from the user only, not from setChecked in code. The focus moves on ticking
    // and on unticking alike.
    connect(chkRoomNo, &QCheckBox::clicked, this, [this] { edtRoomFrm->setFocus(); });
    Kit::SetFocusOrder({DTP1, DTP2, edtRoomFrm, edtRoomTo, b1});

    addColumns({"المشغل", "OpID", 55}, {"الجهة", "Agency", 120}, {"المستند", "DocNo", 60},
               {{"ملاحظات", "Remarks", 90}, {"الخدمة", "Catagory", 110}});
    // A remark must equal one of the two constants exactly: green for a special price, red for a
    // cancelled line.
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        const QString remark = m.text(row, QStringLiteral("Remarks"));
        if (remark == ServicesReview::kSpecialPrice) return {{QColor(204, 255, 204), Qt::blue}};
        if (remark == ServicesReview::kCancelled) return {{QColor(255, 204, 204), Qt::blue}};
        return std::nullopt;
    };
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The column is remembered only if the model reports it as the highlighted one, so a click
        // that highlights nothing leaves PrevCoIndex alone.
        if (Model->highlightedColumn() == column) PrevCoIndex = column;
    });
}

void TX_Service_Rep2011::defaults() {
    Fill_Accounts(session().db(), E1, E2);
    // E2 follows to -1 through the index handler, so both boxes start blank.
    E1->setCurrentIndex(-1);
    ServiceWindow::defaults();
}

QString TX_Service_Rep2011::numberText() const {
    return E1->currentText().trimmed();
}

QString TX_Service_Rep2011::shiftCategory() const {
    return E2->currentText();
}

bool TX_Service_Rep2011::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The checks run on leaving the box, and the event still goes on to the base class.
        if (watched == E1) E1Exit();
        if (watched == E2) E2Exit();
    }
    if (watched == E1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed only when numberEntered() accepts it; otherwise the base class gets
        // the key.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && numberEntered()) return true;
    }
    return ServiceWindow::eventFilter(watched, event);
}

// An empty number is allowed. findText compares the whole text, so 12 does not find 120. A number
// that is found selects its item, which brings E2 to the matching name; an unknown one is reported
// and cleared.
void TX_Service_Rep2011::E1Exit() {
    const QString t = E1->currentText().trimmed();
    if (t.isEmpty()) return;
    const int i = E1->findText(t);
    if (i < 0) {
        Messages::Error(QStringLiteral("لا توجد خدمة  بهذا الرقم"));
        E1->setCurrentIndex(-1);
        E1->setEditText(QString());
        return;
    }
    E1->setCurrentIndex(i);
}

void TX_Service_Rep2011::E2Exit() {
    const QString t = E2->currentText().trimmed();
    // The name is checked only while E1 holds a number; with E1 empty, any text is left as typed.
    if (E1->currentText().trimmed().isEmpty() || E2->findText(t) >= 0) return;
    Messages::Error(QStringLiteral("لا توجد خدمة بهذا الاسم"));
    E2->setCurrentIndex(-1);
    E2->setEditText(QString());
}

// Takes the service from the last display and not from E2, so a name typed since then does not
// change the list. The room boxes are read as they stand now, and roomRange says whether they
// count.
ServicesReview::Filters TX_Service_Rep2011::Filters_() const {
    ServicesReview::Filters f = filtersFor(GenServTitle);
    f.roomRange = chkRoomNo->isChecked();
    f.roomFrom = edtRoomFrm->text();
    f.roomTo = edtRoomTo->text();
    return f;
}

ReportStatement TX_Service_Rep2011::statement() const {
    return ServicesReview::RoomList(Filters_());
}

void TX_Service_Rep2011::display() {
    // Must come first, since Filters_() reads it for both the total and the list.
    GenServTitle = E2->currentText();
    // A new list starts with no remembered title column.
    PrevCoIndex = -1;
    showTotal(ServicesReview::Sum(session().db(), ServicesReview::RoomTotal(Filters_())));
    run(statement());
}

Report TX_Service_Rep2011::Printout() const {
    Report r = listPrintout(QPageLayout::Landscape);
    r.columns = {column("ر.م", Report::RowNumber, 10, Report::Align::Center),
                 column("التاريخ", "XDate", 22),
                 column("المشغل", "OpID", 16),
                 column("الوقت", "XTime", 16, Report::Align::Right, "hh:mm"),
                 column("الجهة", "Agency", 40),
                 column("رقم الفاتورة", "Invoce_No", 20),
                 column("الغرفة", "Room", 18),
                 column("رقم المستند", "DocNo", 18),
                 column("الاجمالي", "Total", 26, Report::Align::Left, "###,###,###.000"),
                 column("ملاحظات", "Remarks", 26)};
    r.SetRows(MyQuery1);
    // the display's total: deleted lines do not count
    addTotal(r, 80, 26, GenTotal->text(), 120);
    r.Summary.Text(120, 1, 60, 6, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

// Does nothing without an open query that has rows. Captions and fields are paired by position,
// nine of each, so a column must be added to or removed from both lists at the same place.
void TX_Service_Rep2011::Excel1Click() {
    if (!MyQuery1.Active() || Model->rowCount() == 0) return;
    const QStringList captions{
        QStringLiteral("التاريخ"),   QStringLiteral("الوقت"),        QStringLiteral("المشغل"),
        QStringLiteral("الجهة"),     QStringLiteral("رقم الفاتورة"), QStringLiteral("الغرفة"),
        QStringLiteral("ر.المستند"), QStringLiteral("الاجمالي"),     QStringLiteral("ملاحظات")};
    const QStringList fields{"XDate", "XTime", "OpID",  "Agency", "Invoce_No",
                             "Room",  "DocNo", "Total", "Remarks"};
    // The date as a date and the total as a number, so that the sheet sums.
    const QList<QVariantList> rows = Spreadsheet::QueryRows(MyQuery1, fields);
    Spreadsheet::Options o;
    o.headerRow = 5;
    o.firstColumn = 1;
    if (!Spreadsheet::ExportGrid(captions, rows, o))
        Messages::Error(QStringLiteral("حدث خطأ أثناء فتح برنامج الجداول الالكترونية الاكسل"));
}
