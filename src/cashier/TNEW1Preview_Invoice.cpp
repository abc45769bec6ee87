/*
 * Searches invoices by departure date and optional filters, shows them a page at a time, and
 * reprints the chosen ones. A search copies the controls into a filter record, has it checked,
 * loads the list and then settles its length, while a title click reloads the list from the two
 * dates alone. The reprints take their invoice number from E1, which row picks and the batch run
 * fill in too. Both kinds of reprint load the shared Header first, because folio, nation and party
 * are read from it, and hand the finished report to one method that previews or prints it.
 */
#include "cashier/TNEW1Preview_Invoice.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cashier/CashierDb.h"
#include "cashier/DepartedSearch.h"
#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/PagedQueryModel.h"

// Starts as null, and the constructor does not set it, so whoever creates the window must assign
// it.
TNEW1Preview_Invoice* NEW1Preview_Invoice = nullptr;

namespace {

// The object name matters beyond styling: SB2Click finds the control to focus by the name a
// refused search gives.
QCheckBox* Tick(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// The list is read a page at a time: years of invoices are never held whole.
constexpr int kPageRows = 100;

// The type is tested before the cast, since only a key press may be read as a QKeyEvent. Qt
// reports the main key as Return and the keypad key as Enter, so both are accepted.
bool IsEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TNEW1Preview_Invoice::TNEW1Preview_Invoice(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "NEW1Preview_Invoice",
                   QStringLiteral("عرض الفواتير المغادرة الجديدة")) {
    resize(1100, 620);
    // SB2Click compares the first page with this same constant to decide whether rows may remain
    // unread, so the two must stay equal.
    setPageRows(kPageRows);
    DT1 = Kit::NewDate(this, "DT1");
    DT2 = Kit::NewDate(this, "DT2");
    // Both ends of the range start on the business date, not the computer's clock, so an untouched
    // search covers that single day.
    DT1->setDate(session.businessDate.date());
    DT2->setDate(session.businessDate.date());
    CheckBox1 = Tick(this, "CheckBox1", QStringLiteral("ماستر"));
    Edit2 = Kit::NewDigitsEdit(this, "Edit2");
    CheckBox2 = Tick(this, "CheckBox2", QStringLiteral("من ...الى"));
    Edit4 = Kit::NewDigitsEdit(this, "Edit4");
    Edit6 = Kit::NewDigitsEdit(this, "Edit6");
    CheckBox3 = Tick(this, "CheckBox3", QStringLiteral("اسم النزيل"));
    Edit5 = Kit::NewEdit(this, "Edit5");
    CheckBox5 = Tick(this, "CheckBox5", QStringLiteral("ح / جارية"));
    Edit3 = Kit::NewDigitsEdit(this, "Edit3");
    Edit7 = Kit::NewEdit(this, "Edit7");
    SB2 = Kit::NewButton(this, "SB2", QStringLiteral("عرض"));
    E1 = Kit::NewDigitsEdit(this, "E1");
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("عرض"));
    SB1->setToolTip(QStringLiteral("عرض الاسماء بدل قيم نقل القيمة والقيمة المنقولة"));
    SpeedButton1 = Kit::NewButton(this, "SpeedButton1", QStringLiteral("عرض"));
    SpeedButton1->setToolTip(QStringLiteral("عرض اسم الخدمة نقل قيمة / قيمة منقولة"));
    B5 = Kit::NewButton(this, "B5", QStringLiteral("فاتورة تجميعية"));
    RB1 = Option(this, "RB1", QStringLiteral("معاينة"));
    RB2 = Option(this, "RB2", QStringLiteral("طباعة"));
    RB3 = Option(this, "RB3", QStringLiteral("تحليلية"));
    RB4 = Option(this, "RB4", QStringLiteral("تجميعية"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("طباعة الكشف"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("خروج"));

    // The field names are used again outside the grid: GridDblClick reads invoice_No and pf by
    // name, and TitleClick passes the clicked column's field to the sorted statement. Renaming one
    // here means changing those uses as well.
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("roomno"), 60);
    Model->addColumn(QStringLiteral("ر.النزيل"), QStringLiteral("pf"), 60);
    Model->addColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("invoice_No"), 70);
    Model->addColumn(QStringLiteral("ر.الماستر"), QStringLiteral("Accno"), 60);
    // a four-part name shows whole
    Model->addColumn(QStringLiteral("النزيل"), QStringLiteral("TenantN"), 220);
    Model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agency"), 140);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت المغادرة"), QStringLiteral("ExitTime"), 70);
    Model->addColumn(QStringLiteral("تاريخ المغادرة"), QStringLiteral("ExitDate"), 85);
    Model->addColumn(QStringLiteral("الاجمالي"), QStringLiteral("Total"), 80,
                     QueryModel::Format::Money);
    Model->setHighlightedTextColor(Qt::blue);
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    // The popup's entries answer their keys anywhere in the window.
    const auto entry = [this](const QString& caption, Qt::Key key) {
        auto* a = new QAction(caption, this);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    MPrint = entry(QStringLiteral("طباعة"), Qt::Key_F1);
    MAccount = entry(QStringLiteral("عرض قائمة حساب"), Qt::Key_F5);
    MBatch = entry(QStringLiteral("طباعة مجموعة فواتير"), Qt::Key_F11);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same actions hang on the window for their shortcuts and on the grid for its popup menu.
    DBGrid1->addActions({MPrint, MAccount, MBatch});

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("من تاريخ"), this), 0, 0);
    filters->addWidget(DT1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("الى تاريخ"), this), 0, 2);
    filters->addWidget(DT2, 0, 3);
    filters->addWidget(SB2, 0, 4);
    filters->addWidget(CheckBox1, 1, 0);
    filters->addWidget(Edit2, 1, 1);
    filters->addWidget(CheckBox2, 1, 2);
    filters->addWidget(Edit4, 1, 3);
    filters->addWidget(Edit6, 1, 4);
    filters->addWidget(CheckBox3, 2, 0);
    filters->addWidget(Edit5, 2, 1);
    filters->addWidget(CheckBox5, 2, 2);
    filters->addWidget(Edit3, 2, 3);
    filters->addWidget(Edit7, 2, 4);
    auto* commands = new QHBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("رقم الفاتورة"), this));
    commands->addWidget(E1);
    commands->addWidget(SB1);
    commands->addWidget(SpeedButton1);
    commands->addWidget(B5);
    // The two pairs of options are separate groups.
    auto* output = new QWidget(this);
    auto* kind = new QWidget(this);
    auto* outputLay = new QHBoxLayout(output);
    outputLay->addWidget(RB1);
    outputLay->addWidget(RB2);
    auto* kindLay = new QHBoxLayout(kind);
    kindLay->addWidget(RB3);
    kindLay->addWidget(RB4);
    commands->addWidget(output);
    commands->addWidget(kind);
    // Qt makes radio buttons exclusive among siblings of one parent. The layouts have by now moved
    // each pair into its own widget; checked while all four still shared the window as parent, RB3
    // would have cleared RB1.
    RB1->setChecked(true);
    RB3->setChecked(true);
    commands->addWidget(BitBtn1);
    commands->addWidget(B3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filters);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(commands);

    Kit::SetFocusOrder({DT1, DT2, CheckBox1, Edit2, CheckBox2, Edit4, Edit6, CheckBox3, Edit5,
                        CheckBox5, Edit3, Edit7, SB2, E1, SB1, SpeedButton1, B5, BitBtn1, B3});
    // Enter in these four fields runs a command, chosen in eventFilter, so the filter has to be
    // installed on each of them.
    for (QWidget* w : {static_cast<QWidget*>(DT2), static_cast<QWidget*>(Edit6),
                       static_cast<QWidget*>(E1), static_cast<QWidget*>(Edit3)}) {
        w->setProperty("ownEnter", true);
        w->installEventFilter(this);
    }
    Edit5->installEventFilter(this);
    Edit7->installEventFilter(this);

    connect(SB2, &QPushButton::clicked, this, &TNEW1Preview_Invoice::SB2Click);
    connect(SB1, &QPushButton::clicked, this, &TNEW1Preview_Invoice::SB1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TNEW1Preview_Invoice::SpeedButton1Click);
    connect(B5, &QPushButton::clicked, this, &TNEW1Preview_Invoice::B5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TNEW1Preview_Invoice::BitBtn1Click);
    connect(B3, &QPushButton::clicked, this, &QDialog::reject);
    connect(MBatch, &QAction::triggered, this, &TNEW1Preview_Invoice::BatchPrint);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TNEW1Preview_Invoice::TitleClick);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Edit2->setFocus();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (on) Edit4->setFocus();
    });
    for (QCheckBox* c : {CheckBox3, CheckBox5})
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            if (on) Edit3->setFocus();
        });
}

