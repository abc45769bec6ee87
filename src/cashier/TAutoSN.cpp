/*
 * Offers the two numbering modes and passes the chosen list position to Set_Receipt_Numbering,
 * staying open afterwards.
 */
#include "cashier/TAutoSN.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

#include "cashier/ReceiptNumbers.h"
#include "kit/Controls.h"
#include "platform/Messages.h"

TAutoSN* AutoSN = nullptr;

TAutoSN::TAutoSN(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("AutoSN"));
    setWindowTitle(QStringLiteral("طريقة الترقيم"));
    setLayoutDirection(Qt::RightToLeft);
    RG1 = Kit::NewCombo(this, "RG1");
    RG1->addItems({QStringLiteral("ترقيم آلــي"), QStringLiteral("ترقيم يدوي")});
    // Adding items to an empty combo selects the first one, so the selection is removed
    // afterwards. The window therefore opens without claiming a current mode, and B1Click does
    // nothing until one is picked.
    RG1->setCurrentIndex(-1);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("ضبط"));
    B2 = Kit::NewButton(this, "B2", QStringLiteral("اغلاق"));
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("طريقة الترقيم "), RG1);
    f->addRow(B1, B2);
    Kit::SetFocusOrder({RG1, B1, B2});
    connect(B1, &QPushButton::clicked, this, &TAutoSN::B1Click);
    connect(B2, &QPushButton::clicked, this, &QDialog::reject);
}

void TAutoSN::B1Click() {
    if (RG1->currentIndex() < 0) return;
    // The position is the value passed: 0 for automatic, 1 for typed, so reordering the items
    // would change their meaning.
    Set_Receipt_Numbering(session_, RG1->currentIndex());
    Messages::Box(QStringLiteral("تم ضبط طريقة الترقيم بصورة صحيحة"), MsgIcon::Confirmation);
}
