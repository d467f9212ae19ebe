/*
 * Keeps typed values in one SQLite table, kv, with a copy in m_values: reads are answered from
 * memory, and a write changes memory only after the database has taken it. init must succeed
 * before a write can; it opens and checks the file, creates a missing table, takes out oversized
 * rows, loads the rest and prepares the two statements. A file found to be bad is renamed and a
 * new one started. A single unusable record goes to a second database beside the first, so the
 * rest of the store stays in use.
 */
#include "sp_service.h"

#include "base/model/json_fields.h"
#include "framework/clock.h"
#include "framework/frame_scheduler.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString initTag = QStringLiteral("SpService init");
const QString spServiceTag = QStringLiteral("SpService");
constexpr int schemaVersion = 1;
constexpr int writeFailureToastMs = 6000;
constexpr qint64 maxValueBytes = JsonBounds::maxStoredBytes;
// 1 << 20 bytes is 1 MiB, the most that copyValue holds in memory at a time.
constexpr int copyChunkBytes = 1 << 20;

QString listToText(const QStringList &list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

// Text that is no JSON array gives an empty list, and an element that is no string becomes an
// empty one.
QStringList textToList(const QString &text)
{
    QStringList list;
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const auto &value : array)
        list.append(value.toString());
    return list;
}
} // namespace

SpService::SpService(QString databasePath, QObject *parent)
    : Controller(parent), m_path(databasePath.isEmpty() ? Paths::preferencesFile() : std::move(databasePath))
{
    // Qt keeps its connections by name for the whole process; the object's address in hex keeps
    // two services apart.
    m_connectionName = QStringLiteral("preferences-%1").arg(quintptr(this), 0, 16);
}

SpService::~SpService()
{
    // Closing the last connection checkpoints the log into the file and removes it.
    closeStore();
}


Status SpService::init()
{
    // The failure paths below close the store first, which also removes the connection, so a
    // failed init may be tried again while a second call after a success is refused.
    if (m_open || QSqlDatabase::contains(m_connectionName))
        return Status::failure(QStringLiteral("SpService 已初始化"));
    LogUtils::printLog(initTag, QStringLiteral("数据库初始化"));
    Paths::ensureDirectory(QFileInfo(m_path).absolutePath());
    std::optional<Problem> problem = openStore();
    // Other failures, such as a file that may not be opened, leave the file in place and end init
    // below.
    if (problem && problem->fileIsBad) {
        // The file itself is unreadable or of a shape we cannot use: keep it
        // for whoever wants to look, and go on with a fresh store rather than
        // stopping the whole start-up.
        closeStore();
        const QString aside = moveAside();
        if (aside.isEmpty())
            return Status::failure(u"数据库无法使用且无法移走: " + problem->text);
        // A section of its own: the start line of the same tag a moment ago
        // would otherwise throttle this one away.
        LogUtils::printLog(initTag, u"数据库无法使用（" + problem->text + u"），已移至 " + aside + u"，改用新的数据库",
                           QStringLiteral("moved aside"), LogLevel::Error);
        // The problem may have come after load, when the statements were prepared; the values read
        // by then belong to the file that went aside.
        m_values.clear();
        problem = openStore();
    }
    if (problem) {
        closeStore();
        return Status::failure(u"无法打开数据库: " + problem->text);
    }
    m_open = true;
    LogUtils::printLog(initTag, QStringLiteral("数据库准备完毕"));
    return Status::success();
}

