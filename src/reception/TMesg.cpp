/*
 * Shows one warning text in a modal box: the constructor builds an empty label and a button that
 * accepts the dialog, and Show() puts the text into the label through the callback it gives to
 * Forms::Open.
 */
#include "reception/TMesg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Forms.h"

TMesg* Mesg = nullptr;

TMesg::TMesg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Mesg"));
    setWindowTitle(QStringLiteral("تحذير"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(360);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    QFont f = Label1->font();
    // Relative to the label's own font, so a default of 9 points gives 11.
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);

    b1 = new QPushButton(QStringLiteral("موافق"), this);
    b1->setObjectName(QStringLiteral("b1"));
    // As the default button it also answers Enter.
    b1->setDefault(true);
    connect(b1, &QPushButton::clicked, this, &QDialog::accept);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(b1, 0, Qt::AlignHCenter);
}

void TMesg::Show(QWidget* owner, const QString& text) {
    // The text is captured by reference, so the callback has to run before Show() returns.
    Forms::Open<TMesg>(owner, Mesg, [&](TMesg& m) { m.Label1->setText(text); });
}
