#pragma once
// "حركة الحسابات الجارية": a company's credits, debits and final balance
// with its opening row.
#include <QDialog>

#include "kit/Session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TBriefComp_Rep : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TBriefComp_Rep(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }
    db::Connection& Db() const { return session_.db(); }
    QComboBox* CB2;        // company number
    QComboBox* CB1;        // company name
    QPushButton* BitBtn5;  // "المغادرين": the totals
    QPushButton* BitBtn3;  // "خروج"
    QLineEdit* E1;         // company number
    QLabel* L01;           // credits
    QLabel* L02;           // debits
    QLabel* L03;           // final balance
    QLabel* L04;           // refunds, always "0.000"
    QMenu* PopupMenu1;

    void NumberExit(const QString& number);
    void NameExit();
    void BitBtn5Click();
    void BitBtn3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    Session& session_;
};

extern TBriefComp_Rep* BriefComp_Rep;
