#pragma once
// Amounts written out in Arabic words (dinars and dirhams), as printed under
// the figures of the money documents.
#include <QString>

class QLineEdit;
class QWidget;

// The read-only field that shows an amount in words: wide enough for the
// words of the longest amounts a voucher takes, so no word is cut off.
QLineEdit* NewAmountWordsField(QWidget* parent, const char* name);

// The error text for amounts of more than seven integer digits.
QString Amount_Words_Limit_Text();

// The amount text in words with the currencies "دينار" and "درهم".
QString Amount_In_Words(const QString& amount);
// The same with the caller's currency words; a whole amount gives the number
// words alone. The main window's money-word method answers with this.
QString Convert_Number_To_Money_Word(const QString& amount, const QString& mainCurrency,
                                     const QString& subCurrency);

// Words of an integer of 1 to 7 digits without leading zero.
QString Number_To_Words(const QString& digits);
// Words of 1 to 3 digits, leading zeros allowed.
QString Three_Digits_To_Words(const QString& digits);
// Words of 1 or 2 digits, a leading zero allowed.
QString Two_Digits_To_Words(const QString& digits);