namespace {
// The store holds the user's record and e-mail: only the user may read it.
// SQLite gives its log and index (-wal, -shm) the rights of the file, so a
// file made owner-only before SQLite opens it keeps all three so.
void restrictStoreToOwner(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    // O_EXCL lets this succeed only for a new file, which thus has mode 0600 from its first
    // moment. SQLite takes the empty file for an empty database.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Reached when the file could not be created, normally because it exists: it and its
    // companions lose the rights of group and others.
    for (const QByteArray &existing : {file, QByteArray(file + "-wal"), QByteArray(file + "-shm")}) {
        struct stat info;
        // lstat does not follow a symbolic link, and S_ISREG then passes it over. For mode 0644
        // the test gives 0644 & 077 = 044, so the mode becomes 0644 & 0700 = 0600.
        if (::lstat(existing.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
            ::chmod(existing.constData(), info.st_mode & 0700);
    }
}

// SQLite's own verdict that the file is no database of its kind.
bool meansBadFile(const QSqlError &error)
{
    // An extended SQLite code carries the primary code in its low byte: 267 & 0xff is 11.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
}
} // namespace

std::optional<SpService::Problem> SpService::openStore()
{
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    restrictStoreToOwner(m_path);
    if (!db.open())
        return Problem{db.lastError().text(), meansBadFile(db.lastError())};
    QSqlQuery q(db);
    const auto failed = [&q](const QString &what) {
        return Problem{what + u": " + q.lastError().text(), meansBadFile(q.lastError())};
    };
    // Small enough to check whole at every start; a broken page would
    // otherwise surface later as a failed write. Nothing is written before
    // the checks, so a file that goes aside goes as it was found.
    if (!q.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(QStringLiteral("无法检查数据库"));
    // A sound file gives the single row "ok"; otherwise the rows describe the damage, and the
    // first one serves as the message.
    if (!q.next() || q.value(0).toString() != u"ok")
        return Problem{u"数据库已损坏: " + q.value(0).toString(), true};
    q.finish();
    if (std::optional<Problem> problem = migrate())
        return problem;
    // WAL with NORMAL sync: each commit is atomic and survives a crash of the
    // process without an fsync per write.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return failed(QStringLiteral("无法读取数据库"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Removed values (a token moved to the keyring) are overwritten, not left
    // readable in free pages.
    q.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    // A pragma's answer left unread keeps its statement running, and then
    // neither DETACH nor VACUUM may run.
    q.finish();
    // Must come before load, which would read the oversized values into memory. The result names
    // the rows load has to leave out.
    const std::optional<QList<qint64>> unmovable = setOversizedAside();
    if (!unmovable)
        return failed(QStringLiteral("无法检查数据大小"));
    if (!load(*unmovable))
        return failed(QStringLiteral("无法读取数据"));
    // Prepared once and run again for each write and removal. Preparing also tests the table: ON
    // CONFLICT(key) needs a unique key, which the column names checked in migrate do not prove, so
    // a failure here counts as a bad file.
    m_upsert = std::make_unique<QSqlQuery>(db);
    m_delete = std::make_unique<QSqlQuery>(db);
    if (!m_upsert->prepare(QStringLiteral("INSERT INTO kv(key, kind, value) VALUES(?, ?, ?) ON CONFLICT(key) DO "
                                          "UPDATE SET kind = excluded.kind, value = excluded.value"))
        || !m_delete->prepare(QStringLiteral("DELETE FROM kv WHERE key = ?")))
        return Problem{u"数据表结构不符: " + m_upsert->lastError().text() + m_delete->lastError().text(), true};
    return std::nullopt;
}

void SpService::closeStore()
{
    // removeDatabase wants the connection out of use, so the prepared statements go first, and the
    // handle used to close it is a temporary that is gone by the next statement.
    m_upsert.reset();
    m_delete.reset();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString SpService::asideName() const
{
    const QFileInfo info(m_path);
    const QString stamp = Clock::current().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside;
    // A path ending in prefs.db gives prefs.broken-STAMP.db, or prefs.broken-STAMP-2.db if that
    // name is taken; n grows until a name is free.
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = info.absolutePath() + u'/' + info.completeBaseName() + u".broken-" + stamp
                + (n > 1 ? u'-' + QString::number(n) : QString()) + u'.' + info.suffix();
    return aside;
}

// Call it with the store closed, as it renames the files SQLite works on. An empty result means
// the file or one of its companions could not be cleared away, and no new store may be opened at
// the path.
QString SpService::moveAside() const
{
    const QString aside = asideName();
    if (!QFile::rename(m_path, aside))
        return {};
    QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The log and its index go along: left behind, SQLite would replay the
    // old log into the new file.
    for (const QString &companion : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(m_path + companion))
            continue;
        // A companion that cannot be renamed is deleted instead; the move is given up only when
        // both fail, since the old log would then still lie beside the new file.
        if (!QFile::rename(m_path + companion, aside + companion) && !QFile::remove(m_path + companion))
            return {};
        QFile::setPermissions(aside + companion, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return aside;
}

// Makes sure that kv exists with its three columns and that the version is at least schemaVersion.
// With both in order nothing is written; a table with other columns makes the file bad; a missing
// table is created and a lower version raised. A higher version with the right columns is accepted
// as it is.
std::optional<SpService::Problem> SpService::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery q(db);
    const auto failed = [&q](const QString &what) {
        return Problem{what + u": " + q.lastError().text(), meansBadFile(q.lastError())};
    };
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return failed(QStringLiteral("无法读取版本"));
    const int version = q.value(0).toInt();
    // The version alone proves nothing: the table itself is looked at,
    // before anything is written to a file that may go aside.
    if (!q.exec(QStringLiteral("PRAGMA table_info(kv)")))
        return failed(QStringLiteral("无法读取表结构"));
    QStringList columns;
    while (q.next())
        columns.append(q.value(1).toString());
    // table_info returns no rows for a table that does not exist.
    const bool hasTable = !columns.isEmpty();
    // Sorting makes the comparison independent of the column order in the file; the statements in
    // this class name their columns, so that order does not matter to them either.
    columns.sort();
    if (hasTable && columns != QStringList{QStringLiteral("key"), QStringLiteral("kind"), QStringLiteral("value")})
        return Problem{u"数据表的列不符: " + columns.join(u", "), true};
    if (hasTable && version >= schemaVersion)
        return std::nullopt;
    if (!hasTable && version >= schemaVersion)
        LogUtils::printLog(initTag, u"数据库版本为 " + QString::number(version) + u" 却没有数据表，重建数据表", {},
                           LogLevel::Warning, true);
    // Table and version change in one transaction, so a crash in between leaves neither. A version
    // already above schemaVersion is not lowered.
    db.transaction();
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
                               "kind INTEGER NOT NULL, value)"))
        || (version < schemaVersion && !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))) {
        const Problem problem = failed(QStringLiteral("数据库迁移失败"));
        db.rollback();
        return problem;
    }
    if (!db.commit())
        return Problem{u"数据库迁移失败: " + db.lastError().text(), meansBadFile(db.lastError())};
    return std::nullopt;
}

