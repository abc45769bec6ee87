/*
 * Lists the rows of traceop for a period through one of six filters, each with its own button. A
 * button calls Show, which stores the filter and calls b1Click; statement() then reads the boxes
 * through values(), gets the period's running numbers from PeriodBounds and lets the static
 * Statement build the parameterised SQL. The filters are not combined: besides the period, a list
 * obeys only the box that its own button reads. Double-clicking a row copies its values back into
 * the boxes, ready for a narrower question.
 */
#include "reports/TTraceOp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "reports/ReportFilters.h"

TTraceOp* TraceOp = nullptr;

namespace {

ReportConfig traceOpConfig() {
    ReportConfig c;
    c.objectName = "TraceOp";
    c.caption = QStringLiteral("متابعة حركة المشغلين");
    c.showCaption = QStringLiteral("عرض الكل");
    c.closeCaption = QStringLiteral("خروج");
    // Goes with the ownDoubleClick override below, which fills the filter boxes from the row.
    c.doubleClick = ReportConfig::DoubleClick::Own;
    c.print = ReportConfig::Print::Preview;
    c.pageRows = 100;
    return c;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The constructor puts it into Edit1 in this order; the box is editable, so other
// words can be typed too.
const QStringList& TTraceOp::OperationWords() {
    static const QStringList words{
        QStringLiteral("حذف"),
        QStringLiteral("عرض"),
        QStringLiteral("فتح شاشة"),
        QStringLiteral("طباعة"),
        QStringLiteral("بحث عن"),
        QStringLiteral("تسجيل خدمات"),
        QStringLiteral("تسكين نزيل"),
        QStringLiteral("تعديل بيانات"),
        QStringLiteral("عرض بيانات نزيل للتعديل"),
        QStringLiteral("تغيير حالة غرفة"),
        QStringLiteral("مغادرة غرفة"),
        QStringLiteral("تسجيل مباشر"),
        QStringLiteral("عرض فاتورة سابقة رقم"),
        QStringLiteral("طباعة فاتورة مبدئية"),
        QStringLiteral("استلام نقدية"),
        QStringLiteral("تسجيل حجز"),
        QStringLiteral("تسجيل اشعار اضافة"),
        QStringLiteral("طباعة فاتورة نهائية"),
        QStringLiteral("اضافة مبلغ لرصيد شركة"),
        QStringLiteral("ايجار آلي"),
        QStringLiteral("التعديل والحذف"),
    };
    return words;
}

// Works from its arguments alone, so it needs no window. Typed text goes in through Bind and never
// into the SQL. Both ends of the period count: from = to lists that one day.
ReportStatement TTraceOp::Statement(Filter filter, const Values& v) {
    const QString where = QStringLiteral("WHERE XDATE>= :D1 and XDate<= :D2");
    const QString andWhere = where + QStringLiteral(" and ");
    // The log is read in its own order between the period's first and last
    // row, so a list of any period shows its first rows at once, whatever
    // years lie outside it.
    const QString bounds = QStringLiteral("SN>= :S1 and SN<= :S2 and ");
    ReportStatement s;
    switch (filter) {
        case Filter::All:
            s.Add(QStringLiteral("SELECT * FROM traceop"));
            // An empty operator box means every operator, so the condition is left out. The other
            // cases keep their condition even when their box is empty.
            if (v.operatorName.isEmpty()) {
                // chopped(5) cuts the trailing " and " (five characters), since no condition
                // follows here. Changing the end of bounds means changing this number too.
                s.Add(andWhere).Add(bounds.chopped(5));
            } else {
                // the operator's name is a parameter, never part of the text
                s.Add(andWhere).Add(bounds + QStringLiteral("OPERATOR= :X"));
                s.Bind(QStringLiteral("X"), v.operatorName);
            }
            break;
        case Filter::Operation:
            s.Add(QStringLiteral("Select * From traceop")).Add(andWhere);
            s.Add(bounds + QStringLiteral("OPERATION = :X")).Bind(QStringLiteral("X"), v.operation);
            break;
        case Filter::Details:
            s.Add(QStringLiteral("Select * From traceop")).Add(andWhere);
            // The text is matched as a pattern made by Kit::ContainsPattern, unlike the operation,
            // room and computer, which must be equal to the column.
            s.Add(bounds + QStringLiteral("Details like :Details"))
                .Bind(QStringLiteral("Details"), Kit::ContainsPattern(v.details));
            break;
        case Filter::Room:
            // one room's rows come through the room index
            s.Add(QStringLiteral("Select * From traceop")).Add(andWhere);
            s.Add(QStringLiteral("RoomNo = :X")).Bind(QStringLiteral("X"), v.room);
            break;
        case Filter::Folio:
            s.Add(QStringLiteral("Select * From traceop")).Add(andWhere);
            s.Add(bounds + QStringLiteral("PF like :Pf"))
                .Bind(QStringLiteral("Pf"), Kit::ContainsPattern(v.folio));
            break;
        case Filter::Computer:
            // the computer's name is typed into the operation box
            s.Add(QStringLiteral("Select * From traceop")).Add(andWhere);
            s.Add(bounds + QStringLiteral("PC = :X")).Bind(QStringLiteral("X"), v.operation);
            break;
    }
    // in the log's own order, each row one place
    s.KeysHere().OrderBy({{QStringLiteral("SN")}});
    // The room statement has no :S1 and :S2, so they are bound only for the other filters. This
    // test must agree with the cases above that use bounds, and with the one in statement().
    if (filter != Filter::Room)
        s.Bind(QStringLiteral("S1"), v.firstSn).Bind(QStringLiteral("S2"), v.lastSn);
    s.Bind(QStringLiteral("D1"), v.from).Bind(QStringLiteral("D2"), v.to);
    return s;
}

// The inner query gives each day's lowest and highest SN and the outer one takes the extremes:
// days holding 101 to 140 and 141 to 190 give {101, 190}. Rows of other days may still lie between
// the two numbers, which is why Statement keeps its date condition as well.
QPair<int, int> TTraceOp::PeriodBounds(db::Connection& c, const QDate& from, const QDate& to) {
    db::Query q(&c);
    db::Prepare(q,
                QStringLiteral("Select Min(lo) as lo, Max(hi) as hi From (Select Min(SN) as lo, "
                               "Max(SN) as hi From traceop Where XDate>= :D1 and XDate<= :D2 "
                               "Group By XDate) d"),
                {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}});
    q.Open();
    // Min and Max without a group return one row of nulls when nothing matches, so IsEmpty alone
    // would not notice an empty period. {1, 0} then becomes SN>= 1 and SN<= 0, which no row can
    // meet.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("lo")).IsNull()) return {1, 0};
    return {int(q.FieldByName(QStringLiteral("lo")).AsInteger()),
            int(q.FieldByName(QStringLiteral("hi")).AsInteger())};
}

// Builds the filter row, the buttons and the columns. The values that depend on the session, such
// as the dates and the operators, are set in defaults().
TTraceOp::TTraceOp(Session& session, QWidget* owner)
    : ReportWindow(session, owner, traceOpConfig()) {
    resize(1100, 560);
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    CB1 = Kit::NewCombo(this, "CB1");
    CB1->setEditable(true);
    Edit1 = Kit::NewCombo(this, "Edit1");
    Edit1->setEditable(true);
    Edit1->addItems(OperationWords());
    // Adding items to an empty combo box selects the first one; -1 leaves the box blank until the
    // user chooses.
    Edit1->setCurrentIndex(-1);
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setPlaceholderText(QStringLiteral("أكتب التفاصيل هنا"));
    Edit3 = Kit::NewEdit(this, "Edit3");
    Edit3->setPlaceholderText(QStringLiteral("أكتب رقم الغرفة هنا"));
    edtPF = Kit::NewEdit(this, "edtPF");
    // These three boxes are watched so that a double click empties them, see eventFilter.
    for (QWidget* e :
         {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(edtPF)})
        e->installEventFilter(this);

    auto label = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    Filters->addWidget(label("من"));
    Filters->addWidget(DT1);
    Filters->addWidget(label("الى"));
    Filters->addWidget(DT2);
    Filters->addWidget(label("المشغل"));
    Filters->addWidget(CB1, 1);
    Filters->addWidget(label("العملية"));
    Filters->addWidget(Edit1, 1);
    Filters->addWidget(label("التفاصيل"));
    Filters->addWidget(Edit2, 1);
    Filters->addWidget(label("الغرفة"));
    Filters->addWidget(Edit3);
    Filters->addWidget(label("رقم النزيل"));
    Filters->addWidget(edtPF);

    BtnOperation = Kit::NewButton(this, "BtnOperation", QStringLiteral(" العملية"));
    BtnDetails = Kit::NewButton(this, "BtnDetails", QStringLiteral("التفاصيل"));
    BtnRoom = Kit::NewButton(this, "BtnRoom", QStringLiteral("عرض حسب الغرفة"));
    BtnFolio = Kit::NewButton(this, "BtnFolio", QStringLiteral("رقم النزبل"));
    BtnComputer = Kit::NewButton(this, "BtnComputer", QStringLiteral("اسم الجهاز"));
    BtnFile = Kit::NewButton(this, "BtnFile", QStringLiteral("تحديد الملف"));
    // Position 0 keeps the widget already there; the six buttons take positions 1 to 6 in the
    // order listed.
    int at = 1;
    for (QPushButton* b : {BtnOperation, BtnDetails, BtnRoom, BtnFolio, BtnComputer, BtnFile})
        Buttons->insertWidget(at++, b);
    connect(BtnOperation, &QPushButton::clicked, this, [this] { Show(Filter::Operation); });
    connect(BtnDetails, &QPushButton::clicked, this, [this] { Show(Filter::Details); });
    connect(BtnRoom, &QPushButton::clicked, this, [this] { Show(Filter::Room); });
    connect(BtnFolio, &QPushButton::clicked, this, [this] { Show(Filter::Folio); });
    connect(BtnComputer, &QPushButton::clicked, this, [this] { Show(Filter::Computer); });
    connect(BtnFile, &QPushButton::clicked, this, &TTraceOp::FileClick);
    // Drops the connections b1 already has to this window, so that a click goes through Show and
    // sets the filter first. It has to come before the connect below, which it would otherwise
    // remove too.
    disconnect(b1, nullptr, this, nullptr);
    connect(b1, &QPushButton::clicked, this, [this] { Show(Filter::All); });
    // The filters, then their buttons (the show button first), the list last.
    // Enter goes from the operator box to "عرض الكل": the period and the
    // operator are the usual question.
    focusOrder_ =
        Kit::FocusOrder({{DT1}, {DT2}, {CB1, {}, b1}, {Edit1}, {Edit2}, {Edit3}, {edtPF}, {b1}});
    // Needed for the Enter key rule in eventFilter.
    CB1->installEventFilter(this);

    Model->addColumn(QStringLiteral("المشغل"), QStringLiteral("OPERATOR"), 100);
    Model->addColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 85);
    Model->addColumn(QStringLiteral("الوقت"), QStringLiteral("XTIME"), 90);
    Model->addColumn(QStringLiteral("الجهاز"), QStringLiteral("PC"), 90);
    Model->addColumn(QStringLiteral("رقم النزيل"), QStringLiteral("PF"), 70);
    Model->addColumn(QStringLiteral("رقم الغرفة"), QStringLiteral("RoomNo"), 70);
    Model->addColumn(QStringLiteral("العملية"), QStringLiteral("OPERATION"), 150);
    Model->addColumn(QStringLiteral("تفاصيل"), QStringLiteral("Details"), 250);
    // The whole operation text must match for a row to be coloured: light red or light green
    // behind blue text. Any other operation gets no colours from here.
    Model->rowColour = [](const ReportModel& m, int row) -> std::optional<ReportModel::RowColours> {
        const QString op = m.text(row, QStringLiteral("OPERATION"));
        if (op == QStringLiteral("التعديل والحذف"))
            return ReportModel::RowColours{QColor(255, 204, 204), QColor(Qt::blue)};
        if (op == QStringLiteral("ايجــــــار آلـــــي"))
            return ReportModel::RowColours{QColor(204, 255, 204), QColor(Qt::blue)};
        return std::nullopt;
    };
}

