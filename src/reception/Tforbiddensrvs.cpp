/*
 * Keeps, per paying party, the services limited for it and a maximum amount, in a window where
 * rows are added, deleted and printed. Parties and services are each shown as a code list and a
 * name list filled from one query, so that one index means the same row in both; choosing, typing
 * and saving all rest on that pairing. Saving and deleting pass a PartyLimit to the free
 * functions, which write the row and its log entry in one transaction, and the grid is then read
 * again through Query1. The lists are filled when the window is shown, the grid already at
 * construction.
 */
#include "reception/Tforbiddensrvs.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "kit/GridCtrlDelete.h"
#include "platform/AppErrors.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "printouts/ServiceLimitLists.h"
#include "reception/TExcludforbSrvs.h"

Tforbiddensrvs* forbiddensrvs = nullptr;

namespace {

// Puts party and amount in one log text and service code and name in the other, joined by "=>":
// service 12 named Laundry is logged as "12=>Laundry". The callers run it inside their own
// transaction, before the commit, so that the log row and the change it describes stand or fall
// together.
void LogLimit(const Session& s, const QString& operation, const PartyLimit& l) {
    Register_Operation(s, operation,
                       l.agencyName + QStringLiteral("=>") + Format_Money(l.maxAmount),
                       QString::number(l.servCode) + QStringLiteral("=>") + l.servName, l.agencyId);
}

// Fills two lists from the same rows, so that index i is the same record in both. ListExit and the
// activated connections copy an index from one list to the other, so the two must not be sorted or
// filtered separately.
void FillParallel(db::Connection& c, const QString& sql, QComboBox* first, const QString& f1,
                  QComboBox* second, const QString& f2) {
    db::Query q(&c);
    db::Prepare(q, sql);
    q.Open();
    first->clear();
    second->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        first->addItem(q(f1).AsString());
        second->addItem(q(f2).AsString());
    }
    // A combo box that was empty selects its first item when one is added; without this the window
    // would open with a party and a service already chosen.
    Kit::Unselect(first);
    Kit::Unselect(second);
}

}  // namespace

int Party_Limit_Sn(db::Connection& c, int agencyId, int servCode) {
    return int(db::Value(c,
                         QStringLiteral("Select sn from forbiddensrvs where Agencyid= :x1 and "
                                        "ServCode= :x2 "),
                         {{QStringLiteral("x1"), agencyId}, {QStringLiteral("x2"), servCode}})
                   .AsInteger());
}

// The lock comes before the lookup, so that two workstations saving the same party and service
// cannot both find nothing and both insert. When a row is found its `sn` is returned before
// anything is written, and the caller must treat a nonzero result as a refusal, not as the number
// of a new row.
int Add_Party_Limit(const Session& s, const PartyLimit& l) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    Numbering::Lock(c, Numbering::Series::Folio);
    if (const int sn = Party_Limit_Sn(c, l.agencyId, l.servCode)) return sn;
    db::Exec(c,
             QStringLiteral("Insert into forbiddensrvs (Agencyid, ServCode, maxamount) values "
                            "(:x1, :x2,:x3)"),
             {{QStringLiteral("x1"), l.agencyId},
              {QStringLiteral("x2"), l.servCode},
              {QStringLiteral("x3"), l.maxAmount}});
    LogLimit(s, QStringLiteral("تحديد خدمات"), l);
    t.commit();
    return 0;
}

// The row is found by `sn` alone; `l` serves only the log text, so the caller has to pass the
// values of that same row.
void Delete_Party_Limit(const Session& s, int sn, const PartyLimit& l) {
    db::Connection& c = s.db();
    db::Transaction t(c);
    db::Exec(c, QStringLiteral("Delete from forbiddensrvs where sn= :x1"),
             {{QStringLiteral("x1"), sn}});
    LogLimit(s, QStringLiteral("حذف تحديد خدمات"), l);
    t.commit();
}

