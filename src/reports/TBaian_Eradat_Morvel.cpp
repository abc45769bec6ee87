/*
 * Sets up the Morvel statement window with prepare, post, reprint and close buttons, all tied to
 * the shared StatementWindow operations.
 */
#include "reports/TBaian_Eradat_Morvel.h"

#include <QPushButton>

TBaian_Eradat_Morvel* Baian_Eradat_Morvel = nullptr;

TBaian_Eradat_Morvel::TBaian_Eradat_Morvel(Session& session, QWidget* owner)
    : StatementWindow(session, owner, RevenueStatement::Variant::Morvel) {
    setObjectName(QStringLiteral("Baian_Eradat_Morvel"));
    setWindowTitle(QStringLiteral("بيان الايرادات الجديد"));
    resize(399, 191);
    BitBtn2 = addButton(QStringLiteral("اعداد"), "BitBtn2", &StatementWindow::PrepareClick);
    BitBtn4 = addButton(QStringLiteral("ترحيل"), "BitBtn4", &StatementWindow::PostClick);
    BitBtn1 = addButton(QStringLiteral("طباعة"), "BitBtn1", &StatementWindow::PrintPostedClick);
    B3 = addCloseButton("B3");
    layOut({BitBtn2, BitBtn4, BitBtn1, B3});
    // Comes last; for this variant it only sets the picker to the business date, with no captions
    // to look up.
    FormCreate();
}
