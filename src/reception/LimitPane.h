#pragma once
// The service-limit pane of one invoice, as the check-in form and the
// guest-data window carry it: the parallel service lists (codes 2 to 49),
// the daily maximum, the add button and the grid of the invoice's limits.
// The windows own what the button does.
#include <QGroupBox>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QueryModel;

class LimitPane : public QGroupBox {
    Q_OBJECT
  public:
    // `withParty`: the grid also shows the party's name.
    LimitPane(Session& session, QWidget* parent, const QString& caption, bool withParty);

    QComboBox* cbbSrvsCode = nullptr;
    QComboBox* cbbSrvsName = nullptr;
    QLineEdit* edtMaxAmount = nullptr;  // "الحد الاقصى"
    QPushButton* btnsave = nullptr;
    DbGrid* dbgrd1 = nullptr;
    QueryModel* Model = nullptr;

    void FillServices();
    // The invoice's limits with their invoice column.
    void List(int invoiceNo);
    // The invoice's limits read without the invoice column, which then stays
    // empty until the next full listing.
    void ListWithoutInvoice(int invoiceNo);
    void CloseGrid();
    // Both lists without choice, the amount "0.000".
    void Reset();
    bool Listed() const;

  private:
    void open(const QString& columns, int invoiceNo);
    db::Query Query;
    Session& session_;
};
