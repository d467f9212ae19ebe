/*
 * Converts the parts of a dictionary entry between JSON and typed records, in both directions.
 * DictionaryData sits at the top: its decoder hands nested keys to the other records' decoders,
 * and its encoder calls their toJson in turn. Decoding runs inside decodeRecord, so a DecodeError
 * thrown while a key is read ends that record as a failed Result instead of leaving a half-filled
 * one. The two directions share only the key names, so a key renamed in a fromJson must be renamed
 * in the matching toJson too.
 */
#include "dictionary_data.h"

namespace {
// Folds a missing key into the empty text, for members that are plain QString. Members that must
// tell "absent" from "empty" call r.text directly and keep the optional.
QString textOr(const JsonReader &r, const char *key)
{
    return r.text(key).value_or(QString());
}

Json textJson(const QString &text)
{
    return toStdString(text);
}

// A missing list and an empty one both end as an empty list here, so Usage cannot tell them apart
// after decoding.
QList<Example> examplesOf(const JsonReader &r, const char *key)
{
    return r.records<Example>(key).value_or(QList<Example>());
}

// Writes an absent record as JSON null, which the decoder reads back as absent. A present record
// with only empty members stays an object, so the two states survive a round trip.
template<typename T>
Json optionalRecord(const std::optional<T> &record)
{
    return record ? record->toJson() : Json();
}
} // namespace

Result<Pronunciation> Pronunciation::fromJson(const Json &json)
{
    return decodeRecord<Pronunciation>([&] {
        const JsonReader r(json);
        return Pronunciation{textOr(r, "transcription")};
    });
}

Json Pronunciation::toJson() const
{
    return Json{{"transcription", textJson(transcription)}};
}

// Each member stays optional, so a part of speech given as "" is kept apart from one that was not
// given. The result cards rely on this, since they test presence and not emptiness.
Result<Grammar> Grammar::fromJson(const Json &json)
{
    return decodeRecord<Grammar>([&] {
        const JsonReader r(json);
        Grammar grammar;
        grammar.partOfSpeech = r.text("part_of_speech");
        grammar.gender = r.text("gender");
        grammar.grammaticalCase = r.text("case");
        grammar.tense = r.text("tense");
        grammar.inflections = r.optionalTextList("inflections");
        return grammar;
    });
}

Json Grammar::toJson() const
{
    // Starts as an object and is filled key by key, so absent members appear as null under their
    // own key.
    Json out = Json::object();
    out["part_of_speech"] = JsonWrite::value(partOfSpeech);
    out["gender"] = JsonWrite::value(gender);
    out["case"] = JsonWrite::value(grammaticalCase);
    out["tense"] = JsonWrite::value(tense);
    out["inflections"] = JsonWrite::value(inflections);
    return out;
}

Result<Example> Example::fromJson(const Json &json)
{
    return decodeRecord<Example>([&] {
        const JsonReader r(json);
        return Example{textOr(r, "russian"), textOr(r, "chinese")};
    });
}

Json Example::toJson() const
{
    return Json{{"russian", textJson(russian)}, {"chinese", textJson(chinese)}};
}

Result<Usage> Usage::fromJson(const Json &json)
{
    return decodeRecord<Usage>([&] {
        const JsonReader r(json);
        // The initialiser is positional and the three lists have the same type, so a swapped order
        // would still compile and put the examples under the wrong heading. It must follow the
        // member order of the struct.
        return Usage{examplesOf(r, "examples"), examplesOf(r, "expressions"), examplesOf(r, "contexts")};
    });
}

Json Usage::toJson() const
{
    return Json{{"examples", JsonWrite::records(examples)},
                {"expressions", JsonWrite::records(expressions)},
                {"contexts", JsonWrite::records(contexts)}};
}

Result<RelatedWords> RelatedWords::fromJson(const Json &json)
{
    return decodeRecord<RelatedWords>([&] {
        const JsonReader r(json);
        // Positional again, with three lists of one type: the order here has to stay that of the
        // struct's members.
        return RelatedWords{r.textList("synonyms"), r.textList("antonyms"), r.textList("word_family")};
    });
}

Json RelatedWords::toJson() const
{
    return Json{{"synonyms", JsonWrite::value(synonyms)},
                {"antonyms", JsonWrite::value(antonyms)},
                {"word_family", JsonWrite::value(wordFamily)}};
}

Result<AIExplanation> AIExplanation::fromJson(const Json &json)
{
    return decodeRecord<AIExplanation>([&] {
        const JsonReader r(json);
        // Four texts matched to members by position alone; reordering the struct without this line
        // would silently mix up the sections.
        return AIExplanation{textOr(r, "detailed_meaning"), textOr(r, "usage_guide"), textOr(r, "learning_tips"),
                             textOr(r, "common_mistakes")};
    });
}

