#pragma once

#include "domain/dictionary/dictionary_data.h"

#include <functional>

// The body of the dictionary search call.
struct DictionarySearchRequest
{
    QString keyword; // trimmed
    bool chinese = false; // the query holds a basic ideograph

    Json toJson() const;
};

// The other answer shape of the search call: entries in their own form.
// The count and the flag are checked but nothing reads them.
struct DictionarySearchResult
{
    QList<DictionaryData> results;
    qint64 totalCount = 0;
    bool hasMore = false;

    static Result<DictionarySearchResult> fromJson(const Json &json);
    bool operator==(const DictionarySearchResult &) const = default;
};

// One match of the search list, in the server's list-item form.
struct SearchResultItem
{
    Q_GADGET
    QML_VALUE_TYPE(searchResultItem)
    Q_PROPERTY(QString queryWord MEMBER queryWord CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(bool isChinese MEMBER isChinese CONSTANT)
    Q_PROPERTY(bool isSpellSuggestion MEMBER isSpellSuggestion CONSTANT)
    Q_PROPERTY(QString russianWord READ russianWord CONSTANT)
    Q_PROPERTY(QString displayTitle READ displayTitle CONSTANT)
    Q_PROPERTY(QString displaySubtitle READ displaySubtitle CONSTANT)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeechText CONSTANT)
    Q_PROPERTY(QString pronunciation READ pronunciationText CONSTANT)

public:
    std::optional<qint64> id;
    QString queryWord;
    QString translation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> pronunciation;
    std::optional<QString> originalForm;
    std::optional<QString> russian;
    bool isChinese = false; // the query that found it was Chinese
    bool isSpellSuggestion = false;

    QString russianWord() const { return russian && !russian->isEmpty() ? *russian : queryWord; }
    QString displayTitle() const { return isChinese ? russianWord() : queryWord; }
    QString displaySubtitle() const { return isChinese ? queryWord : translation; }
    QString partOfSpeechText() const { return partOfSpeech.value_or(QString()); }
    QString pronunciationText() const { return pronunciation.value_or(QString()); }
    QString toString() const;

    static Result<SearchResultItem> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const SearchResultItem &) const = default;
};

// The dictionary's own reading of the envelope, for the other answer shape:
// strict kinds, and the decoder runs only on a non-null "data".
template<typename T>
struct DictionaryApiResponse
{
    bool success = false;
    QString message;
    qint64 code = 0;
    std::optional<T> data;

    static Result<DictionaryApiResponse> fromJson(const Json &json, const std::function<Result<T>(const Json &)> &decode)
    {
        return decodeRecord<DictionaryApiResponse>([&] {
            const JsonReader r(json);
            DictionaryApiResponse response;
            response.success = r.boolean("success").value_or(false);
            response.message = r.text("message").value_or(QString());
            response.code = r.integer("code").value_or(0);
            if (const Json *payload = r.value("data")) {
                Result<T> decoded = decode(*payload);
                if (!decoded)
                    throw DecodeError(decoded.error());
                response.data = std::move(decoded.value());
            }
            return response;
        });
    }
};
