/*
 * Decodes the morphology server's JSON into the typed records and derives the Chinese aspect
 * labels. The readers at the top share one policy: a missing or null field takes a default, while
 * a field of the wrong type throws MorphologyReadError. Each fromJson is built from them and calls
 * the fromJson of its nested records, so one bad value deep inside aborts the whole read. Fields
 * that no record keeps are still read, purely for their type check. Spell-check suggestions are
 * the exception and are read leniently.
 */
#include "smart_analysis_result.h"

namespace {
// Builds messages such as "pos" is not a text, with the key in quotes. It never returns, so the
// readers can use the value right after their check.
[[noreturn]] void fail(const char *key, const char *expected)
{
    throw MorphologyReadError(std::string("\"") + key + "\" is not " + expected);
}

// The value under `key`, or null when it is missing or null.
const Json *present(const Json &object, const char *key)
{
    // The pointer refers into `object` and is valid only as long as that value lives and is not
    // modified.
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The fallback replaces a missing or null value only; an empty string in the JSON is returned as
// empty.
QString text(const Json &object, const char *key, const QString &fallback = {})
{
    const Json *value = present(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fail(key, "a text");
    return toQString(value->get<std::string>());
}

// Keeps "not given" apart from "given but empty", which text() alone would merge. A wrong type
// still throws, through text().
std::optional<QString> textOrNone(const Json &object, const char *key)
{
    if (!present(object, key))
        return std::nullopt;
    return text(object, key);
}

bool flag(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_boolean())
        fail(key, "a flag");
    // Missing and null both read as false; the value is only fetched once it is known to be a
    // boolean.
    return value && value->get<bool>();
}

// Accepts integers as well as fractions, so 1 and 0.5 both pass, and a missing value is 0.
double number(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_number())
        fail(key, "a number");
    return value ? value->get<double>() : 0.0;
}

// Written without fraction or exponent: 2.0 is no count.
qint64 count(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_number_integer())
        fail(key, "a count");
    return value ? value->get<qint64>() : 0;
}

// One element that is not a string fails the whole list, null elements included.
QStringList textList(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return {};
    if (!value->is_array())
        fail(key, "a list");
    QStringList out;
    out.reserve(qsizetype(value->size()));
    for (const Json &item : *value) {
        if (!item.is_string())
            fail(key, "a list of texts");
        out.append(toQString(item.get<std::string>()));
    }
    return out;
}

// Passes an object through unchanged; `key` serves only the error message. Called before a nested
// fromJson, so that a text or list in an object's place is reported instead of being read as an
// object with no fields.
const Json &objectAt(const Json &value, const char *key)
{
    if (!value.is_object())
        fail(key, "an object");
    return value;
}

// Reads a list of records in their JSON order. A missing list is empty, but a null element is not
// an object and fails the read.
template<class R>
QList<R> listOf(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return {};
    if (!value->is_array())
        fail(key, "a list");
    QList<R> out;
    out.reserve(qsizetype(value->size()));
    for (const Json &item : *value)
        out.append(R::fromJson(objectAt(item, key)));
    return out;
}

// Never returns null: a missing part is decoded from an empty object and so holds the defaults of
// its own fromJson. Readers of such a part need no null check.
template<class R>
Shared<R> part(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    return std::make_shared<const R>(R::fromJson(value ? objectAt(*value, key) : Json::object()));
}

// The counterpart of part() for sections whose absence means something: missing or null gives a
// null pointer, which callers must test.
template<class R>
Shared<R> optionalPart(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    return value ? std::make_shared<const R>(R::fromJson(objectAt(*value, key))) : nullptr;
}

// Reads each key and drops the value; the call matters only because a value of the wrong type
// throws.
void acceptTexts(const Json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        text(object, key);
}

// The language and the known flag that many parts repeat and none keeps.
void acceptHeader(const Json &object, bool known)
{
    acceptTexts(object, {"input", "language"});
    if (known)
        flag(object, "is_known");
}

// Texts, or the word of an object (else its suggestion, else the object
// written out); anything else is skipped. Never fails.
QStringList suggestionsOf(const Json &object)
{
    QStringList out;
    const auto list = object.find("suggestions");
    // A missing, null or otherwise non-list value gives no suggestions instead of an error, unlike
    // textList().
    if (list == object.end() || !list->is_array())
        return out;
    for (const Json &item : *list) {
        if (item.is_string()) {
            out.append(toQString(item.get<std::string>()));
            continue;
        }
        if (!item.is_object())
            continue;
        // A null "word" counts as missing and falls through to "suggestion". A "word" of another
        // type, such as a number, does not: the item is then skipped.
        const Json *word = present(item, "word");
        if (!word)
            word = present(item, "suggestion");
        if (!word)
            out.append(toQString(item.dump(-1, ' ', false, Json::error_handler_t::replace)));
        else if (word->is_string())
            out.append(toQString(word->get<std::string>()));
    }
    return out;
}

