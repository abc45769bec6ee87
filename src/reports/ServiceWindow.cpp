/*
 * Gives the service review windows a common filter row, grid columns, totals and two button
 * printouts, leaving the number's text, the shift category and the Excel action to the subclass.
 * The constructor makes the controls; the subclass must then call placeFilters(), because the
 * number and name boxes are null until that call and several methods read them. Filter values go
 * into ServicesReview statements. The all-services printout reads MyQuery1 and the shift printout
 * reads MyQuery2 and ShiftNet, so the click handlers do the database work first and build the
 * report last.
 */
#include "reports/ServiceWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "reports/TGuide_Frm.h"

ServiceWindow::ServiceWindow(Session& session, QWidget* owner, ReportConfig config)
    : ReportWindow(session, owner, std::move(config)), MyQuery2(&session.db()) {
    CB11 = new QCheckBox(QStringLiteral("نوع الخدمة"), this);
    CB11->setObjectName(QStringLiteral("CB11"));
    DTP1 = Kit::NewDate(this, "DTP1");
    DTP2 = Kit::NewDate(this, "DTP2");
    CB4 = new QCheckBox(QStringLiteral("حسب الوقت"), this);
    CB4->setObjectName(QStringLiteral("CB4"));
    DT1 = Kit::NewTime(this, "DT1", QStringLiteral("HH:mm:ss"));
    DT2 = Kit::NewTime(this, "DT2", QStringLiteral("HH:mm:ss"));
    GenTotal = new QLabel(QStringLiteral("0.000"), this);
    GenTotal->setObjectName(QStringLiteral("GenTotal"));
    GenTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("طباعة"));
    BitBtn1->hide();  // outside the visible area
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("اجمالي الوردية"));
    // In a dialog, an auto-default button can be pressed by Enter from an input box; this keeps
    // Enter in the filters from starting the shift total.
    BitBtn2->setAutoDefault(false);
    // The three inserts use consecutive positions, so the button, the caption and the amount stand
    // side by side in that order. Changing one index means changing the others.
    Buttons->insertWidget(2, BitBtn2);
    Buttons->insertWidget(3, new QLabel(QStringLiteral("الاجمالي العام"), this));
    Buttons->insertWidget(4, GenTotal);
    connect(BitBtn1, &QPushButton::clicked, this, &ServiceWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ServiceWindow::BitBtn2Click);
    // number_ is read when the click comes, not when the connection is made, so it may still be
    // null here as long as placeFilters() runs before the window is used.
    connect(CB11, &QCheckBox::clicked, this, [this] { number_->setFocus(); });

    auto* menu = new QMenu(this);
    Excel1 = new QAction(QStringLiteral("Excel"), this);
    Excel1->setObjectName(QStringLiteral("Excel1"));
    Excel1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = new QAction(QStringLiteral("دليل الخدمات"), this);
    N2->setObjectName(QStringLiteral("N2"));
    N2->setShortcut(QKeySequence(Qt::Key_F1));
    // Adding the actions to the window itself keeps their shortcuts working while the menu is
    // closed; adding them to the menu only makes them visible there.
    for (QAction* a : {Excel1, N2}) {
        addAction(a);
        menu->addAction(a);
    }
    connect(Excel1, &QAction::triggered, this, [this] { Excel1Click(); });
    connect(N2, &QAction::triggered, this, [this] {
        openOther(
            [this] { Forms::OpenMade(this, Guide_Frm, new TGuide_Frm(this->session(), this)); });
        number_->setFocus();
    });
    // The custom policy makes Qt emit the request signal instead of handling the menu itself. The
    // signal's point is relative to the widget, hence the mapping to screen coordinates before the
    // popup.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [menu, this](const QPoint& at) { menu->popup(mapToGlobal(at)); });
}

