#pragma once
// "قائمة المدفوعات": the receipts and refunds of a range of dates or shifts,
// by method, operator or company money, totalled by method and printed for
// the shift operator's signature.
#include "kit/Controls.h"
#include "reports/Payments.h"
#include "reports/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

class TMoney_Movement : public ReportWindow {
    Q_OBJECT
  public:
    explicit TMoney_Movement(Session& session, QWidget* owner = nullptr);

    QRadioButton* RG2 = nullptr;  // "حسب التاريخ"
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QRadioButton* RG1 = nullptr;  // "حسب الوردية"
    QLineEdit* E1 = nullptr;
    QLineEdit* E2 = nullptr;
    QCheckBox* RG3 = nullptr;  // "طريقة الدفع"
    QComboBox* CB1 = nullptr;
    QCheckBox* CB4 = nullptr;  // "حسب المشغل"
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "حسابات جارية فقط"
    // cash receipts, cash refunds, net cash, cheques, cards, transfers,
    // cheque refunds, grand total
    QLabel* Receipts = nullptr;
    QLabel* Returns = nullptr;
    QLabel* NetCash = nullptr;
    QLabel* Cheques = nullptr;
    QLabel* Cards = nullptr;
    QLabel* Transfers = nullptr;
    QLabel* ChequeReturns = nullptr;
    QLabel* GrandTotal = nullptr;

    Payments::Filters Filters_() const;
    ReportStatement statement() const override;
    Report Printout() const override;
    void Edit1Exit();

  protected:
    void defaults() override;
    bool checkFilters() override;
    void display() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<Payments::Filters> shownFilter_;  // the filters of the list shown
    Kit::FocusOrder focusOrder_;
};

extern TMoney_Movement* Money_Movement;
