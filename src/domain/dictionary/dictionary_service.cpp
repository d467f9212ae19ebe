#include "dictionary_service.h"

#include "base/text_script.h"
#include "domain/dictionary/dictionary_entry_adapter.h"
#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("DictionaryService");
const QString caseRelationSection = QStringLiteral("DictionaryService.queryCaseRelation");

void log(const QString &message)
{
    LogUtils::printLog(tag, message);
}

QString statusOf(const HttpAnswer &answer)
{
    return answer.statusCode ? QString::number(*answer.statusCode) : u"null"_qs;
}

// A 200 answer with a body: the body; otherwise nullptr.
const Json *bodyOf(const ApiResult<Json> &result)
{
    return result.statusCode == 200 ? result.data() : nullptr;
}

// Each runs on its own copy of the API, so the service may go first.
QCoro::Task<std::optional<DictionaryData>> queryFromApi(DictionaryApi api, QString word)
{
    // Named, not a temporary in the await: GCC 12 destroys such temporaries twice.
    DictionarySearchRequest request{word.trimmed(), DictionaryService::isChineseText(word)};
    const ApiResult<Json> result = co_await api.search(std::move(request));
    if (!result.statusCode) {
        LogUtils::printErrorStack(u"API请求异常: " + result.statusText, LogUtils::currentStack(), tag);
        co_return std::nullopt;
    }
    const Json *body = bodyOf(result);
    if (!body) {
        log(u"API请求失败: statusCode=" + statusOf(result));
        co_return std::nullopt;
    }
    co_return DictionaryEntryAdapter::entryFromBody(word, *body);
}

QCoro::Task<QList<SearchResultItem>> searchFromApi(DictionaryApi api, QString keyword)
{
    const bool chinese = DictionaryService::isChineseText(keyword);
    log(u"开始搜索词典列表: " + keyword + u", 是否为中文: " + (chinese ? u"true"_qs : u"false"_qs));
    DictionarySearchRequest request{keyword.trimmed(), chinese};
    const ApiResult<Json> result = co_await api.search(std::move(request));
    if (!result.statusCode) {
        LogUtils::printErrorStack(u"搜索词典列表失败: " + result.statusText, LogUtils::currentStack(), tag);
        co_return {};
    }
    const Json *body = bodyOf(result);
    co_return body ? DictionaryAnswers::searchItemsFromBody(*body, chinese) : QList<SearchResultItem>();
}

QCoro::Task<std::optional<CaseRelationResult>> caseRelationFromApi(DictionaryApi api, QString word)
{
    const ApiResult<Json> result = co_await api.caseRelation(word);
    if (!result.statusCode) {
        LogUtils::printErrorStack(u"查询接格关系异常: " + result.statusText, LogUtils::currentStack(),
                                  caseRelationSection);
        co_return std::nullopt;
    }
    const Json *body = bodyOf(result);
    if (!body) {
        log(u"接格关系查询失败: statusCode=" + statusOf(result));
        co_return std::nullopt;
    }
    co_return DictionaryAnswers::caseRelationFromBody(*body);
}
} // namespace

DictionaryService::DictionaryService(HttpUtils *http) : m_api(http) {}

DictionaryService &DictionaryService::instance()
{
    static DictionaryService service;
    return service;
}

QCoro::Task<std::optional<DictionaryData>> DictionaryService::queryDictionaryByWord(QString word) const
{
    log(u"查询单词详情: " + word);
    return queryFromApi(m_api, std::move(word));
}

QCoro::Task<QList<SearchResultItem>> DictionaryService::searchDictionaryList(QString keyword) const
{
    return searchFromApi(m_api, std::move(keyword));
}

QCoro::Task<std::optional<CaseRelationResult>> DictionaryService::queryCaseRelation(QString russianWord) const
{
    const QString word = russianWord.trimmed();
    if (word.isEmpty()) {
        log(u"接格关系查询：俄语单词为空"_qs);
        return []() -> QCoro::Task<std::optional<CaseRelationResult>> { co_return std::nullopt; }();
    }
    log(u"开始查询接格关系: " + word);
    return caseRelationFromApi(m_api, word);
}

