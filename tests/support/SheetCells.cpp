/*
 * Takes the XML parts out of an .xlsx with unzip and turns the first sheet's cells into marked
 * texts. Read first loads the shared strings and the style formats, since a cell refers to both
 * only by index. It then walks the sheet once, collecting cells by row and column, and finally
 * fills the gaps to make a rectangle.
 */
#include "SheetCells.h"

#include <QDate>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace SheetCells {

namespace {

// A part the archive lacks comes back as empty bytes; a workbook without shared strings then
// simply gives an empty list.
QByteArray entry(const QString& path, const QString& name) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

QStringList sharedStrings(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inSi) {
            // A text with mixed formatting is split into several <t> runs, joined here: "Room "
            // and "12" become "Room 12".
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            inSi = false;
            // Appended even when empty, since cells refer to a string by its place in this list.
            out << current;
        }
    }
    return out;
}

// The number format of each cell style.
QStringList styleFormats(const QByteArray& xml) {
    // Built-in formats are not spelled out in the file, so General (0) and the short date (14) are
    // given here. Any other id without a numFmt element yields an empty format.
    QHash<int, QString> codes{{0, QString()}, {14, QStringLiteral("mm-dd-yy")}};
    QStringList formats;
    QXmlStreamReader r(xml);
    // The styles part also has <xf> elements under cellStyleXfs. A cell's style index counts those
    // of cellXfs alone, so others would shift the list.
    bool inXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt"))
            codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                         r.attributes().value(QLatin1String("formatCode")).toString());
        else if (r.isStartElement() && r.name() == QLatin1String("cellXfs"))
            inXfs = true;
        else if (r.isEndElement() && r.name() == QLatin1String("cellXfs"))
            inXfs = false;
        else if (inXfs && r.isStartElement() && r.name() == QLatin1String("xf"))
            formats << codes.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return formats;
}

bool isDateFormat(const QString& code) {
    // An "m" alone decides nothing, as it may mean minutes: "dd/mm/yyyy" is a date, "hh:mm" is
    // not.
    static const QRegularExpression dateParts(QStringLiteral("[dy]"));
    return dateParts.match(code).hasMatch();
}

// "B12" -> (12, 2)
std::pair<int, int> position(const QString& ref) {
    // Letters count in base 26 with A as 1, there being no zero: "AB12" gives 1 * 26 + 2 = 28, so
    // (12, 28).
    int col = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), col};
}

QString number(const QString& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Fifteen digits hide the noise of binary fractions: 0.30000000000000004 is shown as 0.3.
    return ok ? QString::number(d, 'g', 15) : v;
}

}  // namespace

QList<QStringList> Read(const QString& path) {
    const QByteArray sheet = entry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The failure is returned as a cell, so a comparison with the expected rows shows the reason.
    if (sheet.isEmpty()) return {{QStringLiteral("<no sheet in %1>").arg(path)}};
    const QStringList strings = sharedStrings(entry(path, QStringLiteral("xl/sharedStrings.xml")));
    const QStringList formats = styleFormats(entry(path, QStringLiteral("xl/styles.xml")));

    QMap<int, QMap<int, QString>> cells;
    int width = 0;
    QXmlStreamReader r(sheet);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("c")) continue;
        const auto [row, col] = position(r.attributes().value(QLatin1String("r")).toString());
        const QString type = r.attributes().value(QLatin1String("t")).toString();
        const QString format =
            formats.value(r.attributes().value(QLatin1String("s")).toInt(), QString());
        QString value, inline_;
        // Reads on to this cell's end tag; atEnd() stops the loop on broken XML, where that tag
        // never comes.
        while (!(r.isEndElement() && r.name() == QLatin1String("c")) && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("v")) value = r.readElementText();
            if (r.isStartElement() && r.name() == QLatin1String("t"))
                inline_ += r.readElementText();
        }
        QString shown;
        // A date has no type of its own here: it is a number whose style makes it one, so the
        // format is asked only after the explicit types. Days count from 1899-12-30: 46090 with
        // "dd/mm/yyyy" becomes "@2026-03-09 (dd/mm/yyyy)".
        if (type == QLatin1String("s"))
            shown = strings.value(value.toInt());
        else if (type == QLatin1String("str"))
            shown = value;
        else if (type == QLatin1String("inlineStr"))
            shown = inline_;
        else if (type == QLatin1String("b"))
            shown = QLatin1Char('?') + value;
        else if (isDateFormat(format))
            shown = QLatin1Char('@') +
                    QDate(1899, 12, 30).addDays(qint64(value.toDouble())).toString(Qt::ISODate) +
                    QStringLiteral(" (") + format + QLatin1Char(')');
        else
            shown =
                QLatin1Char('#') + number(value) +
                (format.isEmpty() ? QString() : QStringLiteral(" (") + format + QLatin1Char(')'));
        cells[row][col] = shown;
        width = std::max(width, col);
    }
    QList<QStringList> rows;
    const int height = cells.isEmpty() ? 0 : cells.lastKey();
    for (int row = 1; row <= height; ++row) {
        QStringList line;
        // Cells absent from the XML come out as empty texts. With only A1 and C2 present, the
        // result is two rows of three cells.
        for (int col = 1; col <= width; ++col) line << cells.value(row).value(col);
        rows << line;
    }
    return rows;
}

bool RightToLeft(const QString& path) {
    // Searches the raw XML, so only the value 1 in double quotes counts; an unreadable sheet gives
    // false.
    return entry(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("rightToLeft=\"1\"");
}

}  // namespace SheetCells
