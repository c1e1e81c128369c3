/*
 * Guards a start with a lock file and, once that is held, serves a local socket for later starts.
 * Acquire must win the lock before it calls Listen, because Listen deletes whatever socket stands
 * at the path. A refused start can use the static RequestActivation, whose line reaches the lock's
 * holder through OnNewConnection and ReadRequest and comes out as the activationRequested signal.
 * The serving side works through Qt signals, so it needs a running event loop.
 */
#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcInstance, "lumarion.instance", QtWarningMsg)


namespace {

const QByteArray kActivateRequest = QByteArrayLiteral("ACTIVATE\n");
// The longest request line read; longer input is dropped.
constexpr qint64 kMaxRequest = 64;
// How long a later start waits for the running instance's socket (a guard
// against a stuck instance, not a pace).
constexpr int kConnectWaitMs = 3000;

// Must give the same path as CInstanceLock::ServerPath, since the static RequestActivation has no
// object to ask.
QString ServerPathIn(const QString& strFolder)
{
    return strFolder + QStringLiteral("/LUMARION");
}

} // namespace

QString CInstanceLock::RuntimeFolder()
{
    QString strFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (strFolder.isEmpty())
        strFolder = QDir::tempPath();
    return strFolder;
}

CInstanceLock::CInstanceLock(const QString& strFolder) : m_strFolder(strFolder) {}

CInstanceLock::~CInstanceLock()
{
    // The socket goes before the lock. Were the lock released first, a new start could already be
    // listening at this path while the old server was still closing on it.
    if (m_pServer) {
        m_pServer->close();
        delete m_pServer;
    }
    if (m_pLockFile)
        m_pLockFile->unlock();
}

std::unique_ptr<CInstanceLock> CInstanceLock::Acquire(const QString& strFolder)
{
    std::unique_ptr<CInstanceLock> pLock(new CInstanceLock(strFolder));
    auto pLockFile = std::make_unique<QLockFile>(pLock->LockFilePath());
    // Only a lock whose process has gone is stale; a long run keeps its lock.
    pLockFile->setStaleLockTime(0);
    if (!pLockFile->tryLock(0)) {
        if (pLockFile->error() == QLockFile::LockFailedError)
            return nullptr;
        qCWarning(lcInstance) << "cannot make the lock file" << pLock->LockFilePath();
    } else {
        pLock->m_pLockFile = std::move(pLockFile);
        pLock->Listen();
    }
    return pLock;
}

bool CInstanceLock::RequestActivation(const QString& strFolder)
{
    QLocalSocket socket;
    socket.connectToServer(ServerPathIn(strFolder));
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    socket.write(kActivateRequest);
    const bool bWritten = socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectWaitMs);
    // True means the request left this process, not that the other instance has acted on it.
    return bWritten;
}

bool CInstanceLock::IsListening() const
{
    return m_pServer && m_pServer->isListening();
}

void CInstanceLock::Listen()
{
    // A socket left by an instance that did not end normally; the lock
    // says none is running now.
    QLocalServer::removeServer(ServerPath());
    m_pServer = new QLocalServer;
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceLock::OnNewConnection);
    if (!m_pServer->listen(ServerPath()))
        qCWarning(lcInstance) << "cannot listen on" << ServerPath() << m_pServer->errorString();
}

void CInstanceLock::OnNewConnection()
{
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { ReadRequest(pSocket); });
        // The line may have arrived before readyRead was connected, and no further signal would
        // then come for it, so the buffer is tried once by hand.
        ReadRequest(pSocket);
    }
}

void CInstanceLock::ReadRequest(QLocalSocket* pSocket)
{
    // An unfinished line waits for the next readyRead, unless more than 64 bytes have come without
    // a newline.
    if (!pSocket->canReadLine()) {
        if (pSocket->bytesAvailable() > kMaxRequest)
            pSocket->abort();
        return;
    }
    const QByteArray line = pSocket->readLine(kMaxRequest + 1);
    pSocket->disconnectFromServer();
    // readLine keeps the newline, so the comparison takes in all nine bytes of the request.
    if (line == kActivateRequest) {
        qCDebug(lcInstance) << "activation requested";
        emit activationRequested();
    }
}
