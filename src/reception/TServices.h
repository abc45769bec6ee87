#pragma once
// "الخدمات": the price list of the hotel's services. A service belongs to a
// category (the name of a main account), has a number within it, two names
// and a price. Adds, changes the row last loaded from the list, deletes a
// service no invoice line uses, and prints the price list.
#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Report.h"

class QComboBox;
class QLineEdit;
class QPushButton;

struct ServiceEntry {
    QString category;
    QString code;
    QString name;
    QString englishName;
    QString price;
};

// A refusal: the message and the control it points at (by name); its icon
// is information for an empty field, error for a taken pair.
struct ServiceRefusal {
    QString message;
    QString field;
    bool error = false;
    bool refused() const { return !message.isEmpty(); }
};

// The checks, in order: number, category, name, price given, price an
// amount (three decimals at most).
ServiceRefusal CheckServiceFields(const ServiceEntry& e);
// Checks, then adds the service and its log row; a taken pair is refused.
ServiceRefusal AddService(const Session& s, const ServiceEntry& e);
// Writes names and price to the row of (category, code); the rows changed.
qint64 ChangeService(db::Connection& c, const QString& category, int code, const ServiceEntry& e);
void DeleteService(db::Connection& c, const QString& category, int code);
// The price list, of one category when `category` is not empty.
Report ServicePriceList(db::Connection& c, const QString& category);

class TServices : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TServices(Session& session, QWidget* owner = nullptr);

    QComboBox* E3 = nullptr;         // "نوع الخدمة"
    QComboBox* EE3 = nullptr;        // account numbers beside E3 (hidden)
    QLineEdit* E4 = nullptr;         // "رقم الخدمة"
    QLineEdit* E1 = nullptr;         // "البيـــــــان"
    QLineEdit* E2 = nullptr;         // "السعـــــر"
    QLineEdit* Edit1 = nullptr;      // "البيان Eng"
    QPushButton* B1 = nullptr;       // "حفظ"
    QPushButton* B2 = nullptr;       // "حذف"
    QPushButton* B3 = nullptr;       // "اغلاق"
    QPushButton* BitBtn1 = nullptr;  // "تعديل-F10"
    QPushButton* BitBtn2 = nullptr;  // "طباعة"

    // The row last loaded from the list; a change writes to it.
    QString GenServ;
    int GenCode = 0;

    void FormShow();  // also "تحديث" (F5)
    void B1Click();
    void B2Click();
    void BitBtn1Click();  // also "تعديل" (F10)
    void BitBtn2Click();
    void GridDblClick(int row) override;
    ServiceEntry entry() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openList();
    bool refused(const ServiceRefusal& r);
};

extern TServices* Services;
