#include "core/TMF.h"

TMF* MF = nullptr;

TMF::TMF(QWidget* parent) : QMainWindow(parent) {
    MF = this;
    setObjectName(QStringLiteral("MF"));
    SB1 = new PanelStatusBar(14, this);
    SB1->setObjectName(QStringLiteral("SB1"));
    setStatusBar(SB1);
    SB2 = new PanelStatusBar(12, this);
    SB2->setObjectName(QStringLiteral("SB2"));
}

TMF::~TMF() {
    if (MF == this) MF = nullptr;
}

int TMF::ShiftNoFromPanel() const {
    bool ok = false;
    const int n = SB1->Panel(9).trimmed().toInt(&ok);
    if (!ok) throw db::Error(0, QStringLiteral("'%1' is not a valid integer value").arg(SB1->Panel(9)));
    return n;
}
