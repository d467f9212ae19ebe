/*
 * Picks one dictionary entry out of a parsed search answer. entryFromBody looks for a list under
 * "data" and passes it to matchEntry, which adapts the items one by one through
 * adaptApiDataToModel and ranks them by headword; a body without such a list is tried as the
 * result shape instead. Each item carries flat fields and may carry detailed content in
 * "contentJson", whose values take precedence where both exist. The content readers throw
 * DecodeError on a value of the wrong kind, so they have to run inside decodeRecord, which
 * adaptApiDataToModel provides. An item that cannot be adapted is logged or skipped, and the
 * search goes on with the next.
 */
#include "dictionary_entry_adapter.h"

#include "domain/dictionary/dictionary_search.h"
#include "logging/log_utils.h"

#include <QRegularExpression>

namespace DictionaryEntryAdapter {

namespace {
const QString dictionaryEntryAdapterTag = QStringLiteral("DictionaryService");

void dictionaryEntryAdapterLog(const QString &message)
{
    LogUtils::printLog(dictionaryEntryAdapterTag, message);
}

// A value of the content: present when the content is and the key holds a
// value. Nested values must be objects.
const Json *contentValue(const std::optional<Json> &content, const char *key)
{
    if (!content)
        return nullptr;
    return JsonReader(*content).value(key);
}

// Missing and null give an absent reader, but any other value that is no object throws. The throw
// costs the whole item and not just this part, because it is caught only in adaptApiDataToModel.
std::optional<JsonReader> contentObject(const std::optional<Json> &content, const char *key)
{
    const Json *value = contentValue(content, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        throw DecodeError(JsonReader::kindError(key, "对象"));
    return JsonReader(*value);
}

// Absent content reads like content without the key, so callers can chain value_or to the item's
// flat field without testing for content first.
std::optional<QString> contentText(const std::optional<Json> &content, const char *key)
{
    return content ? JsonReader(*content).text(key) : std::nullopt;
}

QString entryTextOr(const JsonReader &r, const char *key)
{
    return r.text(key).value_or(QString());
}

// A list gives one example per element; an element that is no object an empty one.
QList<Example> buildExamplesFromData(const JsonReader &usage, const char *key)
{
    QList<Example> examples;
    const Json *list = usage.value(key);
    // More lenient than the Usage decoder: a value that is not a list counts as no examples and
    // does not fail the item.
    if (!list || !list->is_array())
        return examples;
    for (const Json &element : *list) {
        if (element.is_object()) {
            const JsonReader r(element);
            examples.append(Example {entryTextOr(r, "russian"), entryTextOr(r, "chinese")});
        } else {
            examples.append(Example());
        }
    }
    return examples;
}

// Always returns a record, so entries adapted from a list item have `usage` set even without
// content. Whoever shows them has to test the inner lists, not just the optional.
Usage buildUsageFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<JsonReader> usage = contentObject(content, "usage");
    if (!usage)
        return Usage();
    return Usage{buildExamplesFromData(*usage, "examples"), buildExamplesFromData(*usage, "expressions"),
                 buildExamplesFromData(*usage, "contexts")};
}

// Like the usage, this is never absent for an adapted item; hasAnyWords tells whether there is
// something to show.
RelatedWords buildRelatedWordsFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<JsonReader> related = contentObject(content, "related_words");
    if (!related)
        return RelatedWords();
    return RelatedWords{related->textList("synonyms"), related->textList("antonyms"),
                        related->textList("word_family")};
}

// Stays absent without its object, unlike usage and related words, because the explanation card is
// shown on presence alone. An empty record here would open an empty card.
std::optional<AIExplanation> buildAIExplanationFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<JsonReader> ai = contentObject(content, "ai_explanation");
    if (!ai)
        return std::nullopt;
    return AIExplanation {entryTextOr(*ai, "detailed_meaning"), entryTextOr(*ai, "usage_guide"),
        entryTextOr(*ai, "learning_tips"), entryTextOr(*ai, "common_mistakes")};
}

std::optional<SentenceAnalysis> buildSentenceAnalysisFromDetailedData(const std::optional<Json> &content)
{
    const std::optional<JsonReader> analysis = contentObject(content, "sentence_analysis");
    if (!analysis)
        return std::nullopt;
    return SentenceAnalysis {entryTextOr(*analysis, "direct_translation"), entryTextOr(*analysis, "grammar_analysis"),
        entryTextOr(*analysis, "structure"), analysis->textList("idioms_explained")};
}

// A transcription in the content wins as it stands, even when it is empty, and is not cleaned.
// Only the flat pronunciation of the item goes through cleanPronunciation.
QString transcriptionOf(const std::optional<Json> &content, const std::optional<QString> &itemPronunciation)
{
    if (const std::optional<JsonReader> pronunciation = contentObject(content, "pronunciation"))
        if (std::optional<QString> transcription = pronunciation->text("transcription"))
            return *transcription;
    if (itemPronunciation && !itemPronunciation->isEmpty())
        return cleanPronunciation(*itemPronunciation);
    return {};
}