namespace {
// The driver wraps its handle in a QVariant whose data is the address of a sqlite3 pointer, hence
// the double indirection. The type name is checked before the cast; null tells the callers that
// the blob functions cannot be used.
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(handle.constData())
               : nullptr;
}

// Copies a text or blob value between rows of open tables a piece at a time,
// so a huge value never sits in memory whole.
bool copyValue(sqlite3 *handle, const char *fromDb, qint64 fromRow, const char *toDb, qint64 toRow, int bytes)
{
    sqlite3_blob *from = nullptr;
    sqlite3_blob *to = nullptr;
    // sqlite3_blob_close takes null as a no-op, so the guard also serves the return where an open
    // failed.
    const auto close = qScopeGuard([&] {
        sqlite3_blob_close(from);
        sqlite3_blob_close(to);
    });
    // The 0 opens the source for reading, the 1 the target for writing. A blob handle cannot
    // change a value's length, so the target row must already hold a value of the full size.
    if (sqlite3_blob_open(handle, fromDb, "kv", "value", fromRow, 0, &from) != SQLITE_OK
        || sqlite3_blob_open(handle, toDb, "kv", "value", toRow, 1, &to) != SQLITE_OK)
        return false;
    // A value of 2.5 MiB goes in pieces of 1, 1 and 0.5 MiB. For 0 bytes the loop does not run and
    // the copy counts as done.
    QByteArray chunk(std::min(bytes, copyChunkBytes), Qt::Uninitialized);
    for (int at = 0; at < bytes; at += chunk.size()) {
        const int n = std::min(int(chunk.size()), bytes - at);
        if (sqlite3_blob_read(from, chunk.data(), n, at) != SQLITE_OK
            || sqlite3_blob_write(to, chunk.constData(), n, at) != SQLITE_OK)
            return false;
    }
    return true;
}
} // namespace