// Starts with the business date at both ends, so the first list covers one day. The operator box
// is blanked after it is filled, because Statement reads an empty name as every operator.
void TTraceOp::defaults() {
    DT1->setDate(session().businessDate.date());
    DT2->setDate(session().businessDate.date());
    Fill_Operators(session().db(), CB1);
    CB1->setCurrentIndex(-1);
    CB1->setEditText({});
    DT1->setFocus();
}

// The values are matched by position, so their order must follow the fields of Values. firstSn and
// lastSn are left at 1 and 0, an empty range, until statement() fills them.
TTraceOp::Values TTraceOp::values() const {
    return {DT1->date(),   DT2->date(),   CB1->currentText(), Edit1->currentText(),
            Edit2->text(), Edit3->text(), edtPF->text()};
}

ReportStatement TTraceOp::statement() const {
    Values v = values();
    // The room statement does not use the running numbers, so the extra query is saved.
    if (filter_ != Filter::Room) {
        const QPair<int, int> b = PeriodBounds(session().db(), v.from, v.to);
        v.firstSn = b.first;
        v.lastSn = b.second;
    }
    return Statement(filter_, v);
}

// filter_ is set before b1Click because statement() chooses its SQL by it. It keeps its value
// afterwards, so a later call of statement() gives the same kind of list.
void TTraceOp::Show(Filter filter) {
    if (filter == Filter::All) XFileName = QStringLiteral("Traceop");
    filter_ = filter;
    b1Click();
}

