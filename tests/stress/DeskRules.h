/*
 * Checks a hotel database for contradictions between its tables through plain reads on the
 * caller's connection. All() holds the table of checks, Broken() runs each one and turns the rows
 * it finds into report text, and Counts() sums up how much data was there. Empty tables can
 * satisfy a rule without proving anything, so the counts belong beside a clean result. The selects
 * run one after another, not as one snapshot, so the desks must have finished and their sessions
 * ended before Broken() is called.
 */
#pragma once
// What must hold of the front office's tables whatever the workstations did
// at the same moment: each rule is a select of the rows that break it, so a
// broken rule shows its offending rows. Shared by the many-desk run and the
// killed-program tests.
#include <QStringList>

#include "TestDb.h"

namespace DeskRules {

// Pairs the text printed in a report with the query that decides it; a new check is one more entry
// in All(), with no change to Broken().
struct Rule {
    const char* name;
    // Any returned row counts as a breach, so the query must yield no rows at all when the rule
    // holds; a bare COUNT(*) would always fail. The text :DB stands for the database name and is
    // filled in by Broken().
    QString offenders;  // a select of the rows that break the rule
};

// Every rule, in the order they are reported.
inline const QList<Rule>& All() {
    // Folio-line rules use LEFT JOIN and COUNT(n.Sn), which is 0 for a receipt without a line, so
    // "<> 1" catches both missing and doubled lines; grouping by Sn keeps receipts that share a
    // number apart. Transfer halves are found by 109 minus the code: 54 looks for 55 and 55 for
    // 54, with the same date and amount. The history rule compares counts of identical lines, so
    // two equal closed lines need exactly two copies in history.
    static const QList<Rule> rules = {
        {"one stay per invoice number",
         "SELECT Invoce_No, COUNT(DISTINCT PF) FROM (SELECT Invoce_No, PF FROM tenantd UNION "
         "SELECT Invoice_No, PF FROM trans) s GROUP BY Invoce_No HAVING COUNT(DISTINCT PF) > 1"},
        {"one receipt per number",
         "SELECT ReceiptNo, COUNT(*) FROM receipt GROUP BY ReceiptNo HAVING COUNT(*) > 1"},
        {"one refund per number",
         "SELECT ReturnNo, COUNT(*) FROM paidout GROUP BY ReturnNo HAVING COUNT(*) > 1"},
        {"one company receipt per number",
         "SELECT DocNo, COUNT(*) FROM movement WHERE GroupName='RECEIPT' GROUP BY DocNo "
         "HAVING COUNT(*) > 1"},
        {"every receipt has exactly its folio line",
         "SELECT r.ReceiptNo, r.PF, COUNT(n.Sn) FROM receipt r LEFT JOIN newdaily n ON "
         "n.DocNo=r.ReceiptNo AND n.ServCode IN (51, 52, 77) AND n.Credit=r.XMoney AND "
         "n.PF=r.PF GROUP BY r.Sn, r.ReceiptNo, r.PF HAVING COUNT(n.Sn) <> 1"},
        {"every refund has exactly its folio line",
         "SELECT p.ReturnNo, p.PF, COUNT(n.Sn) FROM paidout p LEFT JOIN newdaily n ON "
         "n.DocNo=p.ReturnNo AND n.ServCode=56 AND n.Debit=p.XMoney AND n.PF=p.PF GROUP BY "
         "p.Sn, p.ReturnNo, p.PF HAVING COUNT(n.Sn) <> 1"},
        {"every company receipt has its receipt and its line",
         "SELECT m.DocNo FROM movement m WHERE m.GroupName='RECEIPT' AND (SELECT COUNT(*) FROM "
         "receipt r WHERE r.ReceiptNo=m.DocNo AND r.XMoney=m.Credit AND r.ROOMNO='99999') + "
         "(SELECT COUNT(*) FROM newdaily n WHERE n.DocNo=m.DocNo AND n.ServCode=77 AND "
         "n.Credit=m.Credit) <> 2"},
        {"every transfer line has its other half",
         "SELECT a.Sn FROM newdaily a WHERE a.ServCode IN (54, 55) AND (SELECT COUNT(*) FROM "
         "newdaily b WHERE b.ServCode=109-a.ServCode AND b.XDate=a.XDate AND "
         "b.Debit+b.Credit=a.Debit+a.Credit) = 0"},
        {"a checked-out stay has no guest in house",
         "SELECT DISTINCT t.PF FROM trans t JOIN tenantd d ON d.PF=t.PF WHERE t.InvFlag=0"},
        {"a checked-out stay has no open line",
         "SELECT DISTINCT t.PF FROM trans t JOIN newdaily n ON n.PF=t.PF AND n.CheckedOut=0 "
         "WHERE t.InvFlag=0"},
        {"a checked-out stay has no open service line",
         "SELECT DISTINCT t.PF FROM trans t JOIN invdetails i ON i.PF=t.PF WHERE t.InvFlag=0"},
        {"every closed line is in history once",
         "SELECT n.Sn FROM newdaily n WHERE n.CheckedOut=1 AND (SELECT COUNT(*) FROM "
         "transnewdaily h WHERE h.PF=n.PF AND h.ServCode=n.ServCode AND h.DocNo=n.DocNo AND "
         "h.XDate=n.XDate AND h.XTime=n.XTime AND h.Debit=n.Debit AND h.Credit=n.Credit) <> "
         "(SELECT COUNT(*) FROM newdaily m WHERE m.CheckedOut=1 AND m.PF=n.PF AND "
         "m.ServCode=n.ServCode AND m.DocNo=n.DocNo AND m.XDate=n.XDate AND m.XTime=n.XTime AND "
         "m.Debit=n.Debit AND m.Credit=n.Credit)"},
        {"a closed invoice's lines net to zero",
         "SELECT PF, SUM(Debit), SUM(Credit) FROM transnewdaily GROUP BY PF HAVING SUM(Debit) <> "
         "SUM(Credit)"},
        {"a posted day's current balance is its general balance",
         "SELECT XDate, CurrentBalance, GenBalance FROM dailystatementnew WHERE CurrentBalance <> "
         "GenBalance"},
        {"an open stay has nothing in history",
         "SELECT DISTINCT d.PF FROM tenantd d JOIN transnewdaily h ON h.PF=d.PF"},
        {"an open stay has no closed line",
         "SELECT DISTINCT d.PF FROM tenantd d JOIN newdaily n ON n.PF=d.PF AND n.CheckedOut=1"},
        {"an open stay is in one room on one invoice",
         "SELECT PF FROM tenantd GROUP BY PF HAVING COUNT(DISTINCT RoomNo) > 1 OR "
         "COUNT(DISTINCT Invoce_No) > 1"},
        {"one stay per room",
         "SELECT RoomNo FROM tenantd GROUP BY RoomNo HAVING COUNT(DISTINCT PF) > 1"},
        {"an occupied room has guests",
         "SELECT Room FROM status WHERE Status=1 AND Room NOT IN (SELECT RoomNo FROM tenantd)"},
        {"a room with guests is occupied",
         "SELECT DISTINCT d.RoomNo, s.Status FROM tenantd d JOIN status s ON s.Room=d.RoomNo "
         "WHERE s.Status<>1"},
        {"no guest waits in the transit table", "SELECT * FROM temp"},
        {"no table left locked", "SHOW OPEN TABLES FROM `:DB` WHERE In_use > 0"},
        {"no server lock left held",
         "SELECT n, IS_USED_LOCK(n) FROM (SELECT CONCAT('quorvintale.', k, '.', DATABASE()) n "
         "FROM (SELECT 'desk' k UNION SELECT 'shift' UNION SELECT 'guestmove' UNION SELECT "
         "'booktrans') s) l WHERE IS_USED_LOCK(n) IS NOT NULL"},
    };
    // The list is static, built on the first call, so the reference stays valid after return.
    return rules;
}

// Each broken rule with its offending rows (empty when all hold).
inline QStringList Broken(db::Connection& c) {
    QStringList broken;
    // Other tests share the server: only this hotel's tables count.
    const QString database = TestDb::rows(c, "SELECT DATABASE()").value(0);
    // Goes on after a broken rule, so one run reports them all.
    for (const Rule& r : All()) {
        // Replaces in a copy, because the list is const and shared by later calls. SHOW OPEN
        // TABLES takes a literal database name, not DATABASE(), hence the placeholder.
        const QStringList rows = TestDb::rows(c, QString(r.offenders).replace(":DB", database));
        // At most five rows are shown per rule: with 12 offenders the first five appear, joined by
        // " ; ", and the other seven are dropped.
        if (!rows.isEmpty())
            broken << QString::fromUtf8(r.name) + ": " + rows.mid(0, 5).join(" ; ");
    }
    return broken;
}

// The sizes the rules were checked on.
inline QString Counts(db::Connection& c) {
    // Label and query alternate, so entries must be added or removed in pairs.
    const QStringList parts = {
        "open stays",        "SELECT COUNT(DISTINCT PF) FROM tenantd",
        "checked-out stays", "SELECT COUNT(DISTINCT PF) FROM trans WHERE InvFlag=0",
        "closed invoices",   "SELECT COUNT(DISTINCT Invoice_No) FROM trans",
        "receipts",          "SELECT COUNT(*) FROM receipt",
        "refunds",           "SELECT COUNT(*) FROM paidout",
        "company movements", "SELECT COUNT(*) FROM movement",
        "folio lines",       "SELECT COUNT(*) FROM newdaily",
        "history lines",     "SELECT COUNT(*) FROM transnewdaily",
        "room changes",      "SELECT COUNT(*) FROM changes",
        "closed shifts",     "SELECT COUNT(*) FROM shifts"};
    QStringList out;
    // Steps by two: i = 2 takes the label "checked-out stays" and runs parts[3]. An odd number of
    // entries would read past the end.
    for (int i = 0; i < parts.size(); i += 2)
        out << parts[i] + " " + TestDb::rows(c, parts[i + 1]).value(0);
    return out.join(", ");
}

}  // namespace DeskRules
