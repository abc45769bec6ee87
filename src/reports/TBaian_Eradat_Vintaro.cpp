/*
 * Builds the general statement window in a protected constructor that takes the variant, so that a
 * derived window gets the same buttons and layout under another variant.
 */
#include "reports/TBaian_Eradat_Vintaro.h"

#include <QPushButton>

TBaian_Eradat_Vintaro* Baian_Eradat_Vintaro = nullptr;

// The delegated constructor runs first and does all the building; only the object name and size
// are added here, as a derived window sets its own.
TBaian_Eradat_Vintaro::TBaian_Eradat_Vintaro(Session& session, QWidget* owner)
    : TBaian_Eradat_Vintaro(session, owner, RevenueStatement::Variant::Vintaro) {
    setObjectName(QStringLiteral("Baian_Eradat_Vintaro"));
    resize(395, 244);
}

TBaian_Eradat_Vintaro::TBaian_Eradat_Vintaro(Session& session, QWidget* owner,
                                             RevenueStatement::Variant variant)
    : StatementWindow(session, owner, variant) {
    setWindowTitle(QStringLiteral("بيان الايرادات"));
    B1 = addButton(QStringLiteral("اعداد"), "B1", &StatementWindow::PrepareClick);
    B4 = addButton(QStringLiteral("ترحيل"), "B4", &StatementWindow::PostClick);
    PrintBian = addButton(QStringLiteral("طباعة"), "PrintBian", &StatementWindow::PrintPostedClick);
    BianAccumlated =
        addButton(QStringLiteral("التراكمي"), "BianAccumlated", &StatementWindow::AccumulatedClick);
    BitBtn1 = addButton(QStringLiteral("نسخ احتياطي"), "BitBtn1", &StatementWindow::BackupClick);
    B5 = addCloseButton("B5");
    // This order fills two rows of three, with close at the end.
    layOut({B1, B4, PrintBian, BianAccumlated, BitBtn1, B5});
    FormCreate();
}
