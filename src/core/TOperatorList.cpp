/*
 * Shows the operators' numbers and names in a grid and prints the same list. The "عرض" button
 * fills Query1 through the SearchWindow helpers, and the print button builds its report from that
 * query, so the printout follows what was last loaded. Showing and printing are each registered as
 * an operation.
 */
#include "core/TOperatorList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/OperatorsList.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/QueryModel.h"

TOperatorList* OperatorList = nullptr;

TOperatorList::TOperatorList(Session& session, QWidget* owner)
    : SearchWindow(session, owner, "OperatorList", QStringLiteral("قائمة باسماء المشغلين")) {
    resize(460, 420);
    b1 = Kit::NewButton(this, "b1", QStringLiteral("عرض"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("طباعة"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("اغلاق"));
    // The second argument is a field name of the select in b1Click; change the two together.
    Model->addColumn(QStringLiteral("رقم الموظف"), QStringLiteral("OperatorID"), 90);
    Model->addColumn(QStringLiteral("اسم الموظف"), QStringLiteral("Operator"), 250);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b1);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1);
    lay->addLayout(buttons);

    connect(b1, &QPushButton::clicked, this, &TOperatorList::b1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TOperatorList::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TOperatorList::b1Click() {
    newList().SQL.Add(QStringLiteral("Select OperatorID, Operator  from staffd"));
    showList();
    // Registered after the list is loaded, so an exception from the query leaves no entry.
    Register_Operation(session(), QStringLiteral("عرض"), QStringLiteral("قائمة باسماء المشغلين"),
                       QString(), 0);
}

Report TOperatorList::printout() const {
    return Operators_List(session().printing.hotelName, Clock::Now(), Query1);
}

void TOperatorList::BitBtn3Click() {
    // Registered before the preview opens, so the entry records the request, whatever is then done
    // in the preview.
    Register_Operation(session(), QStringLiteral("طباعة"), QStringLiteral("قائمة باسماء المشغلين"),
                       QString(), 0);
    printout().Preview(this);
}
