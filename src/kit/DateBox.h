#pragma once
// The program's one date box (Kit::NewDate): "dd/MM/yyyy" with a calendar,
// typed as the desk types dates, whole. Tab leaves it for the next control,
// as every box; a date typed replaces the whole date wherever the cursor
// was, and is taken as its year's fourth digit comes (DateTyping); a date
// that is no day, or whose year the box does not take, is refused at once,
// and so is a date left unfinished or put out of its years by the arrows or
// the calendar when the box is left: the box then holds the date it had,
// as it does when an arrow, Home, End or Ctrl+A comes in the middle of a
// typed date.
#include <QDateEdit>

#include "kit/DateTyping.h"

namespace Kit {

class DateBox : public QDateEdit {
  public:
    using Years = DateYears (*)(const QDate& today);
    DateBox(QWidget* parent, Years years);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    DateYears years() const;
    // The date as the box is left: taken, or (a refusal) put back.
    QString settle();
    void refuse(const QString& why);
    void typeAsTheBox(QKeyEvent* event);

    Years years_;
    DateTyping typing_;
    QDate taken_;  // the date the box had, or took last
    // the part a digit was typed into, until the next key
    Section afterDigit_ = NoSection;
    bool stepping_ = false;  // the box's own keys moving between its parts
};

}  // namespace Kit
