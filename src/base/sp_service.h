#pragma once

#include "framework/controller.h"
#include "framework/registry.h"
#include "framework/result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>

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

    // Opens the store; a second call fails.
    Status init();
    bool isOpen() const { return m_open; }

    QString getString(const QString &key, const QString &defaultValue = {}) const;
    qint64 getInt(const QString &key, qint64 defaultValue = 0) const;
    // Tolerant: a stored "true"/"false" text in any case counts as a flag.
    bool getBool(const QString &key, bool defaultValue = false) const;
    double getDouble(const QString &key, double defaultValue) const;
    QStringList getList(const QString &key) const;
    bool contains(const QString &key) const;

    bool setString(const QString &key, const QString &value);
    bool setInt(const QString &key, qint64 value);
    bool setBool(const QString &key, bool value);
    bool setDouble(const QString &key, double value);
    bool setList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    // Removes every key of the program.
    bool clear();

    QString databasePath() const { return m_path; }

private:
    enum Kind { Text = 0, Integer = 1, Flag = 2, Real = 3, TextList = 4 };
    bool write(const QString &key, Kind kind, const QVariant &value);
    bool migrate();
    void load();
    template<typename T>
    std::optional<T> read(const QString &key, const char *kindName) const;

    QString m_path;
    QString m_connectionName;
    bool m_open = false;
    QHash<QString, QVariant> m_values;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_delete;
};
