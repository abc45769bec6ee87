/*
 * Signs an operator in and fills the session, or ends the program. FormActivate loads staffd into
 * six parallel combo boxes in which one index means one operator; selectRow moves them together,
 * and CB3Exit fills them from a typed ID. SpeedButton1Click then checks name, password and rights,
 * and either calls refuse(), which resets the dialog, or completes the session and accepts. Query1
 * is shared by several methods, so each closes and clears it before use and no caller may still be
 * reading from it.
 */
#include "core/Tcheck_user.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "core/MainDesk.h"
#include "core/Program.h"
#include "core/Secrets.h"
#include "core/SignInBoxes.h"
#include "kit/Session.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

Tcheck_user* check_user = nullptr;

namespace {
// Identities that signInAs puts on the session; they are constants here and are not read from
// staffd.
const QString ProgrammerName = QStringLiteral("مبرمج النظام");
const QString SupportName = QStringLiteral("Tech-Support");

// Typed text must not become a list item: NoInsert keeps Enter from adding an entry to one box,
// which would put the parallel lists out of step.
QComboBox* makeCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Accepts surrounding spaces but throws on anything that is not an int: " 12 " gives 12, while an
// empty text or 3000000000 raises db::Error.
int toInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}
}  // namespace

// Query1 is declared before session_ in the class and so is initialised first; it has to take the
// connection from the parameter, because the member is not bound yet. The flags ask for no title
// bar and keep the dialog above other windows.
Tcheck_user::Tcheck_user(Session& session, MainDesk& desk, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      Query1(&session.db()),
      session_(session),
      desk_(desk) {
    setObjectName(QStringLiteral("check_user"));
    setLayoutDirection(Qt::RightToLeft);
    setProperty("ownEnter", true);
    setStyleSheet(QStringLiteral(
        "Tcheck_user { background: #1f3b57; } QLabel, QToolButton { color: white; }"));

    CB3 = makeCombo(this, "CB3");
    // The pattern lets through digits of any length and an empty box, so the range is left for
    // toInt to check.
    CB3->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CB3));
    CB1 = makeCombo(this, "CB1");
    Edit2 = NewPasswordBox(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Authentication"));
    // It takes no focus: Enter in the password box presses it.
    SpeedButton1->setToolTip(QStringLiteral("Authentication (Enter)"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    sLabel3 = new QLabel(QStringLiteral("0.00"), this);
    sLabel3->setObjectName(QStringLiteral("sLabel3"));
    CB2 = makeCombo(this, "CB2");
    CB4 = makeCombo(this, "CB4");
    ComboBox1 = makeCombo(this, "ComboBox1");
    ComboBox2 = makeCombo(this, "ComboBox2");
    // These four are in no layout and serve only as storage that follows the selected operator.
    for (QComboBox* c : {CB2, CB4, ComboBox1, ComboBox2}) c->hide();

    PopupMenu1 = new QMenu(this);
    Exit1 = PopupMenu1->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Exit1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding the action to the dialog as well makes its shortcut work while the menu is closed.
    addAction(Exit1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(mapToGlobal(p)); });
    connect(Exit1, &QAction::triggered, this, &Tcheck_user::Exit1Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("رقم المشغل"), CB3);
    form->addRow(QStringLiteral("اسم المشغل"), CB1);
    form->addRow(QStringLiteral("كلمة المرور"), Edit2);
    auto* version = new QHBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("Version"), this));
    version->addWidget(sLabel3);
    version->addStretch();
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(40, 30, 40, 20);
    box->addLayout(form);
    box->addWidget(SpeedButton1, 0, Qt::AlignCenter);
    box->addLayout(version);
    setFixedSize(420, 260);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tcheck_user::SpeedButton1Click);
    // Picking an entry in either visible box moves all six lists, so ID, name, digest and level
    // come from the same staffd row.
    connect(CB3, &QComboBox::currentIndexChanged, this, &Tcheck_user::selectRow);
    connect(CB1, &QComboBox::currentIndexChanged, this, &Tcheck_user::selectRow);
    // This signal covers the whole application, so moves that end outside this window are ignored,
    // among them opening a drop-down list or switching to another program. The test includes child
    // widgets because an editable combo box contains its own line edit. Going from CB3 to Edit2
    // runs CB3Exit; going from CB1 to CB3 runs CB1Exit.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || now->window() != this) return;
        auto inside = [](QWidget* box, QWidget* w) { return w == box || box->isAncestorOf(w); };
        if (old && inside(CB3, old) && !inside(CB3, now)) CB3Exit();
        if (old && inside(CB1, old) && !inside(CB1, now)) CB1Exit();
    });
    for (QWidget* w :
         {static_cast<QWidget*>(CB3), static_cast<QWidget*>(CB1), static_cast<QWidget*>(Edit2)})
        w->installEventFilter(this);
}

