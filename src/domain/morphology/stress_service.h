#pragma once

#include "base/stored_entry.h"
#include "domain/morphology/stress_result.h"
#include "framework/result.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class HttpUtils;

// The stress server's client: POSTs through the shared client (its
// headers, retries and time-out apply) to the server's own base address.
// Single answers that succeed, and every successful answer of a batch, are
// kept in the store for 7 days under "stress_cache_" + the word in lower
// case, and answer later single look-ups; a batch always asks the server.
// Every failure of the look-up is an unsuccessful result with its Chinese
// message; the Result fails only when the network check itself failed (no
// answer either way). An instance keeps nothing but its client and check,
// so any number share the one cache, and a call may outlive its instance.
class StressService
{
public:
    // Whether the network is up; a failure is the check's own.
    using NetworkCheck = std::function<QCoro::Task<Result<bool>>()>;

    // QUEYAN_STRESS_BASE_URL; tests point it at a fake.
    static QString baseUrl;
    static constexpr qsizetype maxBatchWords = 100;
    static constexpr qint64 cacheLifetimeSeconds = 7 * 24 * 60 * 60;
    // Under the word in lower case.
    static inline const StoredKey cacheKeys = StoredKey::around("stress_cache_");
    static inline const QString cachePrefix = cacheKeys.prefix();
    // One cached answer and when it was written.
    struct Cached
    {
        StressResult result;
        QString cacheTime; // local ISO 8601 text
        qint64 writtenMicros = 0;
        static Result<Cached> fromJson(const Json &json);
        Json toJson() const;
    };
    static const StoredRecord<Cached> cachedEntry; // under cacheKeys

    // nullptr: the shared client; no check: the program's reachability check.
    explicit StressService(HttpUtils *http = nullptr, NetworkCheck networkCheck = {});
    virtual ~StressService() = default;

    // Sent trimmed; a blank word is refused unsent. The network is checked
    // before the cache, so offline even a cached word fails. The cache key
    // keeps the word as given, blanks included.
    virtual QCoro::Task<Result<StressResult>> getStress(QString word);
    // At most maxBatchWords words, each sent trimmed, duplicates too.
    virtual QCoro::Task<Result<BatchStressResult>> getBatchStress(QStringList words);

    // Removes every cached stress answer; needs no instance, as every
    // instance shares the one store.
    static QCoro::Task<void> clearCache();

    static QString cacheKey(const QString &word) { return cacheKeys.of(word.toLower()); }
    // The answer kept for `word`; an expired entry is removed, one that does
    // not read is a miss and is kept aside by the store.
    static std::optional<StressResult> cached(const QString &word);
    // Written with the clock's local time; without a store, nothing.
    static void saveToCache(const QString &word, const StressResult &result);

private:
    HttpUtils *m_http;
    NetworkCheck m_networkCheck;
};
