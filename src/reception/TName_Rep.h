#pragma once
// "بحث حسب الاسم": in-house or departed guests of real rooms by the
// beginning of the name; a click on a column title sorts by it, a
// double-click prints the row's guest card.
#include "kit/SearchWindow.h"
#include "kit/Session.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TName_Rep : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TName_Rep(Session& session, QWidget* owner = nullptr);

    QLineEdit* e1 = nullptr;      // "الاسم"
    QRadioButton* RG1 = nullptr;  // "مقيم بالفندق"
    QRadioButton* RG2 = nullptr;  // "غادر الفندق"
    QPushButton* b1 = nullptr;    // "عرض"
    QPushButton* b2 = nullptr;    // "اغلاق"

    // In-house / departed guests whose name begins with `prefix`, by name
    // and the stay's serial.
    void Find_Similar_In_Exist(const QString& prefix);
    void Find_Similar_In_Trans(const QString& prefix);
    void b1Click();
    // Sorts the shown rows by a column, then by name and serial (nothing
    // when no rows are shown).
    void TitleClick(int column);
    // Prints the guest card of a row.
    void GridDblClick(int row) override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closing() override;
    // The guests found, counted over the search's join.
    ReportStatement countOf(const ReportStatement& list) const override;

  private:
    void search(bool departed, const QString& prefix, const QString& orderBy);
    bool departed_ = false;
    QString prefix_;
};

extern TName_Rep* Name_Rep;
