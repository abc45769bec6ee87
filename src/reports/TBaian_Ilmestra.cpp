/*
 * Sets up the Ilmestra statement window, tying its buttons to the shared operations, including a
 * general report by room type.
 */
#include "reports/TBaian_Ilmestra.h"

#include <QPushButton>

TBaian_Ilmestra* Baian_Ilmestra = nullptr;

TBaian_Ilmestra::TBaian_Ilmestra(Session& session, QWidget* owner)
    : StatementWindow(session, owner, RevenueStatement::Variant::Ilmestra) {
    setObjectName(QStringLiteral("Baian_Ilmestra"));
    setWindowTitle(QStringLiteral("بيان الايرادات - Ilmestra"));
    resize(399, 247);
    B1 = addButton(QStringLiteral("اعداد"), "B1", &StatementWindow::PrepareClick);
    B4 = addButton(QStringLiteral("ترحيل"), "B4", &StatementWindow::PostClick);
    B2 = addButton(QStringLiteral("طباعة"), "B2", &StatementWindow::PrintPostedClick);
    B3 = addButton(QStringLiteral("التراكمي"), "B3", &StatementWindow::AccumulatedClick);
    btn1 = addButton(QStringLiteral("اعداد التقرير العام "), "btn1",
                     &StatementWindow::GeneralReportClick);
    B5 = addCloseButton("B5");
    layOut({B1, B4, B2, B3, btn1, B5});
    // For this variant it also queries the account names and sets them as captions, so the
    // session's database connection must be usable when the window is made.
    FormCreate();
}
