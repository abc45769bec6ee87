#pragma once
// A status bar made of numbered text panels, read and written by index
// (panel 9 of the main window holds the open shift, and so on).
#include <QLabel>
#include <QStatusBar>
#include <QVector>

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit PanelStatusBar(int panelCount, QWidget* parent = nullptr);
    int PanelCount() const { return int(panels_.size()); }
    QString Panel(int index) const;
    void SetPanel(int index, const QString& text);
    void SetPanelWidth(int index, int width);
    QLabel* PanelLabel(int index) const { return panels_.value(index); }

  private:
    QVector<QLabel*> panels_;
};
