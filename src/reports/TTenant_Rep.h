#pragma once
// "بحث عن نزيل": the in-house guests of one room (or of every room), with
// their count; a title click lists every room's guests in that order.
#include "reports/ReportWindow.h"

class QLineEdit;

class TTenant_Rep : public ReportWindow {
    Q_OBJECT
  public:
    explicit TTenant_Rep(Session& session, QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;         // room
    QLineEdit* Edit1 = nullptr;      // "عدد النزلاء"
    QPushButton* BitBtn2 = nullptr;  // "عرض الكل"
    void BitBtn2Click();
    Report Printout() const override;

    ReportStatement statement() const override;
    ReportStatement titleStatement() const override;

  protected:
    bool checkFilters() override;
    void afterShow() override;
    void closing() override;

  private:
    static ReportStatement list(bool all, int room);
    bool all_ = false;
};

extern TTenant_Rep* Tenant_Rep;
