#pragma once
// The operation log (Traceop) of a period, read through six filters.
#include "kit/Controls.h"
#include "reports/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class TTraceOp : public ReportWindow {
    Q_OBJECT
  public:
    enum class Filter { All, Operation, Details, Room, Folio, Computer };
    struct Values {
        QDate from, to;
        QString operatorName, operation, details, room, folio;
        // The running numbers of the period's first and last log rows
        // (PeriodBounds; first after last: the period has none).
        int firstSn = 1, lastSn = 0;
    };
    // The statement of one filter button.
    static ReportStatement Statement(Filter filter, const Values& v);
    // The first and last running number of the log rows of [from, to], read
    // through the date index a day at a time; {1, 0} when there are none.
    static QPair<int, int> PeriodBounds(db::Connection& c, const QDate& from, const QDate& to);
    // The operation words the windows log, in the list's order.
    static const QStringList& OperationWords();

    explicit TTraceOp(Session& session, QWidget* owner = nullptr);
    QDateEdit* DT1 = nullptr;
    QDateEdit* DT2 = nullptr;
    QComboBox* CB1 = nullptr;    // operator
    QComboBox* Edit1 = nullptr;  // operation (or the computer's name)
    QLineEdit* Edit2 = nullptr;  // details
    QLineEdit* Edit3 = nullptr;  // room
    QLineEdit* edtPF = nullptr;  // folio
    QPushButton* BtnOperation = nullptr;
    QPushButton* BtnDetails = nullptr;
    QPushButton* BtnRoom = nullptr;
    QPushButton* BtnFolio = nullptr;
    QPushButton* BtnComputer = nullptr;
    QPushButton* BtnFile = nullptr;  // "تحديد الملف"
    // The log table the filters read; only "Traceop" is accepted.
    QString XFileName = QStringLiteral("Traceop");

    void Show(Filter filter);
    void FileClick();
    Report Printout() const override;

    ReportStatement statement() const override;

  protected:
    void defaults() override;
    void ownDoubleClick(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Values values() const;
    Filter filter_ = Filter::All;
    Kit::FocusOrder focusOrder_;
};

extern TTraceOp* TraceOp;
