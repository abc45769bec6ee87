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
#include "core/TMF.h"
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

TX_Service_Rep2011::TX_Service_Rep2011(QWidget* owner)
    : ServiceWindow(owner, roomServicesConfig()) {
    E1 = Kit::NewCombo(this, "E1");
    E1->setEditable(true);
    Kit::DigitsOnly(E1->lineEdit());
    E2 = Kit::NewCombo(this, "E2");
    E2->setEditable(true);
    chkRoomNo = new QCheckBox(QStringLiteral("الغرفة من"), this);
    chkRoomNo->setObjectName(QStringLiteral("chkRoomNo"));
    edtRoomFrm = Kit::NewDigitsEdit(this, "edtRoomFrm");
    edtRoomTo = Kit::NewDigitsEdit(this, "edtRoomTo");
    Filters->addWidget(CB11);
    Filters->addWidget(E1);
    Filters->addWidget(E2, 1);
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DTP1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DTP2);
    Filters->addWidget(chkRoomNo);
    Filters->addWidget(edtRoomFrm);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(edtRoomTo);
    Filters->addWidget(CB4);
    Filters->addWidget(DT1);
    Filters->addWidget(DT2);
    // the two lists follow each other
    connect(E1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (E2->currentIndex() != i) E2->setCurrentIndex(i);
    });
    connect(E2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (E1->currentIndex() != i) E1->setCurrentIndex(i);
    });
    E1->setProperty("ownEnter", true);
    E1->installEventFilter(this);
    E2->installEventFilter(this);
    connect(chkRoomNo, &QCheckBox::clicked, this, [this] { edtRoomFrm->setFocus(); });
    Kit::SetFocusOrder({DTP1, DTP2, edtRoomFrm, edtRoomTo, b1});

    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 80);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 60);
    Model->addColumn(QStringLiteral("المشغل"), QStringLiteral("OpID"), 55);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 120);
    Model->addColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("Invoce_No"), 70);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("Room"), 60);
    Model->addColumn(QStringLiteral("المستند"), QStringLiteral("DocNo"), 60);
    Model->addColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 90,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("ملاحظات"), QStringLiteral("Remarks"), 90);
    Model->addColumn(QStringLiteral("الخدمة"), QStringLiteral("Catagory"), 110);
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        const QString remark = m.text(row, QStringLiteral("Remarks"));
        if (remark == ServicesReview::kSpecialPrice) return {{QColor(204, 255, 204), Qt::blue}};
        if (remark == ServicesReview::kCancelled) return {{QColor(255, 204, 204), Qt::blue}};
        return std::nullopt;
    };
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (Model->highlightedColumn() == column) PrevCoIndex = column;
    });
}

void TX_Service_Rep2011::defaults() {
    Fill_Accounts(MF->MyConnection1, E1, E2);
    E1->setCurrentIndex(-1);
    ServiceWindow::defaults();
}

QWidget* TX_Service_Rep2011::numberBox() const {
    return E1;
}

int TX_Service_Rep2011::ServiceNumber() const {
    return E1->currentText().trimmed().toInt();
}

QString TX_Service_Rep2011::ServiceName() const {
    return E2->currentText().trimmed();
}

QString TX_Service_Rep2011::shiftCategory() const {
    return E2->currentText();
}

bool TX_Service_Rep2011::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == E1) E1Exit();
        if (watched == E2) E2Exit();
    }
    if (watched == E1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !E1->currentText().trimmed().isEmpty()) {
            E2->setEditText(Account_Name(MF->MyConnection1, ServiceNumber()));
            DTP1->setFocus();
            return true;
        }
    }
    return ServiceWindow::eventFilter(watched, event);
}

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
    if (E1->currentText().trimmed().isEmpty() || E2->findText(t) >= 0) return;
    Messages::Error(QStringLiteral("لا توجد خدمة بهذا الاسم"));
    E2->setCurrentIndex(-1);
    E2->setEditText(QString());
}

ServicesReview::Filters TX_Service_Rep2011::Filters_() const {
    ServicesReview::Filters f;
    f.service = ServiceNumber();
    f.serviceName = GenServTitle;
    f.from = DTP1->date();
    f.to = DTP2->date();
    f.roomRange = chkRoomNo->isChecked();
    f.roomFrom = edtRoomFrm->text();
    f.roomTo = edtRoomTo->text();
    return f;
}

bool TX_Service_Rep2011::checkFilters() {
    return !E1->currentText().trimmed().isEmpty() && !ServiceName().isEmpty();
}

ReportStatement TX_Service_Rep2011::statement() const {
    return ServicesReview::RoomList(Filters_());
}

void TX_Service_Rep2011::display() {
    GenServTitle = E2->currentText();
    PrevCoIndex = -1;
    showTotal(ServicesReview::Sum(MF->MyConnection1, ServicesReview::RoomTotal(Filters_())));
    run(statement());
}

Report TX_Service_Rep2011::Printout() const {
    Report r = basePrintout(
        QStringLiteral("قائمة خدمات") + QStringLiteral(" - ") + E2->currentText(),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))});
    r.SetLandscape();
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 22);
    r.AddColumn(QStringLiteral("المشغل"), QStringLiteral("OpID"), 16);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 16, Report::Align::Right,
                QStringLiteral("hh:mm"));
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 40);
    r.AddColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("Invoce_No"), 20);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("Room"), 18);
    r.AddColumn(QStringLiteral("رقم المستند"), QStringLiteral("DocNo"), 18);
    r.AddColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 26, Report::Align::Left,
                QStringLiteral("###,###,###.000"));
    r.AddColumn(QStringLiteral("ملاحظات"), QStringLiteral("Remarks"), 26);
    r.SetRows(MyQuery1);
    // the display's total: deleted lines do not count
    r.Summary.Text(80, 1, 30, 6, QStringLiteral("الاجمالي")).Bold();
    r.Summary.Text(26, 1, 26, 6, GenTotal->text()).Bold().Aligned(Report::Align::Left);
    r.Summary.Text(120, 1, 60, 6, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.PageFooter.PageNumber(120, 0, 30, 5, QStringLiteral("صفحة %1"));
    return r;
}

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
