#pragma once
// Numbers the folio window takes: voucher numbers per code and invoice
// numbers. Each is taken inside the caller's transaction under a server lock
// that the caller keeps (NumberLocks) until after its commit, so two
// workstations never take the same number.
#include <memory>
#include <vector>

#include "platform/Database.h"

using NumberLocks = std::vector<std::unique_ptr<db::NamedLock>>;

// Takes the next voucher number of `code` (51 counts as 52) and records it in
// `vouchers`.
int takeVoucherNo(db::Connection& c, int code, NumberLocks& locks);
// Takes the next invoice number and records the one after it in `InvNo`.
int takeInvoiceNo(db::Connection& c, NumberLocks& locks);