void Tcheck_user::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Only the first show loads the lists; a later show keeps what the fields hold.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

// A refused close event leaves two ways out: a completed sign-in or Exit1Click.
void Tcheck_user::closeEvent(QCloseEvent* e) {
    e->ignore();
}  // Alt+F4

// QDialog's own reject() would close the dialog and leave the program running with no operator
// signed in.
void Tcheck_user::reject() {
    Exit1Click();
}

// Enter in the ID box goes to the name when the ID is empty, otherwise straight to the password.
// That focus change also triggers CB3Exit, which looks the ID up. Returning true uses up the key,
// so the dialog does not handle Enter again.
bool Tcheck_user::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (obj == CB3 && enter) {
        (CB3->currentText().isEmpty() ? static_cast<QWidget*>(CB1) : Edit2)->setFocus();
        return true;
    }
    if (SignInBoxKey(obj, key, CB1, Edit2, [this] { SpeedButton1->click(); })) return true;
    return QDialog::eventFilter(obj, e);
}

void Tcheck_user::FormActivate() {
    for (QComboBox* c : {CB1, CB2, CB3, CB4, ComboBox1, ComboBox2}) {
        const QSignalBlocker block(c);
        c->clear();
        c->setEditText(QString());
    }
    Edit2->clear();
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(QStringLiteral("Select * From staffd"));
    Query1.Open();
    for (Query1.First(); !Query1.Eof(); Query1.Next()) {
        // CB1 and CB3 are the two boxes wired to selectRow. Without the blockers the first item
        // added would call it while the lists are half filled.
        const QSignalBlocker b1(CB1), b3(CB3);
        CB1->addItem(Query1.FieldByName(QStringLiteral("Operator")).AsString());
        CB2->addItem(Query1.FieldByName(session_.passwordField).AsString());
        CB3->addItem(Query1.FieldByName(QStringLiteral("OperatorID")).AsString());
        CB4->addItem(Query1.FieldByName(QStringLiteral("OpLevel")).AsString());
        ComboBox1->addItem(Query1.FieldByName(QStringLiteral("SkinDir")).AsString());
        ComboBox2->addItem(Query1.FieldByName(QStringLiteral("Skin")).AsString());
    }
    // QComboBox selects the first item added to an empty list, so the selection is taken back
    // here; otherwise the first operator would appear already chosen.
    for (QComboBox* c : {CB1, CB2, CB3, CB4, ComboBox1, ComboBox2}) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    Query1.Close();
    CB3->setFocus();
}

// An index of -1 deselects in all six boxes. The blockers keep CB1 and CB3 from calling this
// method again.
void Tcheck_user::selectRow(int index) {
    for (QComboBox* c : {CB1, CB2, CB3, CB4, ComboBox1, ComboBox2}) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(index);
    }
}

