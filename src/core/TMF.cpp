/*
 * Builds the hotel desk's main window, opens its database connection, signs the operator in and
 * runs the menu and button commands. The constructor lays out bars, menus and timers without
 * touching the database; FormCreate has to follow, since it connects, signs in and starts the
 * timers. A click goes by name through RunCommand to runAction, which opens a window directly or
 * hands the command to runSpecial. openWindow raises windowClosed_, and RunCommand then calls
 * FormActivate to reload rights, settings and business date. The session is shared state: many
 * members are references into it, so assigning them changes what the opened windows work with.
 */
#include "core/TMF.h"

#include "kit/KitHooks.h"

#include "core/AmountInWords.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/AmountInWords.h"
#include "core/ConnectionFile.h"
#include "core/Functions.h"
#include "core/HotelProfile.h"
#include "core/MainCommands.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/Secrets.h"
#include "core/ServerCheck.h"
#include "core/TPasswordDlg.h"
#include "core/Tcheck_user.h"
#include "core/WindowRegistry.h"
#include "platform/Clock.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SystemDialogs.h"

// Set by the constructor and cleared by the destructor. The free Refresh_Room_Counters uses it
// without a null test, so it may be called only while the main window exists.
TMF* MF = nullptr;

namespace {
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString CloseQuestion = QStringLiteral("هل ترغب في إنهاء عمل Quorvintale للخدمات الفندقية");

// Strict conversion: blanks around the number are accepted, but an empty text or one such as "12a"
// throws db::Error instead of counting as 0.
int toInt(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

// Closes the query before replacing its SQL, so one query object can serve one statement after
// another. Callers set parameters afterwards, because they belong to the new text.
void prepare(db::Query& q, std::initializer_list<QString> lines) {
    q.Close();
    q.SQL.Clear();
    for (const QString& line : lines) q.SQL.Add(line);
}
}  // namespace

TMF::TMF(QWidget* parent) : QMainWindow(parent) {
    MF = this;
    // The kit writes to the logs of the session its window works for.
    Kit::TheHooks() = {
        [](const Session& s, const QString& caption) { Register_Screen(s, caption); },
        [](const Session& s, const QString& operation, const QString& details,
           const QString& room) { Register_Operation(s, operation, details, room, 0); }};
    setObjectName(QStringLiteral("MF"));
    setLayoutDirection(Qt::RightToLeft);
    // The session holds a pointer to this window's own connection, so neither it nor a window
    // using it may outlive the main window.
    session.connection = &MyConnection1;
    // A save that moves the business date has it shown at once.
    session.changed = [this] { ShowSession(); };
    // Writes session.businessDate through the reference member; a real date comes later from
    // FormActivate or setCommandDate.
    ToDaySystemDate = QDateTime(ZeroDate(), QTime(0, 0));
    // Five groups of value, caption and separator, the last without a separator: 5 * 3 - 1 = 14
    // panels, numbered 0 to 13. SB2 has the same layout.
    SB1 = new PanelStatusBar(14, this);
    SB1->setObjectName(QStringLiteral("SB1"));
    setStatusBar(SB1);
    SB2 = new PanelStatusBar(14, this);
    SB2->setObjectName(QStringLiteral("SB2"));
    // Fills both bars in one loop, so it has to come after SB1 and SB2 are created.
    buildStatusBars();

    auto* central = new QWidget(this);
    auto* box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    img1 = new QLabel(central);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    img1->setStyleSheet(QStringLiteral(
        "QLabel#img1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c5478, "
        "stop:1 #14283c); }"));
    box->addWidget(img1, 1);
    auto* versionRow = new QHBoxLayout;
    versionRow->setContentsMargins(8, 2, 8, 2);
    versionRow->setSpacing(6);
    versionRow->addWidget(new QLabel(QStringLiteral("الاصدار"), central));
    Label2 = new QLabel(central);
    Label2->setObjectName(QStringLiteral("Label2"));
    versionRow->addWidget(Label2);
    versionRow->addStretch();
    box->addLayout(versionRow);
    ListBox1 = new QListWidget(central);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Keeps keyboard focus off the notes list; it is used with the mouse, by double-click.
    ListBox1->setFocusPolicy(Qt::NoFocus);
    // Room for about one line of text; further notes are reached by scrolling.
    ListBox1->setFixedHeight(ListBox1->fontMetrics().height() + 8);
    box->addWidget(ListBox1);
    // A QMainWindow has one status bar and SB1 takes that place, so SB2 sits as the last row of
    // the central layout.
    box->addWidget(SB2);
    setCentralWidget(central);
    // This path does not go through RunCommand, so it does the same bookkeeping itself: clear the
    // flag, open the window, and reactivate the main window if one was opened.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        windowClosed_ = false;
        openWindow(QStringLiteral("TReminder"));
        if (windowClosed_) FormActivate();
    });

    buildMenus();

    // Both timers are only prepared here. FormCreate starts them once the connection is open and
    // the operator signed in, because the handler of Timer2 queries the database.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMF::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(600000);
    connect(Timer2, &QTimer::timeout, this, &TMF::Timer2Timer);
}

