// The windows that the main window's commands open, by class name. Each
// window's own work adds its line here.
#include "cashier/TExitFormNew.h"
#include "cashier/TAdjust_receipt.h"
#include "cashier/TAutoSN.h"
#include "cashier/TBlockAcc.h"
#include "cashier/TBriefComp_Rep.h"
#include "cashier/TComp_Return.h"
#include "cashier/TCompany.h"
#include "cashier/TReceipt_Review.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TReturn.h"
#include "cashier/TShift_Account.h"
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
    // money documents
    Register(QStringLiteral("TRecepitForm"), OpenerFor(RecepitForm));
    Register(QStringLiteral("TReturn"), OpenerFor(Return));
    Register(QStringLiteral("TCompany"), OpenerFor(Company));
    Register(QStringLiteral("TComp_Return"), OpenerFor(Comp_Return));
    Register(QStringLiteral("TReceipt_Review"), OpenerFor(Receipt_Review));
    Register(QStringLiteral("TAutoSN"), OpenerFor(AutoSN));
    Register(QStringLiteral("TAdjust_receipt"), OpenerFor(Adjust_receipt));
    Register(QStringLiteral("TShift_Account"), OpenerFor(Shift_Account));
    Register(QStringLiteral("TBlockAcc"), OpenerFor(BlockAcc));
    Register(QStringLiteral("TBriefComp_Rep"), OpenerFor(BriefComp_Rep));
}