void TTraceOp::FileClick() {
    // The query is closed before the refresh, so that the model is refreshed against a closed
    // query and not the old rows.
    MyQuery1.Close();
    Model->refresh();
    QFileDialog dialog(this, QStringLiteral("تحديد الملف"), QString(),
                       QStringLiteral("Quorvintale PMS (*.db)"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's result is not used: the message below follows whether a file was chosen or the
    // dialog was cancelled.
    Forms::ShowModal(dialog);
    // The log lives in the database only; a file's name is never a table.
    Messages::Error(
        QStringLiteral("لا يمكن قراءة سجل الحركة من ملف، يقرأ السجل من قاعدة البيانات فقط"));
}

// Copies the operation, details and room into their boxes without running a query; the user then
// presses the button of the filter wanted. A row outside the model is ignored.
void TTraceOp::ownDoubleClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    Edit1->setEditText(Model->text(row, QStringLiteral("Operation")));
    Edit2->setText(Model->text(row, QStringLiteral("Details")));
    Edit3->setText(Model->text(row, QStringLiteral("RoomNo")));
}

bool TTraceOp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) e->clear();
    if (watched == CB1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier))
            return focusOrder_.MoveOnEnter(CB1);
    }
    return ReportWindow::eventFilter(watched, event);
}

