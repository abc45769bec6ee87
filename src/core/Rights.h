#pragma once
// The operator's rights row (rightsnew: uname, UID, A1 to A100) and the
// components of the main window each column enables.
#include <QString>
#include <array>
#include <vector>

namespace db {
class Query;
}

struct RightsRow {
    bool Found = false;
    // Flag of column An at index n (index 0 unused): a value other than 0,
    // NULL included, grants.
    std::array<bool, 101> A{};
};

// "Select * From rightsnew Where uname= :X1" on `q`; the first row decides.
RightsRow Read_Rights(db::Query& q, const QString& name);

// Column An enables the main-window component named here.
struct RightsTarget {
    int column;
    QString component;
};
const std::vector<RightsTarget>& RightsTargets();

// Columns that set the main window's rights flags instead of a component.
constexpr int RightCanDeleteRate = 92;    // GenCanDeleteRate
constexpr int RightCanMakeDiscount = 97;  // CanMakeDiscount
constexpr int RightF8 = 99;               // GenF8
