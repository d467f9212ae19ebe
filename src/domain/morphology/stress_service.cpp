/*
 * Looks up word stresses over HTTP, with a store of earlier answers in front of the single
 * look-up. Both look-ups refuse bad input first, then wait for the network check, post their JSON,
 * and have `readStressAnswer` decode the body and `answerOf` pick the value or the message. The
 * store is reached through static functions, so a call can still save after its service is gone. A
 * kept record carries its write time as text, from which its age is worked out on reading.
 */
#include "stress_service.h"

#include "base/api.h"
#include "base/http_utils.h"
#include "base/model/iso_date_time.h"
#include "base/network_utils.h"
#include "base/sp_service.h"
#include "framework/clock.h"

#include <QPointer>

namespace {
const QString stressOffline = QStringLiteral("网络连接不可用，请检查网络设置");
const QString stressEmptyAnswer = QStringLiteral("响应数据为空");
constexpr qint64 stressMicrosPerSecond = 1'000'000;


// An answer of null or of no bytes reads as none.
template<typename T> Result<std::optional<T>> readStressAnswer(const std::optional<Json> &json)
{
    if (!json)
        return std::optional<T>();
    if (!json->is_object())
        return Result<std::optional<T>>::failure(QStringLiteral("响应不是 JSON 对象"));
    Result<T> read = T::fromJson(*json);
    if (!read)
        return Result<std::optional<T>>::failure(read.error());
    return std::optional<T>(std::move(read.value()));
}

// The decoded answer, or the message of why there is none.
template<typename T> Result<T> answerOf(const HttpResponse<std::optional<T>> &response)
{
    if (!response.answered())
        return Result<T>::failure(NetworkUtils::getNetworkErrorMessage(response.error));
    if (!response.hasStatus(200))
        return Result<T>::failure(u"API请求失败: " + response.statusText);
    // `body` is an optional within an optional: the inner one is unset when the reader met null,
    // the outer one when there is no decoded value at all. This test comes before the next one so
    // that an answer without bytes gets its own message instead of the general one. The double
    // dereference at the end relies on both.
    if (response.bodyBytes.isEmpty() || (response.body && !*response.body))
        return Result<T>::failure(stressEmptyAnswer);
    if (!response.body)
        return Result<T>::failure(NetworkUtils::getNetworkErrorMessage(NetworkErrorKind::Other));
    return **response.body;
}

HttpPostArgs stressPostArgs()
{
    HttpPostArgs args;
    // Read for each request, so a changed `baseUrl` counts from the next post on.
    args.options = RequestOptions {StressService::baseUrl};
    return args;
}
} // namespace

QString StressService::baseUrl = Api::stressBaseUrl();

StressService::StressService(HttpUtils *http, NetworkCheck networkCheck)
    : m_http(http), m_networkCheck(std::move(networkCheck))
{
    // Calling an empty `std::function` throws, and both look-ups call the check without testing
    // it.
    if (!m_networkCheck)
        m_networkCheck = [] { return NetworkUtils::isNetworkAvailable(); };
}

QCoro::Task<Result<StressResult>> StressService::getStress(QString word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        co_return StressResult::failure(word, QStringLiteral("单词不能为空"));
    // Nothing of this instance is touched after the first wait.
    const QPointer<HttpUtils> http = m_http ? m_http : HttpUtils::instance();
    // The copy lives in the coroutine's frame, so whatever the check captured stays alive while it
    // is awaited.
    const NetworkCheck check = m_networkCheck;
    const Result<bool> online = co_await check();
    if (!online)
        co_return Result<StressResult>::failure(online.error());
    if (!online.value())
        co_return StressResult::failure(word, stressOffline);
    if (std::optional<StressResult> hit = cached(word))
        co_return *hit;
    // Tested only now because the pointer clears itself if the client is destroyed during the
    // wait, and a cache hit needs no client.
    if (!http)
        co_return StressResult::failure(word, NetworkUtils::getNetworkErrorMessage(NetworkErrorKind::Other));

    const QString path = QStringLiteral("/api/stress");
    const Json body {{"word", toStdString(trimmed)}};
    const HttpPostArgs args = stressPostArgs();
    const HttpResponse<std::optional<StressResult>> response
        = co_await http->post(path, body, &readStressAnswer<StressResult>, args);
    const Result<StressResult> answer = answerOf(response);
    if (!answer)
        co_return StressResult::failure(word, answer.error());
    // An answer that decoded but reports no success is still returned, yet not kept, so the next
    // look-up asks again.
    if (answer->success)
        saveToCache(word, *answer);
    co_return answer;
}

