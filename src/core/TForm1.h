#pragma once
// The conflicts tool: rooms whose main guests do not add up to one, rent
// lines of a day erased within a time window, checked-out and deleted folio
// lines purged before a day, and the day's lines without folio.
#include <QDate>
#include <QDialog>
#include <QTime>

#include "platform/Database.h"

struct Session;

class DbGrid;
class QDateEdit;
class QPushButton;
class QTimeEdit;
class QueryModel;

// Removes the room-rent lines of `day` not marked deleted whose time lies
// within [from, to]. Returns the lines removed.
qint64 EraseRentLines(db::Connection& c, const QDate& day, const QTime& from, const QTime& to);
// Removes every line dated before `day`, or without a date, whose CheckedOut
// is not 0.
qint64 PurgeClosedLines(db::Connection& c, const QDate& day);

class TForm1 : public QDialog {
    Q_OBJECT
  public:
    TForm1(Session& session, QWidget* owner = nullptr);

    QDateEdit* DateTimePicker1 = nullptr;  // day of the rent erase
    QDateEdit* DDD = nullptr;              // day of the purge
    QTimeEdit* DTP22 = nullptr;            // from
    QTimeEdit* DTP33 = nullptr;            // to
    DbGrid* DBGrid1 = nullptr;             // rooms
    DbGrid* DBGrid2 = nullptr;             // lines
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void FormActivate();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void BitBtn3Click();

    db::Query Rooms;
    db::Query Lines;
    QueryModel* RoomsModel = nullptr;
    QueryModel* LinesModel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
};

extern TForm1* Form1;
