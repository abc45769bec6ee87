/*
 * Lays out equally stretched, framed labels and reaches them by index; an index outside the row
 * reads as empty text and is ignored on writing.
 */
#include "platform/StatusBar.h"

PanelStatusBar::PanelStatusBar(int panelCount, QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int i = 0; i < panelCount; ++i) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setObjectName(QStringLiteral("Panel%1").arg(i));
        addWidget(l, 1);
        panels_ << l;
    }
}

QString PanelStatusBar::Panel(int index) const {
    return index >= 0 && index < panels_.size() ? panels_[index]->text() : QString();
}

void PanelStatusBar::SetPanel(int index, const QString& text) {
    if (index >= 0 && index < panels_.size()) panels_[index]->setText(text);
}

// The fixed width overrides the equal stretch given at construction, for this panel only.
void PanelStatusBar::SetPanelWidth(int index, int width) {
    if (index >= 0 && index < panels_.size()) panels_[index]->setFixedWidth(width);
}
