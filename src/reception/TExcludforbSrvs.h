#pragma once
// "استثناء فاتورة من الخدمات المحظورة": rooms whose invoice is exempted
// from a party's service limit. Opened from the per-party limits window,
// which presets the party and the service. The rows are stored, listed and
// printed only.
#include <QDialog>

#include "kit/Session.h"
#include "platform/Database.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class QueryModel;

class TExcludforbSrvs : public QDialog {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TExcludforbSrvs(Session& session, QWidget* owner = nullptr);
    Session& session() const { return session_; }

    QLineEdit* edtAgencyid = nullptr;
    QLineEdit* edtAgencyName = nullptr;
    QLineEdit* edtSrvsCode = nullptr;
    QLineEdit* edtSrvsName = nullptr;
    QLineEdit* edtRoomNo = nullptr;  // "رقم الغرقة "
    QLineEdit* edtTenantName = nullptr;
    QLineEdit* edtRoomInvNo = nullptr;
    QPushButton* btnSave = nullptr;   // "حفظ"
    QPushButton* btnPrint = nullptr;  // "طباعة"
    QPushButton* btnClose = nullptr;  // "اغلاق"
    DbGrid* DBGrid1 = nullptr;
    QueryModel* Model = nullptr;

    void FormActivate();
    // Leaving the room field; false when the room is refused.
    bool edtRoomNoExit();
    void btnSaveClick();
    void DBGrid1DblClick(int row);
    void btnPrintClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void reload();
    db::Query Query1;
    Session& session_;
};

extern TExcludforbSrvs* ExcludforbSrvs;
