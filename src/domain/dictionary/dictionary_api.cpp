/*
 * Pairs each dictionary POST with the decoder for its answer. Both searches send the same kind of
 * request to one path and differ only in reading the body as one entry or as a list. The
 * case-relation call decodes its envelope first, then its payload.
 */
#include "dictionary_api.h"

#include "base/model/model_factories.h"
#include "base/text_script.h"
#include "domain/dictionary/dictionary_answers.h"
#include "domain/dictionary/dictionary_entry_adapter.h"

namespace {
DictionarySearchRequest searchFor(const QString &text)
{
    // " дом " gives keyword "дом" with `chinese` false; trimming drops only whitespace, so testing
    // the untrimmed text gives the same flag.
    return DictionarySearchRequest{text.trimmed(), TextScript::containsBasicIdeograph(text)};
}

// Only a "data" that is there and not null holds relations: the envelope
// reader would hand the whole answer to the record's reader without one.
Result<ApiResponse<CaseRelationResult>> caseRelationAnswer(const std::optional<Json> &json)
{
    const Result<HintResponse> raw = HintModelFactory::fromJson(json);
    if (!raw)
        return Result<ApiResponse<CaseRelationResult>>::failure(raw.error());
    ApiResponse<CaseRelationResult> response;
    // Copies just the base part of the envelope; `data` stays empty until decoded below.
    static_cast<BaseModel &>(response) = raw.value();
    if (raw->data) {
        // An unreadable payload still returns a response, with the reason in `dataError`; only an
        // unreadable envelope fails the whole result.
        Result<CaseRelationResult> decoded = CaseRelationResult::fromJson(*raw->data);
        if (decoded)
            response.data = std::move(decoded.value());
        else
            response.dataError = decoded.error();
    }
    return response;
}
} // namespace

QCoro::Task<ApiResult<std::optional<DictionaryData>>> DictionaryApi::entry(QString word) const
{
    return post(QStringLiteral("/api/dictionary/search"), searchFor(word).toJson(),
                Envelope::wholeBody([word](const Json &body) -> Result<std::optional<DictionaryData>> {
                    // `word` is captured by value because this function is no coroutine: its
                    // parameter is gone once the task is returned.
                    return DictionaryEntryAdapter::entryFromBody(word, body);
                }));
}

QCoro::Task<ApiResult<QList<SearchResultItem>>> DictionaryApi::matches(QString keyword) const
{
    const DictionarySearchRequest request = searchFor(keyword);
    return post(QStringLiteral("/api/dictionary/search"), request.toJson(),
                Envelope::wholeBody([chinese = request.chinese](const Json &body) -> Result<QList<SearchResultItem>> {
                    return DictionaryAnswers::searchItemsFromBody(body, chinese);
                }));
}

QCoro::Task<ApiResult<CaseRelationResult>> DictionaryApi::caseRelation(QString russianWord) const
{
    return post(QStringLiteral("/api/ai/case-relation"), Json{{"russianWord", toStdString(russianWord)}},
                Envelope::successFlagAnd2000(&caseRelationAnswer));
}
