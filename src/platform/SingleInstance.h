#pragma once
// One running copy of the program per user: the first copy listens on a local
// socket named after the program and the user; a later copy finds it there,
// asks it to come to the front and ends without creating any window.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& programName = QStringLiteral("quorvintale PMS"),
                            QObject* parent = nullptr);

    // True when another copy listens: it has been sent the raise request.
    // Otherwise this copy starts listening and the answer is false.
    bool AlreadyRunning();

    // The window a raise request brings back: restored when minimized, else
    // raised and activated.
    void setMainWindow(QWidget* window) { window_ = window; }

    // The local socket's (Windows: pipe's) name.
    QString serverName() const { return name_; }

  signals:
    void raiseRequested();

  private:
    void onConnection();
    void bringToFront();

    QString name_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};
