#pragma once
// The guest folio window "قائمة حساب نزيل": a room, temporary-account or
// invoice number shows the stay's open folio lines, a summary per service,
// the totals and the balance; from here the cashier posts documents, deletes
// lines, splits off services, settles, prints and checks the stay out.
#include <QDialog>
#include <functional>

#include "cashier/DeskState.h"
#include "cashier/Folio.h"
#include "kit/Session.h"
#include "platform/Database.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class DbGrid;
class QueryModel;

class TExitFormNew : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ConfirmedOperator MEMBER confirmedOperatorId)
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TExitFormNew(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    db::Connection& Db() const { return session_.db(); }
    // The operator who confirmed with the password box that the folio be
    // opened; the folio's postings and check-outs are written under them.
    int confirmedOperatorId = 0;
    // Opens the room rack (the main window's); nothing when not given.
    std::function<void()> openRack;
    DeskState desk() const { return FolioDesk(session_, confirmedOperatorId); }
    ~TExitFormNew() override;

    // ---- the loaded stay
    Folio folio;
    QString& RmNo = folio.RmNo;

    // ---- controls
    QLineEdit* edtRoomNo;
    QLineEdit* edtInvNo;
    QLineEdit* edtPF;
    QLineEdit* edtEnterDate;
    QLineEdit* edtEnterTime;
    QLineEdit* E3;     // late hours
    QComboBox* CB1;    // guests
    QComboBox* cb5;    // party names
    QComboBox* CB55;   // party IDs
    QLineEdit* Edit3;  // temporary account
    QLineEdit* Edit1;  // guest notes
    QLabel* DebitTot;
    QLabel* CreditTot;
    QLabel* L7;          // balance
    QComboBox* RGPrint;  // 0 "تجميعية", 1 "تحليلـــة", 2 "بدون طباعة"
    QPushButton* B1;     // "عرض"
    QPushButton* B3;     // "اغلاق"
    QPushButton* B4;     // "مغادرة غرفة"
    QPushButton* B9;     // "مغادرة فاتورة - F8"
    QPushButton* B7;     // "نقل رصيد"
    QPushButton* B00;    // "مبدئية"
    QComboBox* CCB1;     // service code
    QComboBox* CCB2;     // service name
    QLineEdit* Edit4;    // document number
    QLineEdit* Edit6;    // amount
    QPushButton* BB2;    // "تسجيل خدمة"
    QPushButton* SpeedButton3;  // "تخفيض%"
    DbGrid* DBGrid1;            // folio lines
    DbGrid* DBGrid2;            // per-service summary
    QCheckBox* CheckBox1;       // "تجزئـة الفاتورة"
    QWidget* SplitPanel;
    DbGrid* DBGrid4;  // split lines
    QLabel* SplitDebit;
    QLabel* SplitCredit;
    QLabel* SplitBalance;
    QPushButton* sBitBtn3;  // "تراجع"
    QPushButton* sBitBtn4;  // "انشاء فاتورة خدمات"
    QMenu* PopupMenu1;      // line grid and window commands
    QMenu* BalanceMenu;     // balance label

    // ---- commands
    void FormActivate();
    void RoomEnter();
    void InvoiceEnter();
    void B1Click();
    void Display_Invoce(int ProPF);
    void NewLoad_Room_Tenant_Name_Agent(int PF, QComboBox* AgnID, QComboBox* LB1, QComboBox* LB2);
    void B4Click();
    void B9Click();
    void BB2Click();
    void SpeedButton3Click();
    void N7Click();
    void CheckBox1Click();
    void DBGrid1DblClick();
    void DBGrid4DblClick();
    void sBitBtn3Click();
    void sBitBtn4Click();
    void B00Click();
    void B7Click();
    void L7Click();
    void PayBack();
    void Collect();
    void Defer();
    void CashReceipt();
    void RoomLogClick();
    void PaymentRequestClick();
    void CodeBoxLeft();
    void Print_English_Accumulated_Invoice(const QString& INVNO);
    void Print_Proforma_Arabic(const QString& INVNO);
    void ClearWindow();
    void CloseClick();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QString scratch() const;
    QString split() const;
    void showFolio();
    void closeQueries();
    void splitTotals();
    struct FolioBoxes boxes() const;
    struct PostingEntry posting() const;
    void afterPosting();
    // The final invoice after a check-out; `temporaryAccount` is the kind of
    // the account as shown before it (its guest rows are gone by now), read
    // only for the Arabic statement that needs it.
    void printFinal(int type, const QString& invoice, bool temporaryAccount);
    void printArabic(const QString& invoice, bool temporaryAccount);
    db::Query lines_, summary_, splitRows_;
    QueryModel* linesModel_;
    QueryModel* summaryModel_;
    QueryModel* splitModel_;
    Session& session_;
};

extern TExitFormNew* ExitFormNew;