Json AIExplanation::toJson() const
{
    return Json{{"detailed_meaning", textJson(detailedMeaning)},
                {"usage_guide", textJson(usageGuide)},
                {"learning_tips", textJson(learningTips)},
                {"common_mistakes", textJson(commonMistakes)}};
}

Result<SentenceAnalysis> SentenceAnalysis::fromJson(const Json &json)
{
    return decodeRecord<SentenceAnalysis>([&] {
        const JsonReader r(json);
        return SentenceAnalysis{textOr(r, "direct_translation"), textOr(r, "grammar_analysis"), textOr(r, "structure"),
                                r.textList("idioms_explained")};
    });
}

Json SentenceAnalysis::toJson() const
{
    return Json{{"direct_translation", textJson(directTranslation)},
                {"grammar_analysis", textJson(grammarAnalysis)},
                {"structure", textJson(structure)},
                {"idioms_explained", JsonWrite::value(idiomsExplained)}};
}

// Checks the rows by hand because they are lists within a list. A missing "rows" leaves the table
// without rows, while one bad row or cell fails the whole table. For example [["a","b"],["c"]]
// gives two rows of two and one cells; equal row lengths are not required.
Result<TableData> TableData::fromJson(const Json &json)
{
    return decodeRecord<TableData>([&] {
        const JsonReader r(json);
        TableData table;
        table.title = textOr(r, "title");
        if (const Json *rows = r.value("rows")) {
            if (!rows->is_array())
                throw DecodeError(JsonReader::kindError("rows", "列表"));
            for (const Json &row : *rows) {
                if (!row.is_array())
                    throw DecodeError(JsonReader::kindError("rows", "文本列表的列表"));
                QStringList cells;
                for (const Json &cell : row) {
                    // Null is no string either, so an empty cell has to be sent as "" and not as
                    // null.
                    if (!cell.is_string())
                        throw DecodeError(JsonReader::kindError("rows", "文本列表的列表"));
                    cells.append(toQString(cell.get<std::string>()));
                }
                table.rows.append(cells);
            }
        }
        return table;
    });
}

Json TableData::toJson() const
{
    // Created as an array so that a table without rows is written as [] and not as null.
    Json rowsJson = Json::array();
    for (const QStringList &row : rows)
        rowsJson.push_back(JsonWrite::value(row));
    return Json{{"title", textJson(title)}, {"rows", rowsJson}};
}

// Pronunciation and grammar are plain members, so a missing key gives a default record; usage,
// related words, explanation, analysis and tables stay optional and remember that they were
// missing. A nested value of the wrong kind fails the entry as a whole.
Result<DictionaryData> DictionaryData::fromJson(const Json &json)
{
    return decodeRecord<DictionaryData>([&] {
        const JsonReader r(json);
        DictionaryData entry;
        entry.id = r.integer("id");
        entry.type = textOr(r, "type");
        entry.query = textOr(r, "query");
        entry.originalForm = textOr(r, "original_form");
        entry.russian = r.text("russian");
        entry.translation = textOr(r, "translation");
        entry.pronunciation = r.record<Pronunciation>("pronunciation").value_or(Pronunciation());
        entry.grammar = r.record<Grammar>("grammar").value_or(Grammar());
        entry.usage = r.record<Usage>("usage");
        entry.relatedWords = r.record<RelatedWords>("related_words");
        entry.etymology = r.text("etymology");
        entry.culturalNotes = r.text("cultural_notes");
        entry.aiExplanation = r.record<AIExplanation>("ai_explanation");
        entry.sentenceAnalysis = r.record<SentenceAnalysis>("sentence_analysis");
        entry.tables = r.records<TableData>("tables");
        return entry;
    });
}

Json DictionaryData::toJson() const
{
    // The keys "id" and "russian" are left out when absent, while the other optional members are
    // written as null. Both forms decode to an absent member.
    Json out = Json::object();
    if (id)
        out["id"] = *id;
    out["type"] = textJson(type);
    out["query"] = textJson(query);
    out["original_form"] = textJson(originalForm);
    if (russian)
        out["russian"] = textJson(*russian);
    out["translation"] = textJson(translation);
    out["pronunciation"] = pronunciation.toJson();
    out["grammar"] = grammar.toJson();
    out["usage"] = optionalRecord(usage);
    out["related_words"] = optionalRecord(relatedWords);
    out["etymology"] = JsonWrite::value(etymology);
    out["cultural_notes"] = JsonWrite::value(culturalNotes);
    out["ai_explanation"] = optionalRecord(aiExplanation);
    out["sentence_analysis"] = optionalRecord(sentenceAnalysis);
    // Keeps an absent list (null) apart from a present but empty one ([]), which compare as
    // different entries.
    out["tables"] = tables ? JsonWrite::records(*tables) : Json();
    return out;
}
