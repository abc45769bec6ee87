/*
 * Formats the dates and times that head the printouts and keeps an identifier box and a name box
 * in step. A choice from either list moves the other box by index, while typed text is matched
 * only when its box loses the focus, through the event filter. The index link needs both lists
 * filled in the same order.
 */
#include "reports/ReportFilters.h"

#include <QEvent>
#include <QLineEdit>

#include "kit/Controls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

namespace ReportFilters {

QString PeriodDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

QString PeriodLabel(const QDate& from, const QDate& to) {
    return QStringLiteral("عن  الفترة من ") + PeriodDate(from) + QStringLiteral(" الى ") +
           QStringLiteral(" ") + PeriodDate(to);
}

QString ShortPeriodLabel(const QDate& from, const QDate& to) {
    return QStringLiteral("من") + QStringLiteral(" ") + PeriodDate(from) + QStringLiteral(" ") +
           QStringLiteral("الى") + QStringLiteral(" ") + PeriodDate(to);
}

QStringList PrintedAt() {
    const QDateTime now = Clock::Now();
    return {QStringLiteral("التاريخ ") + now.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("الوقت ") + now.toString(QStringLiteral("hh:mm:ss"))};
}

QString Stamp(const char* format) {
    return Clock::Now().toString(QLatin1String(format));
}

ComboPair::ComboPair(QComboBox* i, QComboBox* n, std::function<QString(int)> nameOf,
                     QString notListed)
    : QObject(n), ids(i), names(n), nameOf_(std::move(nameOf)), notListed_(std::move(notListed)) {
    // An identifier is typed in digits only, as the check-in form's are.
    Kit::DigitsOnly(ids->lineEdit());
    ids->installEventFilter(this);
    names->installEventFilter(this);
    // The activated signal comes only from a user's choice, so setting the other box's index here
    // does not echo back.
    connect(names, &QComboBox::activated, this, [this](int index) { ids->setCurrentIndex(index); });
    connect(ids, &QComboBox::activated, this, [this](int index) { names->setCurrentIndex(index); });
}

void ComboPair::Clear() {
    Kit::Unselect(ids);
    Kit::Unselect(names);
    ids->setEditText({});
    names->setEditText({});
}

void ComboPair::IdsLeft() {
    const QString t = ids->currentText().trimmed();
    if (t.isEmpty()) {
        Kit::Unselect(names);
        names->setEditText({});
        return;
    }
    // The name comes from nameOf_, not from the list. One the list lacks is still shown, as plain
    // edit text with the index left alone; a text that is no number is looked up as 0.
    const QString name = nameOf_(t.toInt());
    const int at = names->findText(name);
    if (at >= 0 && !name.isEmpty())
        names->setCurrentIndex(at);
    else
        names->setEditText(name);
}

void ComboPair::NamesLeft() {
    const QString t = names->currentText();
    // An emptied name box leaves the identifier as it was.
    if (t.isEmpty()) return;
    const int at = names->findText(t);
    if (at < 0) {
        Messages::Error(notListed_);
        Kit::Unselect(ids);
        ids->setEditText({});
        return;
    }
    ids->setCurrentIndex(at);
}

bool ComboPair::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ids) IdsLeft();
        if (watched == names) NamesLeft();
    }
    // The base filter returns false, so the boxes still handle their own focus change.
    return QObject::eventFilter(watched, event);
}

}  // namespace ReportFilters
