#include "ui/window/SingleInstance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace morivo {
namespace {

const QByteArray kRestoreRequest = QByteArrayLiteral("restore\n");
constexpr int kConnectTimeoutMs = 500;
constexpr int kRequestTimeoutMs = 1000;

// The path that names the file whatever way it was written.
QString CanonicalPath(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

TSingleInstance::TSingleInstance(QString keyPrefix, QObject* parent)
    : QObject(parent), keyPrefix_(std::move(keyPrefix)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::KeyOf(const QString& fileName) const {
    const QByteArray hash = QCryptographicHash::hash(CanonicalPath(fileName).toUtf8(), QCryptographicHash::Sha1);
    return keyPrefix_ + QLatin1Char('-') + QString::fromLatin1(hash.toHex().left(24));
}

void TSingleInstance::Announce(const QString& fileName) {
    delete server_;
    server_ = nullptr;
    if (fileName.isEmpty()) return;
    const QString key = KeyOf(fileName);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::ReadRequest);
    if (server_->listen(key)) return;
    // A socket left behind by a copy that crashed: nobody answers on it.
    if (!IsOpenInSomeCopy(fileName)) {
        QLocalServer::removeServer(key);
        server_->listen(key);
    }
}

bool TSingleInstance::IsOpenInSomeCopy(const QString& fileName) const {
    QLocalSocket socket;
    socket.connectToServer(KeyOf(fileName));
    return socket.waitForConnected(kConnectTimeoutMs);
}

bool TSingleInstance::RequestRestore(const QString& fileName) const {
    QLocalSocket socket;
    socket.connectToServer(KeyOf(fileName));
    if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
    socket.write(kRestoreRequest);
    socket.waitForBytesWritten(kRequestTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void TSingleInstance::ReadRequest() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine() == kRestoreRequest) emit restoreRequested();
            socket->disconnectFromServer();
        });
    }
}

QString DefaultInstanceKeyPrefix() { return QStringLiteral("morivo-%1").arg(::getuid()); }

}  // namespace morivo