TMF::~TMF() {
    // Clears the pointer and the kit hooks only if they still belong to this window, so destroying
    // an older instance leaves a newer one working.
    if (MF == this) {
        MF = nullptr;
        Kit::TheHooks() = {};
    }
}

// Fills the value panels of SB1 except the clock in panel 3, which Timer1Timer writes. The shift
// stays blank unless its number is above 0, and the operator number stays blank while there is no
// operator name.
void TMF::ShowSession() {
    SB1->SetPanel(0, session.businessDate.toString(DateFormat));
    SB1->SetPanel(6, session.operatorName);
    SB1->SetPanel(9, session.shiftNo > 0 ? session.shiftText() : QString());
    SB1->SetPanel(12,
                  session.operatorName.isEmpty() ? QString() : QString::number(session.operatorId));
}

void TMF::buildStatusBars() {
    const char* captions1[] = {"التاريخ", "الوقت", "اسم المشغل", "الوردية", "رقم المشغل"};
    const char* captions2[] = {"المغادرة - F11", "المشغولة - F10", "الجاهزة - F9", "تحت الصيانة",
                               "غرف مخصصة - F7"};
    // Group i keeps its value in panel 3i, its caption in 3i + 1 and its separator in 3i + 2. For
    // i = 4 the caption is panel 13 and a separator would be 14, past the end, hence the test
    // below. The order of the captions must match the panel numbers used in ShowSession and
    // Refresh_Room_Counters.
    for (int i = 0; i < 5; ++i) {
        SB1->SetPanel(3 * i + 1, QString::fromUtf8(captions1[i]));
        SB2->SetPanel(3 * i + 1, QString::fromUtf8(captions2[i]));
        if (i < 4) {
            SB1->SetPanelWidth(3 * i + 2, 6);
            SB2->SetPanelWidth(3 * i + 2, 6);
        }
    }
}

