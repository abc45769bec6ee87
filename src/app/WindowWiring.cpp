// The program's composition root: the windows that the main window's
// commands open, by class name. Each window's own work adds its line here.
#include "app/Application.h"
#include "cashier/TAdjust_receipt.h"
#include "cashier/TAutoSN.h"
#include "cashier/TBlockAcc.h"
#include "cashier/TBriefComp_Rep.h"
#include "cashier/TComp_Return.h"
#include "cashier/TCompany.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TReceipt_Review.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TReturn.h"
#include "cashier/TShift_Account.h"
#include "core/HotelProfile.h"
#include "core/TMF.h"
#include "core/TTemp_LogOff.h"
#include "core/WindowRegistry.h"
#include "rack/TRoomRack.h"
#include "reception/CashPriceWindow.h"
#include "reception/MasterPriceWindow.h"
#include "reception/TAdd_AccNo.h"
#include "reception/TApplicationForm.h"
#include "reception/TBFPrice.h"
#include "reception/TComp_Rep2.h"
#include "reception/TExchange_Rate.h"
#include "reception/TManuelRate2.h"
#include "reception/TMasters_Rep.h"
#include "reception/TName_Rep.h"
#include "reception/TNations.h"
#include "reception/TNew_RoomType.h"
#include "reception/TStatus.h"
#include "reports/TAgency_Search.h"
#include "reports/TAgency_Search2.h"
#include "reports/TAllRoomForm.h"
#include "reports/TBaian_Eradat_Morvel.h"
#include "reports/TBaian_Eradat_Vintaro.h"
#include "reports/TBaian_Eradat_VintaroQuery.h"
#include "reports/TBaian_Ilmestra.h"
#include "reports/TBlocked_Rooms.h"
#include "reports/TBreakfast.h"
#include "reports/TChange_Rep.h"
#include "reports/TCurrent_Situation.h"
#include "reports/TDaily_Enter.h"
#include "reports/TDaily_ExceptExit.h"
#include "reports/TDaily_Exit.h"
#include "reports/TDaily_Exit2.h"
#include "reports/TEmpty_Rooms.h"
#include "reports/THouseuseRooms.h"
#include "reports/TMaintenance_Rooms.h"
#include "reports/TMasters_Rep22.h"
#include "reports/TName_Rep2.h"
#include "reports/TNation_rep.h"
#include "reports/TNot_Ready_Rooms.h"
#include "reports/TPassports.h"
#include "reports/TReserved_Rooms.h"
#include "reports/TResidance_Rep.h"
#include "reports/TResidance_Rep2.h"
#include "reports/TResidance_Rep3.h"
#include "reports/TSearch_Date.h"
#include "reports/TSearch_Passport.h"
#include "reports/TSecurity_Report.h"
#include "reports/TStatistics1.h"
#include "reports/TTraceOp.h"
#include "reports/TTraceop2.h"

// checked-out stays, transfers, departures
#include "cashier/TRecovery_Data.h"
#include "cashier/TRoomLog.h"
#include "cashier/TTransfer_Form.h"
// checked-out invoices and their reprints
#include "cashier/TNEW1Preview_Invoice.h"
#include "cashier/TPreview_Invoice2.h"
// temporary accounts, one guest leaving
#include "cashier/TCh_Status.h"
#include "cashier/TTemp_Invoice.h"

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
// report windows
#include "reports/TCatagRoomCharge.h"
#include "reports/TIdleAccounts.h"
#include "reports/TMoney_Movement.h"
#include "reports/TNewBalances.h"
#include "reports/TNewBalances2.h"
#include "reports/TNewBalancesQuery.h"
#include "reports/TRoom_Status.h"
#include "reports/TShiftS_Op.h"
#include "reports/TShifts_Operator.h"
#include "reports/TTenant_Rep.h"
// stay changes
#include "reception/TAssign_Rooms.h"
#include "reception/TBlackList.h"
#include "reception/TCh_Person_Room.h"
#include "reception/TChange_Room.h"
#include "reception/TExcludforbSrvs.h"
#include "reception/TMainGuestChange.h"
#include "reception/TModify_Lodger.h"
#include "reception/TReadyAssign_Rooms.h"
#include "reception/TReminder.h"
#include "reception/TReserv_Date_Rep.h"
#include "reception/TReservationBook2.h"
#include "reception/Tforbiddensrvs.h"
#include "reports/TX_Service_Rep.h"
#include "reports/TX_Service_Rep2011.h"

