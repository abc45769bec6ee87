#pragma once
// "قائمة الحسابات الراكدة": the in-house invoices whose last open folio line
// is dated on or before a chosen date.
#include "reports/ReportWindow.h"

class QAction;
class QDateEdit;
class QLabel;

class TIdleAccounts : public ReportWindow {
    Q_OBJECT
  public:
    explicit TIdleAccounts(Session& session, QWidget* owner = nullptr);

    QDateEdit* DTP1 = nullptr;
    QLabel* DateLabel = nullptr;  // "من تاريخ": a click shows the list too
    QAction* N3 = nullptr;        // "بحث جهة حسابات جارية"
    QAction* N4 = nullptr;        // "بحث حسابات مؤقته"

    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
    bool canPrint() const override { return MyQuery1.Active(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TIdleAccounts* IdleAccounts;