// Finds the values over maxValueBytes by asking for their size alone, then moves each to the aside
// database. Returns the rowids that could not be moved, for load to skip; nullopt means the scan
// could not be started. Without SQLite's own handle no size can be measured and the list is empty.
std::optional<QList<qint64>> SpService::setOversizedAside()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return QList<qint64>();
    QList<std::pair<qint64, QString>> oversized;
    {
        // The block ends the scan's statement before a row is moved, because moveRowAside has to
        // detach a database afterwards.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // typeof() reads a row's header, never the value itself.
        if (!q.exec(QStringLiteral("SELECT rowid, key FROM kv WHERE typeof(value) IN ('text', 'blob')")))
            return std::nullopt;
        sqlite3_blob *blob = nullptr;
        while (q.next()) {
            const qint64 row = q.value(0).toLongLong();
            // Reopening moves the handle to the row without compiling it again.
            const int rc = blob ? sqlite3_blob_reopen(blob, row)
                                : sqlite3_blob_open(handle, "main", "kv", "value", row, 0, &blob);
            // A handle whose reopening failed is of no more use: it is closed, and the next row
            // opens a new one. The failing row is not measured.
            if (rc != SQLITE_OK) {
                sqlite3_blob_close(blob);
                blob = nullptr;
                continue;
            }
            // A value of exactly maxValueBytes still stays in the store.
            if (sqlite3_blob_bytes(blob) > maxValueBytes)
                oversized.append({row, q.value(1).toString()});
        }
        sqlite3_blob_close(blob);
    }
    QList<qint64> unmoved;
    for (const auto &[row, key] : std::as_const(oversized)) {
        // Shifting by 20 turns bytes into whole MiB: a limit of 8388608 would read as 8 MB.
        const QString reason = u"超过 "_qs + QString::number(maxValueBytes >> 20) + u" MB"_qs;
        if (moveRowAside(key)) {
            LogUtils::printLog(spServiceTag, u"记录 "_qs + key + u" 无法使用（" + reason + u"），已移至 " + m_recordsAside,
                               u"keepAside "_qs + key, LogLevel::Error);
        } else {
            LogUtils::printLog(spServiceTag, u"记录 "_qs + key + u" 无法使用（" + reason + u"）且无法移走，本次不读取",
                               u"keepAside "_qs + key, LogLevel::Error);
            unmoved.append(row);
        }
    }
    // The moved values' pages are free now: give them back to the disk. Not
    // while a row stays unread: VACUUM may renumber the rows.
    QSqlQuery vacuum(db);
    if (!oversized.isEmpty() && unmoved.isEmpty() && !vacuum.exec(QStringLiteral("VACUUM")))
        LogUtils::printLog(spServiceTag, u"数据库压缩失败: "_qs + vacuum.lastError().text(), {}, LogLevel::Warning);
    return unmoved;
}

