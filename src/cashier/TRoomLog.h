#pragma once
// "التعديل والحذف ": the operation-log rows of one room since the stay's
// arrival date.
#include <QDate>
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QPushButton;
class QueryModel;

class TRoomLog : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TRoomLog(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    // Presets, set by the caller as the properties "RoomNo" (text) and
    // "EnterD" (date).
    QString RoomNo() const;
    QDate EnterD() const;
    DbGrid* Grid;
    QPushButton* B1;  // "خروج"
    // Opens the list (each activation).
    void FormActivate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    db::Query query_;
    QueryModel* model_;
    Session& session_;
};

extern TRoomLog* RoomLog;
