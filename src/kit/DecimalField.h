#pragma once
// Amount and rate fields of the settings windows: digits and one decimal
// point, and the number they hold.
#include <QString>

#include "platform/Money.h"

class QLineEdit;

// The field takes digits and one decimal point only.
void DecimalOnly(QLineEdit* e);
// True when `text` is digits with at most one decimal point and at least one
// digit ("12", "12.5", ".5", "12.").
bool IsDecimalText(const QString& text);
// True when `text` (a leading minus allowed) is an amount the database holds
// exactly: a decimal text of at most fifteen whole digits and three decimals.
bool IsAmountText(const QString& text);
// The amount of a decimal text; anything else, and an amount with more than
// three decimals or fifteen whole digits, is refused with an error that
// reaches the standard error box.
Money DecimalAmount(const QString& text);
// On leaving the field, a text that is a number is rewritten "#0.000".
void MoneyOnLeave(QLineEdit* e);
// Refuses a text that is no decimal number, as DecimalAmount does.
void RequireDecimal(const QString& text);