// Copies one row into the aside database and deletes it from the main one within one transaction,
// so a step that fails rolls both back. m_values is left alone: at start-up load has not filled it
// yet, and keepAside drops the key itself.
bool SpService::moveRowAside(const QString &key)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return false;
    // The name is chosen at the first need and kept, so later rows of this run join the same file.
    if (m_recordsAside.isEmpty())
        m_recordsAside = asideName();
    restrictStoreToOwner(m_recordsAside);
    {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS aside"));
        attach.addBindValue(m_recordsAside);
        if (!attach.exec())
            return false;
    }
    // Declared before the block with the query, the guard runs after that query is gone and the
    // transaction has ended; either one still active on the aside database would block DETACH.
    const auto detach = qScopeGuard([&db] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("DETACH DATABASE aside")))
            LogUtils::printLog(spServiceTag, u"无法分离备用数据库: "_qs + q.lastError().text(), {}, LogLevel::Error);
    });
    bool moved = false;
    {
        QSqlQuery q(db);
        // The aside file gets the same table and version as the main one, so it has the shape that
        // migrate accepts.
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS aside.kv (key TEXT PRIMARY KEY NOT NULL, "
                                   "kind INTEGER NOT NULL, value)"))
            || !q.exec(QStringLiteral("PRAGMA aside.user_version = %1").arg(schemaVersion)) || !db.transaction())
            return false;
        // typeof() stands in for the value, which is not to be loaded here. The three answers are
        // copied out before finish, after which the query has no row to read.
        q.prepare(QStringLiteral("SELECT rowid, kind, typeof(value) FROM main.kv WHERE key = ?"));
        q.addBindValue(key);
        if (q.exec() && q.next()) {
            const qint64 row = q.value(0).toLongLong();
            const int kind = q.value(1).toInt();
            const QString type = q.value(2).toString();
            q.finish();
            // Text and blobs can be huge and are copied in pieces; numbers and nulls are small
            // enough for a plain INSERT from SELECT below.
            if (type == u"text" || type == u"blob") {
                sqlite3_blob *blob = nullptr;
                // -1 remains if the value cannot be opened, and the test bytes >= 0 then keeps the
                // row from being moved.
                int bytes = -1;
                if (sqlite3_blob_open(handle, "main", "kv", "value", row, 0, &blob) == SQLITE_OK)
                    bytes = sqlite3_blob_bytes(blob);
                sqlite3_blob_close(blob);
                // The value's bytes as they are stored; its kind says what they
                // were. A zeroblob from a SELECT would be built whole in memory.
                q.prepare(QStringLiteral("INSERT OR REPLACE INTO aside.kv(key, kind, value) VALUES(?, ?, zeroblob(?))"));
                q.addBindValue(key);
                q.addBindValue(kind);
                q.addBindValue(std::max(bytes, 0));
                // The order counts: the insert first makes a value of zero bytes in the full
                // length, and its new rowid then tells copyValue which row to fill.
                moved = bytes >= 0 && q.exec()
                        && copyValue(handle, "main", row, "aside", sqlite3_last_insert_rowid(handle), bytes);
            } else {
                q.prepare(QStringLiteral("INSERT OR REPLACE INTO aside.kv SELECT key, kind, value FROM main.kv "
                                         "WHERE rowid = ?"));
                q.addBindValue(row);
                moved = q.exec();
            }
            if (moved) {
                // The original is deleted only once its copy is complete.
                q.prepare(QStringLiteral("DELETE FROM main.kv WHERE rowid = ?"));
                q.addBindValue(row);
                moved = q.exec();
            }
        }
        q.finish();
    }
    // A key that is not in the table ends here as well, with moved still false.
    if (!moved || !db.commit()) {
        db.rollback();
        return false;
    }
    QFile::setPermissions(m_recordsAside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Moves one record to the aside database and drops it from memory, so later reads give their
// default. Returns the path of that database, or an empty string if the store is not open, the key
// is not in memory or the move failed; after a failed move the value can still be read.
QString SpService::keepAside(const QString &key, const QString &reason)
{
    if (!m_open || !m_values.contains(key))
        return {};
    if (!moveRowAside(key)) {
        LogUtils::printLog(spServiceTag, u"记录 "_qs + key + u" 无法使用（" + reason + u"）且无法移走",
                           u"keepAside "_qs + key, LogLevel::Error);
        return {};
    }
    m_values.remove(key);
    LogUtils::printLog(spServiceTag, u"记录 "_qs + key + u" 无法使用（" + reason + u"），已移至 " + m_recordsAside,
                       u"keepAside "_qs + key, LogLevel::Error);
    return m_recordsAside;
}

bool SpService::load(const QList<qint64> &skippedRows)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // A value that could not be moved aside is still never read.
    QStringList skipped;
    for (const qint64 row : skippedRows)
        skipped.append(QString::number(row));
    // For the skipped rows 3 and 7 the column becomes CASE WHEN rowid IN (3,7) THEN NULL ELSE
    // value END, so SQLite does not fetch their values.
    const QString value = skipped.isEmpty()
                              ? QStringLiteral("value")
                              : u"CASE WHEN rowid IN ("_qs + skipped.join(u',') + u") THEN NULL ELSE value END"_qs;
    if (!q.exec(u"SELECT key, kind, "_qs + value + u", rowid FROM kv"_qs))
        return false;
    while (q.next()) {
        // Without this the NULL put in for the value would enter memory as a stored one, an empty
        // text for example.
        if (skippedRows.contains(q.value(3).toLongLong()))
            continue;
        const QString key = q.value(0).toString();
        const QVariant value = q.value(2);
        // Each kind is turned into one exact C++ type, because read compares types without
        // converting: an Integer has to go in as qint64.
        switch (q.value(1).toInt()) {
        case Text: m_values.insert(key, value.toString()); break;
        case Integer: m_values.insert(key, value.toLongLong()); break;
        case Flag: m_values.insert(key, value.toLongLong() != 0); break;
        case Real: m_values.insert(key, value.toDouble()); break;
        case TextList: m_values.insert(key, textToList(value.toString())); break;
        default:
            // The row stays in the table; it is only missing from memory, so reads of the key give
            // their default.
            LogUtils::printLog(spServiceTag, u"忽略未知类型的键: " + key);
            break;
        }
    }
    // next() returns false at the end of the rows and on an error alike; the error type tells the
    // two apart.
    return q.lastError().type() == QSqlError::NoError;
}

