/*
 * Shows the service numbers and names from accno in number order, in a window that has no filters
 * and loads its list when activated.
 */
#include "reports/TGuide_Frm.h"

#include <QPushButton>

TGuide_Frm* Guide_Frm = nullptr;

namespace {

ReportConfig guideConfig() {
    ReportConfig c;
    c.objectName = "Guide_Frm";
    c.caption = QStringLiteral("دليل الخدمات");
    c.showOnActivate = true;
    return c;
}

}  // namespace

TGuide_Frm::TGuide_Frm(Session& session, QWidget* owner)
    : ReportWindow(session, owner, guideConfig()) {
    // With showOnActivate set in guideConfig() the list needs no button to start it.
    b1->hide();
    resize(420, 480);
    Model->addColumn(QStringLiteral("رقم الخدمة"), QStringLiteral("AccNo"), 80);
    Model->addColumn(QStringLiteral("اسم الخدمة"), QStringLiteral("AccName"), 240);
}

ReportStatement TGuide_Frm::statement() const {
    ReportStatement s;
    s.Add(QStringLiteral("Select AccNo, AccName From accno"))
        .Order(QStringLiteral("Order By AccNo"));
    return s;
}
