#pragma once
// "مراجعة الخدمات": the open and deleted lines of one service over a period
// and a room range, with the agency, the remarks ("ملغاة", "سعــر خــاص"),
// ordering by a column title and the spreadsheet export.
#include "reports/ServiceWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TX_Service_Rep2011 : public ServiceWindow {
    Q_OBJECT
  public:
    explicit TX_Service_Rep2011(Session& session, QWidget* owner = nullptr);
    QComboBox* E1 = nullptr;         // service numbers
    QComboBox* E2 = nullptr;         // service names, on the same item
    QCheckBox* chkRoomNo = nullptr;  // "الغرفة من"
    QLineEdit* edtRoomFrm = nullptr;
    QLineEdit* edtRoomTo = nullptr;
    QString GenServTitle;  // the service name of the last display
    int PrevCoIndex = -1;  // the highlighted title column

    ServicesReview::Filters Filters_() const;
    ReportStatement statement() const override;
    Report Printout() const override;
    void E1Exit();
    void E2Exit();
    void Excel1Click() override;

  protected:
    void defaults() override;
    void display() override;
    QString numberText() const override;
    bool shiftWithAgency() const override { return true; }
    QString shiftCategory() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TX_Service_Rep2011* X_Service_Rep2011;
