/*
 * Lays out a one-page receipt entirely in the title band, with no columns or rows of data. The
 * heading and the receipt's number come first, then captioned rows 12 apart from 42 to 114, then
 * the treasurer's signature. A field without a value still prints its caption and dotted line.
 */
#include "printouts/ReceiptVoucher.h"

namespace {

using Align = Report::Align;

// One caption and its value over a dotted line; a long value wraps and takes
// the line and the rows below down.
void Row(Report::Band& b, double y, const QString& caption, const QString& value,
         bool leftToRight = false) {
    // The caption takes 150 to 190 at the right; the value and its line share 40 to 148, leaving a
    // gap of 2.
    b.Text(150, y, 40, 8, caption).Bold().Size(12);
    auto& v = b.Text(40, y, 108, 8, value).Size(12).Grow();
    // Dates, amounts and cheque numbers read left to right but stay against the caption at the
    // right.
    if (leftToRight) v.LeftToRight().Aligned(Align::Right);
    b.Line(40, y + 8, 148, y + 8).Pen(0.2, Qt::DotLine);
}

// A code outside 0 to 3 gives an empty text, so the payment row prints blank.
QString MethodText(int method) {
    switch (method) {
        case 0:
            return QStringLiteral("نقداً");
        case 1:
            return QStringLiteral("صـك");
        case 2:
            return QStringLiteral("بطاقة ائتمان");
        case 3:
            return QStringLiteral("حوالة مصرفية");
        default:
            return QString();
    }
}

}  // namespace

Report Receipt_Voucher(const ReceiptVoucherData& d) {
    Report r;
    r.title = QStringLiteral("ايصال قبض");
    Report::Band& b = r.Title;
    b.Text(0, 0, 190, 10, d.hotelName).Bold().Size(16).Aligned(Align::Center).Grow();
    b.Text(0, 14, 190, 10, QStringLiteral("ايصال قبض")).Bold().Size(16).Aligned(Align::Center);
    b.Text(130, 28, 60, 8, QStringLiteral("رقم الايصال")).Bold().Size(12);
    b.Text(80, 28, 48, 8, d.number).Size(12).Aligned(Align::Center).Grow();
    b.Text(40, 28, 30, 8, QStringLiteral("ايرادات")).Bold().Size(12);
    b.Text(0, 28, 38, 8, d.room).Size(12).Aligned(Align::Center).Grow();
    Row(b, 42, QStringLiteral("التاريخ"), d.date.toString(QStringLiteral("dd/MM/yyyy")), true);
    Row(b, 54, QStringLiteral("استلمت من "), d.payer);
    Row(b, 66, QStringLiteral("وذلك عن"), d.description);
    Row(b, 78, QStringLiteral("القيمة"), d.amount, true);
    Row(b, 90, QStringLiteral("طريقة الدفع"), MethodText(d.method));
    Row(b, 102, QStringLiteral("صك رقم"), d.chequeNo, true);
    Row(b, 114, QStringLiteral("مسحوب على"), d.bank);
    b.Text(10, 136, 60, 8, QStringLiteral("امين الخزينة")).Bold().Size(12).Aligned(Align::Center);
    // The signature line spans the same 10 to 70 as the caption above it.
    b.Line(10, 152, 70, 152).Pen(0.2, Qt::DotLine);
    return r;
}
