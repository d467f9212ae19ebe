/*
 * Finds the ".broken-" files lying next to a store and reads single rows out of them. files()
 * turns the store's path into the full paths of those files, and row() looks one key up in such a
 * file's kv table over a short-lived, read-only SQLite connection of its own.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>

// The files a store keeps beside it, and what they hold.
namespace StoreAside {

inline QStringList files(const QString &storePath)
{
    const QFileInfo info(storePath);
    QStringList found;
    // For /d/app.db this matches names such as app.broken-1.db in /d.
    for (const QString &name : QDir(info.absolutePath()).entryList({info.completeBaseName() + u".broken-*."_qs + info.suffix()}))
        found.append(info.absolutePath() + u'/' + name);
    return found;
}

struct Row
{
    int kind = -1;
    QByteArray bytes;
    qint64 length = -1;
};

// One row of a kept-aside file; the bytes only when `withBytes`.
inline std::optional<Row> row(const QString &asidePath, const QString &key, bool withBytes = true)
{
    // Stays empty when the file does not open, the query fails or the key is absent.
    std::optional<Row> found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store-aside"));
        db.setDatabaseName(asidePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(withBytes ? QStringLiteral("SELECT kind, length(value), value FROM kv WHERE key = ?")
                                : QStringLiteral("SELECT kind, length(value), NULL FROM kv WHERE key = ?"));
            q.addBindValue(key);
            if (q.exec() && q.next())
                found = Row{q.value(0).toInt(), q.value(2).toByteArray(), q.value(1).toLongLong()};
        }
        db.close();
    }
    // Qt wants every QSqlDatabase and QSqlQuery on a connection gone before its removal, so both
    // live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("store-aside"));
    return found;
}
} // namespace StoreAside
