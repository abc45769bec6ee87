#pragma once
// "تقرير الهواتف للغرف المقيمة": the calls of the telephone exchange over a
// date range: all calls (narrowed by extension and by international or
// local), priced calls, unpriced office calls, unpriced room calls; and
// their printed list with its total.
#include <QDate>
#include <QDateTime>

#include "kit/SearchWindow.h"
#include "kit/Session.h"
#include "platform/Report.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum class CallList { All, Priced, Offices, UnpricedRooms };
enum class CallKind { Any, International, Local };

struct CallFilter {
    QDate from, to;
    QString extension;              // "عرض الكل" only
    CallKind kind = CallKind::Any;  // "عرض الكل" only
};

// Sets up `q` (cleared first) for the list; the caller opens it.
void PrepareCallList(db::Query& q, CallList list, const CallFilter& f);
// What an empty list reports.
QString CallListEmpty(CallList list);
// The printed list of the calls `rows` holds.
Report CallReport(const db::Query& rows, const QString& hotelName, const QString& extension,
                  const QDate& from, const QDate& to, const QDateTime& printed);

class TTelephon_Rep3 : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TTelephon_Rep3(Session& session, QWidget* owner = nullptr);

    QDateEdit* DTP1 = nullptr;    // "من"
    QDateEdit* DTP2 = nullptr;    // "الى"
    QLineEdit* Edit1 = nullptr;   // "الغرفة"
    QRadioButton* RB1 = nullptr;  // "بدون تحديد"
    QRadioButton* RB2 = nullptr;  // "دولية"
    QRadioButton* RB3 = nullptr;  // "محلية"
    QPushButton* B1 = nullptr;    // "عرض الكل"
    QPushButton* B2 = nullptr;    // "مكالمات محسوبة"
    QPushButton* B3 = nullptr;    // "مكالمات مكاتب"
    QPushButton* B4 = nullptr;    // "غرف غير محسوبة"
    QPushButton* B5 = nullptr;    // "طباعة"
    QPushButton* B6 = nullptr;    // "خروج"

    void FormActivate();
    void ShowList(CallList list);
    void B5Click();

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TTelephon_Rep3* Telephon_Rep3;
