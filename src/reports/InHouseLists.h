#pragma once
// The guests staying in the hotel: the in-house list with the notes
// (TResidance_Rep), the housekeeping list (TResidance_Rep3), the guests
// present on a date (TResidance_Rep2) and the breakfast list (TBreakfast).
// All count real rooms only.
#include <QTime>

#include "reports/ReportWindow.h"

class QDateEdit;
class QLineEdit;

// The two in-house lists: a title click runs their own select, nationality
// and agency ordered by their identifiers.
class ResidenceList : public ReportWindow {
    Q_OBJECT
  public:
    ReportStatement statement() const override;
    ReportStatement titleStatement() const override;

  protected:
    ResidenceList(QWidget* owner, ReportConfig config, QString select, QString titleSelect);

  private:
    QString select_, titleSelect_;
};

class TResidance_Rep : public ResidenceList {
    Q_OBJECT
  public:
    explicit TResidance_Rep(QWidget* owner = nullptr);
    QPushButton* BtnNoNotes = nullptr;  // "طباعة بدون ملاحظات"
    // The printout with or without the notes column.
    Report PrintoutWith(bool notes) const;
    Report Printout() const override { return PrintoutWith(true); }
};

class TResidance_Rep3 : public ResidenceList {
    Q_OBJECT
  public:
    explicit TResidance_Rep3(QWidget* owner = nullptr);
    Report Printout() const override;
};

class TResidance_Rep2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TResidance_Rep2(QWidget* owner = nullptr);
    QDateEdit* DateTimePicker1 = nullptr;
    QTime ActivatedAt;  // the printout's time
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void defaults() override;
};

class TBreakfast : public ReportWindow {
    Q_OBJECT
  public:
    explicit TBreakfast(QWidget* owner = nullptr);
    QLineEdit* Edit1 = nullptr;  // "عدد النزلاء"
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    void afterShow() override;
};

extern TResidance_Rep* Residance_Rep;
extern TResidance_Rep3* Residance_Rep3;
extern TResidance_Rep2* Residance_Rep2;
extern TBreakfast* Breakfast;
