#pragma once
// The booking lists' common shape: a period of first nights ("من", "الى"),
// "عرض" to list, "طباعة" to preview the list, "خروج" to close. Each list
// window gives its statement and columns.
#include "kit/SearchWindow.h"
#include "kit/Session.h"

class QDateEdit;
class QPushButton;
class QVBoxLayout;

// The booking details of the lists, with their booking and party; the
// caller adds the period condition and the order.
extern const char* const kBookingDetailsFrom;

class BookingListWindow : public SearchWindow {
    Q_OBJECT
  public:
    // A list works for the session it is made with: its connection and
    // business date.
    BookingListWindow(Session& session, QWidget* owner, const char* objectName,
                      const QString& caption, bool printable);

    QDateEdit* DT1 = nullptr;        // "من"
    QDateEdit* DT2 = nullptr;        // "الى"
    QPushButton* B1 = nullptr;       // "عرض"
    QPushButton* BitBtn3 = nullptr;  // "طباعة"
    QPushButton* B2 = nullptr;       // "خروج"

    virtual void FormActivate();
    virtual void B1Click();
    // The preview's report title; empty: no print.
    virtual QString printTitle() const { return {}; }
    virtual bool printsAssigned() const { return false; }
    virtual QString assignedField() const { return {}; }
    void BitBtn3Click();
    // The rows on screen as the list shows them (tests).
    int listedRows() const;

  protected:
    void showEvent(QShowEvent* event) override;
    // The columns of the lists of booking details, in their order; with
    // `assigned`, the count of rooms assigned follows the rooms.
    void addDetailColumns(bool assigned = false);
    // The list's statement with :FromDate and :ToDate.
    virtual QString listSql() const = 0;
    QVBoxLayout* body = nullptr;  // windows add their own fields here
};
