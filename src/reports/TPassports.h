#pragma once
// The lists handed to the authorities: the passport list built guest by
// guest in the scratch table TempData (shared by every workstation) and
// printed on the passport administration's form (TPassports), and the
// arrivals and departures of a period with their identity data, printed and
// exported to a spreadsheet (TSecurity_Report).
#include "reports/ReportWindow.h"

class QDateEdit;

class TPassports : public ReportWindow {
    Q_OBJECT
  public:
    explicit TPassports(QWidget* owner = nullptr);
    db::Query TempQuery;  // the list (TempData)
    QueryModel* ListModel = nullptr;
    DbGrid* DBGrid2 = nullptr;
    QPushButton* BtnClear = nullptr;  // "مسح القائمة"
    ReportStatement statement() const override;
    // Puts the current guest on the list.
    void AddCurrentGuest();
    // Takes a row off the list at once.
    void RemoveListRow(int row);
    void ClearClick();
    Report Printout() const override;

  protected:
    void ownDoubleClick(int row) override;
    void defaults() override;

  private:
    void reloadList();
};

class TSecurity_Report : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSecurity_Report(QWidget* owner = nullptr);
    QDateEdit* dtpDT1 = nullptr;
    QDateEdit* dtpDT2 = nullptr;
    QPushButton* BtnExcel = nullptr;  // "الى الاكسل"
    ReportStatement statement() const override;
    void ExportClick();
    Report Printout() const override;

  protected:
    void defaults() override;
};

extern TPassports* Passports;
extern TSecurity_Report* Security_Report;
