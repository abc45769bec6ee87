/*
 * Collects a new operator's name and a password typed twice, hands them to AddOperator, and turns
 * the result into a message and a state of the fields. The button SB1 and Enter in E4 both lead to
 * SB1Click, which leaves the checks of the entry to AddOperator. No outcome closes the dialog, so
 * several operators can be added in a row; SB2 leaves it.
 */
#include "core/TNew_user.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Operators.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TNew_user* New_user = nullptr;

namespace {

// A password takes no blanks: a typed one is refused and dropped.
void RefuseBlanks(QLineEdit* e) {
    // The signal textEdited comes from the user's edits and not from setText, so the correction
    // below does not call this handler again. Typing or pasting "ab c" leaves "abc", already in
    // the field when the message appears. Passing e as context ends the connection with the field.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        if (!text.contains(QLatin1Char(' '))) return;
        QString kept = text;
        kept.remove(QLatin1Char(' '));
        e->setText(kept);
        Messages::Error(QStringLiteral("الفراغ غير مقبول"));
    });
}

}  // namespace

TNew_user::TNew_user(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("New_user"));
    setWindowTitle(QStringLiteral("اضافة مشغل"));
    setLayoutDirection(Qt::RightToLeft);
    E2 = Kit::NewEdit(this, "E2");
    E3 = Kit::NewEdit(this, "E3");
    E4 = Kit::NewEdit(this, "E4");
    for (QLineEdit* e : {E3, E4}) {
        e->setEchoMode(QLineEdit::Password);
        RefuseBlanks(e);
    }
    // Enter in the last field submits the form through returnPressed, connected below.
    E4->setProperty("ownEnter", true);
    SB1 = Kit::NewButton(this, "SB1", QStringLiteral("اضافة"));
    SB2 = Kit::NewButton(this, "SB2", QStringLiteral("اغلاق"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("اســـم المشغــل"), E2);
    fields->addRow(QStringLiteral("كلمـــة المــــرور"), E3);
    fields->addRow(QStringLiteral("تأكيد كلمة المرور"), E4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SB1);
    buttons->addWidget(SB2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(fields);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({E2, E3, E4, SB1, SB2});

    connect(E4, &QLineEdit::returnPressed, this, &TNew_user::SB1Click);
    connect(SB1, &QPushButton::clicked, this, &TNew_user::SB1Click);
    connect(SB2, &QPushButton::clicked, this, &QDialog::reject);
}

void TNew_user::SB1Click() {
    const NewOperator entry{E2->text(), E3->text(), E4->text()};
    switch (AddOperator(session_, entry)) {
        // Leaves the dialog as it is, without a message, so the operator can go on filling it.
        case AddOperatorResult::Incomplete:
            return;
        case AddOperatorResult::Mismatch:
            Messages::Warning(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
            // Hidden echo does not show which of the two was mistyped, so both are retyped; the
            // name stays.
            E3->clear();
            E4->clear();
            E3->setFocus();
            return;
        case AddOperatorResult::ProgrammerName:
            Messages::Error(QStringLiteral("لا يمكن اضافة مشغل بهذا الاسم ياباشا"));
            return;
        case AddOperatorResult::NameTaken:
            Messages::Error(QStringLiteral("يوجد مشغل بنفس الاسم"));
            return;
        case AddOperatorResult::Added:
            Messages::Box(QStringLiteral("تم اضافة هذا المشغل بنجاح"), MsgIcon::Confirmation);
            // Empties the form and goes back to the name, ready for the next operator.
            E2->clear();
            E3->clear();
            E4->clear();
            E2->setFocus();
            return;
    }
}