// Covers an ID that was typed rather than picked, where no index change calls selectRow. The row's
// values go in as edit text and the list indexes stay as they are. An ID without a row blanks the
// name, so SpeedButton1Click then refuses for the missing name.
void Tcheck_user::CB3Exit() {
    const QString id = CB3->currentText();
    if (id.isEmpty()) {
        const QSignalBlocker block(CB1);
        CB1->setCurrentIndex(-1);
        CB1->setEditText(QString());
        return;
    }
    Query1.Close();
    Query1.SQL.Clear();
    // A column name cannot be a bound parameter, so it is joined into the text; the ID is bound.
    Query1.SQL.Add(QStringLiteral("SELECT Operator, OpLevel, ") + session_.passwordField +
                   QStringLiteral(" , SkinDir, Skin From staffd"));
    Query1.SQL.Add(QStringLiteral("Where OperatorID= :X1"));
    Query1.ParamByName(QStringLiteral("X1")) = toInt(id);
    Query1.Open();
    const bool found = !Query1.IsEmpty();
    auto text = [&](const QString& field) {
        return found ? Query1.FieldByName(field).AsString() : QString();
    };
    CB1->setEditText(text(QStringLiteral("Operator")));
    CB2->setEditText(text(session_.passwordField));
    CB4->setEditText(text(QStringLiteral("OpLevel")));
    ComboBox1->setEditText(text(QStringLiteral("SkinDir")));
    ComboBox2->setEditText(text(QStringLiteral("Skin")));
    Query1.Close();
}

void Tcheck_user::CB1Exit() {
    const QString name = CB1->currentText();
    // An empty name may be left without a message, so the user can go back to the ID.
    if (name.isEmpty() || CB1->findText(name, Qt::MatchExactly) >= 0) return;
    Messages::Error(QStringLiteral("لا يوجد مشغل بهذا الاسم"));
    const QSignalBlocker block(CB3);
    CB3->setCurrentIndex(-1);
    CB3->setEditText(QString());
    FormActivate();
}

// Termination is requested before the dialog ends, so it is already in force when the caller sees
// Rejected.
void Tcheck_user::Exit1Click() {
    Program::Terminate();
    done(QDialog::Rejected);
}

// Returns the highest stored shift number and writes nothing; both sign-in paths add one, so 41
// here makes the session's shift 42.
int Tcheck_user::Get_Previous_ShiftNo() {
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(QStringLiteral("Select Max(ShiftNo) as ShiftNo From shifts"));
    Query1.Open();
    const int last =
        Query1.IsEmpty() ? 1 : int(Query1.FieldByName(QStringLiteral("ShiftNo")).AsInteger());
    Query1.Close();
    return last;
}

void Tcheck_user::Register_in_Trace_File(const QString& action, const QString& detail,
                                         const QString& user) {
    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(
        QStringLiteral("Insert into traceop  (PC,Operator,XDate,XTime,Operation,Details,RoomNo)"
                       "values (:X1, :X2, :X3, :X4, :X5, :X6, :X7)"));
    Query1.ParamByName(QStringLiteral("X1")) = session_.workstation;
    Query1.ParamByName(QStringLiteral("X2")) = user;
    Query1.ParamByName(QStringLiteral("X3")) = Clock::Today();
    Query1.ParamByName(QStringLiteral("X4")) = Clock::TimeNow();
    Query1.ParamByName(QStringLiteral("X5")) = action;
    Query1.ParamByName(QStringLiteral("X6")) = detail;
    Query1.ParamByName(QStringLiteral("X7")) = QString();
    Query1.ExecSQL();
}

// Returns void like its callers, so "return refuse(...)" shows the message, resets the dialog and
// leaves the caller in one statement.
void Tcheck_user::refuse(const QString& message) {
    Messages::Error(message);
    // The dialog comes back active when the box closes: lists refilled,
    // fields emptied, the focus on the ID.
    FormActivate();
}

