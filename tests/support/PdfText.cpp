/*
 * Exports the report to a PDF in a temporary folder and returns what pdftotext prints for it, or
 * an empty text when the export fails.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/Report.h"

QString PdfText(const Report& r, bool layout) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    if (!r.ExportPdf(pdf)) return {};
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) args << QStringLiteral("-layout");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    // Compatibility normalization (NFKC) folds the shaped Arabic letters into their plain ones.
    QString text =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")));
    return text;
}
