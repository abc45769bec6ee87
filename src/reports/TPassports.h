#pragma once
// The passport list, built guest by guest in the scratch table TempData
// (shared by every workstation) and printed on the passport
// administration's form.
#include "reports/ReportWindow.h"

class TPassports : public ReportWindow {
    Q_OBJECT
  public:
    explicit TPassports(Session& session, QWidget* owner = nullptr);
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

extern TPassports* Passports;
