#pragma once
// Data grids never delete a row on Ctrl+Delete: the key is swallowed and the
// attempt is written to the screen log of the window's session with the
// window's caption (unless the grid is installed without the log).
#include <QObject>

class QAbstractItemView;
struct Session;

class GridCtrlDelete : public QObject {
    Q_OBJECT
  public:
    // Installs the behaviour on a grid of a window working for `session`; the
    // filter lives as long as the grid.
    static GridCtrlDelete* Install(QAbstractItemView* grid, const Session& session,
                                   bool logged = true);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    GridCtrlDelete(QObject* parent, const Session& session, bool logged)
        : QObject(parent), session_(session), logged_(logged) {}
    const Session& session_;
    bool logged_;
};
