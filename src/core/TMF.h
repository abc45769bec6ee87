#pragma once
// The main window: owner of the one database connection, the queries of its
// own commands and the desk's one session (hotel code, business date,
// operator, printing texts, settings, rights flags), which it passes to
// every window it opens, and of the status bar panels SB1 and SB2. Its menus
// and speed buttons open every other window.
#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "core/MainDesk.h"
#include "kit/Session.h"
#include "platform/Database.h"
#include "platform/StatusBar.h"

struct MainCommand;
enum class DatedCommand;

class TMF : public QMainWindow, public MainDesk {
    Q_OBJECT
  public:
    explicit TMF(QWidget* parent = nullptr);
    ~TMF() override;

    // ---- connection and shared queries
    db::Connection MyConnection1;
    db::Query MyQuery1{&MyConnection1};
    db::Query MyQuery2{&MyConnection1};
    db::Query MyQuery3{&MyConnection1};
    db::Query MyQuery4{&MyConnection1};
    db::Query MyQuery9{&MyConnection1};
    db::Query ILMESTRAQ1{&MyConnection1};

    // ---- the signed-in state (operator, shift, business date, workstation,
    // hotel code, printing texts, settings) on MyConnection1
    Session session;
    // Shows the session in SB1 (the status bar only shows it).
    void ShowSession() override;

    // ---- status bars: SB1 has 14 panels (0 business date, 3 clock,
    // 6 operator name, 9 shift number, 12 operator ID, each followed by its
    // caption panel and a separator); SB2 holds the room counters the same way.
    PanelStatusBar* SB1 = nullptr;
    PanelStatusBar* SB2 = nullptr;

    // ---- run-time state
    // Earlier names of the session's fields, kept for this window's own code.
    QString& ThisHotel = session.hotelCode;
    QDateTime& ToDaySystemDate = session.businessDate;
    int& OperatorIDNo = session.operatorId;
    int& OperatorLevel = session.operatorLevel;
    QString& GenPCName = session.workstation;
    int& HotelDailyRate = session.hotelDailyRate;
    QString& Password_Field = session.passwordField;
    QString& GenImgPath = session.printing.imagePath;
    QString& PrnHotelName = session.printing.hotelName;
    QString& PrnHotelEName = session.printing.hotelEName;
    QString& PrnHotelASub = session.printing.hotelASub;
    QString& PrnHotelESub = session.printing.hotelESub;
    QString& PrnHotelFooter = session.printing.footer;
    QString& PrnHotellogo = session.printing.logo;
    int& HotelReceiptNo = session.hotelReceiptNo;
    int& GenBlockDays = session.blockDays;
    double& GenMinimumRoomRate = session.minimumRoomRate;
    double& RoomServicePercentage = session.roomServicePercentage;
    double& GenServiceFees = session.serviceFees;
    int& GenFirstMastersNo = session.firstMastersNo;
    int& GenLastMastersNo = session.lastMastersNo;
    QString& TempFileName = session.tempFileName;
    QString& TempSplitFileName = session.tempSplitFileName;
    QString& GenUser = session.databaseUser;
    QString& GenDataBase = session.databaseName;
    QString GenIP, MainServer, MainDBuser, Mainpassword;
    bool& CanMakeDiscount = session.canMakeDiscount;
    bool& GenCanDeleteRate = session.canDeleteRate;
    bool& GenF8 = session.canCloseInvoice;
    // The operator who last confirmed an operation with a password at this
    // desk.
    int& NewMainOperatorID = session.confirmedOperatorId;
    QString CLOSE_ACCOUNT = QStringLiteral("NO");

    // ---- controls
    QLabel* img1 = nullptr;
    QLabel* Label2 = nullptr;         // program version
    QListWidget* ListBox1 = nullptr;  // room notes
    QTimer* Timer1 = nullptr;         // clock, every second
    QTimer* Timer2 = nullptr;         // notes, every ten minutes
    // Menu items, submenus and hidden items by name ("MN22", "MN43", "N14"),
    // and the speed buttons ("MN67", "btn3").
    QAction* Item(const QString& name) const { return items_.value(name); }
    QToolButton* Button(const QString& name) const { return buttons_.value(name); }
    void SetComponentEnabled(const QString& name, bool enabled) override;
    void setWindowTitle(const QString& title) override { QMainWindow::setWindowTitle(title); }
    bool ComponentEnabled(const QString& name) const;

    // ---- start and activation
    // Reads the connection file, opens the connection, signs the operator in
    // and fills the status bars, the menus and the notes list.
    void FormCreate();
    // Rights, settings row, workstation name and business date; runs at
    // start and whenever a window opened from here closes.
    void FormActivate();
    static QString GetProgramVersion();
    static QString GetComputerNetName();

    // ---- rights
    void Load_Rights(const QString& name) override;
    void Disable_All_Menus();

    // ---- services
    void XChange_Room_Status(const QString& room, int status);
    int Get_NightAuditor_Status();
    void NightAuditor_On();
    void NightAuditor_Off();
    QString How_Many_Busy_Room();
    QString How_Many_Empty_Room();
    QString How_Many_Not_Ready_Room();
    QString How_Many_UnderService_Room();
    QString How_Many_Assigned_Room();
    bool Is_Valid_MasterNo(const QString& number);
    QString Get_ShiftNo();
    void Refresh_Room_Counters() override;
    void Load_Notes_From_Reminder_Table();
    void Timer1Timer();
    void Timer2Timer();

    // ---- amounts in words with the caller's currency words (cash receipt)
    QString Convert_Number_To_Money_Word(const QString& amount, const QString& mainCurrency,
                                         const QString& subCurrency) const;
    QString Convert_Number_To_Word(const QString& digits) const;
    QString CONVERT_THREE_DIGIT(const QString& digits) const;
    QString CONVERT_TWO_DIGIT(const QString& digits) const;

    // ---- commands
    // Runs a command of the menus, hidden items or speed buttons by name, as
    // its menu item or button would.
    void RunCommand(const QString& name);
    void MN2Click() override;  // room rack of the hotel
    void N34Click();           // revenue statement, reports menu
    void MN81Click();          // revenue statement, speed button
    void MN83Click();          // rent
    // Stores the appearance chosen for the signed-in operator.
    void Save_Skin(const QString& fileName);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildMenus();
    void buildStatusBars();
    void runAction(const MainCommand& c);
    void runSpecial(const MainCommand& c);
    bool openWindow(const QString& className, const std::function<void(QDialog&)>& preset = {});
    bool parentsEnabled(const MainCommand& c) const;
    void setCommandDate(DatedCommand command);
    QString countRooms(int status, const QString& select);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolButton*> buttons_;
    bool windowClosed_ = false;
};

// The one main window of the program.
extern TMF* MF;

// Recounts the rooms into the main window's SB2.
inline void Refresh_Room_Counters() {
    MF->Refresh_Room_Counters();
}