// The item's part of speech is set first as the fallback and replaced only if the content names
// one. Gender, case, tense and inflections have no flat counterpart and come from the content
// alone.
Grammar grammarOf(const std::optional<Json> &content, const std::optional<QString> &itemPartOfSpeech)
{
    Grammar grammar;
    grammar.partOfSpeech = itemPartOfSpeech;
    if (const std::optional<JsonReader> g = contentObject(content, "grammar")) {
        if (std::optional<QString> partOfSpeech = g->text("part_of_speech"))
            grammar.partOfSpeech = partOfSpeech;
        grammar.gender = g->text("gender");
        grammar.grammaticalCase = g->text("case");
        grammar.tense = g->text("tense");
        grammar.inflections = parseInflections(g->value("inflections"));
    }
    return grammar;
}

// The result shape: entries in their own form, the first one taken as it is.
std::optional<DictionaryData> entryFromResultShape(const Json &body)
{
    const auto decoded = DictionaryApiResponse<DictionarySearchResult>::fromJson(body, &DictionarySearchResult::fromJson);
    if (!decoded) {
        dictionaryEntryAdapterLog(u"备用解析也失败: " + decoded.error());
        return std::nullopt;
    }
    // The order matters: `data` is tested before its results are read, and the results before
    // first() is called, which needs a list that is not empty. The headword is not compared with
    // the query on this path.
    if (!decoded->success || decoded->code != 2000 || !decoded->data || decoded->data->results.isEmpty())
        return std::nullopt;
    dictionaryEntryAdapterLog(u"备用解析成功，找到 " + QString::number(decoded->data->results.size()) + u" 个结果");
    return decoded->data->results.first();
}

// A value of an object as text, whatever its kind; `missing` when absent.
QString textFormOf(const Json &object, const char *key, const QString &missing = {})
{
    return JsonReader(object).textForm(key).value_or(missing);
}
} // namespace

std::optional<DictionaryData> entryFromBody(const QString &word, const Json &body)
{
    // Stays null both for a body that is no object and for a missing "data"; the error text below
    // tells the cases apart.
    const Json *items = nullptr;
    if (body.is_object())
        items = JsonReader(body).value("data");
    if (!items || !items->is_array()) {
        const QString error = !body.is_object() ? u"响应不是 JSON 对象"_qs
                                                : !items ? u"缺少 data 字段"_qs : u"data 不是列表"_qs;
        // Logged before the second shape is tried, so this error can appear in the log although
        // the look-up then succeeds.
        LogUtils::printErrorStack(
            u"API响应数据解析失败: " + error, LogUtils::currentStack(), dictionaryEntryAdapterTag);
        return entryFromResultShape(body);
    }
    dictionaryEntryAdapterLog(u"API响应数据: 找到 " + QString::number(items->size()) + u" 个结果");
    // An empty list is a valid answer without hits, so the result shape is not tried for it.
    if (items->empty()) {
        dictionaryEntryAdapterLog(u"API查询成功但无结果数据"_qs);
        return std::nullopt;
    }
    return matchEntry(word, *items);
}

// Goes through the items once. An exact headword ends the loop; a headword containing the word
// replaces an earlier one of that kind; of the rest only the first is kept. For the query "дом"
// and the headwords "сад", "домик", "домашний", fallback is "сад" and partial ends as "домашний",
// which is returned. The comparison is case-sensitive, so "Дом" does not match "дом".
std::optional<DictionaryData> matchEntry(const QString &word, const Json &items)
{
    dictionaryEntryAdapterLog(u"开始数据匹配，查询词: " + word + u", 结果数量: " + QString::number(items.size()));
    std::optional<DictionaryData> exact, partial, fallback;
    std::optional<QString> headword;
    int position = 0;
    for (const Json &item : items) {
        // Counted before the checks, so the number in the log is the item's place in the list,
        // from 1, even after skipped items.
        ++position;
        if (!item.is_object()) {
            dictionaryEntryAdapterLog(u"数据适配失败: 第" + QString::number(position) + u"个结果不是 JSON 对象");
            continue;
        }
        dictionaryEntryAdapterLog(u"处理第" + QString::number(position) + u"个结果: queryWord="
            + textFormOf(item, "queryWord", u"null"_qs) + u", translation="
            + textFormOf(item, "translation", u"null"_qs));
        std::optional<DictionaryData> entry = adaptApiDataToModel(item);
        if (!entry)
            continue;
        // Copied out first, because the entry is moved from below while the headword is still
        // needed.
        const QString itemWord = entry->query;
        if (itemWord == word) {
            exact = std::move(entry);
            headword = itemWord;
            dictionaryEntryAdapterLog(u"找到完全匹配: " + itemWord);
            break;
        }
        if (itemWord.contains(word)) {
            partial = std::move(entry);
            headword = headword.value_or(itemWord);
            dictionaryEntryAdapterLog(u"找到部分匹配: " + itemWord);
        } else if (!fallback) {
            fallback = std::move(entry);
            headword = headword.value_or(itemWord);
            dictionaryEntryAdapterLog(u"找到备用结果: " + itemWord);
        }
    }
    // Ranks the three finds regardless of list order: a fallback met first still loses to a
    // partial match met later.
    std::optional<DictionaryData> chosen = exact ? exact : partial ? partial : fallback;
    if (chosen)
        dictionaryEntryAdapterLog(
            u"API查询成功，返回结果: " + headword.value_or(u"unknown"_qs) + u" -> " + chosen->translation);
    else
        dictionaryEntryAdapterLog(u"所有结果适配失败"_qs);
    return chosen;
}

