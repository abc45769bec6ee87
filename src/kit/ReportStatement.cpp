#include "kit/ReportStatement.h"

#include "platform/Database.h"

ReportStatement& ReportStatement::Add(const QString& line) {
    lines_ << line;
    return *this;
}

ReportStatement& ReportStatement::AddIf(bool on, const QString& line) {
    if (on) lines_ << line;
    return *this;
}

ReportStatement& ReportStatement::Order(const QString& line) {
    order_ = line;
    return *this;
}

ReportStatement& ReportStatement::Bind(const QString& name, const QVariant& value) {
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    params_.append({name, value});
    return *this;
}

QStringList ReportStatement::Lines(const QString& order) const {
    QStringList out = lines_;
    const QString o = order.isEmpty() ? order_ : order;
    if (!o.isEmpty()) out << o;
    return out;
}

void ReportStatement::ApplyTo(db::Query& query, const QString& order) const {
    query.Close();
    query.SQL.Clear();
    for (const QString& line : Lines(order)) query.SQL.Add(line);
    for (const auto& p : params_) query.ParamByName(p.first) = p.second;
}
