#pragma once
// The general daily revenue statement "بيان الايرادات": the night auditor
// prepares the statement of a day, checks and previews it, posts it (closing
// the business day), reprints a posted day, prints the accumulated statement
// and opens the close-with-backup window.
#include "reports/StatementWindow.h"

class TBaian_Eradat_Vintaro : public StatementWindow {
    Q_OBJECT
  public:
    explicit TBaian_Eradat_Vintaro(Session& session, QWidget* owner = nullptr);

    QPushButton* B1;              // "اعداد"
    QPushButton* B4;              // "ترحيل"
    QPushButton* PrintBian;       // "طباعة"
    QPushButton* BianAccumlated;  // "التراكمي"
    QPushButton* BitBtn1;         // "نسخ احتياطي"
    QPushButton* B5;              // "خروج" (Esc)

  protected:
    // The query window is this window with its own rules.
    TBaian_Eradat_Vintaro(Session& session, QWidget* owner, RevenueStatement::Variant variant);
};

extern TBaian_Eradat_Vintaro* Baian_Eradat_Vintaro;
