#pragma once
// "دليل الخدمات": the service numbers and names.
#include "reports/ReportWindow.h"

class TGuide_Frm : public ReportWindow {
    Q_OBJECT
  public:
    explicit TGuide_Frm(Session& session, QWidget* owner = nullptr);
    ReportStatement statement() const override;
};

extern TGuide_Frm* Guide_Frm;