void TMF::buildMenus() {
    QToolBar* upper = addToolBar(QStringLiteral("upper"));
    upper->setObjectName(QStringLiteral("UpperButtons"));
    upper->setMovable(false);
    // Puts the second toolbar on a row of its own under the first.
    addToolBarBreak();
    QToolBar* lower = addToolBar(QStringLiteral("lower"));
    lower->setObjectName(QStringLiteral("LowerButtons"));
    lower->setMovable(false);

    // One pass over the command table creates every control. A menu has to stand in the table
    // before its submenus and items, because the parent is looked up in menus_ and a name not yet
    // inserted gives a null pointer.
    for (const MainCommand& c : MainCommands()) {
        const QString name = QString::fromLatin1(c.name);
        const QString caption = QString::fromUtf8(c.caption);
        QAction* action = nullptr;
        switch (c.kind) {
            case CommandKind::Menu: {
                QMenu* m = menuBar()->addMenu(caption);
                m->setObjectName(name);
                menus_.insert(name, m);
                action = m->menuAction();
                break;
            }
            case CommandKind::Submenu: {
                QMenu* m = menus_.value(QString::fromLatin1(c.parent))->addMenu(caption);
                m->setObjectName(name);
                menus_.insert(name, m);
                action = m->menuAction();
                break;
            }
            case CommandKind::Item:
                action = menus_.value(QString::fromLatin1(c.parent))->addAction(caption);
                break;
            case CommandKind::Hidden:
                action = new QAction(caption, this);
                // Belongs to no menu; adding it to the window is what lets its shortcut work.
                addAction(action);
                break;
            case CommandKind::UpperButton:
            case CommandKind::LowerButton: {
                auto* b = new QToolButton(this);
                b->setObjectName(name);
                b->setText(caption);
                b->setToolButtonStyle(Qt::ToolButtonTextOnly);
                b->setEnabled(c.enabled);
                (c.kind == CommandKind::UpperButton ? upper : lower)->addWidget(b);
                buttons_.insert(name, b);
                connect(b, &QToolButton::clicked, this, [this, name] { RunCommand(name); });
                // Continues the for loop, not the switch: a button has no QAction, so the steps
                // below, which use action, must be skipped.
                continue;
            }
        }
        action->setObjectName(name);
        action->setEnabled(c.enabled);
        // The key is read without a null test, so a command without a shortcut needs an empty
        // string there, not a null pointer.
        if (*c.key && c.shortcutActive)
            action->setShortcut(QKeySequence(QString::fromLatin1(c.key)));
        // Menus and submenus are stored too, so the rights can switch off a whole menu by its
        // name. Only items and hidden commands are connected below; a menu just opens.
        items_.insert(name, action);
        if (c.kind == CommandKind::Item || c.kind == CommandKind::Hidden)
            connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
    }
}

// Looks in both tables and ignores a name found in neither, so a rights target without a control
// does no harm.
void TMF::SetComponentEnabled(const QString& name, bool enabled) {
    if (QAction* a = items_.value(name)) a->setEnabled(enabled);
    if (QToolButton* b = buttons_.value(name)) b->setEnabled(enabled);
}

// An unknown name counts as disabled, which also makes parentsEnabled refuse a command below it.
bool TMF::ComponentEnabled(const QString& name) const {
    if (QAction* a = items_.value(name)) return a->isEnabled();
    if (QToolButton* b = buttons_.value(name)) return b->isEnabled();
    return false;
}

// ---- start

QString TMF::GetProgramVersion() {
    const QStringList parts = QStringLiteral(PMS_VERSION).split(QLatin1Char('.'));
    QStringList shown;
    for (int i = 0; i < 3 && i < parts.size(); ++i) shown << QString::number(parts[i].toInt());
    return shown.join(QLatin1Char('.'));
}

QString TMF::GetComputerNetName() {
    return Clock::ComputerName();
}

