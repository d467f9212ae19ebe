/*
 * Sends the dictionary's look-ups to the server and reduces each outcome to a value the caller can
 * use without handling errors. The public methods are not coroutines themselves: they log, then
 * return the task of a free function that takes the API by value. That keeps `this` out of the
 * coroutine frame, so a pending request does not depend on the service object. Failures are told
 * apart in the log, while the caller gets an absent value or an empty list.
 */
#include "dictionary_service.h"

#include "base/text_script.h"
#include "logging/log_utils.h"

namespace {
const QString dictionaryServiceTag = QStringLiteral("DictionaryService");
// Error stacks of the case relation query go under this label; its ordinary lines stay under the
// service tag.
const QString caseRelationSection = QStringLiteral("DictionaryService.queryCaseRelation");

void dictionaryServiceLog(const QString &message)
{
    LogUtils::printLog(dictionaryServiceTag, message);
}

// Each runs on its own copy of the API, so the service may go first.
QCoro::Task<std::optional<DictionaryData>> queryFromApi(DictionaryApi api, QString word)
{
    const ApiResult<std::optional<DictionaryData>> result = co_await api.entry(word);
    if (!result.answered()) {
        LogUtils::printErrorStack(u"API请求异常: " + result.statusText, LogUtils::currentStack(), dictionaryServiceTag);
        co_return std::nullopt;
    }
    if (!result.isSuccess()) {
        dictionaryServiceLog(u"API请求失败: statusCode=" + result.statusCodeText());
        co_return std::nullopt;
    }
    // The data is itself optional, so a successful answer may still hold no entry; the caller sees
    // the same nullopt as after a failure.
    co_return *result.data();
}

QCoro::Task<QList<SearchResultItem>> searchFromApi(DictionaryApi api, QString keyword)
{
    // Needed for the log line only; the API call gets the keyword alone.
    const bool chinese = DictionaryService::isChineseText(keyword);
    dictionaryServiceLog(u"开始搜索词典列表: " + keyword + u", 是否为中文: " + (chinese ? u"true"_qs : u"false"_qs));
    const ApiResult<QList<SearchResultItem>> result = co_await api.matches(keyword);
    if (!result.answered()) {
        LogUtils::printErrorStack(
            u"搜索词典列表失败: " + result.statusText, LogUtils::currentStack(), dictionaryServiceTag);
        co_return {};
    }
    co_return result.dataOr({});
}

// Writes one line for the total, one per relation and one per example: two relations with 1 and 3
// examples give 1 + 2 + 4 = 7 lines.
void logCaseRelations(const CaseRelationResult &result)
{
    const QList<CaseRelation> &relations = result.caseRelations;
    dictionaryServiceLog(u"接格关系查询成功: 找到 " + QString::number(relations.size()) + u" 个接格关系");
    for (qsizetype i = 0; i < relations.size(); ++i) {
        dictionaryServiceLog(u"接格关系[" + QString::number(i) + u"]: " + relations[i].caseDescription + u", 例句数: "
            + QString::number(relations[i].examples.size()));
        for (qsizetype j = 0; j < relations[i].examples.size(); ++j)
            dictionaryServiceLog(u"  例句[" + QString::number(j) + u"]: " + relations[i].examples[j].russian + u" -> "
                + relations[i].examples[j].chinese);
    }
}

QCoro::Task<std::optional<CaseRelationResult>> caseRelationFromApi(DictionaryApi api, QString word)
{
    const ApiResult<CaseRelationResult> result = co_await api.caseRelation(word);
    switch (result.outcome()) {
    case ApiOutcome::Network:
    case ApiOutcome::Timeout:
        LogUtils::printErrorStack(u"查询接格关系异常: " + result.statusText, LogUtils::currentStack(),
                                  caseRelationSection);
        co_return std::nullopt;
    case ApiOutcome::Server:
        // A good status with a non-empty body means the body could not be decoded, so the decode
        // error is logged; otherwise the status code says more.
        if (result.ok() && !result.bodyBytes.isEmpty())
            LogUtils::printErrorStack(u"查询接格关系异常: " + result.decodeError, LogUtils::currentStack(),
                                      caseRelationSection);
        else
            dictionaryServiceLog(u"接格关系查询失败: statusCode=" + result.statusCodeText());
        co_return std::nullopt;
    case ApiOutcome::Refused:
    case ApiOutcome::SessionEnded:
        dictionaryServiceLog(u"接格关系查询失败: " + result.body->message.value_or(u"null"_qs) + u" (code: "
                             + result.codeText() + u')');
        co_return std::nullopt;
    case ApiOutcome::Success:
        break;
    }
    // Checked before the missing-data case, so a payload that failed to parse is reported as a
    // failure and not as an empty result.
    if (!result.dataError().isEmpty()) {
        LogUtils::printErrorStack(u"接格关系数据解析失败: " + result.dataError(), LogUtils::currentStack(),
                                  caseRelationSection);
        co_return std::nullopt;
    }
    if (!result.data()) {
        dictionaryServiceLog(u"接格关系查询成功但无数据（可能是非动词）"_qs);
        // An empty result, not nullopt: the caller can tell "nothing for this word" from a failed
        // query.
        co_return CaseRelationResult();
    }
    logCaseRelations(*result.data());
    const CaseRelationResult relations = *result.data();
    co_return relations;
}
} // namespace

DictionaryService::DictionaryService(HttpUtils *http) : m_api(http) {}

DictionaryService &DictionaryService::instance()
{
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static DictionaryService service;
    return service;
}

QCoro::Task<std::optional<DictionaryData>> DictionaryService::queryDictionaryByWord(QString word) const
{
    // Logged before the word is moved into the task, as it may be empty afterwards.
    dictionaryServiceLog(u"查询单词详情: " + word);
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
        dictionaryServiceLog(u"接格关系查询：俄语单词为空"_qs);
        // A blank word sends no request. This function uses a plain return, so it cannot co_return
        // itself; the small lambda supplies a finished task instead. It captures nothing, so the
        // closure may vanish at once.
        return []() -> QCoro::Task<std::optional<CaseRelationResult>> { co_return std::nullopt; }();
    }
    dictionaryServiceLog(u"开始查询接格关系: " + word);
    return caseRelationFromApi(m_api, word);
}

QStringList DictionaryService::getPopularQueries()
{
    return {u"привет"_qs, u"спасибо"_qs,   u"здравствуйте"_qs, u"до свидания"_qs, u"извините"_qs,
            u"пожалуйста"_qs, u"хорошо"_qs, u"медведь"_qs,     u"любовь"_qs,      u"друзьями"_qs};
}

// One ideograph is enough: a text mixing Russian and Chinese counts as Chinese here.
bool DictionaryService::isChineseText(const QString &text)
{
    return TextScript::containsBasicIdeograph(text);
}
