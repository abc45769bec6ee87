/*
 * Limits typing to plain decimals, checks text before it becomes Money, and rewrites a field in
 * Money's own form when the focus leaves it. The checks build on each other: an amount must first
 * be a decimal, then keep within its digit limits.
 */
#include "kit/DecimalField.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <stdexcept>

namespace {
// Half-typed text must pass here, so an empty field and a lone point are accepted.
const QRegularExpression& typing() {
    static const QRegularExpression re(QStringLiteral("[0-9]*\\.?[0-9]*"));
    return re;
}
}  // namespace

void DecimalOnly(QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(typing(), e));
}

bool IsDecimalText(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    // At least one digit is required: "5." and ".5" pass, "." and empty text do not.
    return re.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

void RequireDecimal(const QString& text) {
    if (!IsDecimalText(text))
        throw std::runtime_error(
            QStringLiteral("«%1» ليس رقماً صحيحاً").arg(text).toUtf8().toStdString());
}

// One leading minus is allowed. "-12.345" has 2 whole digits and 3 decimals and passes; "1.2345"
// fails.
bool IsAmountText(const QString& text) {
    const QString t = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (!IsDecimalText(t)) return false;
    const int dot = t.indexOf(QLatin1Char('.'));
    const int whole = dot < 0 ? t.size() : dot;
    const int decimals = dot < 0 ? 0 : t.size() - dot - 1;
    return whole <= 15 && decimals <= 3;
}

// The decimal check comes first and knows no minus, so a negative amount throws here although
// IsAmountText accepts it.
Money DecimalAmount(const QString& text) {
    RequireDecimal(text);
    if (!IsAmountText(text))
        throw std::runtime_error(
            QStringLiteral("«%1» ليس مبلغاً صحيحاً، يكتب المبلغ بثلاثة أرقام عشرية على الأكثر")
                .arg(text)
                .toUtf8()
                .toStdString());
    return Money::parse(text);
}

namespace {
class LeaveRewrite : public QObject {
  public:
    using QObject::QObject;
    // The cast holds only for line edits. Text that is no decimal stays as typed, and false lets
    // the field handle the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* e = static_cast<QLineEdit*>(watched);
            if (IsDecimalText(e->text())) e->setText(Money::parse(e->text()).toString());
        }
        return false;
    }
};
}  // namespace

void MoneyOnLeave(QLineEdit* e) {
    // The field owns the filter, which is deleted with it.
    e->installEventFilter(new LeaveRewrite(e));
}