void TMF::FormCreate() {
    Password_Field = QStringLiteral("Password2");
    // FormCreate expects a closed connection, since it sets server, user and database itself
    // before opening it.
    if (MyConnection1.Connected()) {
        Messages::Error(QStringLiteral("The connection should be closed at design time"));
        return;
    }
    const QString path = ConnectionFile::Locate();
    if (path.isEmpty()) {
        Messages::ShowMessage(QStringLiteral("quorvintaleIP File does not exist"));
        Program::Terminate();
        return;
    }
    const ConnectionFile file = ConnectionFile::Read(path);
    // GenUser and GenDataBase are references into the session, so other windows see them; GenIP,
    // MainServer and MainDBuser are fields of this window alone.
    GenIP = MainServer = file.Server();
    GenUser = MainDBuser = file.User();
    setWindowTitle(GenUser + QLatin1Char('@') + GenIP);
    TempFileName = file.TempTable();
    // Derived from the same table name: "T1" gives "MasterT1".
    TempSplitFileName = QStringLiteral("Master") + file.TempTable();

    MyConnection1.Server = file.Server();
    MyConnection1.Username = file.User();
    Mainpassword = Secrets::ConnectionPassword();
    MyConnection1.Password = Mainpassword;
    GenDataBase = file.Database();
    MyConnection1.Database = GenDataBase;
    MyConnection1.Port = file.Port();
    MyConnection1.CharSet = QStringLiteral("Latin1");
    MyConnection1.Open();
    // A database the program cannot work with is named now, not at the first
    // statement that needs a missing table.
    const QString unusable = ServerCheck::Message(ServerCheck::Check(MyConnection1), GenDataBase);
    // An empty text means the check found nothing to report.
    if (!unusable.isEmpty()) {
        Messages::Error(unusable);
        Program::Terminate();
        return;
    }

    setWindowState(windowState() | Qt::WindowMaximized);
    ThisHotel = Get_This_Hotel(MyConnection1);
    // Set before the sign-in window is made, because the text is read back from the label and
    // shown there as well.
    Label2->setText(GetProgramVersion());
    GenFirstMastersNo = 7000;
    GenLastMastersNo = 9999;

    const QString version = Label2->text();
    Forms::OpenMade<Tcheck_user>(this, check_user, new Tcheck_user(session, *this, this),
                                 [&version](Tcheck_user& d) { d.sLabel3->setText(version); });
    // If the program was ended during sign-in, the counters, rights and notes are not loaded and
    // the timers never start.
    if (Program::Terminated()) return;

    ShowSession();
    Refresh_Room_Counters();
    Load_Rights(session.operatorName);
    Load_Notes_From_Reminder_Table();
    Timer1->start();
    Timer2->start();
}

// Everything set here is set again after each opened window closes, so a value another window
// writes to these session fields lasts only until then. Rights come first, so a change made in
// that window takes effect at once.
void TMF::FormActivate() {
    Load_Rights(session.operatorName);
    RoomServicePercentage = 0.25;
    GenMinimumRoomRate = 104.0;
    GenPCName = GetComputerNetName();
    GenImgPath = QStringLiteral("C:\\Hotel\\Data");

    prepare(MyQuery2, {QStringLiteral("Select * From info")});
    MyQuery2.Open();
    MyQuery2.First();
    // Reads the current row of MyQuery2, so it may be used only between Open and Close.
    auto text = [this](const char* field) {
        return MyQuery2.FieldByName(QString::fromLatin1(field)).AsString();
    };
    // Without a settings row the texts are blanked and the receipt number set to 0, so nothing
    // from an earlier load remains.
    if (MyQuery2.IsEmpty()) {
        ThisHotel = PrnHotelName = PrnHotelFooter = PrnHotelEName = PrnHotelESub = PrnHotelASub =
            QString();
        HotelReceiptNo = 0;
    } else {
        // The hotel code selects the date rule below and later the windows and rules of several
        // commands, so it must be loaded before ActivationDateFor is called.
        ThisHotel = text("TopHeader");
        PrnHotelName = text("Name");
        PrnHotelFooter = text("Footer");
        PrnHotelEName = text("EName");
        PrnHotelESub = text("ESub");
        PrnHotelASub = text("ASub");
        HotelReceiptNo = int(MyQuery2.FieldByName(QStringLiteral("ReceiptSn")).AsInteger());
    }
    MyQuery2.Close();
    GenBlockDays = 60;
    PrnHotellogo = QStringLiteral("C:\\Hotel\\Data\\logo.bmp");
    GenServiceFees = 0;

    // The hotel's rule gives the computer's date, the day after the last closed one (closed 30/04
    // gives 01/05), or leaves the business date as it is.
    const ActivationDate rule = ActivationDateFor(ThisHotel);
    if (rule.rule == DateRule::ComputerDate)
        ToDaySystemDate = QDateTime(Clock::Today(), QTime(0, 0));
    else if (rule.rule == DateRule::LastClosedDayPlusOne)
        ToDaySystemDate = QDateTime(Last_Closed_Day(MyConnection1).addDays(1), QTime(0, 0));
    // The daily rate follows the date rule: when the rule is Unchanged, the rate in the session
    // also stays.
    if (rule.rule != DateRule::Unchanged) HotelDailyRate = rule.dailyRate;
}

// ---- rights

