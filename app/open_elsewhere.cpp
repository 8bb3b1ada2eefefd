/*
 * Connects two copies of the app through a local socket whose name each works out from the folder
 * alone. The later copy sends one line and the listener answers by raising its window, with no
 * reply sent back.
 */
#include "app/open_elsewhere.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>

#include "shell/config.h"

namespace app {

namespace {

// The socket's name: one per data folder, short enough for any folder's path.
QString ServerName(const QString& folder) {
    // The absolute path makes a relative and a full spelling of the folder give the same name.
    const QByteArray path = QDir(folder).absolutePath().toUtf8();
    // The prefix has 11 characters and the shortened hash 24, so the name has 35 whatever the
    // path's length.
    return "reefledger-" +
           QString::fromLatin1(
               QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

constexpr char kRaise[] = "raise\n";

}  // namespace

QString OpenElsewhereText(const QString& folder) {
    Config::G().RegConfig();
    const enum_Language language =
        QLocale::system().language() == QLocale::Chinese ? enum_Language::CN : enum_Language::EN;
    QString text =
        Config::G().GetlocalizationString(txt::ReefLedgerIsAlreadyOpen_1604.ToString(), language);
    return text.replace(QStringLiteral("{0}"), QDir(folder).absolutePath());
}

bool AskToRaise(const QString& folder) {
    QLocalSocket socket;
    socket.connectToServer(ServerName(folder));
    // The waits block, up to a second each, because no event loop runs yet in this copy. True
    // means that the request was written, not that the window came up.
    if (!socket.waitForConnected(1000)) return false;
    socket.write(kRaise);
    return socket.waitForBytesWritten(1000);
}

RaiseListener::RaiseListener(const QString& folder, QWidget* window)
    : server_(new QLocalServer(this)), window_(window) {
    const QString name = ServerName(folder);
    // This process holds the folder's lock: a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(name);
    // Has to be set before listen, which creates the socket with these access rights.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the newline counts: a request that arrives as "rai" and "se\n" raises the
                // window once, on the second piece. The window may be gone by then, which empties
                // window_.
                if (!socket->readAll().contains('\n') || !window_) return;
                // Brings a minimized window back first, which raise alone would not do.
                window_->showNormal();
                window_->raise();
                window_->activateWindow();
            });
        }
    });
}

}  // namespace app
