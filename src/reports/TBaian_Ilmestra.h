#pragma once
// The revenue statement of the Ilmestra hotel: its own columns (company
// refunds in line 110), printouts and accumulated statement, and a general
// report of the day's rent by room type; no backup button.
#include "reports/StatementWindow.h"

class TBaian_Ilmestra : public StatementWindow {
    Q_OBJECT
  public:
    explicit TBaian_Ilmestra(Session& session, QWidget* owner = nullptr);

    QPushButton* B1;    // "اعداد"
    QPushButton* B4;    // "ترحيل"
    QPushButton* B2;    // "طباعة"
    QPushButton* B3;    // "التراكمي"
    QPushButton* btn1;  // "اعداد التقرير العام "
    QPushButton* B5;    // "خروج" (Esc)
};

extern TBaian_Ilmestra* Baian_Ilmestra;
