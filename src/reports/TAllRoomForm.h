#pragma once
#include "reports/ReportWindow.h"

// The English room-state list ("Discrepancy Report"): one button opens the
// list (once per visit), logs and previews it; the close button is no
// cancel button.
class TAllRoomForm : public ReportWindow {
    Q_OBJECT
  public:
    explicit TAllRoomForm(Session& session, QWidget* owner = nullptr);
    void ShowAndPrint();
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TAllRoomForm* AllRoomForm;
