#pragma once
// Special prices that replace a room's rate by persons when rent is posted:
// per room for cash guests (cashsp) and per temporary account (mastersp).
// Both tables have one shape: a key, a price, one row per key; a price
// changes only by deleting its row and adding a new one. The statements and
// texts of each table are data, the writes plain functions, and the two
// windows one window class over that data.
#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Messages.h"

class QLineEdit;
class QPushButton;

struct SpecialPriceTable {
    QString caption;
    QString keyCaption;
    QString list;         // the grid's rows
    QString keyField;     // key field of `list`
    QString keyHeader;    // grid caption of the key
    bool numericKey;      // the key is bound as an integer
    bool emptyKeyPasses;  // Enter on an empty key skips the key check
    QString keyMissing;   // the key check's refusal
    MsgIcon keyMissingIcon;
    QString find;    // ":X1" the key
    QString taken;   // a row for the key exists
    QString insert;  // ":x1" the key, ":x2" the price
    QString remove;  // ":X1" the key
    QString added;   // confirmation after a row is added
};

const SpecialPriceTable& CashSpecialPrices();
const SpecialPriceTable& MasterSpecialPrices();

// Whether the key names what the table prices: a room, or an open temporary
// account.
bool SpecialPriceKeyValid(db::Connection& c, const SpecialPriceTable& t, const QString& key);

enum class SpecialPriceSave { KeyMissing, Taken, Added };
// Under the front office lock, checks the key, refuses a key that has a
// price, then writes the row and its operation-log row ("سعر خاص", the price
// as details, the key as room) together.
SpecialPriceSave AddSpecialPrice(const Session& s, const SpecialPriceTable& t, const QString& key,
                                 const QString& price);
void DeleteSpecialPrice(db::Connection& c, const SpecialPriceTable& t, const QString& key);

class SpecialPriceWindow : public SearchWindow {
    Q_OBJECT
  public:
    SpecialPriceWindow(Session& session, QWidget* owner, const char* objectName,
                       const SpecialPriceTable& table);

    QLineEdit* E1 = nullptr;    // key
    QLineEdit* E2 = nullptr;    // "السعر الخاص"
    QPushButton* B1 = nullptr;  // "حفظ"
    QPushButton* B2 = nullptr;  // "خروج"

    void FormActivate();
    void E1Enter();
    void B1Click();
    void GridDblClick(int row) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool keyChecked();
    void openList();
    const SpecialPriceTable& table_;
};