// Enter in DT2 or Edit6, the last field of each range, starts the search; in E1 it shows the
// statement, and in Edit3 it looks up the party name. These return true so that the key goes no
// further. The focus case returns nothing of its own and falls through to the base class, because
// the field must still receive its focus event.
bool TNEW1Preview_Invoice::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit5 || watched == Edit7) && event->type() == QEvent::FocusIn)
        Arabic_Keyboard();
    if (IsEnter(event)) {
        if (watched == DT2 || watched == Edit6) {
            SB2Click();
            return true;
        }
        if (watched == E1) {
            SB1Click();
            return true;
        }
        if (watched == Edit3) {
            Edit3Enter();
            return true;
        }
    }
    return SearchWindow::eventFilter(watched, event);
}

void TNEW1Preview_Invoice::showEvent(QShowEvent* event) {
    SearchWindow::showEvent(event);
    DT1->setFocus();
}

void TNEW1Preview_Invoice::closing() {
    E1->clear();
}

// The search's length is the count it found.
std::optional<qint64> TNEW1Preview_Invoice::knownLength() const {
    // A found_ of -1 means the count is still pending, which is the case from the start of a
    // search until SB2Click has its total. Testing searched_ as well keeps an old count from being
    // applied to a list ordered by title, since TitleClick resets searched_ but leaves found_
    // alone.
    if (searched_ && found_ >= 0) return found_;
    return SearchWindow::knownLength();
}

