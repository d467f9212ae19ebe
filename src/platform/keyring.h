#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

// One operation on the desktop's Secret Service, as the keyring asks it.
class SecretStore
{
public:
    enum class Op { Read, Write, Remove };
    struct Answer
    {
        enum class Kind { Ok, NotFound, NoService, Failed };
        Kind kind = Kind::Failed;
        QString value; // what a read found
        QString error;
    };

    virtual ~SecretStore() = default;
    // Starts the operation; `done` runs once, when the service answers. A
    // locked keyring holds the answer while its prompt is open, maybe for ever.
    virtual void start(Op op, const QString &key, const QString &value, std::function<void(Answer)> done) = 0;
};

// What a read of the keyring found.
struct KeyringEntry
{
    std::optional<QString> value; // nothing: no such entry, or it cannot be read
    bool answered = true;         // false: the service gave no answer in time; ask again later
};

// Secrets of this program (the session token) in the desktop's Secret
// Service. Where there is none (no session bus, no service on it), entries go
// to a file only the user can read, and a log line says so. A service that
// does not answer in time (a locked keyring sits on a prompt) is no reason
// for the file: the operation fails and the next one asks again. Operations
// run one after another in call order, so a removal never overtakes the write
// before it: a write or removal that got no answer is kept, read back as
// written, and made once the service answers again.
class Keyring : public QObject
{
    Q_OBJECT

public:
    // Over the desktop's Secret Service, entries named after `service`.
    Keyring(QString service, QString fallbackFile, std::chrono::milliseconds jobTimeout = std::chrono::seconds(5),
            QObject *parent = nullptr);
    Keyring(std::unique_ptr<SecretStore> store, QString fallbackFile, std::chrono::milliseconds jobTimeout,
            QObject *parent = nullptr);
    ~Keyring() override;

    // The program's keyring: service named after the application, fallback in the data directory.
    static Keyring *instance();

    QCoro::Task<KeyringEntry> read(QString key);
    QCoro::Task<bool> write(QString key, QString value);
    QCoro::Task<bool> remove(QString key);

    // True once the missing Secret Service sent entries to the file.
    bool usesFallback() const { return m_backend == Backend::File; }
    QString fallbackFile() const { return m_fallbackFile; }

private:
    enum class Backend { Unknown, SecretService, File };
    struct Call; // one operation of the store, answered or not
    struct Outcome
    {
        std::optional<SecretStore::Answer> answer; // nothing: the file serves, or no answer in time
        bool timedOut = false;
    };

    QCoro::Task<Outcome> ask(SecretStore::Op op, QString key, QString value);
    // Suspends until `call` is answered or the job time-out has passed.
    QCoro::Task<> waitForAnswer(std::shared_ptr<Call> call);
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
    // Keeps a write (value) or removal (nullopt) that got no answer.
    void keepUnsaved(const QString &key, std::optional<QString> value);
    QCoro::Task<> saveUnsaved();

    std::optional<QString> fileRead(const QString &key);
    bool fileWrite(const QString &key, const std::optional<QString> &value);

    std::unique_ptr<SecretStore> m_store;
    QString m_fallbackFile;
    std::chrono::milliseconds m_jobTimeout;
    Backend m_backend = Backend::Unknown;
    std::shared_ptr<Call> m_unanswered; // the last call that timed out, while it stays unanswered
    QHash<QString, std::optional<QString>> m_unsaved;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
    QHash<quint64, std::coroutine_handle<>> m_waiting;
};
