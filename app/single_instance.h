#pragma once
// One running instance per user. The first instance takes a lock file in
// the user's runtime folder (created or refused in one step, so two starts
// at the same moment cannot both win) and then listens on a local socket
// "LUMARION" beside it. A later start finds the lock taken, connects to the
// socket and asks the running instance to bring its window forward, then
// ends.
//
// Requests on the socket are one line of text; only "ACTIVATE" is answered
// (anything else is dropped, as is a line longer than a few bytes).

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Messages about the single-instance rule (debug: requests served).
Q_DECLARE_LOGGING_CATEGORY(lcInstance)

class CInstanceLock : public QObject {
    Q_OBJECT

public:
    // The per-user folder of the lock and the socket ($XDG_RUNTIME_DIR, or
    // a private folder of the user when that is not set).
    static QString RuntimeFolder();

    // Becomes the running instance: null when another instance holds the
    // lock. When the lock file cannot be made for another reason (the
    // folder is not writable) the program runs on without one.
    static std::unique_ptr<CInstanceLock> Acquire(const QString& strFolder = RuntimeFolder());

    // Asks the running instance to come forward. False when it could not be
    // reached.
    static bool RequestActivation(const QString& strFolder = RuntimeFolder());

    ~CInstanceLock() override;

    QString LockFilePath() const { return m_strFolder + QStringLiteral("/LUMARION.lock"); }
    QString ServerPath() const { return m_strFolder + QStringLiteral("/LUMARION"); }
    bool IsListening() const;

signals:
    // Another start asked this instance to bring its window forward.
    void activationRequested();

private:
    explicit CInstanceLock(const QString& strFolder);
    void Listen();
    void OnNewConnection();
    void ReadRequest(QLocalSocket* pSocket);

    QString m_strFolder;
    std::unique_ptr<QLockFile> m_pLockFile;
    QLocalServer* m_pServer = nullptr;
};