void TMF::Load_Rights(const QString& name) {
    // An operator without a rights row gets everything in the table switched off except the two
    // exceptions in Disable_All_Menus. Otherwise each target is set either way, so rights of a
    // previous operator do not linger.
    const RightsRow row = Read_Rights(MyQuery1, name);
    if (!row.Found) {
        Disable_All_Menus();
        return;
    }
    for (const RightsTarget& t : RightsTargets()) SetComponentEnabled(t.component, row.A[t.column]);
    // These three flags are references into the session, which is how opened windows learn of
    // them.
    GenCanDeleteRate = row.A[RightCanDeleteRate];
    CanMakeDiscount = row.A[RightCanMakeDiscount];
    GenF8 = row.A[RightF8];
}

void TMF::Disable_All_Menus() {
    // MN31 and MN54 are not enabled here; they just keep the state they had.
    for (const RightsTarget& t : RightsTargets())
        if (t.component != QLatin1String("MN31") && t.component != QLatin1String("MN54"))
            SetComponentEnabled(t.component, false);
    SetComponentEnabled(QStringLiteral("MN83"), false);
    GenCanDeleteRate = false;
    GenF8 = false;
    CanMakeDiscount = false;
}

// ---- services

void TMF::XChange_Room_Status(const QString& room, int status) {
    Set_Room_Status(MyConnection1, room, status);
}

int TMF::Get_NightAuditor_Status() {
    return Night_Audit_Flag(MyConnection1);
}

// The :: picks the free function. The bare name would find this member, which takes no argument.
// The same holds for the other forwarding members that share a name with a free function.
void TMF::NightAuditor_On() {
    ::NightAuditor_On(MyConnection1);
}

void TMF::NightAuditor_Off() {
    ::NightAuditor_Off(MyConnection1);
}

// The select text must name its count column ST, as that is the field read back. MyQuery1 is
// closed before returning, so the counts can be taken one after another.
QString TMF::countRooms(int status, const QString& select) {
    prepare(MyQuery1, {select, QStringLiteral("FROM status"), QStringLiteral("Where Status= :X")});
    MyQuery1.ParamByName(QStringLiteral("X")) = status;
    MyQuery1.Open();
    const QString count = QString::number(MyQuery1.FieldByName(QStringLiteral("ST")).AsInteger());
    MyQuery1.Close();
    return count;
}

// The codes in the status table are 0 vacant, 1 occupied, 2 not ready and 3 under maintenance; the
// counters below depend on them.
QString TMF::How_Many_Busy_Room() {
    return countRooms(1, QStringLiteral("SELECT Count(STATUS) AS ST"));
}
QString TMF::How_Many_Empty_Room() {
    return countRooms(0, QStringLiteral("SELECT COUNT(STATUS) AS ST"));
}
QString TMF::How_Many_Not_Ready_Room() {
    return countRooms(2, QStringLiteral("SELECT COUNT(STATUS) AS ST"));
}
QString TMF::How_Many_UnderService_Room() {
    return countRooms(3, QStringLiteral("SELECT COUNT(STATUS) AS ST"));
}
QString TMF::How_Many_Assigned_Room() {
    return QStringLiteral("0");
}

bool TMF::Is_Valid_MasterNo(const QString& number) {
    return ::Is_Valid_MasterNo(MyConnection1, number);
}

QString TMF::Get_ShiftNo() {
    return ::Get_ShiftNo(MyConnection1);
}

