/*
 * Writes captions and rows of typed values into an .xlsx workbook with libxlsxwriter, and turns
 * query results and item models into such rows. QueryRows types its values through Typed and
 * returns rows for a caller to pass on, while ExportModel gathers its own and calls ExportGrid.
 * ExportGrid writes each value with writeCell, measures column widths on the way, stops writing at
 * the first error and closes the workbook, which is the step that produces the file. The hook that
 * opens a finished file is shared by the whole process.
 */
#include "platform/Spreadsheet.h"

#include <xlsxwriter.h>
#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

#include "platform/Database.h"
#include "platform/Money.h"

namespace Spreadsheet {

namespace {

// Built on first use and kept for the life of the process; while it is empty, ExportGrid opens
// files through the desktop.
OpenHook& openHook() {
    static OpenHook h;
    return h;
}

// The workbook owns these formats and frees them in workbook_close, so none may be used after
// that.
struct Formats {
    lxw_format* header;
    lxw_format* money;
    lxw_format* date;
    lxw_format* dateTime;
    lxw_format* time;
};

// Milliseconds travel as a fraction of the seconds: 5 s and 250 ms become 5.25.
lxw_datetime toLxw(const QDate& d, const QTime& t) {
    lxw_datetime v{};
    v.year = d.year();
    v.month = d.month();
    v.day = d.day();
    v.hour = t.hour();
    v.min = t.minute();
    v.sec = t.second() + t.msec() / 1000.0;
    return v;
}

// Excel knows dates from 1900 to 9999 only; others are written as text.
bool excelDate(const QDate& d) {
    return d.isValid() && d.year() >= 1900 && d.year() <= 9999;
}

// Row and column are 0-based here. A null value or empty text writes nothing and counts as
// success. A value that leaves the switch by break is written as text, the only case that uses
// textFormat.
lxw_error writeCell(lxw_worksheet* ws, int row, int col, const QVariant& v, const Formats& f,
                    lxw_format* textFormat = nullptr) {
    if (!v.isValid() || v.isNull()) return LXW_NO_ERROR;
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t c = lxw_col_t(col);
    if (v.userType() == qMetaTypeId<Money>())
        return worksheet_write_number(ws, r, c, v.value<Money>().toDouble(), f.money);
    switch (v.userType()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
        case QMetaType::Bool:
            return worksheet_write_boolean(ws, r, c, v.toBool(), nullptr);
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!excelDate(d)) break;
            lxw_datetime dt = toLxw(d, QTime(0, 0));
            return worksheet_write_datetime(ws, r, c, &dt, f.date);
        }
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            if (!excelDate(t.date())) break;
            lxw_datetime dt = toLxw(t.date(), t.time());
            // A date and time at exactly midnight shows as the date alone.
            return worksheet_write_datetime(ws, r, c, &dt,
                                            t.time() == QTime(0, 0) ? f.date : f.dateTime);
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (!t.isValid()) return LXW_NO_ERROR;
            // A spreadsheet time is a fraction of a day: 18:00 is 64800000 ms of 86400000, or
            // 0.75.
            return worksheet_write_number(ws, r, c, t.msecsSinceStartOfDay() / 86400000.0, f.time);
        }
        default:
            break;
    }
    const QString text = v.toString();
    if (text.isEmpty()) return LXW_NO_ERROR;
    return worksheet_write_string(ws, r, c, text.toUtf8().constData(), textFormat);
}

// Rough width in characters of a value as shown.
int shownWidth(const QVariant& v) {
    // Measured with its digit grouping, since the separators take room in the column too.
    if (v.userType() == qMetaTypeId<Money>()) return int(v.value<Money>().toGroupedString().size());
    switch (v.userType()) {
        case QMetaType::QDate:
            return 10;
        case QMetaType::QDateTime:
            return 19;
        case QMetaType::QTime:
            return 8;
        default:
            return int(v.toString().size());
    }
}

// Works on a copy of the result, so the path already in it is kept beside the error.
Result fail(Result r, const QString& what, lxw_error e) {
    r.ok = false;
    r.error = what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e));
    return r;
}

}  // namespace

void setOpenHook(OpenHook hook) {
    openHook() = std::move(hook);
}

