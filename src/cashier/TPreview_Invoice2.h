#pragma once
// "عرض فاتورة مغادرة": the older entry to departed invoices, opened from the
// data-repair tool. Its commands act on nothing: departed invoices are shown
// and reprinted from the checked-out invoices window.
#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;

class TPreview_Invoice2 : public QDialog {
    Q_OBJECT
  public:
    explicit TPreview_Invoice2(QWidget* owner = nullptr);
    QLineEdit* E1;    // "رقم الفاتورة"
    QPushButton* B1;  // "عرض"
    QPushButton* B4;  // "فاتورة تحليلة"
    QPushButton* B3;  // "خروج"
    QAction* MPrint;  // "طباعة" (F1)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TPreview_Invoice2* Preview_Invoice2;
