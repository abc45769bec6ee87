/*
 * Builds a pane that lists the service limits of one invoice, with fields for choosing a service
 * and a maximum amount. The constructor neither reads the services nor opens the query:
 * FillServices loads the two combos, and List or ListWithoutInvoice opens the listing. The grid
 * shows Query through Model, so each opening or closing of Query is followed by a refresh of
 * Model.
 */
#include "reception/LimitPane.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/Controls.h"
#include "kit/DecimalField.h"
#include "kit/GridCtrlDelete.h"
#include "platform/QueryModel.h"

LimitPane::LimitPane(Session& session, QWidget* parent, const QString& caption, bool withParty)
    : QGroupBox(caption, parent), Query(&session.db()), session_(session) {
    setObjectName(QStringLiteral("LimitPane"));
    cbbSrvsCode = Kit::NewCombo(this, "cbbSrvsCode");
    cbbSrvsCode->setMaximumWidth(70);
    cbbSrvsName = Kit::NewCombo(this, "cbbSrvsName");
    edtMaxAmount = Kit::NewEdit(this, "edtMaxAmount", 15);
    edtMaxAmount->setToolTip(QStringLiteral("الحد الاقصى للخدمة اليومية"));
    DecimalOnly(edtMaxAmount);
    edtMaxAmount->setText(QStringLiteral("0.000"));
    btnsave = Kit::NewButton(this, "btnsave", QStringLiteral("اضافة "));
    btnsave->setToolTip(QStringLiteral("تحديد الخدمات المحظورة"));
    Model = new QueryModel(&Query, this);
    Model->addColumn(QStringLiteral("رقم الفاتورة"), QStringLiteral("InvoiceNo"), 70);
    if (withParty) Model->addColumn(QStringLiteral("اسم الجهة"), QStringLiteral("agency"), 120);
    Model->addColumn(QStringLiteral("اسم الخدمة"), QStringLiteral("accname"), 120);
    Model->addColumn(QStringLiteral("الحد الاقصى"), QStringLiteral("maxamount"), 80);
    dbgrd1 = new DbGrid(this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setQueryModel(Model);
    GridCtrlDelete::Install(dbgrd1, session_);

    auto* service = new QHBoxLayout;
    service->addWidget(cbbSrvsCode);
    service->addWidget(cbbSrvsName, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("الخدمة"), service);
    form->addRow(QStringLiteral("الحد الاقصى"), edtMaxAmount);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(btnsave);
    lay->addWidget(dbgrd1);
    // Each list follows the other's position on every change.
    connect(cbbSrvsCode, &QComboBox::currentIndexChanged, cbbSrvsName, [this](int i) {
        // The echo ends by itself: choosing position 3 in the codes sets the names to 3, whose
        // signal finds the codes already at 3.
        if (cbbSrvsName->currentIndex() != i) cbbSrvsName->setCurrentIndex(i);
    });
    connect(cbbSrvsName, &QComboBox::currentIndexChanged, cbbSrvsCode, [this](int i) {
        if (cbbSrvsCode->currentIndex() != i) cbbSrvsCode->setCurrentIndex(i);
    });
}

// Fills both combos from the same rows in the same order, so a position means the same service in
// each; the linked selection relies on this. The condition takes numbers 2 to 49.
void LimitPane::FillServices() {
    db::Query q(&session_.db());
    db::Prepare(q,
                QStringLiteral("SELECT accno, accname From accno Where accno >1 and accno < 50"));
    q.Open();
    cbbSrvsCode->clear();
    cbbSrvsName->clear();
    for (q.First(); !q.Eof(); q.Next()) {
        cbbSrvsCode->addItem(q(QStringLiteral("accno")).AsString());
        cbbSrvsName->addItem(q(QStringLiteral("accname")).AsString());
    }
    // Qt selects the first item added to an empty combo, so the choice is cleared again after
    // filling.
    Kit::Unselect(cbbSrvsCode);
    Kit::Unselect(cbbSrvsName);
}

// Shared by both listings: `columns` is put into the statement as it stands, the invoice number is
// bound. The inner joins drop a limit whose party or service has no matching row.
void LimitPane::open(const QString& columns, int invoiceNo) {
    Query.Close();
    db::Prepare(Query, QStringLiteral("Select ") + columns +
                           QStringLiteral(" from forbiddensrvs a inner join agency_info b on "
                                          "a.Agencyid=b.id inner join accno c on "
                                          "a.ServCode=c.AccNo Where InvoiceNo= :x1"));
    Query.ParamByName(QStringLiteral("x1")) = invoiceNo;
    Query.Open();
    Model->refresh();
}

void LimitPane::List(int invoiceNo) {
    open(QStringLiteral("a.sn, a.Agencyid, b.agency, a.ServCode, c.accname, a.maxamount, "
                        "a.InvoiceNo"),
         invoiceNo);
}

// Same rows as List, but without selecting InvoiceNo, the field of the grid's first column.
void LimitPane::ListWithoutInvoice(int invoiceNo) {
    open(QStringLiteral("a.sn, a.Agencyid, b.agency, c.accname, a.ServCode,  a.maxamount"),
         invoiceNo);
}

void LimitPane::CloseGrid() {
    Query.Close();
    Model->refresh();
}

// Clears the entry fields only; an open listing stays on screen.
void LimitPane::Reset() {
    Kit::Unselect(cbbSrvsCode);
    Kit::Unselect(cbbSrvsName);
    edtMaxAmount->setText(QStringLiteral("0.000"));
}

// Tells whether a listing is open, not whether it has rows; CloseGrid ends it.
bool LimitPane::Listed() const {
    return Query.Active();
}
