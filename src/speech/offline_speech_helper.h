#pragma once

#include "framework/completion.h"
#include "framework/result.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <vector>

class QProcess;
class ClockTimer;

// The program's side of the offline speech helper process: starts it on first
// use, sends one request at a time, and starts it again after it died. A
// request that was running when it died answers with `crashed` set.
class OfflineSpeechHelper : public QObject
{
    Q_OBJECT

public:
    struct Locations
    {
        QString helper;     // the helper executable
        QString libraryDir; // the folder holding the speech library
    };
    // Next to the program first, then the build tree's copies.
    static Locations defaultLocations();

    struct PackFiles
    {
        QString model;
        QString tokens;
        QString lexicon;
        QString dataDir;
        int threads = 1;
    };
    struct Reply
    {
        bool ok = false;
        bool crashed = false; // the helper died while working on it
        QString error;
        int sampleRate = 0;
        std::vector<float> samples;
    };

    explicit OfflineSpeechHelper(Locations locations = defaultLocations(), QObject *parent = nullptr);
    ~OfflineSpeechHelper() override;

    // Whether the helper and the library are where they should be (cheap: no process).
    Status checkLocations() const;
    // Starts the helper when it is not running. Fails when the helper or the
    // library cannot be used; that answer is kept for the life of this object.
    QCoro::Task<Status> ensureStarted();
    // Loads a pack under `key` in the running helper (again after a restart).
    QCoro::Task<Reply> load(QString key, PackFiles files);
    QCoro::Task<Reply> generate(QString key, QString text, int speakerId, double speed);
    // Forgets a loaded pack so the next load reads its files again.
    void forget(const QString &key);
    bool isLoaded(const QString &key) const { return m_loaded.contains(key); }
    // Whether ensureStarted failed for good, and why.
    std::optional<QString> unavailable() const { return m_unavailable; }

    static constexpr qint64 loadTimeoutMs = 180'000;
    static constexpr qint64 generateTimeoutMs = 120'000;

private:
    QCoro::Task<Reply> request(QByteArray line, qint64 timeoutMs);
    void readOutput();
    void processEnded();
    void finishPending(Reply reply);
    QString stderrTail() const;

    Locations m_locations;
    QPointer<QProcess> m_process;
    QByteArray m_buffer;
    QByteArray m_stderr;
    std::optional<Completion<Status>> m_ready;
    std::optional<QString> m_unavailable;
    QSet<QString> m_loaded;

    // The one request on its way and the samples its answer still owes.
    std::optional<Completion<Reply>> m_pending;
    Reply m_partial;
    qsizetype m_samplesOwed = 0;
    QPointer<ClockTimer> m_timeout;
    bool m_busy = false;
    Completion<bool> m_turn;
    int m_nextId = 1;
};
