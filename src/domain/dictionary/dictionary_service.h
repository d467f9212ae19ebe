#pragma once

#include "domain/dictionary/dictionary_api.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

// The dictionary's client of the application server: the entry of a word,
// the list of matches, and a verb's case relations. One request per call,
// nothing kept between calls; nothing fails towards the caller (a failure is
// logged and gives an absent entry or result, or an empty list), and the
// caller decides what the user sees. A call may outlive the service.
class DictionaryService
{
public:
    // nullptr: the shared client.
    explicit DictionaryService(HttpUtils *http = nullptr);

    // The process-wide instance over the shared client.
    static DictionaryService &instance();

    // The entry that a look-up of `word` shows: the match chosen among the
    // server's items and adapted to an entry.
    QCoro::Task<std::optional<DictionaryData>> queryDictionaryByWord(QString word) const;
    // Every match of `keyword`, in server order, each marked with whether the
    // query was Chinese.
    QCoro::Task<QList<SearchResultItem>> searchDictionaryList(QString keyword) const;
    // Absent on any failure; an empty result when the server has nothing
    // (a word that is no verb).
    QCoro::Task<std::optional<CaseRelationResult>> queryCaseRelation(QString russianWord) const;

    // Ten words to start from, in a fixed order.
    static QStringList getPopularQueries();
    // The text holds a basic ideograph (U+4E00–U+9FFF).
    static bool isChineseText(const QString &text);

private:
    DictionaryApi m_api;
};
