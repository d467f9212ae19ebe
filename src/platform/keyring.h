#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <optional>

// Secrets of this program (the session token) in the desktop's Secret
// Service. Where none answers, or it does not answer in time (a locked
// keyring can sit on a prompt), entries go to a file only the user can read,
// and a log line says so. Operations run one after another in call order, so
// a removal never overtakes the write before it.
class Keyring : public QObject
{
    Q_OBJECT

public:
    Keyring(QString service, QString fallbackFile, std::chrono::milliseconds jobTimeout = std::chrono::seconds(5),
            QObject *parent = nullptr);

    // The program's keyring: service named after the application, fallback in the data directory.
    static Keyring *instance();

    // The entry, or nullopt when there is none or it cannot be read.
    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<bool> write(QString key, QString value);
    QCoro::Task<bool> remove(QString key);

    // True once a keyring failure sent entries to the file.
    bool usesFallback() const { return m_backend == Backend::File; }
    QString fallbackFile() const { return m_fallbackFile; }

private:
    enum class Backend { Unknown, SecretService, File };
    enum class Op { Read, Write, Remove };
    struct Outcome
    {
        bool ok = false;
        bool notFound = false;
        bool backendMissing = false; // no service, or no answer in time
        QString value;
        QString error;
    };

    QCoro::Task<Outcome> runJob(Op op, QString key, QString value);
    // The keyring's answer; nothing when the file serves (from then on).
    QCoro::Task<std::optional<Outcome>> askSecretService(Op op, QString key, QString value);
    // Suspends the caller until its ticket is served.
    struct Turn
    {
        Keyring *keyring;
        quint64 ticket;
        bool await_ready() const noexcept { return keyring->m_serving == ticket; }
        void await_suspend(std::coroutine_handle<> waiting) { keyring->m_waiting.insert(ticket, waiting); }
        void await_resume() const noexcept {}
    };
    Turn waitTurn() { return Turn{this, m_nextTicket++}; }
    void releaseTurn();
    void fallBack(const QString &reason);

    std::optional<QString> fileRead(const QString &key);
    bool fileWrite(const QString &key, const std::optional<QString> &value);

    QString m_service;
    QString m_fallbackFile;
    std::chrono::milliseconds m_jobTimeout;
    Backend m_backend = Backend::Unknown;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
    QHash<quint64, std::coroutine_handle<>> m_waiting;
};
