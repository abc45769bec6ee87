#pragma once
// "ملاحظات للنزلاء": notes for in-house guests, kept until deleted as
// delivered. The main window lists every note.
#include <QDate>
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QueryModel;

struct NoteEntry {
    QDate date;        // DP
    QString room;      // E1
    QString lodger;    // E2
    QString noteFrom;  // E3
    QString notes1;    // E4
    QString notes2;    // E5
};

// Writes the note with the workstation's time and the open shift.
void AddNote(Session& s, const NoteEntry& e);
void DeleteNote(db::Connection& c, int sn);

class TReminder : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TReminder(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* E1 = nullptr;    // "غرفة رقم"
    QComboBox* E2 = nullptr;    // "الى النزيل"
    QLineEdit* E3 = nullptr;    // "ملاحظة من "
    QLineEdit* E4 = nullptr;    // "ملاحظة 1"
    QLineEdit* E5 = nullptr;    // "ملاحظة 2"
    QTimeEdit* TP = nullptr;    // "وقت الملاحظة"
    QDateEdit* DP = nullptr;    // "تاريخ الملاحظة"
    QPushButton* B1 = nullptr;  // "اضافة"
    QPushButton* B2 = nullptr;  // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    void FormActivate();
    void E1Exit();
    void B1Click();
    // Double-click on row `row` of the list: deletes the note after the question.
    void DBGrid1DblClick(int row);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reload();
    db::Query Query1;
    Session& session_;
};

extern TReminder* Reminder;
