#pragma once
// "الخدمات المحظورة للجهات": services a paying party does not pay for, with
// a maximum daily amount, kept per party. The rows are stored, listed and
// printed; no posting reads the per-party rows.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"
#include "platform/Money.h"

class DbGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class QueryModel;

struct PartyLimit {
    int agencyId = 0;
    QString agencyName;
    int servCode = 0;
    QString servName;
    Money maxAmount;
};

// The `sn` of a row of the party and service (per party or per invoice); 0
// when there is none.
int Party_Limit_Sn(db::Connection& c, int agencyId, int servCode);
// Writes the per-party row and its log row, under the front office lock;
// returns 0, or the `sn` of the row of the party and service found there
// (another workstation may have written it meanwhile) and writes nothing.
int Add_Party_Limit(const Session& s, const PartyLimit& l);
// Deletes the row `sn` and writes its log row.
void Delete_Party_Limit(const Session& s, int sn, const PartyLimit& l);

class Tforbiddensrvs : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit Tforbiddensrvs(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QComboBox* cbbAgencyid = nullptr;
    QComboBox* cbbAgencyName = nullptr;  // "اسم الجهـــة"
    QComboBox* cbbSrvsCode = nullptr;
    QComboBox* cbbSrvsName = nullptr;   // "مركز الخدمة"
    QLineEdit* edtMaxAmount = nullptr;  // "الحد الاقصى"
    QPushButton* btnSave = nullptr;     // "حفظ"
    QPushButton* btnExclude = nullptr;  // "استثناء غرف"
    QPushButton* btnPrint = nullptr;    // "طباعة"
    QPushButton* btnClose = nullptr;    // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    void FormActivate();
    void btnSaveClick();
    void DBGrid1DblClick(int row);
    void btnPrintClick();
    void btnExcludeClick();
    // Leaving one of the parallel lists: a text that is none of its items
    // is refused and the pair loses its choice.
    void ListExit(QComboBox* list);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // All rows; after a save or a delete the list is read without its
    // invoice column, which then stays empty until the window opens again.
    void reload(bool withInvoice = true);
    db::Query Query1;
    Session& session_;
};

extern Tforbiddensrvs* forbiddensrvs;