// Query1 is declared before session_ and is therefore built first, which is why it takes its
// connection from the parameter and not from the member.
Tforbiddensrvs::Tforbiddensrvs(Session& session, QWidget* owner)
    : QDialog(owner), Query1(&session.db()), session_(session) {
    setObjectName(QStringLiteral("forbiddensrvs"));
    setWindowTitle(QStringLiteral("الخدمات المحظورة للجهات"));
    setLayoutDirection(Qt::RightToLeft);
    cbbAgencyid = Kit::NewCombo(this, "cbbAgencyid");
    cbbAgencyName = Kit::NewCombo(this, "cbbAgencyName");
    cbbSrvsCode = Kit::NewCombo(this, "cbbSrvsCode");
    cbbSrvsName = Kit::NewCombo(this, "cbbSrvsName");
    edtMaxAmount = Kit::NewEdit(this, "edtMaxAmount", 15);
    DecimalOnly(edtMaxAmount);
    edtMaxAmount->setText(QStringLiteral("0.000"));
    btnSave = Kit::NewButton(this, "btnSave", QStringLiteral("حفظ"));
    btnExclude = Kit::NewButton(this, "btnExclude", QStringLiteral("استثناء غرف"));
    btnPrint = Kit::NewButton(this, "btnPrint", QStringLiteral("طباعة"));
    btnClose = Kit::NewButton(this, "btnClose", QStringLiteral("اغلاق"));
    // Columns are tied to the query by field name, not by position. That lets reload use two
    // selects which list ServCode and accname in a different order.
    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("تسلسل"), QStringLiteral("sn"), 50);
    Model->addColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("InvoiceNo"), 70);
    Model->addColumn(QStringLiteral("رقم الجهة"), QStringLiteral("Agencyid"), 70);
    Model->addColumn(QStringLiteral("اسم الجهة"), QStringLiteral("agency"), 180);
    Model->addColumn(QStringLiteral("رقم الخدمة"), QStringLiteral("ServCode"), 60);
    Model->addColumn(QStringLiteral("اسم الخدمة"), QStringLiteral("accname"), 140);
    Model->addColumn(QStringLiteral("الحد الاقصى"), QStringLiteral("maxamount"), 90);
    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQueryModel(Model);
    GridCtrlDelete::Install(DBGrid1, session_);

    auto* party = new QHBoxLayout;
    party->addWidget(cbbAgencyid);
    party->addWidget(cbbAgencyName);
    auto* service = new QHBoxLayout;
    service->addWidget(cbbSrvsCode);
    service->addWidget(cbbSrvsName);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("اسم الجهـــة"), party);
    form->addRow(QStringLiteral("مركز الخدمة"), service);
    form->addRow(QStringLiteral("الحد الاقصى"), edtMaxAmount);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnSave, btnExclude, btnPrint, btnClose}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(DBGrid1);
    Kit::SetFocusOrder({cbbAgencyid, cbbAgencyName, cbbSrvsCode, cbbSrvsName, edtMaxAmount, btnSave,
                        btnExclude, btnPrint, btnClose});
    // Enter: from a party list to the code list, from a service list to the
    // amount, from the amount to "حفظ".
    for (QWidget* w : {static_cast<QWidget*>(cbbAgencyid), static_cast<QWidget*>(cbbAgencyName),
                       static_cast<QWidget*>(cbbSrvsCode), static_cast<QWidget*>(cbbSrvsName),
                       static_cast<QWidget*>(edtMaxAmount)}) {
        w->setProperty("ownEnter", true);
        w->installEventFilter(this);
    }
    // Each pair is linked both ways by index. This does not loop, because activated is sent only
    // for a choice made by the user, while setCurrentIndex does not send it.
    for (auto [a, b] :
         {std::pair{cbbAgencyid, cbbAgencyName}, std::pair{cbbSrvsCode, cbbSrvsName}}) {
        connect(a, qOverload<int>(&QComboBox::activated), b, &QComboBox::setCurrentIndex);
        connect(b, qOverload<int>(&QComboBox::activated), a, &QComboBox::setCurrentIndex);
    }
    connect(btnSave, &QPushButton::clicked, this, &Tforbiddensrvs::btnSaveClick);
    connect(btnPrint, &QPushButton::clicked, this, &Tforbiddensrvs::btnPrintClick);
    connect(btnExclude, &QPushButton::clicked, this, &Tforbiddensrvs::btnExcludeClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1DblClick(index.row()); });
    reload();
}

