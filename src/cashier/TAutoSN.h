#pragma once
// "طريقة الترقيم": receipts and refunds numbered automatically or typed.
#include <QDialog>

class QComboBox;
class QPushButton;

class TAutoSN : public QDialog {
    Q_OBJECT
  public:
    explicit TAutoSN(QWidget* owner = nullptr);
    QComboBox* RG1;   // "ترقيم آلــي", "ترقيم يدوي"
    QPushButton* B1;  // "ضبط"
    QPushButton* B2;  // "اغلاق"
    void B1Click();
};

extern TAutoSN* AutoSN;
