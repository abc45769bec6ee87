/*
 * Builds named input controls with shared settings, widens boxes to fit their text, prepares typed
 * text for LIKE searches and sets the focus order of a window. The growing boxes remember their
 * own minimum width in a property and are measured again at each change of text. FocusOrder gives
 * Tab its fixed chain once, when it is made, but works out the target of Enter at each press, so
 * conditions that change while the window is open count for Enter.
 */
#include "kit/Controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimeEdit>

#include "kit/DateBox.h"

namespace Kit {

QLineEdit* NewEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A length of 0 leaves Qt's own limit in force.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLineEdit* NewDigitsEdit(QWidget* parent, const char* name) {
    QLineEdit* e = NewEdit(parent, name);
    DigitsOnly(e);
    return e;
}

QComboBox* NewCombo(QWidget* parent, const char* name, int maxLength) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes typed text from its items by default; without the completer
    // the text stays as typed.
    c->setCompleter(nullptr);
    // The line edit exists only once the box is editable, so this must follow setEditable.
    if (maxLength > 0) c->lineEdit()->setMaxLength(maxLength);
    return c;
}

QDateEdit* NewDate(QWidget* parent, const char* name, DateKind kind) {
    auto* d = new DateBox(parent, kind == DateKind::Birth ? BirthYears : BusinessYears);
    d->setObjectName(QLatin1String(name));
    // Left to right before the format is set: a right-to-left date edit
    // reverses the order of the format's sections.
    d->setLayoutDirection(Qt::LeftToRight);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QTimeEdit* NewTime(QWidget* parent, const char* name, const QString& format) {
    auto* t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    // As for dates: a right-to-left time edit shows "42:18:07" for 07:18:42.
    t->setLayoutDirection(Qt::LeftToRight);
    t->setDisplayFormat(format);
    return t;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press one.
    b->setAutoDefault(false);
    return b;
}

namespace {

// Half the free area of the screen the box is on: what a box may take so
// that the rest of its window stays beside it.
int GrowingBoxLimit(const QWidget* box) {
    const QScreen* s = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() / 2 : 683;
}

// The box at least as wide as its text needs, its own minimum otherwise.
void KeepGrowingBoxWidth(QWidget* box, int needs) {
    const int own = box->property("ownMinimumWidth").toInt();
    // The box's own minimum is applied last and wins over the limit. With own 120 and a limit of
    // 960, a need of 300 gives 300, 1500 gives 960 and 50 gives 120.
    box->setMinimumWidth(std::max(own, std::min(needs, GrowingBoxLimit(box))));
}

}  // namespace

// The minimum width is recorded once, here, so set it before this call: a later value is
// overwritten at the next change of text. A second call would record the grown width as the box's
// own, and the box would no longer shrink back.
void GrowToText(QLineEdit* e) {
    e->setProperty("ownMinimumWidth", e->minimumWidth());
    auto fit = [e] {
        // as QLineEdit sizes itself: the text, its margins and the frame
        const QMargins m = e->textMargins();
        QStyleOptionFrame option;
        option.initFrom(e);
        option.lineWidth =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
        const QSize text(
            e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2 + m.left() + m.right() + 1,
            e->height());
        KeepGrowingBoxWidth(
            e, e->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, e).width());
    };
    QObject::connect(e, &QLineEdit::textChanged, e, fit);
    fit();
}

void GrowToText(QComboBox* c) {
    c->setProperty("ownMinimumWidth", c->minimumWidth());
    auto fit = [c] {
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        option.frame = c->hasFrame();
        option.currentText = c->currentText();
        const QSize text(c->fontMetrics().horizontalAdvance(c->currentText()) + 2 * 2 + 1,
                         c->height());
        KeepGrowingBoxWidth(
            c, c->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, c).width());
    };
    // Both signals are needed to cover typing in the box and choosing an item.
    QObject::connect(c, &QComboBox::editTextChanged, c, fit);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, fit);
    fit();
}

void DigitsOnly(QLineEdit* e) {
    // The pattern also accepts an empty field, and it limits typing only: setText can still put in
    // other text.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void Unselect(QComboBox* c) {
    c->setCurrentIndex(-1);
    c->clearEditText();
}

// A backslash is the usual escape sign in LIKE, so it is doubled: a\b becomes a\\b and matches one
// backslash.
QString LikeText(const QString& typed) {
    QString out = typed;
    return out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

// Empty text gives "%%", which matches every text that is not null.
QString ContainsPattern(const QString& typed) {
    return QLatin1Char('%') + LikeText(typed) + QLatin1Char('%');
}

QString PrefixPattern(const QString& typed) {
    return LikeText(typed) + QLatin1Char('%');
}

// Tab gets the whole chain, whatever skipped or enterTo say; those two steer Enter only. The loop
// reads steps_ because the parameter has already been moved from.
FocusOrder::FocusOrder(QList<FocusStep> steps) : steps_(std::move(steps)) {
    for (int i = 1; i < steps_.size(); ++i)
        QWidget::setTabOrder(steps_[i - 1].widget, steps_[i].widget);
}

QWidget* FocusOrder::NextOnEnter(QWidget* from) const {
    int i = 0;
    while (i < steps_.size() && steps_[i].widget != from) ++i;
    if (i == steps_.size()) return nullptr;
    // A fixed target goes before the search, and its own skipped condition is not asked.
    QWidget* next = steps_[i].enterTo;
    for (int j = i + 1; !next && j < steps_.size(); ++j)
        if (!steps_[j].skipped || !steps_[j].skipped()) next = steps_[j].widget;
    // The enabled test comes after the search. With steps A, B, C, Enter in A reaches C when B is
    // skipped, but stays in A when B is merely disabled. The last step has no next one unless
    // enterTo names it.
    return next && next->isEnabled() ? next : nullptr;
}

bool FocusOrder::MoveOnEnter(QWidget* from) const {
    bool known = false;
    for (const FocusStep& s : steps_) known = known || s.widget == from;
    if (!known) return false;
    if (QWidget* next = NextOnEnter(from)) next->setFocus(Qt::TabFocusReason);
    // True says that the control belongs to the order, even when the focus stayed where it was.
    return true;
}

// Pairs are linked from front to back, since each call places the second control after the first;
// a chain of one or none changes nothing.
void SetFocusOrder(const QList<QWidget*>& chain) {
    for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace Kit
