/*
 * Searches guests by the beginning of their name, in tenantd for those in the house and in trans
 * for the departed, and lists them a page at a time. Both the show button and a click on a column
 * title end in search, which notes the chosen table and prefix in departed_ and prefix_ before it
 * hands the statement to showList. countOf and TitleClick read those two fields and not the
 * controls, so they stay with the last search even after the name box or the radio buttons have
 * changed. The list and its count share NameList, which keeps their conditions equal.
 */
#include "reception/TName_Rep.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "platform/EitherKaf.h"
#include "platform/QueryModel.h"
#include "printouts/TGuestCard.h"

TName_Rep* Name_Rep = nullptr;

TName_Rep::TName_Rep(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "Name_Rep", QStringLiteral("بحث حسب الاسم")) {
    resize(1060, 520);
    setPageRows(100);  // the departed guests are years of rows

    e1 = Kit::NewEdit(this, "e1");
    // The filter is what lets eventFilter see the name box gain focus and switch the keyboard.
    e1->installEventFilter(this);
    RG1 = new QRadioButton(QStringLiteral("مقيم بالفندق"), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->setChecked(true);
    RG2 = new QRadioButton(QStringLiteral("غادر الفندق"), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    b1 = Kit::NewButton(this, "b1", QStringLiteral("عرض"));
    b2 = Kit::NewButton(this, "b2", QStringLiteral("اغلاق"));

    // The field names given here are also sort keys: TitleClick passes the clicked column's field
    // to search, so each must be a name the statement can be ordered by.
    Model->addColumn(QStringLiteral("ر.النزيل"), QStringLiteral("PF"), 60);
    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 55);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    Model->addColumn(QStringLiteral("الجنس"), QStringLiteral("Gender"), 50);
    Model->addColumn(QStringLiteral("ت.الميلاد"), QStringLiteral("BD"), 80);
    Model->addColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 90);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 80);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("تاريخ الخروج"), QStringLiteral("ExitDate"), 85);
    DBGrid1->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // QHeaderView emits sectionClicked only while its sections are clickable, and TitleClick
    // depends on that signal.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("الاسم"), this));
    top->addWidget(e1, 1);
    top->addWidget(RG1);
    top->addWidget(RG2);
    top->addWidget(b1);
    top->addWidget(b2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({e1, RG1, RG2, b1, b2, DBGrid1});

    connect(b1, &QPushButton::clicked, this, &TName_Rep::b1Click);
    connect(b2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TName_Rep::TitleClick);
}

// The window opens in its name box: the first typing is the name's.
void TName_Rep::showEvent(QShowEvent* event) {
    SearchWindow::showEvent(event);
    e1->setFocus();
}

// The event is only observed and still goes on to the base class, so the box takes its focus as
// usual.
bool TName_Rep::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e1 && event->type() == QEvent::FocusIn) Arabic_Keyboard();
    return SearchWindow::eventFilter(watched, event);
}

namespace {

// The guests of the house, or the departed guests, whose name starts with
// `prefix`, as `select` selects them. The history is read first, by name: a
// page stops at its rows however many years match the letters typed.
ReportStatement NameList(bool departed, const QString& prefix, const QString& select) {
    // Either kaf the name was written with.
    const db::NameCondition name =
        db::KafLike(QStringLiteral("TenantN"), QStringLiteral("X"), Kit::PrefixPattern(prefix));
    // The table name is one of two fixed words; the typed prefix reaches the statement only
    // through the bound parameters of the name condition.
    const QString table = departed ? QStringLiteral("trans") : QStringLiteral("tenantd");
    ReportStatement s;
    // The joins are inner ones, so a guest whose nationality or agency number has no row in its
    // table is not listed, nor is one whose room is missing from price. Sn is tied to the real
    // column behind it, trans.Sn for the departed and tenantd.ID for the house, where Sn is only
    // an alias of the select list.
    s.Add(select)
        .Add(QStringLiteral("From ") + table + QStringLiteral(", nations, agency_info"))
        .Add(QStringLiteral("where ") + table + QStringLiteral(".NationID=nations.ID and ") +
             table + QStringLiteral(".AgencyID=agency_info.ID and  ") + table +
             QStringLiteral(".RoomNo  in ( Select room from price ) and ") + name.sql)
        .KeysHere({{QStringLiteral("Sn"),
                    departed ? QStringLiteral("trans.Sn") : QStringLiteral("tenantd.ID")}});
    for (const auto& [param, value] : name.params) s.Bind(param, value);
    return s;
}

// By name, then the stay's serial (a guest of the house by his row): each
// row one place.
const QList<OrderKey> kNameKeys{{QStringLiteral("TenantN")}, {QStringLiteral("Sn")}};

}  // namespace