// Stores the subclass's two boxes for the shared methods as well as laying out the row. The name
// box takes the spare width through its stretch of 1, and the room widgets, if given, stand
// between the period and the shift times.
void ServiceWindow::placeFilters(QWidget* number, QComboBox* name, const QList<QWidget*>& rooms) {
    number_ = number;
    name_ = name;
    Filters->addWidget(CB11);
    Filters->addWidget(number);
    Filters->addWidget(name, 1);
    Filters->addWidget(new QLabel(QStringLiteral("من"), this));
    Filters->addWidget(DTP1);
    Filters->addWidget(new QLabel(QStringLiteral("الى"), this));
    Filters->addWidget(DTP2);
    for (QWidget* w : rooms) Filters->addWidget(w);
    Filters->addWidget(CB4);
    Filters->addWidget(DT1);
    Filters->addWidget(DT2);
}

void ServiceWindow::addColumns(const QueryModel::Column& op, const QueryModel::Column& what,
                               const QueryModel::Column& document,
                               const QList<QueryModel::Column>& more) {
    const QList<QueryModel::Column> columns{{"التاريخ", "XDate", 80},
                                            {"الوقت", "XTime", 60},
                                            op,
                                            what,
                                            {"ر.الفاتورة", "Invoce_No", 70},
                                            {"الغرفة", "Room", 60},
                                            document,
                                            {"الاجمالي", "Total", 90, QueryModel::Format::Money}};
    // The subclass's extra columns come after the total, so the positions of the eight common
    // columns are the same in each window.
    for (const auto& c : columns + more) Model->addColumn(c.caption, c.field, c.width, c.format);
}

// Both ends of the period start at the business date, not the clock's date, so the first show
// covers a single business day.
void ServiceWindow::defaults() {
    DTP1->setDate(session().businessDate.date());
    DTP2->setDate(session().businessDate.date());
    CB11->setFocus();
}

QString ServiceWindow::ServiceName() const {
    return name_->currentText().trimmed();
}

bool ServiceWindow::checkFilters() {
    // a name without a number shows nothing
    return !numberText().isEmpty() && !ServiceName().isEmpty();
}

// Looks the name up from the number and writes it into the name box, which checkFilters() later
// requires. setEditText() works only on an editable combo box, so the subclass must supply one.
bool ServiceWindow::numberEntered() {
    if (numberText().isEmpty()) return false;
    name_->setEditText(Account_Name(session().db(), ServiceNumber()));
    DTP1->setFocus();
    return true;
}

// The room range is left at its default, off; a window with room boxes has to fill those fields in
// itself. The name is a parameter because it becomes text in the result rows and does not select
// them.
ServicesReview::Filters ServiceWindow::filtersFor(const QString& name) const {
    ServicesReview::Filters f;
    f.service = ServiceNumber();
    f.serviceName = name;
    f.from = DTP1->date();
    f.to = DTP2->date();
    return f;
}

void ServiceWindow::showTotal(Money total) {
    Total = total;
    GenTotal->setText(Report::FormatValue(QVariant::fromValue(total), QStringLiteral("0.000")));
}

// The times are copied even when CB4 is unchecked; the statements then neither mention nor bind
// them, since byTime decides.
ServicesReview::ShiftPeriod ServiceWindow::ShiftPeriod() const {
    ServicesReview::ShiftPeriod p;
    p.from = DTP1->date();
    p.to = DTP2->date();
    p.byTime = CB4->isChecked();
    p.fromTime = DT1->time();
    p.toTime = DT2->time();
    return p;
}

Report ServiceWindow::listPrintout(QPageLayout::Orientation orientation) const {
    return basePrintout(
        QStringLiteral("قائمة خدمات") + QStringLiteral(" - ") + shownText(name_),
        {QStringLiteral("التاريخ ") + Clock::Today().toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))},
        orientation);
}

Report ServiceWindow::buttonPrintout() const {
    return basePrintout(QStringLiteral("قائمة خدمات"),
                        {Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))});
}

