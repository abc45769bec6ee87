#pragma once
// The revenue statement of the Morvel hotel "بيان الايرادات الجديد": its own
// columns and printout; a day without folio lines is refused; no transfer
// check, accumulated statement or backup.
#include "reports/StatementWindow.h"

class TBaian_Eradat_Morvel : public StatementWindow {
    Q_OBJECT
  public:
    explicit TBaian_Eradat_Morvel(Session& session, QWidget* owner = nullptr);

    QPushButton* BitBtn2;  // "اعداد"
    QPushButton* BitBtn4;  // "ترحيل"
    QPushButton* BitBtn1;  // "طباعة"
    QPushButton* B3;       // "خروج" (Esc)
};

extern TBaian_Eradat_Morvel* Baian_Eradat_Morvel;
