/*
 * Shows receipts and refunds for a range of dates or shifts, narrowed by payment method, operator
 * or current accounts, with totals below the filters. Filters_() copies the widgets into a
 * Payments::Filters; checkFilters() has Payments judge it, and display() has Payments open
 * MyQuery1 and work out the totals, then fills the labels. The filters used are kept in
 * shownFilter_. Printout() combines them with the rows of MyQuery1 and the text of the total
 * labels, so the paper follows the last display rather than later edits to the widgets.
 */
#include "reports/TMoney_Movement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

TMoney_Movement* Money_Movement = nullptr;

namespace {

const QString kMask = QStringLiteral("###,###,##0.000");

QString money(Money m) {
    return Report::FormatValue(QVariant::fromValue(m), kMask);
}

QString blankZero(const QVariant& v) {
    // The test is made on the formatted text, so whatever the mask writes as 0.000 prints as an
    // empty cell. A receipt with a zero refund then shows one amount, not an amount beside a zero.
    const QString t = Report::FormatValue(v, QStringLiteral("0.000"));
    return t == QLatin1String("0.000") ? QString() : t;
}

ReportConfig movementConfig() {
    ReportConfig c;
    c.objectName = "Money_Movement";
    c.caption = QStringLiteral("قائمة المدفوعات");
    c.closeCaption = QStringLiteral("خروج");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TMoney_Movement::TMoney_Movement(Session& session, QWidget* owner)
    : ReportWindow(session, owner, movementConfig()) {
    // RG2 and RG1 have the same parent, so Qt keeps one of them checked at a time; Filters_() can
    // therefore read RG1 alone.
    RG2 = new QRadioButton(QStringLiteral("حسب التاريخ"), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    RG2->setChecked(true);
    DTP1 = Kit::NewDate(this, "DTP1");
    DTP2 = Kit::NewDate(this, "DTP2");
    RG1 = new QRadioButton(QStringLiteral("حسب الوردية"), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    E1 = Kit::NewDigitsEdit(this, "E1");
    E2 = Kit::NewDigitsEdit(this, "E2");
    RG3 = new QCheckBox(QStringLiteral("طريقة الدفع"), this);
    RG3->setObjectName(QStringLiteral("RG3"));
    CB1 = new QComboBox(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    // Filters_() passes on the position in this list, 0 to 3, and not the text, so the order here
    // must agree with what Payments expects of method.
    CB1->addItems({QStringLiteral("نقداً"), QStringLiteral("صك"), QStringLiteral("بطاقة ائتمان"),
                   QStringLiteral("امــــر دفــــع")});
    // -1 means no method chosen; without this the combo would start on its first item.
    CB1->setCurrentIndex(-1);
    CB4 = new QCheckBox(QStringLiteral("حسب المشغل"), this);
    CB4->setObjectName(QStringLiteral("CB4"));
    Edit1 = Kit::NewDigitsEdit(this, "Edit1");
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setReadOnly(true);
    // The name is written by Edit1Exit(), so Tab and clicks pass this box by.
    Edit2->setFocusPolicy(Qt::NoFocus);
    CheckBox1 = new QCheckBox(QStringLiteral("حسابات جارية فقط"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* grid = new QGridLayout;
    grid->addWidget(RG2, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("من"), this), 0, 1);
    grid->addWidget(DTP1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("الى"), this), 0, 3);
    grid->addWidget(DTP2, 0, 4);
    grid->addWidget(RG3, 0, 5);
    grid->addWidget(CB1, 0, 6);
    grid->addWidget(RG1, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("من"), this), 1, 1);
    grid->addWidget(E1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("الى"), this), 1, 3);
    grid->addWidget(E2, 1, 4);
    grid->addWidget(CB4, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("ر. المشغل"), this), 1, 6);
    grid->addWidget(Edit1, 1, 7);
    grid->addWidget(new QLabel(QStringLiteral("اسم المشغل"), this), 1, 8);
    grid->addWidget(Edit2, 1, 9);
    grid->addWidget(CheckBox1, 0, 7, 1, 3);
    Filters->addLayout(grid);

    // clicked comes from the user and not from setChecked(), so checking a button in code leaves
    // the focus alone.
    connect(RG1, &QRadioButton::clicked, this, [this] { E1->setFocus(); });
    connect(RG2, &QRadioButton::clicked, this, [this] { DTP1->setFocus(); });
    // Ticking or unticking either box drops the method chosen before, so CB1 starts again from no
    // choice.
    for (QCheckBox* box : {RG3, CheckBox1})
        connect(box, &QCheckBox::clicked, this, [this] {
            CB1->setCurrentIndex(-1);
            CB1->setFocus();
        });
    connect(CB4, &QCheckBox::clicked, this, [this] {
        Edit1->clear();
        Edit1->setFocus();
    });
    // Tab goes along the filters as they stand, row by row, then to the
    // show button; Enter goes from the second date, the second shift and the
    // operator's number to the show button.
    focusOrder_ = Kit::FocusOrder({{RG2},
                                   {DTP1},
                                   {DTP2, {}, b1},
                                   {RG3},
                                   {CB1},
                                   {CheckBox1},
                                   {RG1},
                                   {E1},
                                   {E2, {}, b1},
                                   {CB4},
                                   {Edit1, {}, b1},
                                   {b1}});
    // These three are the fields with an Enter target in focusOrder_; Edit1 also needs the filter
    // for its focus events.
    for (QWidget* w :
         {static_cast<QWidget*>(DTP2), static_cast<QWidget*>(E2), static_cast<QWidget*>(Edit1)})
        w->installEventFilter(this);

    auto label = [this](const char* name) {
        auto* l = new QLabel(QStringLiteral("0.000"), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Receipts = label("Receipts");
    Returns = label("Returns");
    NetCash = label("NetCash");
    Cheques = label("Cheques");
    Cards = label("Cards");
    Transfers = label("Transfers");
    ChequeReturns = label("ChequeReturns");
    GrandTotal = label("GrandTotal");
    auto* totals = new QGridLayout;
    const QList<QPair<QString, QLabel*>> captions{
        {QStringLiteral("اجمالي الدفعات"), Receipts},
        {QStringLiteral("اجمالي الترجيعات"), Returns},
        {QStringLiteral("صافي النقدية"), NetCash},
        {QStringLiteral("استلام صكوك"), Cheques},
        {QStringLiteral("اجمالي بطاقات الائتمان"), Cards},
        {QStringLiteral("حوالات مصرفية"), Transfers},
        {QStringLiteral("ترجيع الصكوك"), ChequeReturns},
        {QStringLiteral("اجمالي المقبوضات  - الترجيعات النقدية"), GrandTotal}};
    // Four pairs to a row, caption and amount side by side: i = 5, the transfers, goes to row 1,
    // columns 2 and 3.
    for (int i = 0; i < captions.size(); ++i) {
        totals->addWidget(new QLabel(captions[i].first, this), i / 4, (i % 4) * 2);
        totals->addWidget(captions[i].second, i / 4, (i % 4) * 2 + 1);
    }
    Main->insertLayout(2, totals);

    Model->addColumn(QStringLiteral("الوردية"), QStringLiteral("SHIFTNO"), 55);
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 80);
    Model->addColumn(QStringLiteral("رقم المشغل"), QStringLiteral("OpID"), 60);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("ر. المستند"), QStringLiteral("DocNo"), 60);
    Model->addColumn(QStringLiteral("الدفعات"), QStringLiteral("RECEIPTS"), 85,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("طريقة الدفع"), QStringLiteral("MType"), 85);
    Model->addColumn(QStringLiteral("الترجيعات"), QStringLiteral("RRETURNS"), 85,
                     QueryModel::Format::Money);
    Model->addColumn(QStringLiteral("البيان"), QStringLiteral("DESCRIPTION1"), 150);
    Model->addColumn(QStringLiteral("البيان2"), QStringLiteral("DESCRIPTION2"), 150);
}

void TMoney_Movement::defaults() {
    // Both ends start on the session's business date, not the clock's, which makes a range of one
    // day.
    DTP1->setDate(session().businessDate.date());
    DTP2->setDate(session().businessDate.date());
    DTP1->setFocus();
}

bool TMoney_Movement::eventFilter(QObject* watched, QEvent* event) {
    // Entering the number box wipes the old name and leaving it looks up the new one, so Edit2
    // does not show a name for a number still being typed. Neither event is consumed here.
    if (watched == Edit1 && event->type() == QEvent::FocusIn) Edit2->clear();
    if (watched == Edit1 && event->type() == QEvent::FocusOut) Edit1Exit();
    if (event->type() == QEvent::KeyPress && watched != b1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // Both Enter keys count. The keypad one carries KeypadModifier, which is masked off; Enter
        // with Shift, Ctrl or Alt is not taken here. If MoveOnEnter() returns false, the key goes
        // on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier) && w && focusOrder_.MoveOnEnter(w))
            return true;
    }
    return ReportWindow::eventFilter(watched, event);
}

void TMoney_Movement::Edit1Exit() {
    const QString number = Edit1->text().trimmed();
    // An empty box clears the name without asking the database.
    Edit2->setText(number.isEmpty() ? QString()
                                    : Payments::OperatorName(session().db(), number.toInt()));
}

Payments::Filters TMoney_Movement::Filters_() const {
    Payments::Filters f;
    f.byShift = RG1->isChecked();
    f.from = DTP1->date();
    f.to = DTP2->date();
    f.shiftFrom = E1->text();
    f.shiftTo = E2->text();
    f.methodTicked = RG3->isChecked();
    // Position in CB1, or -1 with nothing chosen. methodTicked travels separately, so a ticked box
    // without a choice can be told from an unticked one.
    f.method = CB1->currentIndex();
    f.operatorTicked = CB4->isChecked();
    f.operatorId = Edit1->text();
    f.operatorName = Edit2->text();
    f.company = CheckBox1->isChecked();
    return f;
}

ReportStatement TMoney_Movement::statement() const {
    // Takes nothing from the filter widgets; display() hands those to Payments::Display() itself.
    return Payments::GridRows();
}

bool TMoney_Movement::checkFilters() {
    // The refusal names the field to correct: E1 gets the focus for its own name, and any other
    // name sends it to E2.
    const Payments::Refusal r = Payments::Check(Filters_());
    if (!r.Refused()) return true;
    Messages::Error(r.message);
    (r.field == QLatin1String("E1") ? E1 : E2)->setFocus();
    return false;
}

void TMoney_Movement::display() {
    Payments::Totals t;
    try {
        // Stored before the query runs, so the printout keeps these filters even if the widgets
        // are changed afterwards.
        shownFilter_ = Filters_();
        t = Payments::Display(session().db(), *shownFilter_, MyQuery1);
    } catch (...) {
        // Closing the query and refreshing the model keeps rows of an unfinished display from
        // staying in the grid; the exception then goes on to the caller.
        MyQuery1.Close();
        Model->refresh();
        throw;
    }
    Model->refresh();
    DBGrid1->showFromStart();
    Receipts->setText(money(t.cashReceipts));
    Returns->setText(money(t.cashRefunds));
    NetCash->setText(money(t.NetCash()));
    Cheques->setText(money(t.cheques));
    Cards->setText(money(t.cards));
    Transfers->setText(money(t.transfers));
    ChequeReturns->setText(money(t.chequeRefunds));
    GrandTotal->setText(money(t.Grand()));
    Messages::Info(QStringLiteral("تم العثور على عدد ") + QString::number(t.count) +
                   QStringLiteral(" عملية "));
}

Report TMoney_Movement::Printout() const {
    QStringList labels{Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))};
    // Before the first display there are no stored filters, so the current widgets stand in.
    const Payments::Filters f = shownFilter_.value_or(Filters_());
    if (f.OperatorLine()) labels << f.operatorName;
    Report r =
        basePrintout(QStringLiteral("قائمة المدفوعات والترجيعات"), labels, QPageLayout::Landscape);
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 22);
    // XTime has no grid column, but the printout needs it, so the query opened by Payments must
    // supply it.
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTime"), 18);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 16);
    r.AddColumn(QStringLiteral("رقم الايصال"), QStringLiteral("DocNo"), 20);
    r.AddColumn(QStringLiteral("الدفعات"), QStringLiteral("RECEIPTS"), 24, Report::Align::Left)
        .formatter = blankZero;
    r.AddColumn(QStringLiteral("طريقة الدفع"), QStringLiteral("MType"), 24);
    r.AddColumn(QStringLiteral("الترجيعات"), QStringLiteral("RRETURNS"), 24, Report::Align::Left)
        .formatter = blankZero;
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("DESCRIPTION1"), 50);
    r.AddColumn(QStringLiteral("البيــــــــــــــــــــــــان"), QStringLiteral("DESCRIPTION2"),
                65);
    r.SetRows(MyQuery1);
    // The amounts are taken from the labels, already formatted, so they equal what the screen
    // shows.
    const QList<QPair<QString, QLabel*>> totals{
        {QStringLiteral("استلامات نقدية"), Receipts},
        {QStringLiteral("ترجيعات نقدية"), Returns},
        {QStringLiteral("صافي النقدية"), NetCash},
        {QStringLiteral("اجمالي بطاقات الائتمان"), Cards},
        {QStringLiteral("حوالات مصرفية"), Transfers},
        {QStringLiteral("استلام صكوك"), Cheques},
        {QStringLiteral("ترجيع صكوك"), ChequeReturns},
        {QStringLiteral("اجمالي المقبوضات  - الترجيعات النقدية"), GrandTotal}};
    // Eight lines of 6 from y = 2 end with y at 50, which puts the signature line at 54.
    double y = 2;
    for (const auto& t : totals) {
        r.Summary.Text(200, y, 70, 6, t.first).Bold();
        r.Summary.Text(160, y, 38, 6, t.second->text()).Bold().Aligned(Report::Align::Left);
        y += 6;
    }
    r.Summary.Text(20, y + 4, 70, 6, QStringLiteral("توقيع مشغل الوردية")).Bold();
    r.PageFooter.PageNumber(120, 0, 40, 5, QStringLiteral("صفحة %1"));
    return r;
}
