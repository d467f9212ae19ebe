#pragma once

#include "framework/controller.h"
#include "framework/registry.h"
#include "framework/result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlQuery;

// The typed key-value store: text, 64-bit integer, flag, double and text list.
// Reads come from memory; every write goes through to SQLite at once, one
// small transaction per write, so a write is visible to the next read before
// it is durable, a crash never leaves half a value, and a write never costs a
// rewrite of the whole store.
class SpService : public Controller, public AppWide<SpService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit SpService(QString databasePath = {}, QObject *parent = nullptr);
    ~SpService() override;

    // Opens the store; a second call fails. A file that SQLite calls corrupt
    // or no database, or whose table has the wrong shape, is moved aside
    // (named with the time, beside it) and a fresh store takes its place;
    // a table missing under a current version is created again.
    Status init();
    bool isOpen() const { return m_open; }

    QString getString(const QString &key, const QString &defaultValue = {}) const;
    qint64 getInt(const QString &key, qint64 defaultValue = 0) const;
    // Tolerant: a stored "true"/"false" text in any case counts as a flag.
    bool getBool(const QString &key, bool defaultValue = false) const;
    double getDouble(const QString &key, double defaultValue) const;
    QStringList getList(const QString &key) const;
    bool contains(const QString &key) const;
    // Every stored key that begins with `prefix`, in order.
    QStringList keysWithPrefix(const QString &prefix) const;

    bool setString(const QString &key, const QString &value);
    bool setInt(const QString &key, qint64 value);
    bool setBool(const QString &key, bool value);
    bool setDouble(const QString &key, double value);
    bool setList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    // Removes every key of the program.
    bool clear();
    // Removes a value that must not linger on disk (an old plain secret):
    // the removal is checkpointed at once, so it leaves the write-ahead log.
    bool purge(const QString &key);
    // Copies the write-ahead log into the file and empties it.
    bool checkpoint();
    // Moves the value of `key` out of the store into the file beside it
    // named "<store>.broken-<time>.sqlite" (the same table; one file per
    // run), so a value that cannot be used is kept, not overwritten, and the
    // key reads as absent. Logs one line with `reason`. Returns the file, or
    // "" when nothing was moved.
    QString keepAside(const QString &key, const QString &reason);

    QString databasePath() const { return m_path; }

private:
    enum Kind { Text = 0, Integer = 1, Flag = 2, Real = 3, TextList = 4 };
    // Why the store cannot serve; `fileIsBad` when the file itself is at
    // fault (moved aside), not the folder, the rights or a lock.
    struct Problem
    {
        QString text;
        bool fileIsBad = false;
    };
    bool write(const QString &key, Kind kind, const QVariant &value);
    // The open store refused a write: the user hears of it once, each refusal is logged.
    void tellWriteFailure();
    std::optional<Problem> openStore();
    void closeStore();
    // The aside path, or "" when the file could not be moved.
    QString moveAside() const;
    // A free "<store>.broken-<time>[-n].<suffix>" beside the store.
    QString asideName() const;
    // Moves one row into the aside file; no transaction may be open.
    bool moveRowAside(const QString &key);
    // Keeps aside every value over the stored bound (JsonBounds), reading
    // none of them whole.
    // Gives the rows that stay (could not be moved), nullopt on a failed query.
    std::optional<QList<qint64>> setOversizedAside();
    std::optional<Problem> migrate();
    bool load(const QList<qint64> &skippedRows);
    template<typename T>
    std::optional<T> read(const QString &key, const char *kindName) const;

    QString m_path;
    QString m_connectionName;
    bool m_open = false;
    bool m_writeFailureTold = false;
    QString m_recordsAside;
    QHash<QString, QVariant> m_values;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_delete;
};
