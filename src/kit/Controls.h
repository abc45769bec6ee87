#pragma once
// The controls every window builds, made one way: named as the program
// names them, right to left from their window, buttons that are no window's
// default (Enter presses the button that has the focus, by the application's
// rule in Forms). And the one focus order of a window.
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QDateEdit;
class QTimeEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Kit {

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxLength = 0);
// A line edit that takes digits only.
QLineEdit* NewDigitsEdit(QWidget* parent, const char* name);
// An editable combo box whose typed text is not added to its items.
QComboBox* NewCombo(QWidget* parent, const char* name, int maxLength = 0);
// A date field "dd/MM/yyyy" with a calendar (DateBox): typed whole, Tab
// leaves it; it takes the years of the hotel's business, or of a guest's
// birth.
enum class DateKind { Business, Birth };
QDateEdit* NewDate(QWidget* parent, const char* name, DateKind kind = DateKind::Business);
// A time field in `format`, its sections in reading order.
QTimeEdit* NewTime(QWidget* parent, const char* name, const QString& format);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption);

void DigitsOnly(QLineEdit* e);
// A box as wide as its whole text at the least (as its window lets it
// grow: up to half the screen), so a long name shows whole; a shorter text
// gives the room back.
void GrowToText(QLineEdit* e);
void GrowToText(QComboBox* c);
// No selection and no text; the items stay.
void Unselect(QComboBox* c);

// The typed text inside a LIKE pattern: a backslash stands for itself;
// "%" and "_" stay wildcards, as the operator types them.
QString LikeText(const QString& typed);
QString ContainsPattern(const QString& typed);  // "%" + text + "%"
QString PrefixPattern(const QString& typed);    // text + "%"

// A window's one focus order: Tab follows it, and so does Enter, through
// the application-wide rule or, in a window that handles Enter itself,
// through NextOnEnter. A step may be passed over while `skipped` holds, or
// send Enter to one fixed control (`enterTo`).
struct FocusStep {
    QWidget* widget;
    std::function<bool()> skipped = {};
    QWidget* enterTo = nullptr;
};

class FocusOrder {
  public:
    FocusOrder() = default;
    explicit FocusOrder(QList<FocusStep> steps);
    // Where Enter moves from `from`; nullptr: the focus stays. A disabled
    // control is not entered.
    QWidget* NextOnEnter(QWidget* from) const;
    // Moves the focus on; false when `from` is no step of the order.
    bool MoveOnEnter(QWidget* from) const;

  private:
    QList<FocusStep> steps_;
};

// Tab order along `chain`, for windows whose Enter follows it unchanged.
void SetFocusOrder(const QList<QWidget*>& chain);

}  // namespace Kit
