#pragma once
// "اضافة حساب رئيسي": the main accounts, whose numbers are the service codes
// of the folio lines. Adds accounts, takes in-place edits of their names and
// nature (written when the operator leaves the row; the number stays as it
// is, since folio lines carry it), deletes an account no folio line uses.
#include <QMap>
#include <QSet>

#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/QueryModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Adds the account unless its number is taken; false when taken. A number
// that is no integer is refused with an error before anything is read.
bool AddMainAccount(db::Connection& c, const QString& number, const QString& name,
                    const QString& englishName, int nature);
void UpdateMainAccount(db::Connection& c, int number, const QString& name,
                       const QString& englishName, int nature);
// Whether an open or an archived folio line carries the code.
bool MainAccountUsed(db::Connection& c, int number);
void DeleteMainAccount(db::Connection& c, int number);

// The accounts list with its names and nature editable in place; edits are
// held per row until the row is written.
class AccountsModel : public QueryModel {
    Q_OBJECT
  public:
    using QueryModel::QueryModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Whether the row has edits not yet written.
    bool edited(int row) const { return unwritten_.contains(row); }
    void written(int row) { unwritten_.remove(row); }
    // The row's value of a column as shown, edits included.
    QString value(int row, int column) const;
    void clearEdits() {
        edits_.clear();
        unwritten_.clear();
    }

  private:
    QMap<int, QMap<int, QString>> edits_;  // shown over the list's values
    QSet<int> unwritten_;
};

class TAdd_AccNo : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TAdd_AccNo(Session& session, QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;    // "الرقم"
    QLineEdit* E2 = nullptr;    // Arabic name
    QPushButton* B1 = nullptr;  // "حفظ"
    QPushButton* B2 = nullptr;  // "تعديل"
    QPushButton* B3 = nullptr;  // "حذف"
    QPushButton* B4 = nullptr;  // "خروج"
    QLineEdit* edt1 = nullptr;  // English name
    QComboBox* cbb1 = nullptr;  // "طبيعة الحساب"
    AccountsModel* Accounts = nullptr;

    void FormShow();
    void B1Click();
    void B2Click();
    void B3Click();
    // Writes the row's edits, when it has any.
    void RowLeft(int row);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openList();
    bool reloading_ = false;
};

extern TAdd_AccNo* Add_AccNo;