namespace {

// The opener of a window that works for a session and asks things of the
// main window itself (the desk).
template <class T>
WindowRegistry::Opener DeskOpenerFor(T*& global) {
    // The address of the global pointer is kept, not its value: registration runs before the
    // windows exist, so the opener has to look at the variable when it runs. The pointer is copied
    // into the lambda, which outlives this call.
    T** slot = &global;
    // Session, owner and preset come in with each opening, so nothing of a session is held from
    // the time of registration.
    return [slot](Session& session, QWidget* owner, const WindowRegistry::Preset& preset) {
        // The new window is built before OpenMade is entered, whatever the slot holds then. MF is
        // read here too, at opening time: Prepare wires the windows before main() makes the main
        // window, so reading MF during registration would be too early. The callback holds the
        // preset by reference and therefore must run within this call, not be stored for later.
        return Forms::OpenMade<T>(owner, *slot, new T(session, *MF, owner), [&preset](T& w) {
            // A caller with nothing to set on the window passes an empty preset, and the test
            // skips the call.
            if (preset) preset(w);
        });
    };
}

}  // namespace

// Fills the registry with pairs of class name and opener; no window is made here. Prepare calls it
// once per process, behind a static flag. The name is plain text that the compiler doesn't compare
// with the opener's argument: a misspelt key, or a key beside another window's variable, still
// builds and shows only when a command asks for that window. Keep the spelling exact, letter case
// and odd forms included.
void Application::WireWindows() {
    using WindowRegistry::OpenerFor;
    using WindowRegistry::Register;
    // The constructor of this window takes the main window between the session and the owner, as
    // does that of Txdatabase further down; both therefore go through DeskOpenerFor instead of
    // OpenerFor.
    Register(QStringLiteral("TTemp_LogOff"), DeskOpenerFor(Temp_LogOff));
    Register(QStringLiteral("TApplicationForm"), OpenerFor(ApplicationForm));
    Register(QStringLiteral("TNations"), OpenerFor(Nations));
    // TName_Rep comes from reception/, while TName_Rep2 among the report windows comes from
    // reports/. They are two windows with a variable each, so the digit must agree on both sides
    // of the line.
    Register(QStringLiteral("TName_Rep"), OpenerFor(Name_Rep));
    Register(QStringLiteral("TComp_Rep2"), OpenerFor(Comp_Rep2));
    Register(QStringLiteral("TMasters_Rep"), OpenerFor(Masters_Rep));
    Register(QStringLiteral("TBaian_Eradat_Vintaro"), OpenerFor(Baian_Eradat_Vintaro));
    // A window of its own beside TBaian_Eradat_Vintaro, with its own header and variable, though
    // the one name begins with the other.
    Register(QStringLiteral("TBaian_Eradat_VintaroQuery"), OpenerFor(Baian_Eradat_VintaroQuery));
    Register(QStringLiteral("TBaian_Ilmestra"), OpenerFor(Baian_Ilmestra));
    Register(QStringLiteral("TBaian_Eradat_Morvel"), OpenerFor(Baian_Eradat_Morvel));
    Register(QStringLiteral("TExchange_Rate"), OpenerFor(Exchange_Rate));
    Register(QStringLiteral("TBFPrice"), OpenerFor(BFPrice));
    Register(QStringLiteral("TNew_RoomType"), OpenerFor(New_RoomType));
    // No header above carries this class name; the include that goes with it is
    // reception/CashPriceWindow.h, and for the next line reception/MasterPriceWindow.h.
    Register(QStringLiteral("TCashSpecialPrice"), OpenerFor(CashSpecialPrice));
    // The small m after the T belongs to the name, in the key as in the variable.
    Register(QStringLiteral("TmasterSpecialPrice"), OpenerFor(masterSpecialPrice));
    Register(QStringLiteral("TManuelRate2"), OpenerFor(ManuelRate2));
    Register(QStringLiteral("TAdd_AccNo"), OpenerFor(Add_AccNo));
    // The folio window opens after the main window's password box, with the
    // operator confirmed there; its rack item opens the main window's rack.
    Register(QStringLiteral("TExitFormNew"), [](Session& session, QWidget* owner,
                                                const WindowRegistry::Preset& preset) {
        // Written out because this window needs a callback set before use, which the general
        // openers have no place for. ExitFormNew is a global, so the lambda names it directly and
        // captures nothing. As in DeskOpenerFor, a new window is built for each call.
        return Forms::OpenMade<TExitFormNew>(owner, ExitFormNew, new TExitFormNew(session, owner),
                                             [&preset](TExitFormNew& w) {
                                                 // The folio window gets the rack as a callback, so
                                                 // its constructor needs no main window. The inner
                                                 // lambda captures nothing and reads MF at the moment
                                                 // the rack is asked for.
                                                 w.openRack = [] { MF->MN2Click(); };
                                                 // The preset comes last, so it meets a window whose
                                                 // rack callback is already in place.
                                                 if (preset) preset(w);
                                             });
    });
    // The room rack (every member) and the room-status window it opens.
    Register(QString::fromLatin1(RoomRackWindow), OpenerFor(RoomRack));
    // Key and variable part ways here: the class is TStatus, its variable StatusForm.
    // TRoom_Status, among the report windows, is a different window.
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
    // Needs the main window in its constructor, like TTemp_LogOff, hence the desk opener among the
    // plain ones.
    Register(QStringLiteral("Txdatabase"), DeskOpenerFor(xdatabase));
    // report windows
    Register(QStringLiteral("TTenant_Rep"), OpenerFor(Tenant_Rep));
    Register(QStringLiteral("TDaily_Enter"), OpenerFor(Daily_Enter));
    Register(QStringLiteral("TDaily_Exit"), OpenerFor(Daily_Exit));
    Register(QStringLiteral("TDaily_Exit2"), OpenerFor(Daily_Exit2));
    Register(QStringLiteral("TDaily_ExceptExit"), OpenerFor(Daily_ExceptExit));
    // From here to THouseuseRooms the opener's argument ends in _Window, but the key stays the
    // bare class name, and that is what a command has to ask for.
    Register(QStringLiteral("TCurrent_Situation"), OpenerFor(TCurrent_Situation_Window));
    Register(QStringLiteral("TEmpty_Rooms"), OpenerFor(TEmpty_Rooms_Window));
    Register(QStringLiteral("TNot_Ready_Rooms"), OpenerFor(TNot_Ready_Rooms_Window));
    Register(QStringLiteral("TMaintenance_Rooms"), OpenerFor(TMaintenance_Rooms_Window));
    Register(QStringLiteral("TReserved_Rooms"), OpenerFor(TReserved_Rooms_Window));
    Register(QStringLiteral("TBlocked_Rooms"), OpenerFor(TBlocked_Rooms_Window));
    Register(QStringLiteral("THouseuseRooms"), OpenerFor(THouseuseRooms_Window));
    // The arguments go back to the class name without its T from here on.
    Register(QStringLiteral("TRoom_Status"), OpenerFor(Room_Status));
    Register(QStringLiteral("TTraceOp"), OpenerFor(TraceOp));
    // Here the o is small, while TTraceOp has a capital one; the two names differ by more than the
    // digit.
    Register(QStringLiteral("TTraceop2"), OpenerFor(Traceop2));
    Register(QStringLiteral("TPassports"), OpenerFor(Passports));
    Register(QStringLiteral("TSecurity_Report"), OpenerFor(Security_Report));
    Register(QStringLiteral("TName_Rep2"), OpenerFor(Name_Rep2));
    Register(QStringLiteral("TSearch_Passport"), OpenerFor(Search_Passport));
    Register(QStringLiteral("TNation_rep"), OpenerFor(Nation_rep));
    Register(QStringLiteral("TSearch_Date"), OpenerFor(Search_Date));
    Register(QStringLiteral("TResidance_Rep"), OpenerFor(Residance_Rep));
    // Number 3 stands before number 2. When moving or copying these lines, check that the digit in
    // the key is the digit in the variable.
    Register(QStringLiteral("TResidance_Rep3"), OpenerFor(Residance_Rep3));
    Register(QStringLiteral("TResidance_Rep2"), OpenerFor(Residance_Rep2));
    Register(QStringLiteral("TBreakfast"), OpenerFor(Breakfast));
    // Not TMasters_Rep with a digit added: that one is registered above from reception/, this one
    // comes from reports/ and ends in 22.
    Register(QStringLiteral("TMasters_Rep22"), OpenerFor(Masters_Rep22));
    Register(QStringLiteral("TAgency_Search2"), OpenerFor(Agency_Search2));
    Register(QStringLiteral("TAgency_Search"), OpenerFor(Agency_Search));
    Register(QStringLiteral("TStatistics1"), OpenerFor(Statistics1));
    Register(QStringLiteral("TChange_Rep"), OpenerFor(Change_Rep));
    Register(QStringLiteral("TAllRoomForm"), OpenerFor(AllRoomForm));
    // money documents
    Register(QStringLiteral("TRecepitForm"), OpenerFor(RecepitForm));
    // TReturn and TComp_Return are separate windows with separate variables, both from cashier/.
    Register(QStringLiteral("TReturn"), OpenerFor(Return));
    Register(QStringLiteral("TCompany"), OpenerFor(Company));
    Register(QStringLiteral("TComp_Return"), OpenerFor(Comp_Return));
    Register(QStringLiteral("TReceipt_Review"), OpenerFor(Receipt_Review));
    Register(QStringLiteral("TAutoSN"), OpenerFor(AutoSN));
    Register(QStringLiteral("TAdjust_receipt"), OpenerFor(Adjust_receipt));
    // The main window asks for a sign-in after a closed shift.
    Register(QStringLiteral("TShift_Account"), [](Session& session, QWidget* owner,
                                                  const WindowRegistry::Preset& preset) {
        // Written out because the main window has to learn how the dialog ended, which takes a
        // signal connection on each new window.
        return Forms::OpenMade<TShift_Account>(
            owner, Shift_Account, new TShift_Account(session, owner), [&preset](TShift_Account& w) {
                // The window is also the connection's context object, so the connection goes when
                // the window does and the captured reference can't outlive it. Accepting and
                // rejecting the dialog both emit finished.
                QObject::connect(&w, &QDialog::finished, &w, [&w] {
                    // accountClosed is read when the dialog ends, not when it opens. Both outcomes
                    // are written: leaving without closing the account stores "NO", so an "OK"
                    // from an earlier shift doesn't linger. The value is text, and code that tests
                    // it must compare with these two spellings.
                    MF->CLOSE_ACCOUNT =
                        w.accountClosed ? QStringLiteral("OK") : QStringLiteral("NO");
                });
                // The preset runs after the connection is made, so even a preset that ended the
                // dialog at once would be reported to the main window.
                if (preset) preset(w);
            });
    });
    Register(QStringLiteral("TBlockAcc"), OpenerFor(BlockAcc));
    Register(QStringLiteral("TBriefComp_Rep"), OpenerFor(BriefComp_Rep));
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
    // The class name has a small f after the T, and the key follows it.
    Register(QStringLiteral("Tforbiddensrvs"), OpenerFor(forbiddensrvs));
    Register(QStringLiteral("TExcludforbSrvs"), OpenerFor(ExcludforbSrvs));
    // checked-out stays, transfers, departures
    Register(QStringLiteral("TRecovery_Data"), OpenerFor(Recovery_Data));
    Register(QStringLiteral("TTransfer_Form"), OpenerFor(Transfer_Form));
    Register(QStringLiteral("TRoomLog"), OpenerFor(RoomLog));
    // temporary accounts, one guest leaving
    Register(QStringLiteral("TCh_Status"), OpenerFor(Ch_Status));
    Register(QStringLiteral("TTemp_Invoice"), OpenerFor(Temp_Invoice));
    // From here to TCatagRoomCharge the classes come from reports/, unlike the two cashier/
    // windows just above.
    Register(QStringLiteral("TNewBalances"), OpenerFor(NewBalances));
    Register(QStringLiteral("TNewBalancesQuery"), OpenerFor(NewBalancesQuery));
    Register(QStringLiteral("TNewBalances2"), OpenerFor(NewBalances2));
    Register(QStringLiteral("TMoney_Movement"), OpenerFor(Money_Movement));
    // Capital S at the end of ShiftS here, small s in TShifts_Operator on the next line: two
    // windows, easily taken for each other.
    Register(QStringLiteral("TShiftS_Op"), OpenerFor(ShiftS_Op));
    Register(QStringLiteral("TShifts_Operator"), OpenerFor(Shifts_Operator));
    Register(QStringLiteral("TIdleAccounts"), OpenerFor(IdleAccounts));
    Register(QStringLiteral("TX_Service_Rep"), OpenerFor(X_Service_Rep));
    Register(QStringLiteral("TX_Service_Rep2011"), OpenerFor(X_Service_Rep2011));
    Register(QStringLiteral("TCatagRoomCharge"), OpenerFor(CatagRoomCharge));
    // checked-out invoices and their reprints
    Register(QStringLiteral("TNEW1Preview_Invoice"), OpenerFor(NEW1Preview_Invoice));
    // A further window needs its header included above and a line here; the plain opener will do
    // unless its constructor wants the main window or it needs callbacks set.
    Register(QStringLiteral("TPreview_Invoice2"), OpenerFor(Preview_Invoice2));
}
