#pragma once
// What the two services review windows share: the service's number and name
// boxes, the period, the shift times, the general total, the checks before a
// show, the list of every service of the period (BitBtn1), the shift total
// (BitBtn2), the services guide on F1 and the printouts' heading, columns
// and total.
#include "platform/Money.h"
#include "reports/ReportWindow.h"
#include "reports/ServicesReview.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTimeEdit;

class ServiceWindow : public ReportWindow {
    Q_OBJECT
  public:
    QCheckBox* CB11 = nullptr;  // "نوع الخدمة"
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QCheckBox* CB4 = nullptr;  // "حسب الوقت"
    QTimeEdit* DT1 = nullptr;
    QTimeEdit* DT2 = nullptr;
    QLabel* GenTotal = nullptr;  // beside "الاجمالي العام"
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "اجمالي الوردية"
    QAction* Excel1 = nullptr;       // Ctrl+P
    QAction* N2 = nullptr;           // "دليل الخدمات" (F1)
    Money Total;                     // the general total of the last display
    Money ShiftNet;                  // the net of the last shift total
    db::Query MyQuery2;              // the shift total's listing

    int ServiceNumber() const { return numberText().toInt(); }
    QString ServiceName() const;
    ServicesReview::ShiftPeriod ShiftPeriod() const;

    void BitBtn1Click();
    void BitBtn2Click();
    // The printouts of the two buttons as they stand.
    Report AllServicesPrintout() const;
    Report ShiftPrintout() const;

  protected:
    ServiceWindow(Session& session, QWidget* owner, ReportConfig config);
    // Lays the filter row out: the service type box, the service's `number`
    // and `name` boxes, the period, `rooms` (a room range), the shift times.
    void placeFilters(QWidget* number, QComboBox* name, const QList<QWidget*>& rooms = {});
    // The grid: date, time, `op` (the operator), `what` (the service or the
    // party), invoice, room, `document`, total, then `more`.
    void addColumns(const QueryModel::Column& op, const QueryModel::Column& what,
                    const QueryModel::Column& document, const QList<QueryModel::Column>& more = {});
    void defaults() override;
    // A show needs a service number and a name.
    bool checkFilters() override;
    // Enter in the number box with a number: its name, then the period;
    // false when the box is empty.
    bool numberEntered();
    // The filters of the window's own list, the service named `name`.
    ServicesReview::Filters filtersFor(const QString& name) const;
    void showTotal(Money total);
    // The heading of the window's own list: "قائمة خدمات - " and the service,
    // the date and the time.
    Report listPrintout(QPageLayout::Orientation orientation = QPageLayout::Portrait) const;
    // The total under the total column: its label at `labelX`, the amount at
    // `valueX`, and the page number in the footer at `pageX`.
    static void addTotal(Report& r, double labelX, double valueX, const QString& total,
                         double pageX);
    // A printed column.
    static Report::Column column(const char* caption, const QString& field, double width,
                                 Report::Align align = Report::Align::Right,
                                 const char* format = "");
    // The sum of the printed rows' totals, "0.000".
    static QString sumOfTotal(const Report& r);
    // The printed columns of a services list: running number, date,
    // operator, `middle`, invoice, room, document and total.
    static void addLineColumns(Report& r, const QList<Report::Column>& middle,
                               const QString& totalFormat);
    // The service number as typed, trimmed.
    virtual QString numberText() const = 0;
    virtual void Excel1Click() = 0;
    // The shift listing's category and agency column.
    virtual bool shiftWithAgency() const = 0;
    virtual QString shiftCategory() const = 0;
    void closing() override;

  private:
    // The heading of the two buttons' printouts.
    Report buttonPrintout() const;
    QWidget* number_ = nullptr;
    QComboBox* name_ = nullptr;
};
