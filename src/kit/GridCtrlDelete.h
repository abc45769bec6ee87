#pragma once
// Data grids never delete a row on Ctrl+Delete: the key is swallowed and the
// attempt is written to the screen log with the window's caption (unless the
// grid is installed without the log).
#include <QObject>

class QAbstractItemView;

class GridCtrlDelete : public QObject {
    Q_OBJECT
  public:
    // Installs the behaviour on a grid; the filter lives as long as the grid.
    static GridCtrlDelete* Install(QAbstractItemView* grid, bool logged = true);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    GridCtrlDelete(QObject* parent, bool logged) : QObject(parent), logged_(logged) {}
    bool logged_;
};
