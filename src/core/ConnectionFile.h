#pragma once
// The workstation's connection file: plain text in the ANSI code page, one
// value per line (1 server, 2 user, 3 scratch table, 4-6 unused, 7 database,
// 8 port). Lines the file lacks read as empty.
#include <QString>
#include <QStringList>

struct ConnectionFile {
    QStringList Lines;  // always eight

    QString Server() const { return Lines.at(0); }
    QString User() const { return Lines.at(1); }
    QString TempTable() const { return Lines.at(2); }
    // Line 7, or "hotel" when it is empty.
    QString Database() const;
    // Line 8 with surrounding blanks removed, or 3306 when it is empty; a
    // line that holds no integer (blanks only among them) raises an error.
    int Port() const;

    // "C:\Hotel\quorvintaleIP.txt", else "C:\quorvintaleIP.txt"; an empty
    // text when neither exists.
    static QString Locate();
    // Reads the first eight lines of a program path; a read error raises.
    static ConnectionFile Read(const QString& programPath);
};
