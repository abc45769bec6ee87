#pragma once
// The operator's keyboard gives the Arabic kaf (U+0643) or the Persian keheh
// (U+06A9), and the database holds each as its own Windows-1256 byte (0xDF,
// 0x98) as it was written: a look-up or search by a typed name asks for both
// spellings, every kaf Arabic and every kaf Persian.
#include <QString>

namespace db {

QString WithArabicKaf(QString text);
QString WithPersianKaf(QString text);

}  // namespace db