QStringList DictionaryService::getPopularQueries()
{
    return {u"привет"_qs, u"спасибо"_qs,   u"здравствуйте"_qs, u"до свидания"_qs, u"извините"_qs,
            u"пожалуйста"_qs, u"хорошо"_qs, u"медведь"_qs,     u"любовь"_qs,      u"друзьями"_qs};
}

bool DictionaryService::isChineseText(const QString &text)
{
    return TextScript::containsBasicIdeograph(text);
}

namespace DictionaryAnswers {

QList<SearchResultItem> searchItemsFromBody(const Json &body, bool chinese)
{
    const Result<QList<SearchResultItem>> read = decodeRecord<QList<SearchResultItem>>([&] {
        const JsonReader r(body);
        QList<SearchResultItem> items;
        const std::optional<bool> success = r.boolean("success");
        const std::optional<QString> message = r.text("message");
        if (success == false) {
            log(u"后端返回搜索失败: " + message.value_or(u"null"_qs));
            throw DecodeError(message.value_or(u"搜索失败"_qs));
        }
        const Json *data = r.value("data");
        if (!data) {
            log(u"搜索结果为空"_qs);
            return items;
        }
        if (!data->is_array())
            throw DecodeError(JsonReader::kindError("data", "列表"));
        log(u"搜索成功: 找到 " + QString::number(data->size()) + u" 个结果");
        for (const Json &element : *data) {
            if (!element.is_object())
                continue;
            Json copy = element;
            copy["isChinese"] = chinese; // the request knows, not the server
            Result<SearchResultItem> item = SearchResultItem::fromJson(copy);
            if (item)
                items.append(std::move(item.value()));
            else
                log(u"解析搜索结果失败: " + item.error());
        }
        log(u"成功解析 " + QString::number(items.size()) + u" 个有效搜索结果，isChinese="
            + (chinese ? u"true"_qs : u"false"_qs));
        return items;
    });
    if (!read) {
        LogUtils::printErrorStack(u"搜索词典列表失败: " + read.error(), LogUtils::currentStack(), tag);
        return {};
    }
    return read.value();
}

std::optional<CaseRelationResult> caseRelationFromBody(const Json &body)
{
    struct Envelope
    {
        bool success = false;
        std::optional<JsonNumber> code;
        std::optional<QString> message;
        const Json *data = nullptr;
    };
    const Result<Envelope> envelope = decodeRecord<Envelope>([&] {
        const JsonReader r(body);
        return Envelope{r.boolean("success").value_or(false), r.number("code"), r.text("message"), r.value("data")};
    });
    if (!envelope) {
        LogUtils::printErrorStack(u"查询接格关系异常: " + envelope.error(), LogUtils::currentStack(),
                                  caseRelationSection);
        return std::nullopt;
    }
    if (!envelope->success || !envelope->code || !envelope->code->hasValue(2000)) {
        log(u"接格关系查询失败: " + envelope->message.value_or(u"null"_qs) + u" (code: "
            + (envelope->code ? envelope->code->toString() : u"null"_qs) + u')');
        return std::nullopt;
    }
    if (!envelope->data) {
        log(u"接格关系查询成功但无数据（可能是非动词）"_qs);
        return CaseRelationResult();
    }
    log(u"接格关系原始数据: " + jsonText(*envelope->data));
    Result<CaseRelationResult> decoded = CaseRelationResult::fromJson(*envelope->data);
    if (!decoded) {
        LogUtils::printErrorStack(u"接格关系数据解析失败: " + decoded.error(), LogUtils::currentStack(),
                                  caseRelationSection);
        return std::nullopt;
    }
    const QList<CaseRelation> &relations = decoded->caseRelations;
    log(u"接格关系查询成功: 找到 " + QString::number(relations.size()) + u" 个接格关系");
    for (qsizetype i = 0; i < relations.size(); ++i) {
        log(u"接格关系[" + QString::number(i) + u"]: " + relations[i].caseDescription + u", 例句数: "
            + QString::number(relations[i].examples.size()));
        for (qsizetype j = 0; j < relations[i].examples.size(); ++j)
            log(u"  例句[" + QString::number(j) + u"]: " + relations[i].examples[j].russian + u" -> "
                + relations[i].examples[j].chinese);
    }
    return decoded.value();
}

} // namespace DictionaryAnswers
