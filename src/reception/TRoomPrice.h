#pragma once
// "اسعار الغرف": the six nightly rates and the type of each room, kept in
// `price` and repeated with the room's picture in `roomcatag`. A room is
// chosen from the list, its rates changed and saved to both tables; changes
// of the first three rates are logged. "ضبط" fills `roomcatag` from `price`;
// "طباعة" prints the price list.
#include <QDateTime>

#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Report.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct RoomRates {
    QString room;
    QStringList rates;  // six texts, 1 to 6 persons; empty saves as 0
    int type = -1;      // -1: no type chosen
    QString picture;
};

// Saves the rates of a chosen room to both tables and logs the first three
// rates that differ from `oldRates` (texts "#0.000"). Returns the refusal,
// empty when saved.
QString SaveRoomRates(const Session& s, const RoomRates& r, const QStringList& oldRates);
// Copies every listed room of `price` into `roomcatag`, all or nothing.
void FillRoomCatalogue(db::Connection& c);
// The price list: the rooms, the first six types with their room counts.
Report RoomPriceList(db::Connection& c, const QString& hotelName, const QDateTime& printed);

class TRoomPrice : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TRoomPrice(Session& session, QWidget* owner = nullptr);

    QLineEdit* E1 = nullptr;    // "رقم الغرفة"
    QLineEdit* E2 = nullptr;    // "شخص واحد"
    QLineEdit* E3 = nullptr;    // "2 شخص"
    QLineEdit* E4 = nullptr;    // "3 شخص"
    QLineEdit* E5 = nullptr;    // "4 شخص"
    QLineEdit* edt1 = nullptr;  // "5 شخص"
    QLineEdit* edt2 = nullptr;  // "6 شخص"
    QComboBox* CB1 = nullptr;   // type names
    QComboBox* CB2 = nullptr;   // type numbers (hidden)
    QLabel* img1 = nullptr;     // the room's picture; a click picks another
    QPushButton* B1 = nullptr;  // "تعديل"
    QPushButton* B2 = nullptr;  // "ضبط"
    QPushButton* B3 = nullptr;  // "طباعة"
    QPushButton* B4 = nullptr;  // "اغلاق"
    QString xRoompic;

    // The chosen room's rates as they were, "#0.000", kept while the
    // program runs.
    static QStringList OldRates;

    void FormActivate();
    void GridDblClick(int row) override;
    void B1Click();
    void B2Click();
    void B3Click();
    void PickPicture();
    QList<QLineEdit*> rateFields() const { return {E2, E3, E4, E5, edt1, edt2}; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openList();
    void showPicture();
};

extern TRoomPrice* RoomPrice;
