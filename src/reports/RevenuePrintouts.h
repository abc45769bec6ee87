#pragma once
// The printed revenue statements: the statement of one day (prepared or
// posted; one line list per hotel variant), the accumulated statement (day,
// month and year columns) and the general report of the day's rent by room
// type. Each layout is data whose captions the windows may replace; Build
// turns it into a Report with the values.
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

#include "platform/Report.h"
#include "reports/RevenueStatement.h"

namespace RevenuePrintouts {

// One line of a day's statement: its number, caption, column and side.
struct Line {
    QString number;
    QString caption;
    QString column;
    bool credit = false;
};
struct SummaryPair {
    QString caption;
    QString column;
};

struct Statement {
    QString title = QStringLiteral("بيــان باجمالــي ايــرادات الفنــدق ليــوم");
    std::vector<Line> lines;
    std::vector<SummaryPair> summary;
    bool printedAt = false;  // date and time of printing under the signature
    // Captions set on the layout (the window fills them before a preview).
    QString hotelName;
    QString dateText;

    // Replaces the caption of the line numbered `number` ("01").
    void SetCaption(const QString& number, const QString& caption);
    Report Build(const RevenueStatement::Row& row) const;
};

Statement GeneralStatement();      // the general and query windows
Statement AlternativeStatement();  // the general window's second printout
Statement IlmestraStatement();
Statement MorvelStatement();

// A row of the accumulated statement: the value is the sum of that name, or
// "subtotal" / "net" for the derived rows.
struct AccumulatedRow {
    QString number;
    QString caption;
    QString sum;
};
struct Accumulated {
    QString title;
    QStringList heads;  // the columns, right to left
    std::vector<AccumulatedRow> rows;
    bool printedAt = false;
    QString hotelName;
    QString dateText;

    void SetCaption(const QString& number, const QString& caption);
    Report Build(const RevenueStatement::Sums& day, const RevenueStatement::Sums& month,
                 const RevenueStatement::Sums& year) const;
};

Accumulated GeneralAccumulated();
Accumulated IlmestraAccumulated();

// The general report of the day's rent by room type.
Report GeneralReport(const QString& hotelName, const QString& dateText,
                     const QList<RevenueStatement::RentLine>& lines);

}  // namespace RevenuePrintouts
