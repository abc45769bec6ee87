// The windows that the main window's commands open, by class name. Each
// window's own work adds its line here.
#include "cashier/TExitFormNew.h"
#include "core/TTemp_LogOff.h"
#include "core/WindowRegistry.h"
#include "reception/TAdd_AccNo.h"
#include "reception/TApplicationForm.h"
#include "reception/TBFPrice.h"
#include "reception/CashPriceWindow.h"
#include "reception/TComp_Rep2.h"
#include "reception/TExchange_Rate.h"
#include "reception/TManuelRate2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TName_Rep.h"
#include "reception/TNations.h"
#include "reception/TNew_RoomType.h"
#include "reception/MasterPriceWindow.h"
#include "reports/TBaian_Eradat_Morvel.h"
#include "reports/TBaian_Eradat_Vintaro.h"
#include "reports/TBaian_Eradat_VintaroQuery.h"
#include "reports/TBaian_Ilmestra.h"
// stay changes
#include "reception/TBlackList.h"
#include "reception/TCh_Person_Room.h"
#include "reception/TChange_Room.h"
#include "reception/TMainGuestChange.h"
#include "reception/TModify_Lodger.h"
#include "reception/TAssign_Rooms.h"
#include "reception/TReadyAssign_Rooms.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/TReservationBook2.h"
#include "reception/Tforbiddensrvs.h"
#include "reception/TReminder.h"

// Ties each class name to an opener built from the window's global pointer. OpenerFor takes the
// pointer by reference and keeps its address, so no window has to exist yet: the pointer is used
// when a command opens the window. The window's header must be included above, because the
// template asks how T can be constructed and makes it with new. A misspelled key still compiles,
// and the command that asks for the right name then opens nothing.
void WireWindows() {
    using WindowRegistry::OpenerFor;
    using WindowRegistry::Register;
    // T is deduced from the declared type of the pointer, here Temp_LogOff, and not from the text.
    // Whether the window is made with the session is settled at compile time by its constructor,
    // so the line looks the same for both kinds.
    Register(QStringLiteral("TTemp_LogOff"), OpenerFor(Temp_LogOff));
    Register(QStringLiteral("TApplicationForm"), OpenerFor(ApplicationForm));
    Register(QStringLiteral("TNations"), OpenerFor(Nations));
    Register(QStringLiteral("TName_Rep"), OpenerFor(Name_Rep));
    Register(QStringLiteral("TComp_Rep2"), OpenerFor(Comp_Rep2));
    Register(QStringLiteral("TMasters_Rep"), OpenerFor(Masters_Rep));
    Register(QStringLiteral("TBaian_Eradat_Vintaro"), OpenerFor(Baian_Eradat_Vintaro));
    // The key and the variable are two spellings that nothing compares: with Baian_Eradat_Vintaro
    // written here, this name would still compile and would open the other window.
    Register(QStringLiteral("TBaian_Eradat_VintaroQuery"), OpenerFor(Baian_Eradat_VintaroQuery));
    Register(QStringLiteral("TBaian_Ilmestra"), OpenerFor(Baian_Ilmestra));
    Register(QStringLiteral("TBaian_Eradat_Morvel"), OpenerFor(Baian_Eradat_Morvel));
    Register(QStringLiteral("TExchange_Rate"), OpenerFor(Exchange_Rate));
    Register(QStringLiteral("TBFPrice"), OpenerFor(BFPrice));
    Register(QStringLiteral("TNew_RoomType"), OpenerFor(New_RoomType));
    // The key is the class name, not the header's: this window and the next come from
    // CashPriceWindow.h and MasterPriceWindow.h.
    Register(QStringLiteral("TCashSpecialPrice"), OpenerFor(CashSpecialPrice));
    Register(QStringLiteral("TmasterSpecialPrice"), OpenerFor(masterSpecialPrice));
    Register(QStringLiteral("TManuelRate2"), OpenerFor(ManuelRate2));
    Register(QStringLiteral("TAdd_AccNo"), OpenerFor(Add_AccNo));
    Register(QStringLiteral("TExitFormNew"), OpenerFor(ExitFormNew));
    // stay changes
    Register(QStringLiteral("TChange_Room"), OpenerFor(Change_Room));
    Register(QStringLiteral("TCh_Person_Room"), OpenerFor(Ch_Person_Room));
    Register(QStringLiteral("TMainGuestChange"), OpenerFor(MainGuestChange));
    Register(QStringLiteral("TBlackList"), OpenerFor(BlackList));
    Register(QStringLiteral("TReminder"), OpenerFor(Reminder));
    Register(QStringLiteral("TModify_Lodger"), OpenerFor(Modify_Lodger));
    Register(QStringLiteral("TAssign_Rooms"), OpenerFor(Assign_Rooms));
    Register(QStringLiteral("TReadyAssign_Rooms"), OpenerFor(ReadyAssign_Rooms));
    Register(QStringLiteral("TReserv_Date_Rep"), OpenerFor(Reserv_Date_Rep));
    Register(QStringLiteral("TReservationBook2"), OpenerFor(ReservationBook2));
    Register(QStringLiteral("Tforbiddensrvs"), OpenerFor(forbiddensrvs));
}