// Shared by the noun and the adjective result, which have the same field names; T needs input,
// normalForm, pos and cells.
template<class T>
T declensionTable(const Json &json)
{
    T table;
    table.input = text(json, "input");
    table.normalForm = text(json, "normal_form");
    table.pos = text(json, "pos");
    table.cells = listOf<DeclensionCell>(json, "cells");
    text(json, "language");
    return table;
}

// Holds nothing; it exists so that listOf can check the elements of "stems" like those of the
// other lists.
struct Stem
{
    static Stem fromJson(const Json &json)
    {
        acceptTexts(json, {"word", "stem", "pos"});
        number(json, "score");
        return {};
    }
};
} // namespace

PosTag PosTag::fromJson(const Json &json)
{
    // The values are matched to the fields by position, so their order here must follow the
    // struct's declaration. The same holds for the other brace-initialised records below.
    PosTag tag{text(json, "word"), text(json, "pos"), textList(json, "grammemes")};
    acceptTexts(json, {"normal_form", "tag"});
    number(json, "score");
    flag(json, "is_known");
    textList(json, "cyr_grammemes");
    // Checked as optional texts and then dropped; the tag's grammatical details are kept only
    // through its grammemes.
    for (const char *key : {"case", "gender", "number", "person", "tense", "aspect", "voice", "mood", "animacy"})
        textOrNone(json, key);
    return tag;
}

PosTaggingData PosTaggingData::fromJson(const Json &json)
{
    PosTaggingData data{listOf<PosTag>(json, "pos_tags")};
    acceptHeader(json, true);
    return data;
}

DeclensionCell DeclensionCell::fromJson(const Json &json)
{
    // Case, number and gender stay unset when not given, while a missing form becomes an empty
    // string.
    return {textOrNone(json, "case"), textOrNone(json, "number"), textOrNone(json, "gender"), text(json, "form")};
}

ConjugationCell ConjugationCell::fromJson(const Json &json)
{
    return {textOrNone(json, "tense"), textOrNone(json, "person"), textOrNone(json, "number"),
            textOrNone(json, "gender"), text(json, "form")};
}

DeclensionResult DeclensionResult::fromJson(const Json &json)
{
    return declensionTable<DeclensionResult>(json);
}

AdjectiveDeclensionResult AdjectiveDeclensionResult::fromJson(const Json &json)
{
    return declensionTable<AdjectiveDeclensionResult>(json);
}

VerbConjugationResult VerbConjugationResult::fromJson(const Json &json)
{
    VerbConjugationResult result{text(json, "input"), text(json, "normal_form"), text(json, "pos"),
                                 listOf<ConjugationCell>(json, "cells")};
    text(json, "language");
    return result;
}

ComprehensiveChangesData ComprehensiveChangesData::fromJson(const Json &json)
{
    // The language defaults to "ru", and the three paradigm sections stay null when the server
    // sends none, so a word may carry any combination of them.
    return {text(json, "input"),
            text(json, "language", QStringLiteral("ru")),
            text(json, "normal_form"),
            text(json, "pos"),
            optionalPart<DeclensionResult>(json, "noun_declension"),
            optionalPart<AdjectiveDeclensionResult>(json, "adjective_declension"),
            optionalPart<VerbConjugationResult>(json, "verb_conjugation")};
}

LexemeForm LexemeForm::fromJson(const Json &json)
{
    LexemeForm form{text(json, "word"), textList(json, "grammemes")};
    text(json, "tag");
    return form;
}

Lexeme Lexeme::fromJson(const Json &json)
{
    Lexeme lexeme{text(json, "word"), listOf<LexemeForm>(json, "lexeme_forms")};
    // Only checked to be an integer; it is not compared with the number of forms actually read.
    count(json, "total_forms");
    return lexeme;
}

StemLexemeData StemLexemeData::fromJson(const Json &json)
{
    StemLexemeData data{listOf<Lexeme>(json, "lexemes")};
    // The decoded stems are discarded; a malformed entry still throws.
    listOf<Stem>(json, "stems");
    acceptHeader(json, false);
    return data;
}