void Tcheck_user::signInAs(const QString& identity) {
    Register_in_Trace_File(QStringLiteral("تشغيل المنظومة"),
                           QStringLiteral("تشغيل برنامج Quorvintale للخدمات الفندقية"), identity);
    session_.operatorName = identity;
    session_.shiftNo = Get_Previous_ShiftNo() + 1;
    session_.operatorId = 0;
    // A built-in identity has no level and only the rights kept under its own
    // name: nothing passes to it from the operator signed in before.
    session_.operatorLevel = 0;
    // signInAs disables these items outright, while the ordinary sign-in enables them for level 9.
    for (const char* item : {"MN66", "N52", "N48"})
        desk_.SetComponentEnabled(QString::fromLatin1(item), false);
    desk_.Load_Rights(identity);
    desk_.ShowSession();
    done(QDialog::Accepted);
}

void Tcheck_user::SpeedButton1Click() {
    const QString name = CB1->currentText();
    const QString password = Edit2->text();
    if (name.isEmpty()) return refuse(QStringLiteral("يجب تحديد اسم المشغل"));
    if (password.isEmpty()) return refuse(QStringLiteral("يجب تحديد كلمة المرور"));
    if (name == ProgrammerName) return refuse(QStringLiteral("لا يوجد  مشغل بهذا الاسم ياباشا"));

    Query1.Close();
    Query1.SQL.Clear();
    Query1.SQL.Add(QStringLiteral("Select * From staffd"));
    Query1.Open();
    const bool anyOperator = !Query1.IsEmpty();
    Query1.Close();
    if (anyOperator && Secrets::IsMasterPassword(password)) return signInAs(ProgrammerName);
    if (Secrets::IsSupportPassword(password)) return signInAs(SupportName);

    // Written before the rights and the digest are checked, so a refused attempt leaves a trace
    // row too.
    Register_in_Trace_File(QStringLiteral("تشغيل المنظومة"),
                           QStringLiteral("تشغيل برنامج Quorvintale للخدمات الفندقية"), name);

    db::Query q(&session_.db());
    q.SQL.Add(QStringLiteral("Select A83 From rightsnew where uid= :x1"));
    // The rights row is found by ID, not by name. Picking a name fills the ID through selectRow;
    // with an empty ID toInt throws.
    q.ParamByName(QStringLiteral("x1")) = toInt(CB3->currentText());
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return refuse(QStringLiteral("هذا الرقم غير موجود في الصلاحيات"));
    }
    const db::Field a83 = q.FieldByName(QStringLiteral("A83"));
    // Only a stored 0 refuses entry: NULL and 1 both let the operator in.
    const bool mayEnter = a83.IsNull() || a83.AsInteger() != 0;
    q.Close();
    if (!mayEnter)
        return refuse(QStringLiteral("لا توجد لديك صلاحية لدخول منظومة الاستقبال والخزينة"));

    // CB2 holds the stored digest that selectRow or CB3Exit put there, so the typed password is
    // digested and the two texts compared.
    if (Password_Digest(password) != CB2->currentText()) {
        Edit2->clear();
        return refuse(QStringLiteral("كلمة المرور غير صحيحة"));
    }
    // The session is written only after the last refusal, so a refused operator does not replace
    // the one already on it.
    session_.shiftNo = Get_Previous_ShiftNo() + 1;
    session_.operatorName = CB1->currentText();
    session_.operatorId = toInt(CB3->currentText());
    session_.operatorLevel = toInt(CB4->currentText());
    desk_.ShowSession();
    if (session_.operatorLevel == 9) NightAuditor_On(session_.db());
    const bool nightAuditor = session_.operatorLevel == 9;
    // The items are set on each sign-in, for level 9 to enabled and for other levels to disabled,
    // so no state remains from the operator before.
    for (const char* item : {"MN66", "N52", "N48"})
        desk_.SetComponentEnabled(QString::fromLatin1(item), nightAuditor);
    done(QDialog::Accepted);
}
