/*
 * Reads case relations from the several shapes the server uses and writes them back in one.
 * Decoding runs from the result through its relations to their examples, and key lists settle
 * which spelling counts. A bad relation is dropped on its own, while a wrong kind of list fails
 * the whole result. The keys written are among those read, so written data can be read again.
 */
#include "case_relation_models.h"

#include <initializer_list>

namespace {
// The first key of `keys` that holds a value; the value must be a text.
QString firstText(const JsonReader &r, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (std::optional<QString> text = r.text(key))
            return *text;
    return {};
}

const Json *firstValue(const JsonReader &r, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (const Json *value = r.value(key))
            return value;
    return nullptr;
}

// The order is the precedence: with both "russian" and "text" present, "russian" is taken. The
// array behind a namespace-scope list lives as long as the list, so it can be used at any time
// after initialisation.
const std::initializer_list<const char *> russianKeys{"russianExample", "russian",          "russianText",
                                                      "russian_example", "example",         "text"};
const std::initializer_list<const char *> chineseKeys{"chineseTranslation", "chinese",    "chineseText",
                                                      "chinese_example",    "translation", "translate"};
} // namespace

Result<CaseRelationExample> CaseRelationExample::fromJson(const Json &json)
{
    return decodeRecord<CaseRelationExample>([&] {
        const JsonReader r(json);
        return CaseRelationExample{firstText(r, russianKeys), firstText(r, chineseKeys)};
    });
}

Json CaseRelationExample::toJson() const
{
    return Json{{"russian", toStdString(russian)}, {"chinese", toStdString(chinese)}};
}

Result<CaseRelation> CaseRelation::fromJson(const Json &json)
{
    return decodeRecord<CaseRelation>([&] {
        const JsonReader r(json);
        CaseRelation relation;
        const Json *examples = r.value("examples");
        // An "examples" value that is not a list is passed over, and the relation's own keys get
        // their chance.
        if (examples && examples->is_array()) {
            for (const Json &element : *examples)
                relation.examples.append(JsonReader::readRecord<CaseRelationExample>(element, "examples"));
        } else if (r.value("russianExample") || r.value("chineseTranslation")) {
            // The same object is read a second time, now as an example: {"meaning": "…",
            // "russianExample": "Я думаю"} gives one example with an empty translation. Only the
            // two keys tested above lead here; "russian" alone does not.
            relation.examples.append(JsonReader::readRecord<CaseRelationExample>(json, "examples"));
        }
        relation.caseDescription = firstText(r, {"caseDescription", "case_description"});
        relation.meaning = firstText(r, {"meaning"});
        return relation;
    });
}

Json CaseRelation::toJson() const
{
    return Json{{"caseDescription", toStdString(caseDescription)},
                {"meaning", toStdString(meaning)},
                {"examples", JsonWrite::records(examples)}};
}

Result<CaseRelationResult> CaseRelationResult::fromJson(const Json &json)
{
    return decodeRecord<CaseRelationResult>([&] {
        // Points into `json` without copying. It stays null for a bare value or an object without
        // a known key, which gives an empty result and not a failure.
        const Json *list = json.is_array() ? &json : nullptr;
        if (json.is_object()) {
            list = firstValue(JsonReader(json), {"caseRelations", "data", "relations"});
            // The first key holding a value decides: if "caseRelations" is a text, decoding fails
            // even when "data" holds a list.
            if (list && !list->is_array())
                throw DecodeError(JsonReader::kindError("caseRelations", "列表"));
        }
        CaseRelationResult result;
        if (!list)
            return result;
        for (const Json &element : *list) {
            if (!element.is_object())
                continue;
            // Each relation is decoded into its own result, so a failure costs that one and the
            // loop goes on.
            Result<CaseRelation> relation = CaseRelation::fromJson(element);
            if (relation)
                result.caseRelations.append(std::move(relation.value()));
        }
        return result;
    });
}

Json CaseRelationResult::toJson() const
{
    return Json{{"caseRelations", JsonWrite::records(caseRelations)}};
}
