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
#include "core/HotelProfile.h"
#include "rack/TRoomRack.h"
#include "reception/TStatus.h"

// settings windows
#include "reception/TRoomPrice.h"
#include "reception/TServices.h"
#include "reception/TTelephon_Rep3.h"
#include "reception/TTelephone_Book.h"

// administration
#include "core/TBackups.h"
#include "core/TChg_pass.h"
#include "core/TCloseZKW.h"
#include "core/TDel_user.h"
#include "core/TForm1.h"
#include "core/TNew_user.h"
#include "core/TOperatorList.h"
#include "core/TQueryxxx.h"
#include "core/TUser_Rights.h"
#include "core/TUtility.h"
#include "core/Txdatabase.h"

void WireWindows() {
    using WindowRegistry::OpenerFor;
    using WindowRegistry::Register;
    Register(QStringLiteral("TTemp_LogOff"), OpenerFor(Temp_LogOff));
    Register(QStringLiteral("TApplicationForm"), OpenerFor(ApplicationForm));
    Register(QStringLiteral("TNations"), OpenerFor(Nations));
    Register(QStringLiteral("TName_Rep"), OpenerFor(Name_Rep));
    Register(QStringLiteral("TComp_Rep2"), OpenerFor(Comp_Rep2));
    Register(QStringLiteral("TMasters_Rep"), OpenerFor(Masters_Rep));
    Register(QStringLiteral("TBaian_Eradat_Vintaro"), OpenerFor(Baian_Eradat_Vintaro));
    Register(QStringLiteral("TBaian_Eradat_VintaroQuery"), OpenerFor(Baian_Eradat_VintaroQuery));
    Register(QStringLiteral("TBaian_Ilmestra"), OpenerFor(Baian_Ilmestra));
    Register(QStringLiteral("TBaian_Eradat_Morvel"), OpenerFor(Baian_Eradat_Morvel));
    Register(QStringLiteral("TExchange_Rate"), OpenerFor(Exchange_Rate));
    Register(QStringLiteral("TBFPrice"), OpenerFor(BFPrice));
    Register(QStringLiteral("TNew_RoomType"), OpenerFor(New_RoomType));
    Register(QStringLiteral("TCashSpecialPrice"), OpenerFor(CashSpecialPrice));
    Register(QStringLiteral("TmasterSpecialPrice"), OpenerFor(masterSpecialPrice));
    Register(QStringLiteral("TManuelRate2"), OpenerFor(ManuelRate2));
    Register(QStringLiteral("TAdd_AccNo"), OpenerFor(Add_AccNo));
    Register(QStringLiteral("TExitFormNew"), OpenerFor(ExitFormNew));
    // The room rack (every member) and the room-status window it opens.
    Register(QString::fromLatin1(RoomRackWindow), OpenerFor(RoomRack));
    Register(QStringLiteral("TStatus"), OpenerFor(StatusForm));
    Register(QStringLiteral("TRoomPrice"), OpenerFor(RoomPrice));
    Register(QStringLiteral("TServices"), OpenerFor(Services));
    Register(QStringLiteral("TTelephone_Book"), OpenerFor(Telephone_Book));
    Register(QStringLiteral("TTelephon_Rep3"), OpenerFor(Telephon_Rep3));
    // administration
    Register(QStringLiteral("TNew_user"), OpenerFor(New_user));
    Register(QStringLiteral("TDel_user"), OpenerFor(Del_user));
    Register(QStringLiteral("TChg_pass"), OpenerFor(Chg_pass));
    Register(QStringLiteral("TOperatorList"), OpenerFor(OperatorList));
    Register(QStringLiteral("TUser_Rights"), OpenerFor(User_Rights));
    Register(QStringLiteral("TBackups"), OpenerFor(Backups));
    Register(QStringLiteral("TCloseZKW"), OpenerFor(CloseZKW));
    Register(QStringLiteral("TUtility"), OpenerFor(Utility));
    Register(QStringLiteral("TForm1"), OpenerFor(Form1));
    Register(QStringLiteral("TQueryxxx"), OpenerFor(Queryxxx));
    Register(QStringLiteral("Txdatabase"), OpenerFor(xdatabase));
}