// Runs at each showing, so the lists are read afresh and earlier choices in them are dropped; the
// grid is not read again here.
void Tforbiddensrvs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Both selects use inner joins, so a limit whose party is gone from agency_info, or whose service
// is gone from accno, does not appear in the grid although its row still exists.
void Tforbiddensrvs::reload(bool withInvoice) {
    db::Prepare(Query1,
                QStringLiteral("Select ") +
                    (withInvoice ? QStringLiteral("a.sn, a.Agencyid, b.agency, a.ServCode, "
                                                  "c.accname, a.maxamount, a.InvoiceNo")
                                 : QStringLiteral("a.sn, a.Agencyid, b.agency, c.accname, "
                                                  "a.ServCode,  a.maxamount")) +
                    QStringLiteral(" from forbiddensrvs a inner join agency_info b on "
                                   "a.Agencyid=b.id inner join accno c on a.ServCode=c.AccNo "
                                   "order by a.sn"));
    Query1.Open();
    Model->refresh();
}

// Offers parties with Comp_Status 1, leaving out id 0, and accounts from 2 to 49 as services. The
// argument order differs between the two calls, names first for parties and codes first for
// services, but each field name stays next to its own list.
void Tforbiddensrvs::FormActivate() {
    db::Connection& c = session_.db();
    FillParallel(
        c, QStringLiteral("SELECT Agency, Id From agency_info Where Comp_Status= 1 and id<>0"),
        cbbAgencyName, QStringLiteral("Agency"), cbbAgencyid, QStringLiteral("Id"));
    FillParallel(c,
                 QStringLiteral("SELECT accno, accname From accno Where accno >1 and accno < 50"),
                 cbbSrvsCode, QStringLiteral("accno"), cbbSrvsName, QStringLiteral("accname"));
}

void Tforbiddensrvs::btnSaveClick() {
    // An incomplete entry is ignored without a message. The preset "0.000" counts as filled in, so
    // a limit of zero can be saved.
    if (cbbAgencyid->currentText().isEmpty() || cbbSrvsCode->currentText().isEmpty() ||
        edtMaxAmount->text().isEmpty())
        return;
    const PartyLimit l{cbbAgencyid->currentText().toInt(), cbbAgencyName->currentText(),
                       cbbSrvsCode->currentText().toInt(), cbbSrvsName->currentText(),
                       DecimalAmount(edtMaxAmount->text())};
    // A nonzero result is the existing row's `sn`: nothing was written, and the fields keep their
    // contents so the operator can change them.
    if (const int sn = Add_Party_Limit(session_, l)) {
        Messages::Error(QStringLiteral(" سبق تحديد هذه الخدمة لهذه الجهة  تسلسل رقم ") +
                        QString::number(sn));
        return;
    }
    reload(false);
    Messages::Box(QStringLiteral("تم نحديد هذه الخدمة للجهة بصورة صحيحة"), MsgIcon::Confirmation);
    // Only the service and the amount are reset. The party stays chosen, so that several services
    // can be entered for it one after another.
    Kit::Unselect(cbbSrvsCode);
    Kit::Unselect(cbbSrvsName);
    edtMaxAmount->setText(QStringLiteral("0.000"));
    cbbSrvsCode->setFocus();
}

