/*
 * Builds the pieces the balances windows share on screen and on paper. The functions keep no
 * state: each one returns a new object or adds to the model or report it is given. The field names
 * used here have to match those of the caller's query, and PageSums needs a report whose rows are
 * already set.
 */
#include "reports/TNewBalancesParts.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/Clock.h"
#include "platform/QueryModel.h"

namespace BalancesParts {

QLabel* TotalLabel(QWidget* parent, const char* name, const char* colour) {
    auto* l = new QLabel(QStringLiteral("0.000"), parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
    return l;
}

QHBoxLayout* TotalsRow(QWidget* parent, const QList<QPair<QString, QLabel*>>& totals) {
    // The layout is created without a parent, so it stays the caller's until it is inserted into
    // another layout.
    auto* row = new QHBoxLayout;
    for (const auto& [caption, label] : totals) {
        if (!caption.isEmpty()) row->addWidget(new QLabel(caption, parent));
        row->addWidget(label);
    }
    row->addStretch(1);
    return row;
}

void GridColumns(QueryModel* model, const QString& accountCaption, bool enterDate) {
    model->addColumn(QStringLiteral("الفاتورة"), QStringLiteral("Invoce_no"), 70);
    model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 170);
    model->addColumn(accountCaption, QStringLiteral("AccNo"), 70);
    model->addColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 120);
    if (enterDate) model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    model->addColumn(QStringLiteral("رصيد مدين"), QStringLiteral("DB"), 90,
                     QueryModel::Format::Money);
    model->addColumn(QStringLiteral("رصيد دائن"), QStringLiteral("CB"), 90,
                     QueryModel::Format::Money);
}

QString Title(const QDate& businessDate) {
    return QStringLiteral("بيـــــان بأرصـــدة النـــزلاء ليـــوم ") +
           businessDate.toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList Labels() {
    return {QStringLiteral("الوقت ") + Clock::TimeNow().toString(QStringLiteral("hh:mm:ss"))};
}

// The widths add up to 190 (10+18+14+48+34+22+22+22). CB is the last column and DB the one before
// it, which is why the sums stand at 0 and 22 from the left; changing either width means moving
// those sums too.
void PrintColumns(Report& r) {
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("ر.الفاتورة"), QStringLiteral("Invoce_No"), 18);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 14);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 48);
    r.AddColumn(QStringLiteral("الجهة"), QStringLiteral("Agent"), 34);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22, Report::Align::Right,
                QStringLiteral("dd/MM/yyyy"));
    r.AddColumn(QStringLiteral("مدين"), QStringLiteral("DB"), 22, Report::Align::Left).formatter =
        BlankZero;
    r.AddColumn(QStringLiteral("دائن"), QStringLiteral("CB"), 22, Report::Align::Left).formatter =
        BlankZero;
}

QString BlankZero(const QVariant& v) {
    const QString t = Report::FormatValue(v, QStringLiteral("0.000"));
    return t == QLatin1String("0.000") ? QString() : t;
}

void PageSums(Report& r) {
    // Both balance columns are copied once, here, so rows set on the report later are not counted
    // in the page sums.
    QList<Money> dbs, cbs;
    for (int i = 0; i < r.RowCount(); ++i) {
        dbs << r.Value(i, QStringLiteral("DB")).value<Money>();
        cbs << r.Value(i, QStringLiteral("CB")).value<Money>();
    }
    auto pageSum = [](const QList<Money>& values) {
        // The list is captured by value because dbs and cbs no longer exist when the footer of a
        // page is worked out.
        return [values](const Report::Context& ctx) {
            Money sum;
            // pageEndRow is exclusive: with a first row of 30 and an end of 60, rows 30 to 59 are
            // added. The size check stops an end that lies past the last row.
            for (int i = ctx.pageFirstRow; i < ctx.pageEndRow && i < values.size(); ++i)
                sum += values[i];
            return Report::FormatValue(QVariant::fromValue(sum), QStringLiteral("0.000"));
        };
    };
    r.PageFooter.Computed(22, 0, 22, 5, pageSum(dbs));
    r.PageFooter.Computed(0, 0, 22, 5, pageSum(cbs));
}

}  // namespace BalancesParts
