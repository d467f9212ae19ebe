#pragma once

#include "base/model/json_fields.h"
#include "base/sp_service.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// Where a value lives in the store. Values kept per user (or per word, per
// day window) put their owner into the key: by default in front of the
// name ("<user id>isCardTiltEnabled"), or between a text before and after
// it ("leaderboard_cache_<user id>", "learning_statistics_<user id>_today").
struct StoredKey
{
    const char *before = "";
    const char *after = "";

    constexpr StoredKey(const char *name) : after(name) {}
    static constexpr StoredKey around(const char *before, const char *after = "")
    {
        StoredKey key("");
        key.before = before;
        key.after = after;
        return key;
    }

    QString of(const QString &owner = {}) const;
    // Every key of this entry whatever its owner, for clearing them all.
    QString prefix() const { return QLatin1String(before); }
};

// One setting or mark of the program: its key, its type and its default,
// declared once beside its feature. Without a store a read gives the
// default and a write fails.
template<typename T>
class StoredValue
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, qint64>
                      || std::is_same_v<T, double> || std::is_same_v<T, QString> || std::is_same_v<T, QStringList>,
                  "the store keeps flags, integers, reals, texts and text lists");

public:
    StoredValue(StoredKey key, T fallback = T()) : m_key(key), m_fallback(std::move(fallback)) {}

    QString key(const QString &owner = {}) const { return m_key.of(owner); }
    const StoredKey &storedKey() const { return m_key; }
    const T &fallback() const { return m_fallback; }

    T read(const SpService *store, const QString &owner = {}) const
    {
        if (!store)
            return m_fallback;
        const QString k = key(owner);
        if constexpr (std::is_same_v<T, bool>)
            return store->getBool(k, m_fallback);
        else if constexpr (std::is_same_v<T, int>)
            return int(store->getInt(k, m_fallback));
        else if constexpr (std::is_same_v<T, qint64>)
            return store->getInt(k, m_fallback);
        else if constexpr (std::is_same_v<T, double>)
            return store->getDouble(k, m_fallback);
        else if constexpr (std::is_same_v<T, QString>)
            return store->getString(k, m_fallback);
        else
            return store->contains(k) ? store->getList(k) : m_fallback;
    }

    bool write(SpService *store, const T &value, const QString &owner = {}) const
    {
        if (!store)
            return false;
        const QString k = key(owner);
        if constexpr (std::is_same_v<T, bool>)
            return store->setBool(k, value);
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>)
            return store->setInt(k, value);
        else if constexpr (std::is_same_v<T, double>)
            return store->setDouble(k, value);
        else if constexpr (std::is_same_v<T, QString>)
            return store->setString(k, value);
        else
            return store->setList(k, value);
    }

    bool isStored(const SpService *store, const QString &owner = {}) const
    {
        return store && store->contains(key(owner));
    }
    bool remove(SpService *store, const QString &owner = {}) const { return store && store->remove(key(owner)); }

private:
    StoredKey m_key;
    T m_fallback;
};

namespace StoredRecordRead {
// The JSON under `key`: nullopt when the key is absent or holds "" or JSON
// null; a text that is no JSON or over a bound is kept aside first.
std::optional<Json> json(SpService &store, const QString &key);
} // namespace StoredRecordRead

// A record kept as JSON text under a key: its type, its key, its decoder and
// its writer. An unreadable value goes one way: moved, as stored, beside the
// store (SpService::keepAside, one log line), so nothing of it is lost, and
// the feature goes on from its fallback. A decoder that reads a value in part
// names what it left out: the value is kept aside as stored and the feature
// goes on with the part read.
template<typename T>
class StoredRecord
{
    static constexpr bool ReadsJson = requires(const Json &json) { T::fromJson(json); };
    static constexpr bool WritesJson = requires(const T &value) { value.toJson(); };

public:
    using Decode = Result<T> (*)(const Json &);
    // Fills `leftOut` with what it could not read, and reads the rest.
    using DecodeInPart = Result<T> (*)(const Json &, QString &leftOut);
    using Encode = Json (*)(const T &);

    // Without a decoder, T::fromJson of a JSON object; without a writer, T::toJson.
    explicit StoredRecord(StoredKey key)
        requires ReadsJson && WritesJson
        : m_key(key)
    {
    }
    StoredRecord(StoredKey key, Encode encode)
        requires ReadsJson
        : m_key(key), m_encode(encode)
    {
    }
    StoredRecord(StoredKey key, Decode decode)
        requires WritesJson
        : m_key(key), m_decode(decode)
    {
    }
    StoredRecord(StoredKey key, Decode decode, Encode encode) : m_key(key), m_decode(decode), m_encode(encode) {}
    StoredRecord(StoredKey key, DecodeInPart decode, Encode encode)
        : m_key(key), m_decodeInPart(decode), m_encode(encode)
    {
    }

    QString key(const QString &owner = {}) const { return m_key.of(owner); }
    const StoredKey &storedKey() const { return m_key; }

    // nullopt when nothing usable is stored.
    std::optional<T> read(SpService *store, const QString &owner = {}) const
    {
        if (!store)
            return std::nullopt;
        const QString k = key(owner);
        const std::optional<Json> json = StoredRecordRead::json(*store, k);
        if (!json)
            return std::nullopt;
        QString leftOut;
        Result<T> value = decode(*json, leftOut);
        if (!value) {
            store->keepAside(k, value.error());
            return std::nullopt;
        }
        if (!leftOut.isEmpty())
            store->keepAside(k, leftOut);
        return std::move(value.value());
    }

    bool write(SpService *store, const T &value, const QString &owner = {}) const
    {
        return store && store->setString(key(owner), jsonText(encode(value)));
    }
    bool isStored(const SpService *store, const QString &owner = {}) const
    {
        return store && store->contains(key(owner));
    }
    bool remove(SpService *store, const QString &owner = {}) const { return store && store->remove(key(owner)); }

    Result<T> decode(const Json &json, QString &leftOut) const
    {
        try {
            if (m_decodeInPart)
                return m_decodeInPart(json, leftOut);
            if (m_decode)
                return m_decode(json);
            if constexpr (ReadsJson) {
                if (!json.is_object())
                    return Result<T>::failure(QStringLiteral("不是 JSON 对象"));
                return T::fromJson(json);
            }
            return Result<T>::failure(QString()); // never: a record without T::fromJson is given a decoder
        } catch (const Json::exception &e) {
            return Result<T>::failure(QString::fromUtf8(e.what()));
        }
    }
    Json encode(const T &value) const
    {
        if (m_encode)
            return m_encode(value);
        if constexpr (WritesJson)
            return value.toJson();
        return Json(); // never: a record without T::toJson is given a writer
    }

private:
    StoredKey m_key;
    Decode m_decode = nullptr;
    DecodeInPart m_decodeInPart = nullptr;
    Encode m_encode = nullptr;
};
