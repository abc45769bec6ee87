#include "kit/DateBox.h"

#include <QKeyEvent>
#include <QTimer>

#include "platform/Clock.h"
#include "platform/Messages.h"

namespace Kit {

DateBox::DateBox(QWidget* parent, Years years)
    : QDateEdit(parent), years_(years), typing_(years(Clock::Today())) {
    // The date changes when a typed date is whole, not with each digit.
    setKeyboardTracking(false);
}

DateYears DateBox::years() const {
    return years_(Clock::Today());
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QChar c = plain && text.size() == 1 ? text.at(0) : QChar();
    const bool digit = c.isDigit();
    const bool separator = c.isPunct();
    const Section movedFrom = afterDigit_;
    afterDigit_ = NoSection;
    if (!digit && !separator) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const QString why = settle(); !why.isEmpty()) {
                event->accept();
                refuse(why);
                return;
            }
        } else if (key == Qt::Key_Backspace) {
            typing_.Erase();
        } else if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                   key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                   key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Delete ||
                   event->matches(QKeySequence::SelectAll)) {
            // The desk edits the parts himself: a date typed but not whole is
            // dropped (the box holds the date it had), and a digit after it
            // types a date anew.
            if (!typing_.Empty()) {
                typing_.Clear();
                setDate(taken_);
            }
        }
        typeAsTheBox(event);
        return;
    }
    if (typing_.Empty()) {
        // nothing typed yet: a separator has no part to end
        if (separator) return event->accept();
        typing_ = DateTyping(years());
        setSelectedSection(DaySection);
    }
    typing_.Add(c);
    if (typing_.Complete()) {
        event->accept();
        const QString why = typing_.Refusal();
        if (!why.isEmpty()) return refuse(why);
        const QDate typed = typing_.Date();
        typing_.Clear();
        setDate(typed);
        setSelectedSection(DaySection);
        return;
    }
    // A day or a month that can take no second digit moved the box on by
    // itself: the separator typed after it is no second move.
    if (separator && movedFrom != NoSection && currentSection() != movedFrom)
        return event->accept();
    if (digit) afterDigit_ = currentSection();
    typeAsTheBox(event);
}

void DateBox::typeAsTheBox(QKeyEvent* event) {
    // A separator, Ctrl+Left or Ctrl+Right move between the box's parts
    // through focusNextPrevChild.
    stepping_ = true;
    QDateEdit::keyPressEvent(event);
    stepping_ = false;
}

void DateBox::focusInEvent(QFocusEvent* event) {
    if (typing_.Empty() && event->reason() != Qt::PopupFocusReason) taken_ = date();
    QDateEdit::focusInEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    // A calendar opened, or another window come forward: the box is not left.
    const bool left =
        event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (const QString why = left ? settle() : QString(); !why.isEmpty()) {
        // Said once the focus has moved (a box shown inside a change of
        // focus would take it in the middle), and the focus brought back.
        QTimer::singleShot(0, this, [this, why] {
            if (!isVisible()) return;
            setFocus(Qt::OtherFocusReason);
            setSelectedSection(DaySection);
            Messages::Error(why);
        });
    }
    QDateEdit::focusOutEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
    if (stepping_) return QDateEdit::focusNextPrevChild(next);
    if (const QString why = settle(); !why.isEmpty()) {
        refuse(why);
        return true;
    }
    // Tab goes on to the next control, not to the box's next part.
    return QWidget::focusNextPrevChild(next);
}

QString DateBox::settle() {
    const QString why = !typing_.Empty()   ? typing_.Refusal()
                        : date() != taken_ ? YearRefusal(date(), years())
                                           : QString();
    typing_.Clear();
    if (why.isEmpty())
        taken_ = date();
    else
        setDate(taken_);
    return why;
}

void DateBox::refuse(const QString& why) {
    typing_.Clear();
    setDate(taken_);
    setSelectedSection(DaySection);
    Messages::Error(why);
}

}  // namespace Kit