void TMF::Refresh_Room_Counters() {
    const int assigned = toInt(How_Many_Assigned_Room());
    const int occupied = toInt(How_Many_Busy_Room());
    const int vacant = toInt(How_Many_Empty_Room());
    const int notReady = toInt(How_Many_Not_Ready_Room());
    const int maintenance = toInt(How_Many_UnderService_Room());
    // Assigned rooms are part of the vacant ones, so they are taken out here and added back in the
    // base, which counts each room once.
    const int ready = vacant - assigned;
    int base = occupied + ready + notReady + maintenance + assigned;
    // With no rooms the base becomes 1, which avoids dividing by zero and shows every share as 0.
    if (base == 0) base = 1;
    // Formats a count with its share of the base: 12 of 40 rooms gives 30 percent. The cast to
    // double matters, since dividing two integers would give 0 for every share below the whole.
    auto counter = [base](int count) {
        return QString::number(count) + QStringLiteral(" = ") +
               Format_Two_Decimals(Money::fromDouble(double(count) / base * 100)) +
               QStringLiteral("%");
    };
    // Panel numbers follow the captions in buildStatusBars, not the order of counting: not ready
    // stands in panel 0 and occupied in 3.
    SB2->SetPanel(3, counter(occupied));
    SB2->SetPanel(6, counter(ready));
    SB2->SetPanel(0, counter(notReady));
    SB2->SetPanel(9, counter(maintenance));
    SB2->SetPanel(12, counter(assigned));
}

void TMF::Load_Notes_From_Reminder_Table() {
    prepare(MyQuery4, {QStringLiteral("Select * From reminder")});
    MyQuery4.Open();
    ListBox1->clear();
    // Each row becomes one list item, its five fields joined by spaces; an empty field still
    // leaves its space.
    for (MyQuery4.First(); !MyQuery4.Eof(); MyQuery4.Next()) {
        QStringList parts;
        for (const char* f : {"ROOM", "LODGER", "NOTEFROM", "NOTES1", "NOTES2"})
            parts << MyQuery4.FieldByName(QString::fromLatin1(f)).AsString();
        ListBox1->addItem(parts.join(QLatin1Char(' ')));
    }
    MyQuery4.Close();
}

void TMF::Timer1Timer() {
    SB1->SetPanel(3, Clock::TimeNow().toString(QStringLiteral("hh:mm:ss AP")));
    // FormActivate and setCommandDate change the business date without calling ShowSession, so
    // this tick is what brings the new date to the bar.
    SB1->SetPanel(0, session.businessDate.toString(DateFormat));
}

void TMF::Timer2Timer() {
    Load_Notes_From_Reminder_Table();
}

void TMF::closeEvent(QCloseEvent* e) {
    // Once the program is ending, the window closes without a question and without another log
    // entry; the exit command MN9 relies on this.
    if (Program::Terminated()) return e->accept();
    if (!Messages::AskWarning(CloseQuestion)) return e->ignore();
    Register_Operation(session, QStringLiteral("اقفال المنظومة"),
                       QStringLiteral("خروج من Quorvintale للخدمات الفندقية"), QStringLiteral("0"),
                       0);
    Program::Terminate();
    e->accept();
}

// ---- commands

void TMF::RunCommand(const QString& name) {
    const MainCommand* c = FindCommand(name.toLatin1().constData());
    // An unknown name or a disabled menu above the command ends it silently, before anything is
    // logged or opened.
    if (!c || !parentsEnabled(*c)) return;
    // Cleared first, so that a window opened by an earlier command does not trigger FormActivate
    // for this one.
    windowClosed_ = false;
    runAction(*c);
    // The main window becomes active again when a window it opened closes.
    if (windowClosed_ && !Program::Terminated()) {
        windowClosed_ = false;
        FormActivate();
    }
}

bool TMF::parentsEnabled(const MainCommand& c) const {
    // Climbs from the command's parent to the top menu and stops at the first disabled one. The
    // command's own state is not looked at.
    for (const MainCommand* p = FindCommand(c.parent); p; p = FindCommand(p->parent))
        if (!ComponentEnabled(QString::fromLatin1(p->name))) return false;
    return true;
}

// Only raises the flag and never lowers it, so a command that opens several windows still counts
// as having opened one if a later one fails.
bool TMF::openWindow(const QString& className, const std::function<void(QDialog&)>& preset) {
    const bool opened = WindowRegistry::Open(className, session, this, preset);
    if (opened) windowClosed_ = true;
    return opened;
}

