/*
 * Lists one service's lines over a period, open and departed together, with one total above them.
 * ServiceWindow supplies the dates and the common behaviour, and ServicesReview the SQL, both
 * driven by the same Filters_().
 */
#include "reports/TX_Service_Rep.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/Functions.h"
#include "kit/Controls.h"

TX_Service_Rep* X_Service_Rep = nullptr;

namespace {

ReportConfig departedConfig() {
    ReportConfig c;
    c.objectName = "X_Service_Rep";
    c.caption = QStringLiteral("مراجعة الخدمات المغادرة ");
    c.print = ReportConfig::Print::Preview;
    return c;
}

}  // namespace

TX_Service_Rep::TX_Service_Rep(Session& session, QWidget* owner)
    : ServiceWindow(session, owner, departedConfig()) {
    E1 = Kit::NewDigitsEdit(this, "E1");
    // Marks that this box handles Enter itself, through the returnPressed connection below.
    E1->setProperty("ownEnter", true);
    E2 = Kit::NewCombo(this, "E2");
    E2->setEditable(true);
    placeFilters(E1, E2);
    connect(E1, &QLineEdit::returnPressed, this, [this] { numberEntered(); });
    Kit::SetFocusOrder({DTP1, DTP2, b1});
    addColumns({"رقم المشغل", "OpID", 60}, {"الخدمة", "Catagory", 120},
               {"رقم المستند", "DocNo", 70});
}

void TX_Service_Rep::defaults() {
    Fill_Service_Categories(session().db(), E2);
    // Blanks the name after the fill, which would otherwise leave the first service selected.
    E2->setCurrentIndex(-1);
    ServiceWindow::defaults();
}

QString TX_Service_Rep::numberText() const {
    return E1->text().trimmed();
}

ReportStatement TX_Service_Rep::statement() const {
    return ServicesReview::DepartedList(Filters_());
}

void TX_Service_Rep::display() {
    const ServicesReview::Filters f = Filters_();
    // The total comes from two queries, added here: 120.500 open and 30.250 departed show as
    // 150.750. One copy of the filters serves both.
    showTotal(ServicesReview::Sum(session().db(), ServicesReview::OpenTotal(f)) +
              ServicesReview::Sum(session().db(), ServicesReview::DepartedTotal(f)));
    run(statement());
}

Report TX_Service_Rep::Printout() const {
    Report r = listPrintout();
    addLineColumns(r,
                   {column("الوقت", "XTime", 16, Report::Align::Right, "hh:mm"),
                    column("الخدمة", "Catagory", 34)},
                   QStringLiteral("###,###,###.000"));
    r.SetRows(MyQuery1);
    // Taken from the report itself, so it must follow SetRows.
    addTotal(r, 60, 0, sumOfTotal(r), 80);
    return r;
}
