#pragma once
// What the two services review windows share: the period, the shift times,
// the general total, the list of every service of the period (BitBtn1), the
// shift total (BitBtn2) and the services guide on F1.
#include "platform/Money.h"
#include "reports/ReportWindow.h"
#include "reports/ServicesReview.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QTimeEdit;

class ServiceWindow : public ReportWindow {
    Q_OBJECT
  public:
    QCheckBox* CB11 = nullptr;  // "نوع الخدمة"
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QCheckBox* CB4 = nullptr;  // "حسب الوقت"
    QTimeEdit* DT1 = nullptr;
    QTimeEdit* DT2 = nullptr;
    QLabel* GenTotal = nullptr;  // beside "الاجمالي العام"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "اجمالي الوردية"
    QAction* Excel1 = nullptr;       // Ctrl+P
    QAction* N2 = nullptr;           // "دليل الخدمات" (F1)
    Money Total;                     // the general total of the last display
    Money ShiftNet;                  // the net of the last shift total
    db::Query MyQuery2;              // the shift total's listing

    virtual int ServiceNumber() const = 0;
    virtual QString ServiceName() const = 0;
    ServicesReview::ShiftPeriod ShiftPeriod() const;

    void BitBtn1Click();
    void BitBtn2Click();
    // The printouts of the two buttons as they stand.
    Report AllServicesPrintout() const;
    Report ShiftPrintout() const;

  protected:
    ServiceWindow(QWidget* owner, ReportConfig config);
    void defaults() override;
    void showTotal(Money total);
    virtual void Excel1Click() = 0;
    virtual QWidget* numberBox() const = 0;
    // The shift listing's category and agency column.
    virtual bool shiftWithAgency() const = 0;
    virtual QString shiftCategory() const = 0;
    void closing() override;
};