// Wants the exact type and converts nothing: a key written by setInt and read by getString is
// logged as a mismatch and gives nullopt, so the caller's default applies. A missing key does the
// same without a log line.
template<typename T>
std::optional<T> SpService::read(const QString &key, const char *kindName) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    if (it->metaType() != QMetaType::fromType<T>()) {
        LogUtils::printLog(
            spServiceTag, u"读取类型不符: " + key + u" 不是 " + QLatin1String(kindName), {}, LogLevel::Error);
        return std::nullopt;
    }
    return it->value<T>();
}

QString SpService::getString(const QString &key, const QString &defaultValue) const
{
    // A stored empty text is a value of its own and wins over the default.
    return read<QString>(key, "text").value_or(defaultValue);
}

qint64 SpService::getInt(const QString &key, qint64 defaultValue) const
{
    return read<qint64>(key, "int").value_or(defaultValue);
}

// Accepts a stored flag and also the text true or false in any letter case, so "TRUE" reads as
// true. Other values, the integer 1 among them, give the default, and unlike in read no mismatch
// is logged.
bool SpService::getBool(const QString &key, bool defaultValue) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return defaultValue;
    if (it->metaType() == QMetaType::fromType<bool>())
        return it->toBool();
    if (it->metaType() == QMetaType::fromType<QString>()) {
        const QString lower = it->toString().toLower();
        if (lower == u"true")
            return true;
        if (lower == u"false")
            return false;
    }
    return defaultValue;
}

double SpService::getDouble(const QString &key, double defaultValue) const
{
    return read<double>(key, "double").value_or(defaultValue);
}

QStringList SpService::getList(const QString &key) const
{
    return read<QStringList>(key, "list").value_or(QStringList());
}

bool SpService::contains(const QString &key) const
{
    return m_values.contains(key);
}

QStringList SpService::keysWithPrefix(const QString &prefix) const
{
    QStringList keys;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key().startsWith(prefix))
            keys.append(it.key());
    }
    // Sorted, so callers get the same order whatever order the container keeps.
    keys.sort();
    return keys;
}

