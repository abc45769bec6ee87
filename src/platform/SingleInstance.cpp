/*
 * Probes a per-user local socket and, when nothing answers there, becomes its listener. A later
 * copy writes one text line and leaves; the listener reads the lines of each pending connection
 * and hands a matching one to bringToFront, which restores or raises the window and then emits
 * raiseRequested. The window is held weakly, so a request that comes before it is set or after it
 * is destroyed only emits the signal.
 */
#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

namespace {

const QByteArray kRaise = "raise\n";

QString userName() {
    QString user = qEnvironmentVariable("USERNAME");  // Windows
    if (user.isEmpty()) user = qEnvironmentVariable("USER");
    return user;
}

}  // namespace

SingleInstance::SingleInstance(const QString& programName, QObject* parent) : QObject(parent) {
    // Socket and pipe names keep to letters, digits, '_', '.' and '-'.
    static const QRegularExpression other(QStringLiteral("[^\\w.-]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    name_ = programName + QLatin1Char('-') + userName();
    // Spaces go as well: "quorvintale PMS" run by "ali" gives "quorvintale_PMS-ali".
    name_.replace(other, QStringLiteral("_"));
}

bool SingleInstance::AlreadyRunning() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(1000)) {
        socket.write(kRaise);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        return true;
    }
    server_ = new QLocalServer(this);
    // Only this user may connect. On Unix the socket is made aside and moved
    // into place, so the file a crashed copy left behind does not block it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name_);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return false;
}

void SingleInstance::onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A line that has only partly arrived stays in the socket's buffer until a later readyRead
        // completes it.
        auto read = [this, socket] {
            while (socket->canReadLine())
                if (socket->readLine() == kRaise) bringToFront();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came in before readyRead was connected would not be announced again, so they
        // are read now.
        if (socket->bytesAvailable()) read();
    }
}

void SingleInstance::bringToFront() {
    if (window_) {
        if (window_->isMinimized()) {
            window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
            window_->show();
        } else {
            window_->raise();
            window_->activateWindow();
        }
    }
    emit raiseRequested();
}