QCoro::Task<Result<BatchStressResult>> StressService::getBatchStress(QStringList words)
{
    if (words.isEmpty())
        co_return BatchStressResult::failure(QStringLiteral("单词列表不能为空"));
    // Exactly 100 words pass; 101 are refused before the network check.
    if (words.size() > maxBatchWords)
        co_return BatchStressResult::failure(QStringLiteral("批量查询最多支持100个单词"));
    const QPointer<HttpUtils> http = m_http ? m_http : HttpUtils::instance();
    const NetworkCheck check = m_networkCheck;
    const Result<bool> online = co_await check();
    if (!online)
        co_return Result<BatchStressResult>::failure(online.error());
    if (!online.value())
        co_return BatchStressResult::failure(stressOffline);
    if (!http)
        co_return BatchStressResult::failure(NetworkUtils::getNetworkErrorMessage(NetworkErrorKind::Other));

    Json sent = Json::array();
    for (const QString &word : std::as_const(words))
        sent.push_back(toStdString(word.trimmed()));
    const QString path = QStringLiteral("/api/stress/batch");
    const Json body {{"words", sent}};
    const HttpPostArgs args = stressPostArgs();
    const HttpResponse<std::optional<BatchStressResult>> response
        = co_await http->post(path, body, &readStressAnswer<BatchStressResult>, args);
    const Result<BatchStressResult> answer = answerOf(response);
    if (!answer)
        co_return BatchStressResult::failure(answer.error());
    for (const StressResult &result : answer->results) {
        // Kept under the word the server names, not the one sent: an `originalWord` of "Run"
        // serves a later `getStress` for "run" or "RUN".
        if (result.success)
            saveToCache(result.originalWord, result);
    }
    co_return answer;
}

Result<StressService::Cached> StressService::Cached::fromJson(const Json &json)
{
    if (!json.is_object())
        return Result<Cached>::failure(QStringLiteral("缓存不是 JSON 对象"));
    const auto time = json.find("cacheTime");
    const std::optional<qint64> written = time != json.end() && time->is_string()
        ? IsoDateTime::toEpochMicros(toQString(time->get<std::string>()), IsoDateTime::Form::Extended)
        : std::nullopt;
    // Past this point `time` is known to be a string, which the last line needs to read it again.
    if (!written)
        return Result<Cached>::failure(QStringLiteral("缓存时间无法读取"));
    const auto kept = json.find("result");
    if (kept == json.end() || !kept->is_object())
        return Result<Cached>::failure(QStringLiteral("缓存结果不是 JSON 对象"));
    Result<StressResult> result = StressResult::fromJson(*kept);
    if (!result)
        return Result<Cached>::failure(result.error());
    return Cached{std::move(result.value()), toQString(time->get<std::string>()), *written};
}

Json StressService::Cached::toJson() const
{
    // `writtenMicros` is left out, as `fromJson` derives it from `cacheTime`.
    return Json{{"result", result.toJson()}, {"cacheTime", toStdString(cacheTime)}};
}

const StoredRecord<StressService::Cached> StressService::cachedEntry{StressService::cacheKeys};

QCoro::Task<void> StressService::clearCache()
{
    // Nothing here waits, and a QCoro task starts at once, so the removal is over when the call
    // returns.
    if (SpService *store = SpService::to()) {
        for (const QString &key : store->keysWithPrefix(cachePrefix))
            store->remove(key);
    }
    co_return;
}

std::optional<StressResult> StressService::cached(const QString &word)
{
    SpService *store = SpService::to();
    const std::optional<Cached> record = cachedEntry.read(store, word.toLower());
    if (!record)
        return std::nullopt;
    // Both sides are microseconds: the lifetime is 604,800 s × 1,000,000 = 604,800,000,000. An
    // entry exactly seven days old has expired.
    if (Clock::current().nowMs() * 1000 >= record->writtenMicros + cacheLifetimeSeconds * stressMicrosPerSecond) {
        cachedEntry.remove(store, word.toLower());
        return std::nullopt;
    }
    return record->result;
}

void StressService::saveToCache(const QString &word, const StressResult &result)
{
    // `writtenMicros` stays 0 in this temporary record; only the time text is written.
    cachedEntry.write(SpService::to(), Cached{result, IsoDateTime::toLocalText(Clock::current().nowMs() * 1000)},
                       word.toLower());
}