// An empty orderBy means the plain name order; otherwise it is the field of the clicked column.
void TName_Rep::search(bool departed, const QString& prefix, const QString& orderBy) {
    departed_ = departed;
    prefix_ = prefix;
    // Straight_Join makes MySQL join in the order of the From clause, so trans is read before
    // nations and agency_info. Address and Agency have no grid column but must stay in both lists,
    // because GridDblClick prints them on the card.
    const QString columns =
        departed ? QStringLiteral(
                       "Select Straight_Join TenantN, nations.Nation, RoomNo, Passport, "
                       "PF, Gender, Job, ETime, EnterD, agency_info.Agency, Address, "
                       "ExitDate, BD, BP, trans.Sn ")
                 : QStringLiteral(
                       "Select TenantN, nations.Nation, RoomNo, Passport, PF, Gender, "
                       "Job, Invoce_No, ETime, EnterD, agency_info.Agency, Address, "
                       "ExitDate, BD, BP, tenantd.ID As Sn ");
    // Name and serial follow the clicked field to settle ties: a click on the room title sorts by
    // RoomNo, then TenantN, then Sn, so guests of one room keep a fixed order from page to page.
    showList(NameList(departed, prefix, columns)
                 .OrderBy(orderBy.isEmpty() ? kNameKeys : KeysAfter(orderBy, kNameKeys)));
}

// The statement is rebuilt from departed_ and prefix_, so the count belongs to the latest search,
// whatever list is passed in. It carries no order, which a single count does not need.
ReportStatement TName_Rep::countOf(const ReportStatement& list) const {
    Q_UNUSED(list);
    // counted over the join itself, not over the list as a table of its own
    return NameList(departed_, prefix_,
                    departed_ ? QStringLiteral("Select Straight_Join count(*)")
                              : QStringLiteral("Select count(*)"));
}

void TName_Rep::Find_Similar_In_Exist(const QString& prefix) {
    search(false, prefix, {});
}
void TName_Rep::Find_Similar_In_Trans(const QString& prefix) {
    search(true, prefix, {});
}

void TName_Rep::b1Click() {
    // A new search returns to name order, so the mark of an earlier title click is taken off
    // first.
    Model->setHighlightedColumn(-1);
    if (RG1->isChecked())
        Find_Similar_In_Exist(e1->text());
    else
        Find_Similar_In_Trans(e1->text());
}

// With column 1 clicked, the field is RoomNo and the last search runs again in that order. Letters
// typed since then have no effect until the show button is pressed.
void TName_Rep::TitleClick(int column) {
    if (Model->rowCount() == 0 || column < 0 || column >= Model->columns().size()) return;
    search(departed_, prefix_, Model->columns()[column].field);
    Model->setHighlightedColumn(column);
}

// Values are fetched by field name and not by grid position, so moving or removing a column leaves
// the card unchanged. The card object lives only for this one print.
void TName_Rep::GridDblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    auto t = [&](const char* field) { return Model->text(row, QString::fromLatin1(field)); };
    TGuestCard card(session().printing, this);
    card.PrintGuestCard(session().printing.hotelName, t("TenantN"), t("Nation"), t("Passport"),
                        t("BD"), t("BP"), t("Job"), t("Address"), t("Agency"), t("RoomNo"),
                        t("EnterD"), t("ExitDate"));
}

// Only the name box is emptied; the radio choice, departed_ and prefix_ are left as they were.
void TName_Rep::closing() {
    e1->clear();
}
