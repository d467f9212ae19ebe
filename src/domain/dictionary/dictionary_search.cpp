/*
 * Turns the search call's request into JSON, and its answers from JSON into records. Both decoders
 * run inside decodeRecord, pick their fields out through a JsonReader and hand back a Result. A
 * list item can also be written out again, under the same keys it is read from, so a renamed key
 * has to change in both directions.
 */
#include "dictionary_search.h"

Json DictionarySearchRequest::toJson() const
{
    return Json{{"keyword", toStdString(keyword)}, {"chinese", chinese}};
}

Result<DictionarySearchResult> DictionarySearchResult::fromJson(const Json &json)
{
    return decodeRecord<DictionarySearchResult>([&] {
        const JsonReader r(json);
        DictionarySearchResult result;
        // An absent list, count or flag reads as empty, 0 or false, so the answer need not carry
        // them.
        result.results = r.records<DictionaryData>("results").value_or(QList<DictionaryData>());
        result.totalCount = r.integer("total_count").value_or(0);
        result.hasMore = r.boolean("has_more").value_or(false);
        return result;
    });
}

QString SearchResultItem::toString() const
{
    return u"SearchResultItem(displayTitle: " + displayTitle() + u", displaySubtitle: " + displaySubtitle()
           + u", partOfSpeech: " + partOfSpeech.value_or(u"null"_qs)
           + u", isChinese: " + (isChinese ? u"true"_qs : u"false"_qs) + u')';
}

Result<SearchResultItem> SearchResultItem::fromJson(const Json &json)
{
    return decodeRecord<SearchResultItem>([&] {
        const JsonReader r(json);
        SearchResultItem item;
        // The id and the four optional texts stay absent when not sent, so absent and empty remain
        // distinct; queryWord and translation fall back to empty text.
        item.id = r.integer("id");
        item.queryWord = r.text("queryWord").value_or(QString());
        item.translation = r.text("translation").value_or(QString());
        item.partOfSpeech = r.text("partOfSpeech");
        item.pronunciation = r.text("pronunciation");
        item.originalForm = r.text("originalForm");
        item.russian = r.text("russian");
        item.isChinese = r.boolean("isChinese").value_or(false);
        item.isSpellSuggestion = r.boolean("isSpellSuggestion").value_or(false);
        return item;
    });
}

Json SearchResultItem::toJson() const
{
    Json out = Json::object();
    // Each key is written whether or not its field holds a value.
    out["id"] = JsonWrite::value(id);
    out["queryWord"] = toStdString(queryWord);
    out["translation"] = toStdString(translation);
    out["partOfSpeech"] = JsonWrite::value(partOfSpeech);
    out["pronunciation"] = JsonWrite::value(pronunciation);
    out["originalForm"] = JsonWrite::value(originalForm);
    out["russian"] = JsonWrite::value(russian);
    out["isChinese"] = isChinese;
    out["isSpellSuggestion"] = isSpellSuggestion;
    return out;
}
