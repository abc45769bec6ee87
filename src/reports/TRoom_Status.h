#pragma once
// "تقرير التشغيل": how the rooms divide over the room states now, as counts
// and as percentages of all rooms counted. A room in house use is counted
// in its state and again as house use.
#include <QDialog>
#include <array>

#include "platform/Report.h"

struct Session;

class QLabel;
class QPushButton;
namespace db {
class Query;
}

struct Occupancy {
    // vacant, occupied, under preparation, maintenance, reserved, blocked
    std::array<int, 6> states{};
    int houseUse = 0;
    int Total() const;
    // figure / total x 100 with two decimals and " % "; "0.00 % " when the
    // total is zero.
    QString Percent(int figure) const;
};

// Reads the figures through `query` (a query on the window's connection).
Occupancy ReadOccupancy(db::Query& query);

class TRoom_Status : public QDialog {
    Q_OBJECT
  public:
    TRoom_Status(Session& session, QWidget* owner = nullptr);
    // Count and percentage labels: vacant, occupied, under preparation,
    // maintenance, reserved, blocked, house use.
    std::array<QLabel*, 7> Counts{};
    std::array<QLabel*, 7> Percents{};
    QPushButton* b1 = nullptr;  // "عرض"
    QPushButton* b2 = nullptr;  // "طباعة"
    QPushButton* b3 = nullptr;  // "اغلاق"
    void FormActivate();
    void b1Click();
    void PrintClick();
    Report Printout() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    bool activated_ = false;
};

extern TRoom_Status* Room_Status;
