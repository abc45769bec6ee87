#pragma once
// Guest searches by one key: any part of the name (TName_Rep2), passport in
// house and departed (TSearch_Passport), nationality (TNation_rep), and the
// in-house or departed guests who entered in a period (TSearch_Date).
#include "reports/ReportFilters.h"
#include "reports/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

class TName_Rep2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TName_Rep2(QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;
    void Find_Similar(const QString& text);
    ReportStatement statement() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closing() override;
};

class TSearch_Passport : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Passport(QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    std::optional<ReportLog> showLogRow() const override;
    void afterShow() override;
    void closing() override;
};

class TNation_rep : public ReportWindow {
    Q_OBJECT
  public:
    explicit TNation_rep(QWidget* owner = nullptr);
    QComboBox* EE1 = nullptr;  // identifiers
    QComboBox* E1 = nullptr;   // names
    ReportFilters::ComboPair* Pair = nullptr;
    ReportStatement statement() const override;
    Report Printout() const override;

  protected:
    bool checkFilters() override;
    void defaults() override;
};

class TSearch_Date : public ReportWindow {
    Q_OBJECT
  public:
    explicit TSearch_Date(QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    QRadioButton* InHouse = nullptr;   // "موجود حالياً"
    QRadioButton* Departed = nullptr;  // "موجود سابقاً"
    ReportStatement statement() const override;

  protected:
    void defaults() override;
};

extern TName_Rep2* Name_Rep2;
extern TSearch_Passport* Search_Passport;
extern TNation_rep* Nation_rep;
extern TSearch_Date* Search_Date;
