#include "cashier/FolioRules.h"

#include <QStringList>

namespace {

struct CodeRule {
    const char* code;
    bool caseBlind;
};

bool Matches(const QString& hotel, std::initializer_list<CodeRule> rules) {
    for (const CodeRule& r : rules) {
        const QString code = QString::fromLatin1(r.code);
        if (r.caseBlind ? hotel.toUpper() == code.toUpper() : hotel == code) return true;
    }
    return false;
}

}  // namespace

namespace FolioRules {

bool WorkstationDateOnActivation(const QString& hotel) {
    return Matches(hotel, {{"Yselmora", false}, {"lorvessa", false}, {"BRONTEVIK", true}});
}

bool LetterRooms(const QString& hotel) {
    return Matches(hotel, {{"lorvessa", false}});
}

QString RoomForTyped(const QString& hotel, const QString& typed) {
    if (!LetterRooms(hotel)) return typed;
    if (typed.size() != 1) return QString();
    const QChar c = typed.at(0);
    if (c < QLatin1Char('A') || c > QLatin1Char('N')) return QString();
    return QString::number(1001 + (c.unicode() - 'A'));
}

bool ServiceFeeLine(const QString& hotel) {
    return Matches(hotel, {{"KOVANTIS", true}});
}

bool HalfDebitDiscount(const QString& agencyId) {
    return agencyId == QLatin1String("1612187");
}

}  // namespace FolioRules
