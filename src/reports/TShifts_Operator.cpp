/*
 * Looks up who ran a shift, given its number, and shows the name in a read-only box. The button b1
 * and Enter in E1 both go through b1Click(), so they share its handling of empty and unknown
 * numbers. The dialog works on the session's database connection and keeps a reference to the
 * session, which has to outlive it.
 */
#include "reports/TShifts_Operator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TShifts_Operator* Shifts_Operator = nullptr;

TShifts_Operator::TShifts_Operator(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Shifts_Operator"));
    setWindowTitle(QStringLiteral("مشغل وردية رقم"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewDigitsEdit(this, "E1");
    E1->setProperty("ownEnter", true);
    E2 = Kit::NewEdit(this, "E2");
    E2->setReadOnly(true);
    E2->setFocusPolicy(Qt::NoFocus);
    b1 = Kit::NewButton(this, "b1", QStringLiteral("عرض"));
    b2 = Kit::NewButton(this, "b2", QStringLiteral("اغلاق"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in E1 would then
    // press one of them besides running the handler below.
    b1->setAutoDefault(false);
    b2->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("رقـم الــوردية"), this), 0, 0);
    grid->addWidget(E1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("اســــم المشغل"), this), 1, 0);
    grid->addWidget(E2, 1, 1);
    grid->addWidget(b1, 2, 0);
    grid->addWidget(b2, 2, 1);
    connect(b1, &QPushButton::clicked, this, &TShifts_Operator::b1Click);
    connect(b2, &QPushButton::clicked, this, &TShifts_Operator::b2Click);
    // b1Click() returns early on an empty box without setting the focus, so it is set here as
    // well.
    connect(E1, &QLineEdit::returnPressed, this, [this] {
        b1Click();
        E1->setFocus();
        E1->selectAll();
    });
}

void TShifts_Operator::b1Click() {
    const QString number = E1->text().trimmed();
    if (number.isEmpty()) return;
    const QString name = Shift_Operator(session_.db(), number.toInt());
    // An empty name stands for no such shift. E2 is cleared then, so that the name of an earlier
    // lookup does not stand beside the new number.
    if (name.isEmpty()) {
        Messages::Error(QStringLiteral("لا يوجد وردية بهذا الرقم"));
        E2->clear();
    } else {
        E2->setText(name);
    }
    E1->setFocus();
}

void TShifts_Operator::b2Click() {
    // reject() hides the dialog without clearing it, so the boxes are emptied first for the next
    // opening. Escape goes to reject() directly and leaves them filled.
    E1->clear();
    E2->clear();
    reject();
}
