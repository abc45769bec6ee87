#pragma once
// A checked-out invoice rebuilt from history: the header of the stay (its
// guests, room, dates, party), the folio lines the Arabic statement lists
// and the per-service totals of the English invoice.
#include <QString>

#include "printouts/InvoiceReprints.h"  // ReprintHeader

namespace db {
class Connection;
class Query;
}  // namespace db

// Loads the header of invoice `invoiceNo`; false (and only GenInvNo set)
// when no history row carries it. The main guest is the earliest-registered
// row of the invoice, the sharers the next three; the rest comes from the
// last row. A stay whose party is missing from Agency_Info keeps a blank
// header.
bool Load_Reprint_Header(db::Connection& c, const QString& invoiceNo, ReprintHeader& h);

// Opens the invoice's checked-out folio lines by date and time. With
// `transferNames` a value transferred in (code 55) is described by the main
// guest of the invoice it came from (empty while that stay is in house);
// otherwise every line by its service name.
void Open_Reprint_Lines(db::Query& q, const QString& invoiceNo, bool transferNames);

// Refills the workstation's scratch table `scratch` (a checked name) with
// every archived line of folio `pf`, whatever its invoice, and opens the
// totals per service code.
void Open_Accumulated_Lines(db::Connection& c, db::Query& q, const QString& scratch, int pf);
