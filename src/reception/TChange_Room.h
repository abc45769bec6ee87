#pragma once
// "تبديل غرفة": moves a whole in-house stay, every guest of the room, to a
// vacant room. The stay keeps its folio and invoice; the window stays open
// for a further change.
#include <QDialog>

#include "kit/Session.h"

class QLineEdit;
class QPushButton;

class TChange_Room : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TChange_Room(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* Edit1 = nullptr;       // "من غرفة رقم"
    QLineEdit* Edit2 = nullptr;       // "الى غرفة رقم"
    QLineEdit* Edit3 = nullptr;       // "رقم النزيل", the stay's folio
    QLineEdit* Edit5 = nullptr;       // "اسم النزيل"
    QLineEdit* Edit6 = nullptr;       // "سبب التبديل"
    QPushButton* B1 = nullptr;        // "تبديل"
    QPushButton* sBitBtn4 = nullptr;  // "اغلاق"

    void FormActivate();
    void Edit1Exit();
    void Edit2Exit();
    void B1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
};

extern TChange_Room* Change_Room;
