#pragma once
// Filter pieces the report windows share: a from/to date pair with its
// period label, the printed-at date and time, and a pair of combo boxes
// (identifiers and names) kept on one index.
#include <QComboBox>
#include <QDate>
#include <QObject>
#include <functional>

class QDateEdit;

namespace ReportFilters {

// "yyyy/mm/dd" as the period labels print dates.
QString PeriodDate(const QDate& d);
// "عن  الفترة من " + from + " الى " + " " + to
QString PeriodLabel(const QDate& from, const QDate& to);
// "من" + " " + from + " " + "الى" + " " + to
QString ShortPeriodLabel(const QDate& from, const QDate& to);
// "التاريخ " + today and "الوقت " + the time, as printouts head their pages.
QStringList PrintedAt();
// The workstation's date and time in `format`.
QString Stamp(const char* format);

// Keeps an identifier combo (digits only) and a name combo on one index.
// Leaving the identifier box with a text shows that identifier's name
// (`nameOf`); leaving it empty clears the name. Leaving the name box with a name that is
// not in its list shows `notListed` and clears the identifier.
class ComboPair : public QObject {
    Q_OBJECT
  public:
    ComboPair(QComboBox* ids, QComboBox* names, std::function<QString(int)> nameOf,
              QString notListed);
    QComboBox* ids;
    QComboBox* names;
    // The identifier typed or chosen, 0 when the box is empty.
    int Id() const { return ids->currentText().trimmed().toInt(); }
    bool Empty() const { return ids->currentText().trimmed().isEmpty(); }
    void Clear();
    void IdsLeft();
    void NamesLeft();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<QString(int)> nameOf_;
    QString notListed_;
};

}  // namespace ReportFilters