void TMF::runAction(const MainCommand& c) {
    if (c.logOperation)
        Register_Operation(session, QString::fromUtf8(c.logOperation),
                           QString::fromUtf8(c.logDetails), QStringLiteral("0"), 0);
    // The order of precedence is runs, special, window. The name in runs must exist in the table,
    // as the result is used without a test. If both commands have log texts, both entries are
    // written.
    if (c.runs) {
        // A speed button runs its menu command whatever that item's state.
        runAction(*FindCommand(c.runs));
        return;
    }
    if (c.special) {
        runSpecial(c);
        return;
    }
    if (c.window) openWindow(QString::fromLatin1(c.window));
}

// Moves the business date by the rule of this command at this hotel. Unlike FormActivate it leaves
// the daily rate alone; under any other rule the date stays.
void TMF::setCommandDate(DatedCommand command) {
    const DateRule rule = CommandDateRule(command, ThisHotel);
    if (rule == DateRule::ComputerDate)
        ToDaySystemDate = QDateTime(Clock::Today(), QTime(0, 0));
    else if (rule == DateRule::LastClosedDayPlusOne)
        ToDaySystemDate = QDateTime(Last_Closed_Day(MyConnection1).addDays(1), QTime(0, 0));
}

void TMF::runSpecial(const MainCommand& c) {
    const QString name = QString::fromLatin1(c.name);
    if (name == QLatin1String("MN1")) {
        // The date is set before the window opens, because the window works with the same session.
        // The counters are recounted afterwards, as room states may have changed meanwhile.
        setCommandDate(DatedCommand::GuestCard);
        openWindow(QStringLiteral("TApplicationForm"));
        Refresh_Room_Counters();
    } else if (name == QLatin1String("MN2")) {
        MN2Click();
    } else if (name == QLatin1String("MN6")) {
        if (openWindow(QStringLiteral("TReminder"))) Load_Notes_From_Reminder_Table();
    } else if (name == QLatin1String("MN9")) {
        if (Messages::AskWarning(CloseQuestion)) {
            // Must come before close(): closeEvent then accepts at once instead of asking the same
            // question again.
            Program::Terminate();
            close();
        }
    } else if (name == QLatin1String("MN23")) {
        setCommandDate(DatedCommand::RefundVoucher);
        openWindow(QStringLiteral("TReturn"));
    } else if (name == QLatin1String("MN36")) {
        // Raised by hand because the confirmation does not go through openWindow; FormActivate
        // thus runs even when no operator is confirmed.
        windowClosed_ = true;
        NewMainOperatorID = Confirm_Operator(session, this);
        if (NewMainOperatorID == 0) {
            Messages::Error(QStringLiteral("لا يوجد مشغل بهذا الرقم"));
            return;
        }
        setCommandDate(DatedCommand::GuestAccount);
        // The folio window works in the name of the operator who confirmed it.
        const int confirmed = NewMainOperatorID;
        // The number is captured by value, so the window's property does not depend on later
        // changes to the session field.
        openWindow(QStringLiteral("TExitFormNew"), [confirmed](QDialog& w) {
            w.setProperty(ConfirmedOperatorProperty, confirmed);
        });
        Refresh_Room_Counters();
    } else if (name == QLatin1String("MN62")) {
        // Reset first, so an "OK" left from an earlier run cannot start a new sign-in. Only an
        // "OK" set while the shift window is open leads to the sign-in below.
        CLOSE_ACCOUNT = QStringLiteral("NO");
        openWindow(QStringLiteral("TShift_Account"));
        if (CLOSE_ACCOUNT == QLatin1String("OK") && !Program::Terminated())
            Forms::OpenMade<Tcheck_user>(this, check_user, new Tcheck_user(session, *this, this));
    } else if (name == QLatin1String("N13")) {
        const QString file = SystemDialogs::OpenFile(this, QString(), QString(),
                                                     Paths::Local(QStringLiteral("D:\\Skins")));
        // An empty name means no file was chosen, and nothing is saved.
        if (!file.isEmpty()) {
            Save_Skin(file);
            Messages::Box(QStringLiteral("تم تغيير مظهر برنامج Quorvintale بنجاح"),
                          MsgIcon::Confirmation);
        }
    } else if (name == QLatin1String("N48")) {
        // Needs level 8 or higher; for a lower level the command does nothing and shows no
        // message.
        if (OperatorLevel > 7) NightAuditor_Off();
    } else if (name == QLatin1String("N129")) {
        openWindow(QStringLiteral("TAdjust_receipt"),
                   [](QDialog& w) { w.setWindowTitle(QStringLiteral("ضبط ارقام ايصالات القبض")); });
    } else if (name == QLatin1String("N21") || name == QLatin1String("Fill1")) {
        // The conflicts tool and the SQL console change anything: level 9 only.
        if (OperatorLevel == 9) openWindow(QString::fromLatin1(c.window));
    } else if (name == QLatin1String("N73")) {
        if (openWindow(QStringLiteral("TUser_Rights"))) Load_Rights(session.operatorName);
    } else if (name == QLatin1String("N34")) {
        N34Click();
    } else if (name == QLatin1String("MN81")) {
        MN81Click();
    } else if (name == QLatin1String("MN83")) {
        MN83Click();
    }
}