// Values are copied whether or not their box is ticked; the flags beside them say which ones
// count. Edit7 is not read, so the party filter rests on the number in Edit3 and the name is for
// display.
DepartedFilters TNEW1Preview_Invoice::filters() const {
    DepartedFilters f;
    f.from = DT1->date();
    f.to = DT2->date();
    f.byAccount = CheckBox1->isChecked();
    f.accountNo = Edit2->text();
    f.byRange = CheckBox2->isChecked();
    f.firstInvoice = Edit4->text();
    f.lastInvoice = Edit6->text();
    f.byName = CheckBox3->isChecked();
    f.name = Edit5->text();
    f.byParty = CheckBox5->isChecked();
    f.partyNo = Edit3->text();
    return f;
}

void TNEW1Preview_Invoice::SB2Click() {
    const DepartedFilters f = filters();
    const SearchRefusal refusal = Check_Departed_Search(f);
    if (refusal.refused()) {
        Messages::Error(refusal.message);
        // The refusal names its field by object name. An unknown name gives a null pointer, and
        // the focus then stays where it was.
        if (auto* field = findChild<QWidget*>(refusal.field)) field->setFocus();
        return;
    }
    // Both are set before the list is loaded, so the previous search's count cannot be taken for
    // the length of the new one.
    searched_ = f;
    found_ = -1;
    showList(Departed_Statement(f));
    // The first page is on screen at once, before the count and its message.
    DBGrid1->repaint();
    // A first page that is full leaves rows unread: they are counted.
    qint64 found = Model->rowCount();
    // With 37 rows the page is not full, so 37 is already the total and no second query runs. With
    // 100 rows there may be more, and the count is asked of the database with the same filters.
    if (found >= kPageRows) {
        db::Query count(&session().db());
        Departed_Count(f).ApplyTo(count);
        count.Open();
        found = count.Fields(0).AsInteger();
    }
    found_ = found;
    Messages::Info(QStringLiteral("نتيجة البحث ثم العثور على عدد  ") + QString::number(found) +
                   QStringLiteral("  فاتورة  "));
}

// The sorted list is built from the dates now in DT1 and DT2; the other filters are not applied. A
// column for which Departed_Sorted gives an empty statement leaves the list, its count and the
// highlight as they were.
void TNEW1Preview_Invoice::TitleClick(int column) {
    if (Model->rowCount() == 0 || column < 0 || column >= Model->columns().size()) return;
    const ReportStatement s =
        Departed_Sorted(DT1->date(), DT2->date(), Model->columns()[column].field);
    if (s.Lines().isEmpty()) return;
    // Must come before showList: from here on knownLength falls back to the base class instead of
    // reporting the earlier search's total.
    searched_.reset();
    showList(s);
    Model->setHighlightedColumn(column);
    PrevCoIndex = column;
}

void TNEW1Preview_Invoice::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    E1->setText(Model->text(row, QStringLiteral("invoice_No")));
    // loadHeader replaces this with the folio from the invoice header when the invoice is found;
    // otherwise the row's value stays.
    GenPF = Model->text(row, QStringLiteral("pf"));
    SB1Click();
}

// The one way out for reprints and the printed list, so RB1 and RB2 govern them all. The report is
// kept in LastReport before it is shown.
void TNEW1Preview_Invoice::send(const Report& r) {
    LastReport = r;
    if (RB2->isChecked())
        r.Print(this);
    else
        r.Preview(this);
}

// Fills Header and GenPF for the reprint that follows. On false the user has already been told and
// E1 has the focus, so callers just stop; GenPF then keeps its earlier value.
bool TNEW1Preview_Invoice::loadHeader(const QString& invoiceNo) {
    if (Load_Reprint_Header(session().db(), invoiceNo, Header)) {
        GenPF = Header.GenPF;
        return true;
    }
    Messages::Error(QStringLiteral("لا توجد فاتورة خروج بهذا الرقم"));
    E1->setFocus();
    return false;
}

