#pragma once
// A name with its kafs spelled one by one as `kafs` says ("k" the Arabic
// kaf, "h" the Persian keheh): "hk" gives the first kaf as keheh and the
// second as kaf, as two keyboards or a paste leave a name.
#include <QString>

inline QString KafSpelled(QString name, const char* kafs) {
    for (qsizetype i = 0, k = 0; i < name.size(); ++i)
        if (name[i] == QChar(0x0643) || name[i] == QChar(0x06A9))
            name[i] = kafs[k++] == 'h' ? QChar(0x06A9) : QChar(0x0643);
    return name;
}