void Tforbiddensrvs::DBGrid1DblClick(int row) {
    // The row number comes from the view and is checked against the model before the operator is
    // asked anything.
    if (row < 0 || row >= Model->rowCount()) return;
    if (!Messages::AskWarning(QStringLiteral("هل ترغب فعلاً في حذف هذه الخدمة للجهة "))) return;
    auto text = [this, row](const char* f) { return Model->text(row, QString::fromLatin1(f)); };
    cbbAgencyid->setEditText(text("Agencyid"));
    cbbAgencyName->setEditText(text("agency"));
    cbbSrvsCode->setEditText(text("ServCode"));
    cbbSrvsName->setEditText(text("accname"));
    edtMaxAmount->setText(text("maxamount"));
    // The log values are taken from the grid row itself, and before reload replaces the rows;
    // afterwards the same row number would point to another limit or to none.
    Delete_Party_Limit(session_, text("sn").toInt(),
                       {text("Agencyid").toInt(), text("agency"), text("ServCode").toInt(),
                        text("accname"), DecimalAmount(text("maxamount"))});
    reload(false);
}

// Prints from Query1, the query behind the grid, so no separate select has to be kept in step with
// what is listed.
void Tforbiddensrvs::btnPrintClick() {
    Party_Limits_List(session_.printing.hotelName, Clock::Now(), Query1).Preview(this);
}

void Tforbiddensrvs::btnExcludeClick() {
    if (cbbAgencyName->currentText().isEmpty() || cbbSrvsName->currentText().isEmpty()) {
        Messages::Error(QStringLiteral("يجب تحديد الجهة ومركز الخدمة"));
        return;
    }
    // The exclusions window receives the four texts as they stand at this moment; they are plain
    // copies, so a later choice here does not change them there.
    Forms::OpenMade<TExcludforbSrvs>(this, ExcludforbSrvs, new TExcludforbSrvs(session_, this),
                                     [this](TExcludforbSrvs& w) {
                                         w.edtAgencyid->setText(cbbAgencyid->currentText());
                                         w.edtAgencyName->setText(cbbAgencyName->currentText());
                                         w.edtSrvsCode->setText(cbbSrvsCode->currentText());
                                         w.edtSrvsName->setText(cbbSrvsName->currentText());
                                     });
}

// Looks the text up in its own list and sets both lists to the index found: a code that is the
// third item puts index 2 in both. A text that matches no item clears the pair, so that a code
// never stays beside a name of another row. An empty list may be left without a message.
void Tforbiddensrvs::ListExit(QComboBox* list) {
    const QString text = list->currentText();
    if (text.isEmpty()) return;
    const bool party = list == cbbAgencyid || list == cbbAgencyName;
    QComboBox* other = list == cbbAgencyid     ? cbbAgencyName
                       : list == cbbAgencyName ? cbbAgencyid
                       : list == cbbSrvsCode   ? cbbSrvsName
                                               : cbbSrvsCode;
    const int i = list->findText(text, Qt::MatchExactly);
    if (i >= 0) {
        list->setCurrentIndex(i);
        other->setCurrentIndex(i);
        return;
    }
    Messages::Error(party ? QStringLiteral("لا توجد جهة بهذا الاسم")
                    : list == cbbSrvsCode ? QStringLiteral("لا توجد خدمة بهذا الرقم")
                                          : QStringLiteral("لا توجد خدمة بهذا الاسم"));
    Kit::Unselect(list);
    Kit::Unselect(other);
}

bool Tforbiddensrvs::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QComboBox*>(watched);
    if (event->type() == QEvent::FocusOut && list) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening the list's own popup also takes the focus away,
        // but the operator has not left the field. Checking then would refuse a half-typed text,
        // and the message box itself would set off another check.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            AppErrors::Guard([this, list] { ListExit(list); });
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cbbAgencyid || watched == cbbAgencyName)
                cbbSrvsCode->setFocus(Qt::TabFocusReason);
            else if (watched == edtMaxAmount)
                btnSave->setFocus(Qt::TabFocusReason);
            else
                edtMaxAmount->setFocus(Qt::TabFocusReason);
            // The key is used up here; passed on, Enter could reach the dialog and press its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
