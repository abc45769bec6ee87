/*
 * Reuses the general window under the query variant and restricts two of its buttons.
 */
#include "reports/TBaian_Eradat_VintaroQuery.h"

TBaian_Eradat_VintaroQuery* Baian_Eradat_VintaroQuery = nullptr;

TBaian_Eradat_VintaroQuery::TBaian_Eradat_VintaroQuery(Session& session, QWidget* owner)
    : TBaian_Eradat_Vintaro(session, owner, RevenueStatement::Variant::VintaroQuery) {
    setObjectName(QStringLiteral("Baian_Eradat_VintaroQuery"));
    resize(399, 244);
    // Set after the base constructor is done; FormActivate applies it at the first show.
    auditorOnly_ = {B4, BianAccumlated};
}
