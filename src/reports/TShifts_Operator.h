#pragma once
// "مشغل وردية رقم": the operator of one shift number. Enter in the number
// box shows the operator and keeps the box focused and selected, so numbers
// can be typed one after another.
#include <QDialog>

struct Session;

class QLineEdit;
class QPushButton;

class TShifts_Operator : public QDialog {
    Q_OBJECT
  public:
    TShifts_Operator(Session& session, QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;    // "رقـم الــوردية"
    QLineEdit* E2 = nullptr;    // "اســــم المشغل"
    QPushButton* b1 = nullptr;  // "عرض"
    QPushButton* b2 = nullptr;  // "اغلاق"

    void b1Click();
    void b2Click();

  private:
    Session& session_;
};

extern TShifts_Operator* Shifts_Operator;