void TNEW1Preview_Invoice::arabicStatement(bool transferNames) {
    const QString n = E1->text();
    if (n.isEmpty() || !loadHeader(n)) return;
    db::Connection& c = session().db();
    // An operator of level 8 or higher turns the copy marks off. The flag is not set back, so it
    // holds for later statements from this window too.
    if (session().operatorLevel > 7) copyMarksBlanked_ = true;
    // Only the statement with transfer names chooses the summary. Where the hotel's code allows
    // the party account, party 15 gives PartyAccount and party "0" gives Balance. The statement
    // with service names keeps the last choice, or Designed if none has been made yet.
    if (transferNames)
        summary_ = ReprintShowsPartyAccount(session().hotelCode) && Header.GenAgencyID != "0"
                       ? ReprintSummary::PartyAccount
                       : ReprintSummary::Balance;
    ArabicReprintOptions o;
    o.copyMarks = !copyMarksBlanked_;
    o.statementTitle = Is_Open_MasterNo(c, Header.GenRoomNo);
    o.summary = summary_;
    o.nation = Nation_Name(c, Header.GenNationID.toInt());
    db::Query lines(&c);
    Open_Reprint_Lines(lines, n, transferNames);
    send(Arabic_Reprint(session().printing, Header, lines, o));
    // Recorded after the printout has been sent; an empty or unknown number has returned above and
    // leaves no record.
    Register_Operation(session(), QStringLiteral("عرض فاتورة سابقة رقم"), n, n, 0);
}

void TNEW1Preview_Invoice::SB1Click() {
    arabicStatement(true);
}

void TNEW1Preview_Invoice::SpeedButton1Click() {
    arabicStatement(false);
}

void TNEW1Preview_Invoice::B5Click() {
    Print_English_Accumulated_Invoice(E1->text());
}

// The scratch table name is checked before anything is loaded, since the accumulated lines cannot
// be built without it. The header must come next: the lines are gathered by its folio, not by the
// invoice number.
void TNEW1Preview_Invoice::Print_English_Accumulated_Invoice(const QString& invoiceNo) {
    if (invoiceNo.isEmpty()) return;
    const QString scratch = ScratchName(session().tempFileName);
    if (scratch.isEmpty()) {
        Messages::Error(QStringLiteral("اسم الجدول المؤقت في ملف الاتصال غير صالح"));
        return;
    }
    if (!loadHeader(invoiceNo)) return;
    db::Connection& c = session().db();
    Register_Operation(session(), QStringLiteral("طباعة فاتورة تجميعية"), QString(),
                       Header.GenRoomNo, 0);
    db::Query totals(&c);
    Open_Accumulated_Lines(c, totals, scratch, Header.GenPF.toInt());
    send(English_Reprint(session().printing, Header, totals,
                         Nation_Name(c, Header.GenNationID.toInt())));
}

// A model that is not paged fails the cast and is left as it is.
void TNEW1Preview_Invoice::readWholeList() {
    if (auto* paged = qobject_cast<PagedQueryModel*>(Model)) paged->readAll();
}

void TNEW1Preview_Invoice::BitBtn1Click() {
    // Without this the printed list could lack the invoices the user has not scrolled to.
    readWholeList();
    send(Departed_Invoices_List(session().printing, Query1, DT1->date(), DT2->date()));
}

// The rest of the list is read first so that the question states the full number of invoices. RB3
// selects the Arabic statement for the whole run and otherwise the English one is made, while send
// still decides between preview and printer for each invoice.
void TNEW1Preview_Invoice::BatchPrint() {
    readWholeList();
    const int rows = Model->rowCount();
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في طباعة عدد ") + QString::number(rows) +
                              QLatin1Char(' ') + QStringLiteral("فاتورة")))
        return;
    for (int row = 0; row < rows; ++row) {
        // SB1Click takes its invoice from E1, so the number has to pass through the field. An
        // invoice whose header is not found shows its message and the loop goes on to the next
        // row.
        E1->setText(Model->text(row, QStringLiteral("invoice_No")));
        GenPF = Model->text(row, QStringLiteral("pf"));
        if (RB3->isChecked())
            SB1Click();
        else
            Print_English_Accumulated_Invoice(E1->text());
    }
    // With E1 empty, a later click on SB1 or B5 does nothing instead of repeating the last invoice
    // of the run.
    E1->clear();
}

// Only shows the name that belongs to the typed number; an empty number leaves Edit7 unchanged.
void TNEW1Preview_Invoice::Edit3Enter() {
    if (Edit3->text().isEmpty()) return;
    Edit7->setText(Agency_Name(session().db(), Edit3->text().toInt()));
}