void TMF::MN2Click() {
    setCommandDate(DatedCommand::RoomAssignment);
    // One rack window per member, in list order. Each receives its own copy of the member name,
    // and the rooms are counted once after the last.
    for (const QString& member : RackMembersFor(ThisHotel))
        openWindow(QString::fromLatin1(RoomRackWindow),
                   [member](QDialog& w) { w.setProperty(RackMemberProperty, member); });
    Refresh_Room_Counters();
}

void TMF::N34Click() {
    // Differs from MN81Click only in the list it asks for, so a hotel can have different
    // statements behind the menu item and the speed button.
    for (const QString& w : MenuStatementWindowsFor(ThisHotel)) openWindow(w);
}

void TMF::MN81Click() {
    for (const QString& w : ButtonStatementWindowsFor(ThisHotel)) openWindow(w);
}

void TMF::MN83Click() {
    // The hotel code decides between the two rent windows. The log entry is written here because
    // it applies to only one of them.
    if (RentByHand(ThisHotel)) {
        Register_Operation(session, QStringLiteral("فتح شاشة الايجار يدوي"),
                           QStringLiteral("كل الغرف"), QString(), 0);
        openWindow(QStringLiteral("TManuelRate2"));
    } else {
        openWindow(QStringLiteral("TCatagRoomCharge"));
    }
}

void TMF::Save_Skin(const QString& fileName) {
    const QFileInfo info(fileName);
    // Separates folder and name: on Windows "D:/Skins/Blue.v2.skn" gives the folder "D:\Skins"
    // and, below, the name "Blue.v2", as only the last suffix is dropped. Trailing separators are
    // cut, so a file in the root of D gives "D:".
    QString folder = QDir::toNativeSeparators(info.absolutePath());
    while (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    prepare(MyQuery1,
            {QStringLiteral("Update staffd Set SkinDir= :X1, Skin= :X2 Where OperatorID= :X3")});
    MyQuery1.ParamByName(QStringLiteral("X1")) = folder;
    MyQuery1.ParamByName(QStringLiteral("X2")) = info.completeBaseName();
    // The choice is stored per operator, in the row of whoever is signed in; if no row has that
    // number, the update changes nothing.
    MyQuery1.ParamByName(QStringLiteral("X3")) = session.operatorId;
    MyQuery1.ExecSQL();
}

QString TMF::Convert_Number_To_Money_Word(const QString& amount, const QString& mainCurrency,
                                          const QString& subCurrency) const {
    // This and the three members below only pass their text on to free functions and use no state
    // of the window.
    return ::Convert_Number_To_Money_Word(amount, mainCurrency, subCurrency);
}

QString TMF::Convert_Number_To_Word(const QString& digits) const {
    return Number_To_Words(digits);
}

QString TMF::CONVERT_THREE_DIGIT(const QString& digits) const {
    return Three_Digits_To_Words(digits);
}

QString TMF::CONVERT_TWO_DIGIT(const QString& digits) const {
    return Two_Digits_To_Words(digits);
}