// The seven fixed columns take 130 units of width. The all-services list adds 18 + 14 for 162, and
// the shift listing adds 18 + 34 for 182, so a wider middle column has to be weighed against the
// page.
void ServiceWindow::addLineColumns(Report& r, const QList<Report::Column>& middle,
                                   const QString& totalFormat) {
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDate"), 22);
    r.AddColumn(QStringLiteral("ر. المشغل"), QStringLiteral("OpID"), 16);
    r.columns += middle;
    r.AddColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("Invoce_No"), 20);
    r.AddColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("Room"), 18);
    r.AddColumn(QStringLiteral("رقم المستند"), QStringLiteral("DocNo"), 18);
    r.AddColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 26, Report::Align::Left,
                totalFormat);
}

Report::Column ServiceWindow::column(const char* caption, const QString& field, double width,
                                     Report::Align align, const char* format) {
    return Report::Column{QString::fromUtf8(caption), field, width, align,
                          QString::fromUtf8(format),  {}};
}

void ServiceWindow::addTotal(Report& r, double labelX, double valueX, const QString& total,
                             double pageX) {
    r.Summary.Text(labelX, 1, 30, 6, QStringLiteral("الاجمالي")).Bold();
    r.Summary.Text(valueX, 1, 26, 6, total).Bold().Aligned(Report::Align::Left);
    r.PageFooter.PageNumber(pageX, 0, 30, 5, QStringLiteral("صفحة %1"));
}

// Adds up the rows already attached to the report, so SetRows() must come before this call.
QString ServiceWindow::sumOfTotal(const Report& r) {
    return Report::FormatValue(QVariant::fromValue(r.SumMoney(QStringLiteral("Total"))),
                               QStringLiteral("0.000"));
}

void ServiceWindow::BitBtn1Click() {
    // Without a service name the list opens only if CB11 is checked. The name does not narrow the
    // rows; it only fills their Catagory column.
    if (ServiceName().isEmpty() && !CB11->isChecked()) return;
    run(ServicesReview::AllServices(ServiceName(), DTP1->date(), DTP2->date()));
    AllServicesPrintout().Preview(this);
}

Report ServiceWindow::AllServicesPrintout() const {
    Report r = buttonPrintout();
    addLineColumns(r, {column("رقم الخدمة", "ServCode", 18), column("الحالة ", "CheckedOut", 14)},
                   QStringLiteral("0.000"));
    r.SetRows(MyQuery1);
    addTotal(r, 60, 0, sumOfTotal(r), 80);
    return r;
}

// Takes the period once, so receipts, refunds and listing cover the same span even if the controls
// change meanwhile. Receipts of 150.000 and refunds of 20.000 leave a ShiftNet of 130.000, which
// is stored before the printout reads it. Only windows without the agency column show the net in a
// message first.
void ServiceWindow::BitBtn2Click() {
    auto& c = session().db();
    const ServicesReview::ShiftPeriod p = ShiftPeriod();
    const Money receipts = ServicesReview::Sum(c, ServicesReview::ShiftReceipts(p));
    const Money refunds = ServicesReview::Sum(c, ServicesReview::ShiftRefunds(p));
    ShiftNet = receipts - refunds;
    if (!shiftWithAgency()) Messages::Info(Format_Money(ShiftNet));
    ServicesReview::ShiftListing(p, shiftCategory(), shiftWithAgency()).ApplyTo(MyQuery2);
    MyQuery2.Open();
    ShiftPrintout().Preview(this);
}

Report ServiceWindow::ShiftPrintout() const {
    Report r = buttonPrintout();
    // The Agency field is selected only when shiftWithAgency() is true, so this choice and the
    // listing statement must follow the same flag.
    const Report::Column what =
        shiftWithAgency() ? column("الجهة", "Agency", 34) : column("الخدمة", "Catagory", 34);
    addLineColumns(r, {column("الوقت", "XTime", 18), what}, QStringLiteral("###,###,###.000"));
    // Before the first shift total, and after closing() has closed the query, the report is built
    // without rows.
    if (MyQuery2.Active()) r.SetRows(MyQuery2);
    // The printed total is the net, while the rows are receipts only. With refunds in the period
    // it is therefore lower than the sum of the lines above it.
    addTotal(r, 60, 0, Format_Money(ShiftNet), 80);
    return r;
}

void ServiceWindow::closing() {
    MyQuery2.Close();
}