std::optional<DictionaryData> adaptApiDataToModel(const Json &item)
{
    if (!item.is_object())
        return std::nullopt;
    // Two kinds of failure are kept apart: an absent inner optional means a required text is
    // missing, a failed Result means some value had the wrong kind. Only the second is logged
    // here, and both end as absent for the caller.
    Result<std::optional<DictionaryData>> adapted = decodeRecord<std::optional<DictionaryData>>(
        [&]() -> std::optional<DictionaryData> {
            const JsonReader r(item);
            // The flat fields are read before the required ones are tested, so a wrong kind in an
            // optional field such as "russian" also drops the item.
            const std::optional<qint64> id = r.integer("id");
            const std::optional<QString> queryWord = r.text("queryWord");
            const std::optional<QString> translation = r.text("translation");
            const std::optional<QString> partOfSpeech = r.text("partOfSpeech");
            const std::optional<QString> pronunciation = r.text("pronunciation");
            const std::optional<QString> originalForm = r.text("originalForm");
            const std::optional<QString> russian = r.text("russian");
            if (!queryWord || !translation)
                return std::nullopt;
            const std::optional<Json> content = parseContentJson(r.value("contentJson"));

            DictionaryData entry;
            entry.id = id;
            entry.type = contentText(content, "type").value_or(u"word"_qs);
            // Taken from the flat field and never from the content, since matchEntry compares this
            // value with the query.
            entry.query = *queryWord;
            // Falls from the content to the item and then to the headword. With neither form given
            // and queryWord "книга", the original form is "книга", so russianWord has something to
            // return.
            entry.originalForm = contentText(content, "original_form").value_or(originalForm.value_or(*queryWord));
            entry.russian = contentText(content, "russian");
            if (!entry.russian)
                entry.russian = russian;
            entry.translation = contentText(content, "translation").value_or(*translation);
            entry.pronunciation.transcription = transcriptionOf(content, pronunciation);
            entry.grammar = grammarOf(content, partOfSpeech);
            entry.usage = buildUsageFromDetailedData(content);
            entry.relatedWords = buildRelatedWordsFromDetailedData(content);
            entry.etymology = contentText(content, "etymology");
            entry.culturalNotes = contentText(content, "cultural_notes");
            entry.aiExplanation = buildAIExplanationFromDetailedData(content);
            entry.sentenceAnalysis = buildSentenceAnalysisFromDetailedData(content);
            return entry;
        });
    if (!adapted) {
        dictionaryEntryAdapterLog(u"数据适配异常: " + adapted.error());
        return std::nullopt;
    }
    // May itself be absent, when the headword or the translation was missing.
    return adapted.value();
}

// Failure is not passed on as an error: the item is then adapted from its flat fields alone. A
// missing value and an empty text are ordinary cases and are not logged.
std::optional<Json> parseContentJson(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (!value->is_string() || value->get_ref<const std::string &>().empty())
        return std::nullopt;
    const Json parsed = decodeJson(value->get_ref<const std::string &>(), JsonBounds::noSizeBound).value;
    // One test covers both failures, as a discarded parse result is no object either; the log line
    // then separates broken JSON from valid JSON of another kind, such as a list.
    if (!parsed.is_object()) {
        dictionaryEntryAdapterLog(parsed.is_discarded() ? u"contentJson解析失败: 不是有效的 JSON"_qs
                                                        : u"contentJson解析失败: 不是 JSON 对象"_qs);
        return std::nullopt;
    }
    return parsed;
}

// Works on its own copy of the text. Trimming comes last because removing a marker can leave a
// space at the edge: "[[dom]] 第1个音节" becomes "[dom] " and then "[dom]".
QString cleanPronunciation(QString text)
{
    static const QRegularExpression syllableMarker(QStringLiteral("第[0-9]+个音节"));
    return text.replace(u"[["_qs, u"["_qs).replace(u"]]"_qs, u"]"_qs).remove(syllableMarker).trimmed();
}

// A list whose elements all come out empty gives a present, empty list, while a value that is no
// list gives an absent one.
std::optional<QStringList> parseInflections(const Json *value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList texts;
    for (const Json &element : *value) {
        QString text;
        if (element.is_string()) {
            text = toQString(element.get<std::string>());
        } else if (element.is_object()) {
            // With case "gen" and form "doma" the text is "gen：doma"; without a case it is "doma".
            // An object with neither gives an empty text and is dropped below, as is a null
            // element.
            const QString grammaticalCase = textFormOf(element, "case");
            const QString form = textFormOf(element, "form");
            text = grammaticalCase.isEmpty() ? form : grammaticalCase + u"：" + form;
        } else if (!element.is_null()) {
            text = JsonReader::textFormOf(element);
        }
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace DictionaryEntryAdapter