// The database comes first and memory second, so after a failed write reads still give the old
// value, as the file does. The value enters memory as it was passed, so its type must be the one
// load produces for that kind: qint64 for Integer, bool for Flag.
bool SpService::write(const QString &key, Kind kind, const QVariant &value)
{
    if (!m_open) {
        LogUtils::printLog(spServiceTag, u"写入失败: 数据库未打开 " + key, {}, LogLevel::Error);
        return false;
    }
    m_upsert->bindValue(0, key);
    m_upsert->bindValue(1, int(kind));
    // A list is stored as JSON text and a flag as 1 or 0; the list a, b becomes ["a","b"], which
    // load turns back into a list.
    m_upsert->bindValue(2, kind == TextList ? QVariant(listToText(value.toStringList()))
                           : kind == Flag   ? QVariant(value.toBool() ? 1 : 0)
                                            : value);
    if (!m_upsert->exec()) {
        LogUtils::printLog(
            spServiceTag, u"写入失败: " + key + u" " + m_upsert->lastError().text(), {}, LogLevel::Error);
        tellWriteFailure();
        return false;
    }
    m_values.insert(key, value);
    return true;
}

void SpService::tellWriteFailure()
{
    if (m_writeFailureTold)
        return;
    m_writeFailureTold = true;
    // Once: a store that refuses one write (a read-only folder, a full disk)
    // refuses the next ones too. Shown once the first page stands.
    FrameScheduler::afterStartup(this, [] {
        NoticeCenter::instance().showToast(QStringLiteral("数据无法保存"),
            QStringLiteral("数据目录无法写入（只读或磁盘已满），本次运行中的更改不会保留"), QStringLiteral("error"),
            writeFailureToastMs);
    });
}

bool SpService::setString(const QString &key, const QString &value)
{
    return write(key, Text, value);
}

bool SpService::setInt(const QString &key, qint64 value)
{
    return write(key, Integer, value);
}

bool SpService::setBool(const QString &key, bool value)
{
    return write(key, Flag, value);
}

bool SpService::setDouble(const QString &key, double value)
{
    return write(key, Real, value);
}

bool SpService::setList(const QString &key, const QStringList &value)
{
    return write(key, TextList, value);
}

// Removing a key that does not exist succeeds, since a DELETE that matches no row is no error.
// Memory follows only after the database has agreed.
bool SpService::remove(const QString &key)
{
    if (!m_open)
        return false;
    m_delete->bindValue(0, key);
    if (!m_delete->exec()) {
        LogUtils::printLog(spServiceTag, u"删除失败: " + key + u" " + m_delete->lastError().text(), {},
                           LogLevel::Error);
        tellWriteFailure();
        return false;
    }
    m_values.remove(key);
    return true;
}

// Adds a checkpoint to remove, which by itself leaves the old value's bytes in the write-ahead
// log. A key not in memory counts as gone already. On false the row may be deleted and only the
// checkpoint have failed.
bool SpService::purge(const QString &key)
{
    if (!m_values.contains(key))
        return true;
    return remove(key) && checkpoint();
}

bool SpService::checkpoint()
{
    if (!m_open)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // TRUNCATE empties the log file too, so no old frame stays readable in it.
    if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next() || q.value(0).toInt() != 0) {
        LogUtils::printLog(spServiceTag, u"检查点失败: " + q.lastError().text(), {}, LogLevel::Error);
        return false;
    }
    return true;
}

bool SpService::clear()
{
    if (!m_open)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(QStringLiteral("DELETE FROM kv"))) {
        LogUtils::printLog(spServiceTag, u"清空失败: " + q.lastError().text(), {}, LogLevel::Error);
        tellWriteFailure();
        return false;
    }
    // Reached only after the DELETE went through, so a failed clear leaves memory and table with
    // the same keys.
    m_values.clear();
    return true;
}