// Prints the rows of MyQuery1, the query behind the list, without running a new one. The folio
// column of the grid is not printed; the seven others have widths adding up to 257, hence the
// landscape page.
Report TTraceOp::Printout() const {
    Report r = basePrintout(QStringLiteral("متابعة حركة المشغلين"),
                            {QStringLiteral("التاريخ ") + ReportFilters::Stamp("dd/MM/yyyy"),
                             QStringLiteral("الوقت ") + ReportFilters::Stamp("hh:mm:ss")},
                            QPageLayout::Landscape);
    r.AddColumn(QStringLiteral("التاريخ"), QStringLiteral("XDATE"), 22);
    r.AddColumn(QStringLiteral("الوقت"), QStringLiteral("XTIME"), 25);
    r.AddColumn(QStringLiteral("المشغل"), QStringLiteral("OPERATOR"), 30);
    r.AddColumn(QStringLiteral("العملية"), QStringLiteral("OPERATION"), 45);
    r.AddColumn(QStringLiteral("تفاصيل"), QStringLiteral("Details"), 90);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 20);
    r.AddColumn(QStringLiteral("الجهاز"), QStringLiteral("PC"), 25);
    r.PageFooter.PageNumber(0, 0, 60, 6, QStringLiteral("صفحة %1"));
    r.SetRows(MyQuery1);
    return r;
}