// The result carries the path even on failure. When only the opening fails, the saved file stays
// on disk.
Result ExportGrid(const QStringList& captions, const QList<QVariantList>& rows,
                  const Options& options) {
    Result result;
    result.path = options.path;
    if (options.headerRow < 1 || options.firstColumn < 1) {
        result.error = QStringLiteral("Rows and columns start at 1");
        return result;
    }
    if (result.path.isEmpty()) {
        // The temporary file reserves a unique name. It must outlast this block, where the object
        // is destroyed, so automatic removal is off; the workbook is then written over it.
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("quorvintale-XXXXXX.xlsx")));
        file.setAutoRemove(false);
        if (!file.open()) {
            result.error = QStringLiteral("Cannot create a file in %1").arg(QDir::tempPath());
            return result;
        }
        result.path = file.fileName();
    }

    const QByteArray path = QFile::encodeName(result.path);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb) {
        result.error = QStringLiteral("Cannot create the workbook %1").arg(result.path);
        return result;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, options.sheetName.toUtf8().constData());
    if (!ws) {
        // Closing is also what frees the workbook, so each early return from here on has to do it.
        workbook_close(wb);
        result.error = QStringLiteral("Invalid sheet name \"%1\"").arg(options.sheetName);
        return result;
    }
    worksheet_right_to_left(ws);

    Formats f{};
    f.header = workbook_add_format(wb);
    format_set_bold(f.header);
    f.money = workbook_add_format(wb);
    format_set_num_format(f.money, "#,##0.000");
    f.date = workbook_add_format(wb);
    format_set_num_format(f.date, "dd/mm/yyyy");
    f.dateTime = workbook_add_format(wb);
    format_set_num_format(f.dateTime, "dd/mm/yyyy hh:mm:ss");
    f.time = workbook_add_format(wb);
    format_set_num_format(f.time, "hh:mm:ss");

    lxw_error err = LXW_NO_ERROR;
    for (const Cell& cell : options.cells) {
        if (cell.row < 1 || cell.column < 1) {
            workbook_close(wb);
            result.error = QStringLiteral("Rows and columns start at 1");
            return result;
        }
        // After a first error the loop goes on checking positions but writes no more, so the error
        // that is reported is the first.
        if (!err) err = writeCell(ws, cell.row - 1, cell.column - 1, cell.value, f);
    }
    // From 1-based options to 0-based indexes: headerRow 3 and firstColumn 2 give top 2 and left
    // 1, and the first data row lands on sheet row 4.
    const int top = options.headerRow - 1;
    const int left = options.firstColumn - 1;
    std::vector<int> widths(captions.size(), 0);
    for (int c = 0; c < captions.size() && !err; ++c) {
        err = writeCell(ws, top, left + c, captions[c], f, f.header);
        widths[c] = int(captions[c].size());
    }
    for (int r = 0; r < rows.size() && !err; ++r) {
        const QVariantList& row = rows[r];
        // A row may be longer than the captions; the widths grow with it so that widths[c] below
        // stays in range.
        if (row.size() > qsizetype(widths.size())) widths.resize(row.size(), 0);
        for (int c = 0; c < row.size() && !err; ++c) {
            err = writeCell(ws, top + 1 + r, left + c, row[c], f);
            widths[c] = std::max(widths[c], shownWidth(row[c]));
        }
    }
    // Two characters of margin, kept between 8 and 60: a widest value of 2 gives 8, 30 gives 32
    // and 100 gives 60.
    for (int c = 0; c < int(widths.size()) && !err; ++c)
        err = worksheet_set_column(ws, lxw_col_t(left + c), lxw_col_t(left + c),
                                   std::clamp(widths[c] + 2, 8, 60), nullptr);
    // The close frees the workbook but may still write an incomplete file, so the removal comes
    // after it.
    if (err) {
        workbook_close(wb);
        QFile::remove(result.path);
        return fail(result, QStringLiteral("Cannot write the sheet"), err);
    }
    // The file is written here, so a full disk or a locked target shows up as this error and not
    // earlier.
    err = workbook_close(wb);
    if (err) return fail(result, QStringLiteral("Cannot save %1").arg(result.path), err);

    if (options.open) {
        const bool opened = openHook()
                                ? openHook()(result.path)
                                : QDesktopServices::openUrl(QUrl::fromLocalFile(result.path));
        if (!opened) {
            result.error = QStringLiteral("Cannot open %1").arg(result.path);
            return result;
        }
    }
    result.ok = true;
    return result;
}

// A NULL becomes an invalid variant, which ends as an empty cell. Kinds without a case go on as
// text.
QVariant Typed(const db::Field& field) {
    if (field.IsNull()) return QVariant();
    switch (field.kind()) {
        case db::Field::Kind::Decimal:
            return QVariant::fromValue(field.AsMoney());
        case db::Field::Kind::Float:
            return field.AsFloat();
        case db::Field::Kind::Date:
            return field.AsDate();
        case db::Field::Kind::DateTime:
            return field.AsDateTime();
        default:
            break;
    }
    const QString text = field.AsString();
    static const QRegularExpression wholeDate(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    // Text shaped as a date becomes one only if the day exists: "05/03/2024" turns into 5 March
    // 2024, while "31/02/2024" stays text.
    if (wholeDate.match(text).hasMatch()) {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) return d;
    }
    return text;
}

// Names match without regard to case and the first match wins. An unknown field gets index -1 and
// yields empty values, so the columns after it keep their places under the captions.
QList<QVariantList> QueryRows(const db::Query& query, const QStringList& fields) {
    const QStringList names = query.FieldNames();
    QList<int> columns;
    for (const QString& f : fields) {
        int index = -1;
        for (int i = 0; i < names.size() && index < 0; ++i)
            if (names[i].compare(f, Qt::CaseInsensitive) == 0) index = i;
        columns << index;
    }
    QList<QVariantList> rows;
    rows.reserve(query.RecordCount());
    for (int r = 0; r < query.RecordCount(); ++r) {
        QVariantList row;
        for (int c : columns) row << (c < 0 ? QVariant() : Typed(query.FieldAt(r, c)));
        rows << row;
    }
    return rows;
}

Result ExportModel(const QAbstractItemModel& model, const Options& options) {
    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QVariantList> rows;
    rows.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex i = model.index(r, c);
            // The edit value comes first because it can keep its type, so numbers and dates reach
            // the sheet as such; the displayed text serves only when the model gives no edit
            // value.
            QVariant v = model.data(i, Qt::EditRole);
            if (!v.isValid()) v = model.data(i, Qt::DisplayRole);
            row << v;
        }
        rows << row;
    }
    return ExportGrid(captions, rows, options);
}

}  // namespace Spreadsheet
