#pragma once
// The check-in form "نموذج تسكين": the receptionist types a room, the form
// checks it and shows the stay's invoice number, the guest's data is entered
// (with look-ups of archived persons, bookings, nationalities, parties and
// temporary accounts) and saved; the form then clears itself for the next
// guest and stays open.
#include "kit/DocumentForm.h"
#include "kit/Session.h"
#include "platform/Database.h"
#include "reception/CheckInSave.h"

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimeEdit;
class DbGrid;
class LimitPane;
class PagedQueryModel;

class TApplicationForm : public DocumentForm {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TApplicationForm(Session& session, QWidget* owner = nullptr);

    // ---- entry fields
    QLineEdit* e3;       // room number
    QLabel* InvNoLabel;  // invoice number of the stay
    QLineEdit* Edit3;    // booking number
    QLineEdit* e1;       // guest name
    QComboBox* CB11;     // nationality ID
    QComboBox* CB1;      // nationality name
    QComboBox* RG1;      // gender
    QLineEdit* edtMotherName;
    QDateEdit* DTP3;   // birth date
    QLineEdit* e2;     // identity document number
    QLineEdit* Edit9;  // national number
    QComboBox* E8;     // occupation
    QComboBox* E7;     // birth place
    QComboBox* Edit1;  // coming from
    QComboBox* ED9;    // going to
    QLineEdit* Edit5;  // e-mail
    QComboBox* E9;     // address
    QLineEdit* Edit8;  // company name
    QLineEdit* edtphone;
    QDateEdit* DT1;        // arrival date (display only)
    QTimeEdit* DTP2;       // entry time (display only)
    QLineEdit* edt1;       // number of nights
    QDateEdit* DTP4;       // departure date
    QComboBox* CCBB1;      // guest type
    QComboBox* E66;        // paying party ID
    QComboBox* E6;         // paying party name
    QLineEdit* Edit6;      // temporary account
    QLineEdit* Edit2;      // trip number
    QLineEdit* Edit4;      // notes
    QPushButton* B1;       // "حفظ"
    QPushButton* BitBtn3;  // "طباعة"
    QPushButton* B2;       // "تراجع"
    QPushButton* B3;       // "اغلاق"
    DbGrid* DBGrid2;       // similar names
    QMenu* PopupMenu1;

    // ---- service-limit pane: limits on the invoice of the guest saved last
    LimitPane* limitPane;
    QLabel* lblInvoiceNo;  // "000000" before a save
    QLabel* lblTenantName;
    QLabel* lblAgencyId;
    QLabel* lblAgencyName;
    QComboBox* cbbSrvsCode;
    QComboBox* cbbSrvsName;
    QLineEdit* edtMaxAmount;
    QPushButton* btnsave;  // "اضافة "
    DbGrid* dbgrd1;

    // ---- window state
    QString RmNo;
    int MajorGuest = 0;
    QString COME_FROM_ADD_TENANT;
    bool Is_Nation_loaded = false;
    bool Is_Places_Loaded = false;
    bool Is_Jobs_Loaded = false;
    QString GenxRoomNo;
    int GenxPF = 0;

    void Enable_Items();
    void Disable_Items();
    void Find_Similar(const QString& prefix);
    void Load_Tenant_Data_From_Archive();

    // Each time the window is shown, and each time it becomes active again
    // (shown, or a window opened from it closed).
    void FormShow();
    void FormActivate();

    void e3Enter();       // Enter in the room field: the room check
    bool e3Exit();        // leaving the room field; false when the room is refused
    void Edit3Enter();    // Enter in the booking number
    void B1Click();       // save
    void B2Click();       // cancel
    void BitBtn3Click();  // registration card
    void btnsaveClick();  // adds a limit on the invoice saved last

    // The form's values as the save takes them.
    CheckInEntry Entry() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void buildPopup();
    void buildLimitPane(QBoxLayout* beside);
    void resetLimitPane();
    void save();
    void clearForNextGuest();
    void refuseRoom(bool withBox, const QString& text);
    void focusRoom();
    void fieldLeft(QWidget* w);
    void fieldEntered(QWidget* w);
    void fillPlaces();
    void pickNationality();
    void addPopup(const QString& caption, const QKeySequence& key, bool shown,
                  const std::function<void()>& action);
    template <class T>
    void openFromPopup(T*& global);

    db::Query similarQuery_;
    PagedQueryModel* similarModel_ = nullptr;
    bool skipRoomExit_ = false;
};

extern TApplicationForm* ApplicationForm;
