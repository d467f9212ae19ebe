#include "sp_service.h"

#include "framework/registry.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString initTag = QStringLiteral("SpService init");
const QString tag = QStringLiteral("SpService");
constexpr int schemaVersion = 1;

QString listToText(const QStringList &list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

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
    m_connectionName = QStringLiteral("preferences-%1").arg(quintptr(this), 0, 16);
}

SpService::~SpService()
{
    m_upsert.reset();
    m_delete.reset();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}


Status SpService::init()
{
    if (m_open || QSqlDatabase::contains(m_connectionName))
        return Status::failure(QStringLiteral("SpService 已初始化"));
    LogUtils::printLog(initTag, QStringLiteral("数据库初始化"));
    Paths::ensureDirectory(QFileInfo(m_path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    if (!db.open())
        return Status::failure(u"无法打开数据库: " + db.lastError().text());
    if (!migrate())
        return Status::failure(u"数据库迁移失败: " + db.lastError().text());
    load();
    m_upsert = std::make_unique<QSqlQuery>(db);
    m_upsert->prepare(QStringLiteral("INSERT INTO kv(key, kind, value) VALUES(?, ?, ?) "
                                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"));
    m_delete = std::make_unique<QSqlQuery>(db);
    m_delete->prepare(QStringLiteral("DELETE FROM kv WHERE key = ?"));
    m_open = true;
    LogUtils::printLog(initTag, QStringLiteral("数据库准备完毕"));
    return Status::success();
}

bool SpService::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery q(db);
    // WAL with NORMAL sync: each commit is atomic and survives a crash of the
    // process without an fsync per write.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Removed values (a token moved to the keyring) are overwritten, not left
    // readable in free pages.
    q.exec(QStringLiteral("PRAGMA secure_delete=ON"));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return false;
    const int version = q.value(0).toInt();
    if (version < 1) {
        db.transaction();
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, "
                                   "kind INTEGER NOT NULL, value)"))
            || !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion))) {
            db.rollback();
            return false;
        }
        db.commit();
    }
    return true;
}

void SpService::load()
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT key, kind, value FROM kv")))
        return;
    while (q.next()) {
        const QString key = q.value(0).toString();
        const QVariant value = q.value(2);
        switch (q.value(1).toInt()) {
        case Text: m_values.insert(key, value.toString()); break;
        case Integer: m_values.insert(key, value.toLongLong()); break;
        case Flag: m_values.insert(key, value.toLongLong() != 0); break;
        case Real: m_values.insert(key, value.toDouble()); break;
        case TextList: m_values.insert(key, textToList(value.toString())); break;
        default: LogUtils::printLog(tag, u"忽略未知类型的键: " + key); break;
        }
    }
}

template<typename T>
std::optional<T> SpService::read(const QString &key, const char *kindName) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    if (it->metaType() != QMetaType::fromType<T>()) {
        LogUtils::printLog(tag, u"读取类型不符: " + key + u" 不是 " + QLatin1String(kindName), {}, LogLevel::Error);
        return std::nullopt;
    }
    return it->value<T>();
}

QString SpService::getString(const QString &key, const QString &defaultValue) const
{
    return read<QString>(key, "text").value_or(defaultValue);
}

qint64 SpService::getInt(const QString &key, qint64 defaultValue) const
{
    return read<qint64>(key, "int").value_or(defaultValue);
}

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

bool SpService::write(const QString &key, Kind kind, const QVariant &value)
{
    if (!m_open) {
        LogUtils::printLog(tag, u"写入失败: 数据库未打开 " + key, {}, LogLevel::Error);
        return false;
    }
    m_upsert->bindValue(0, key);
    m_upsert->bindValue(1, int(kind));
    m_upsert->bindValue(2, kind == TextList ? QVariant(listToText(value.toStringList()))
                           : kind == Flag   ? QVariant(value.toBool() ? 1 : 0)
                                            : value);
    if (!m_upsert->exec()) {
        LogUtils::printLog(tag, u"写入失败: " + key + u" " + m_upsert->lastError().text(), {}, LogLevel::Error);
        return false;
    }
    m_values.insert(key, value);
    return true;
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

bool SpService::remove(const QString &key)
{
    if (!m_open)
        return false;
    m_delete->bindValue(0, key);
    if (!m_delete->exec()) {
        LogUtils::printLog(tag, u"删除失败: " + key, {}, LogLevel::Error);
        return false;
    }
    m_values.remove(key);
    return true;
}

bool SpService::clear()
{
    if (!m_open)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.exec(QStringLiteral("DELETE FROM kv"))) {
        LogUtils::printLog(tag, u"清空失败: " + q.lastError().text(), {}, LogLevel::Error);
        return false;
    }
    m_values.clear();
    return true;
}
