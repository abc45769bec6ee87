#pragma once
// "تعديل بيانات نزيل": corrects the registration data of one in-house guest
// and the paying party of the guest's stay. The save lives in GuestDataSave.
#include <QDialog>
#include <QHash>

#include "kit/Session.h"
#include "platform/Database.h"
#include "reception/GuestDataSave.h"

class DbGrid;
class LimitPane;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QueryModel;

class TModify_Lodger : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TModify_Lodger(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    ~TModify_Lodger() override;

    QLineEdit* Edit2 = nullptr;  // "الرقم الآلي", the number typed
    QLineEdit* Edit3 = nullptr;  // the loaded guest's ID
    QLineEdit* e3 = nullptr;     // "رقم الغرفة"
    QLineEdit* edtPF = nullptr;
    QLineEdit* edtInvoiceNo = nullptr;
    QLineEdit* e1 = nullptr;
    QComboBox* CB11 = nullptr;       // nationality numbers
    QComboBox* cb1 = nullptr;        // nationality names
    QComboBox* ComboBox1 = nullptr;  // gender
    QDateEdit* DTP3 = nullptr;       // birth date
    QLineEdit* e2 = nullptr;         // passport
    QLineEdit* Edit8 = nullptr;      // national ID
    QLineEdit* e8 = nullptr;         // job
    QLineEdit* e7 = nullptr;         // birth place
    QLineEdit* Edit1 = nullptr;      // come from
    QLineEdit* Edit5 = nullptr;      // going to
    QLineEdit* Edit6 = nullptr;      // e-mail
    QLineEdit* e9 = nullptr;         // address
    QComboBox* CCBB1 = nullptr;      // guest type
    QLineEdit* Edit9 = nullptr;      // temporary account
    QLineEdit* EE6 = nullptr;        // paying party number
    QLineEdit* E6 = nullptr;         // paying party name
    QLineEdit* edtMotherName = nullptr;
    QLineEdit* Edit4 = nullptr;  // notes
    QLineEdit* Edit7 = nullptr;  // company
    QLineEdit* edtphone = nullptr;
    QDateEdit* DT1 = nullptr;    // arrival
    QTimeEdit* DTP2 = nullptr;   // arrival time, shown only
    QDateEdit* DT2 = nullptr;    // departure
    QButtonGroup* RG = nullptr;  // "فردية", "زوجية", "ثلاثية", "رباعية"
    DbGrid* DBGrid1 = nullptr;
    QPushButton* B1 = nullptr;        // "عرض"
    QPushButton* B2 = nullptr;        // "تعديل"
    QPushButton* btnClear = nullptr;  // "تراجع"
    QPushButton* BitBtn1 = nullptr;   // "اغلاق"

    // "الخدمات المحظورة": the limits on the loaded guest's invoice.
    LimitPane* limitPane = nullptr;
    QComboBox* cbbSrvsCode = nullptr;
    QComboBox* cbbSrvsName = nullptr;
    QLineEdit* edtMaxAmount = nullptr;
    QPushButton* btnsave = nullptr;
    DbGrid* dbgrd1 = nullptr;

    // The values read at loading time.
    GuestData Kept;

    void FormActivate();
    void B1Click();
    void DBGrid1DblClick(int row);
    void B2Click();
    void btnClearClick();
    void CB11Exit();
    // A typed name that is not in the list: refused, the number emptied.
    void cb1Exit();
    void EE6Exit();
    void Edit9Exit();
    void btnsaveClick();
    void dbgrd1DblClick(int row);
    // The window's values now.
    GuestData Current() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fill(const LoadedGuest& g);
    QString limitDetails() const;
    // Where Enter moves from a field that does not follow the tab order.
    QHash<QObject*, QWidget*> enterTo_;
    db::Query MyQuery1;
    QueryModel* Model = nullptr;
    Session& session_;
};

extern TModify_Lodger* Modify_Lodger;
