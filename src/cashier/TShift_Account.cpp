/*
 * Totals a shift and closes it, which also ends the program. In the dialog the password step comes
 * first: PasswordEnter accepts only the signed-in operator and then fills Edit1 with the total. A
 * filled Edit1 is from then on the sign that this step was passed, and B2Click will not close the
 * shift without it. Close_Shift does the writing in one transaction and reports whether the shift
 * was still open.
 */
#include "cashier/TShift_Account.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Functions.h"
#include "core/Numbering.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "kit/Controls.h"
#include "platform/AppErrors.h"
#include "platform/Database.h"
#include "platform/Messages.h"

TShift_Account* Shift_Account = nullptr;

namespace {

const QString kClosedElsewhere = QStringLiteral("تم اقفال حساب هذه الوردية من محطة أخرى");

}  // namespace

// Adds the credits of codes 52 and 77 and subtracts the debits of code 56, all for one shift.
// Credits of 300 and 50 with a debit of 40 give 310; the result is negative when the debits are
// larger. Rows with checkedout 2 are left out, and so are rows where it is NULL, because <> is not
// true for NULL in SQL.
Money Shift_Total(db::Connection& c, int shiftNo) {
    const Money credit =
        db::Value(c,
                  QStringLiteral("Select Sum(Credit) as Credit From newdaily Where ShiftNo= :X1 "
                                 "and (ServCode= :X2 or ServCode=:X3 or ServCode=:X4) and "
                                 "checkedout<>:X5"),
                  {{QStringLiteral("X1"), shiftNo},
                   {QStringLiteral("X2"), 52},
                   {QStringLiteral("X3"), 52},
                   {QStringLiteral("X4"), 77},
                   {QStringLiteral("X5"), 2}})
            .AsMoney();
    const Money debit =
        db::Value(c,
                  QStringLiteral("Select Sum(Debit) as Debit From newdaily Where ShiftNo= :X1 and "
                                 "ServCode= :X2  and checkedout<>:X5"),
                  {{QStringLiteral("X1"), shiftNo},
                   {QStringLiteral("X2"), 56},
                   {QStringLiteral("X5"), 2}})
            .AsMoney();
    return credit - debit;
}

// Returns false, with no shift record written, when the shift is already closed. The commit comes
// after both the shift record and the log entry, so the two are stored together.
bool Close_Shift(Session& s, const QString& operatorName, const QString& notes) {
    db::Connection& c = s.db();
    db::Transaction tx(c);
    // The front office lock first: a receipt or refund another workstation
    // is saving on this shift is written before the shift's money is read.
    // Then one workstation at a time; a shift another one closed meanwhile
    // (its row is there) is not closed a second time.
    Numbering::Lock(c, Numbering::Series::Voucher);
    // Code that needs both locks should take them in this same order, otherwise two workstations
    // could each wait for the other.
    Numbering::Lock(c, Numbering::Series::Shift);
    // The highest stored number decides: for shiftNo 12 a maximum of 12 or 13 stops here, while 11
    // goes on. IFNULL makes an empty table count as 0, so a first shift numbered 1 can be closed.
    if (db::Value(c, QStringLiteral("SELECT IFNULL(MAX(ShiftNo),0) FROM shifts")).AsInteger() >=
        s.shiftNo)
        return false;
    Close_Shift_Record(s, operatorName, notes);
    Register_Operation(s, QStringLiteral("خدمات"), QStringLiteral("اقفال حساب وردية"),
                       QStringLiteral("0"), 0);
    tx.commit();
    return true;
}

TShift_Account::TShift_Account(Session& session, QWidget* owner)
    : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("Shift_Account"));
    setWindowTitle(QStringLiteral("اقفال حساب وردية"));
    setLayoutDirection(Qt::RightToLeft);
    OperatorName = new QLabel(session_.operatorName, this);
    Edit2 = Kit::NewEdit(this, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = Kit::NewEdit(this, "Edit3", 50);
    Edit1 = Kit::NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    B2 = Kit::NewButton(this, "B2", QStringLiteral("اقفال الوردية"));
    B3 = Kit::NewButton(this, "B3", QStringLiteral("تراجع"));
    auto* g = new QGridLayout(this);
    g->addWidget(OperatorName, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("كلمــة المرور"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("ملاحظات الاقفال"), this), 2, 0);
    g->addWidget(Edit3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("اجمالي الوردية"), this), 3, 0);
    g->addWidget(Edit1, 3, 1);
    g->addWidget(B2, 4, 0);
    g->addWidget(B3, 4, 1);
    Kit::SetFocusOrder({Edit2, Edit3, B2, B3});
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3)})
        w->installEventFilter(this);
    connect(B2, &QPushButton::clicked, this, &TShift_Account::B2Click);
    connect(B3, &QPushButton::clicked, this, &TShift_Account::B3Click);
}

// Serves only the password and notes fields, where the filter is installed. Enter in the password
// field starts the check; in the notes it moves to the closing button without pressing it.
bool TShift_Account::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (watched == Edit2) English_Keyboard();
        if (watched == Edit3) Arabic_Keyboard();
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit2) AppErrors::Guard([this] { PasswordEnter(); });
            if (watched == Edit3) B2->setFocus();
            // Consumed here, because QDialog would otherwise treat Enter as a click on its default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Finds the operator by the digest of the typed password and compares the name with the signed-in
// one. An unknown password only gives a message; another operator's password gives a message with
// both names and empties the field. Only a match goes on to the total.
void TShift_Account::PasswordEnter() {
    const QString name = Operator_By_Password(session_, Password_Digest(Edit2->text()));
    if (name.isEmpty()) {
        Messages::Error(QStringLiteral("لا يوجد مستخدم بهذ الرقم"));
        return;
    }
    const QString signedIn = session_.operatorName;
    if (name != signedIn) {
        Messages::Error(QStringLiteral(" يا استاذ ") + name + QStringLiteral(" ") +
                        QStringLiteral("يجب ان يقوم ") + signedIn +
                        QStringLiteral(" باقفال حساب الوردية "));
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    // A figure for this moment, for display: Close_Shift is not given it, and receipts saved later
    // do not change it.
    Edit1->setText(Format_Money(Shift_Total(Db(), session_.shiftNo)));
    Edit3->setFocus();
}

void TShift_Account::B2Click() {
    // Only PasswordEnter fills Edit1, so an empty one means the operator has not been checked yet.
    if (Edit1->text().isEmpty()) {
        Messages::Error(QStringLiteral("يجب ادخال بطاقة المشغل"));
        Edit1->setFocus();
        return;
    }
    // False means that the shift is closed already, so after the message the same ending follows:
    // the buttons are disabled, the program is told to terminate and the dialog is accepted.
    if (!Close_Shift(session_, session_.operatorName, Edit3->text()))
        Messages::Error(kClosedElsewhere);
    B2->setEnabled(false);
    B3->setEnabled(false);
    accountClosed = true;
    Program::Terminate();
    accept();
}

void TShift_Account::B3Click() {
    reject();
}

// Overridden because Esc and the window's close button arrive here as well as B3, so accountClosed
// is set on all of these paths.
void TShift_Account::reject() {
    accountClosed = !Edit1->text().isEmpty();
    QDialog::reject();
}

// Runs for accept and reject alike, so a typed password does not stay in the field after the
// dialog closes.
void TShift_Account::done(int r) {
    Edit2->clear();
    QDialog::done(r);
}