NormalFormsData NormalFormsData::fromJson(const Json &json)
{
    NormalFormsData data{textList(json, "normal_forms")};
    acceptHeader(json, false);
    count(json, "count");
    return data;
}

SpellCheckData SpellCheckData::fromJson(const Json &json)
{
    acceptHeader(json, true);
    // The suggestions cannot fail the read, but the header fields checked just before can.
    return {suggestionsOf(json)};
}

SmartAnalysisData SmartAnalysisData::fromJson(const Json &json)
{
    // All five parts are non-null afterwards, whichever of them the JSON contains.
    return {part<PosTaggingData>(json, "pos_tagging"), part<ComprehensiveChangesData>(json, "comprehensive_changes"),
            part<StemLexemeData>(json, "stem_lexeme"), part<NormalFormsData>(json, "normal_forms"),
            part<SpellCheckData>(json, "spell_check")};
}

SmartAnalysisResult SmartAnalysisResult::fromJson(const Json &json)
{
    SmartAnalysisResult result;
    result.input = text(json, "input");
    result.language = text(json, "language", QStringLiteral("ru"));
    result.isKnown = flag(json, "is_known");
    result.primaryPos = text(json, "primary_pos");
    result.confidence = number(json, "confidence");
    // Without "analysis" this decodes an empty object, which in turn creates its five default
    // parts, so the whole chain can be followed without null checks.
    result.analysis = part<SmartAnalysisData>(json, "analysis");
    return result;
}

QString RootAspectAnalysis::aspectPairLabel() const
{
    if (!aspectPair)
        return {};
    // Two-way choice: "perf" is perfective, and any other text, the empty one included, reads as
    // imperfective. Without a pair the label is empty.
    return aspectPair->aspect == QLatin1String("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

AspectPair AspectPair::fromJson(const Json &json)
{
    AspectPair pair{text(json, "aspect"), text(json, "word")};
    text(json, "tag");
    number(json, "score");
    return pair;
}

// Same two-way choice for the word's own aspect, but an unset aspect stays unset instead of
// becoming an empty label.
std::optional<QString> RootAspectAnalysis::aspectName() const
{
    if (!aspect)
        return std::nullopt;
    return *aspect == u"perf" ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

RootAspectAnalysis RootAspectAnalysis::fromJson(const Json &json)
{
    RootAspectAnalysis reading;
    reading.word = text(json, "word");
    reading.normalForm = text(json, "normal_form");
    reading.pos = text(json, "pos");
    reading.root = text(json, "root");
    reading.stem = text(json, "stem");
    reading.aspect = textOrNone(json, "aspect");
    // A missing or null pair leaves the field unset, which is what aspectPairLabel() tests. A pair
    // that is present must be an object.
    if (const Json *pair = present(json, "aspect_pair"))
        reading.aspectPair = AspectPair::fromJson(objectAt(*pair, "aspect_pair"));
    reading.grammemes = textList(json, "grammemes");
    text(json, "tag");
    number(json, "score");
    flag(json, "is_known");
    // Type check only, as for the part-of-speech tags; these values are not stored in the reading.
    for (const char *key : {"case", "gender", "number", "tense", "person"})
        textOrNone(json, key);
    return reading;
}

RootAspectAnalysisResult RootAspectAnalysisResult::fromJson(const Json &json)
{
    RootAspectAnalysisResult result{text(json, "input"), flag(json, "is_known"),
                                    listOf<RootAspectAnalysis>(json, "root_analysis")};
    text(json, "language");
    return result;
}

ComprehensiveChangesResult ComprehensiveChangesResult::fromJson(const Json &json)
{
    // Reads the same sections as ComprehensiveChangesData, but the language is only checked and
    // not kept.
    ComprehensiveChangesResult result{text(json, "input"),
                                      text(json, "normal_form"),
                                      text(json, "pos"),
                                      optionalPart<DeclensionResult>(json, "noun_declension"),
                                      optionalPart<AdjectiveDeclensionResult>(json, "adjective_declension"),
                                      optionalPart<VerbConjugationResult>(json, "verb_conjugation")};
    text(json, "language");
    return result;
}

SpellCheckResult SpellCheckResult::fromJson(const Json &json)
{
    // Here is_known is kept, whereas SpellCheckData only checks it.
    SpellCheckResult result{flag(json, "is_known"), suggestionsOf(json)};
    acceptTexts(json, {"input", "language"});
    return result;
}
