#pragma once

#include "base/sp_service.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTest>

// Preferences files as a crash, a full disk or an old build may leave them.
namespace BrokenStores {

inline bool runSql(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken-store"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &statement : statements)
            ok = ok && q.exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("broken-store"));
    return ok;
}

// "garbage", "truncated:<bytes>", "version 1, no table" or "version 0, no kind".
inline bool write(const QString &kind, const QString &path)
{
    if (kind == u"garbage") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096;
    }
    if (kind.startsWith(u"truncated:")) {
        {
            SpService sp(path);
            if (!sp.init())
                return false;
            for (int i = 0; i < 300; ++i)
                sp.setString(u"key-" + QString::number(i), QString(100, u'v'));
        } // closed: everything is in the file itself
        QFile file(path);
        return file.size() > kind.section(u':', 1).toLongLong() && file.resize(kind.section(u':', 1).toLongLong());
    }
    if (kind == u"version 1, no table")
        return runSql(path, {QStringLiteral("PRAGMA user_version = 1")});
    if (kind == u"version 0, no kind")
        return runSql(path, {QStringLiteral("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value)"),
                             QStringLiteral("INSERT INTO kv VALUES ('hasAgreedToTerms', 'true')")});
    return false;
}

// The cases as test rows: "fixture" for write(), and whether the file
// must go aside (a table that is only missing is made again in place).
inline void addRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("movedAside");
    QTest::addRow("garbage") << "garbage" << true;
    QTest::addRow("truncated at 2 KB") << "truncated:2048" << true;
    QTest::addRow("truncated at 16 KB") << "truncated:16384" << true;
    QTest::addRow("version 1 without the table") << "version 1, no table" << false;
    QTest::addRow("version 0 without kind") << "version 0, no kind" << true;
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace BrokenStores
