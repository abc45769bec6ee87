#pragma once
// "عرض الفواتير المغادرة الجديدة": the invoices of departed stays for a
// range of departure dates, narrowed by optional filters; from the list or a
// typed invoice number it shows or prints the Arabic statement (with
// transfer names or with service names) or the English accumulated invoice,
// prints the list, or prints the invoices of the whole list in turn.
#include <optional>

#include "cashier/DepartedSearch.h"
#include "cashier/Reprints.h"
#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "printouts/InvoiceReprints.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TNEW1Preview_Invoice : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TNEW1Preview_Invoice(Session& session, QWidget* owner = nullptr);

    QDateEdit* DT1;        // "من تاريخ"
    QDateEdit* DT2;        // "الى تاريخ"
    QCheckBox* CheckBox1;  // "ماستر"
    QLineEdit* Edit2;
    QCheckBox* CheckBox2;  // "من ...الى"
    QLineEdit* Edit4;
    QLineEdit* Edit6;
    QCheckBox* CheckBox3;  // "اسم النزيل"
    QLineEdit* Edit5;
    QCheckBox* CheckBox5;       // "ح / جارية"
    QLineEdit* Edit3;           // party number
    QLineEdit* Edit7;           // party name
    QPushButton* SB2;           // "عرض": the search
    QLineEdit* E1;              // "رقم الفاتورة"
    QPushButton* SB1;           // Arabic statement with transfer names
    QPushButton* SpeedButton1;  // Arabic statement with service names
    QPushButton* B5;            // "فاتورة تجميعية"
    QRadioButton* RB1;          // "معاينة"
    QRadioButton* RB2;          // "طباعة"
    QRadioButton* RB3;          // "تحليلية"
    QRadioButton* RB4;          // "تجميعية"
    QPushButton* BitBtn1;       // "طباعة الكشف"
    QPushButton* B3;            // "خروج"
    QAction* MPrint;            // "طباعة" (F1): no action
    QAction* MAccount;          // "عرض قائمة حساب" (F5): no action
    QAction* MBatch;            // "طباعة مجموعة فواتير" (F11)

    QString GenPF;         // folio of the invoice last picked or printed
    int PrevCoIndex = 0;   // grid column last sorted by
    ReprintHeader Header;  // the invoice last loaded
    Report LastReport;     // the printout last sent to the preview or the printer

    void SB2Click();
    // Reloads the list ordered by a column (nothing while the list is empty).
    void TitleClick(int column);
    // Picks a row: its invoice into E1, its folio into GenPF, then SB1Click.
    void GridDblClick(int row) override;
    void SB1Click();
    void SpeedButton1Click();
    void B5Click();
    void Print_English_Accumulated_Invoice(const QString& invoiceNo);
    void BitBtn1Click();
    void BatchPrint();
    void Edit3Enter();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closing() override;
    std::optional<qint64> knownLength() const override;

  private:
    DepartedFilters filters() const;
    void arabicStatement(bool transferNames);
    bool loadHeader(const QString& invoiceNo);
    void send(const Report& r);
    // Reads the rows of the list not read yet (the list is read a page at a
    // time as the grid is scrolled).
    void readWholeList();
    // The search the list shows and the invoices it found, once counted
    // (none while the list is ordered by a column title).
    std::optional<DepartedFilters> searched_;
    qint64 found_ = -1;
    bool copyMarksBlanked_ = false;
    ReprintSummary summary_ = ReprintSummary::Designed;
};

extern TNEW1Preview_Invoice* NEW1Preview_Invoice;
