/*
 * Decodes topic records from five content files into GrammarTopic values. Each list function keeps
 * its file's decoded entries in a static and runs topicsOf over them on every call, where set
 * names are exchanged for the examples and rules they stand for. Decoding refuses a record that
 * gives both a set name and its own list, but the names themselves are looked up only in topicsOf.
 */
#include "grammar_topics.h"

#include "base/model/content_reader.h"

namespace {
const QString grammarImageFolder = QStringLiteral("lib/assets/images/");

// Adds a check for emptiness to requiredGrammarText and names the key in the error. It reports by
// throwing, so it belongs inside the callable given to decodeRecord, where Entry::fromJson uses
// it.
QString requiredTopicText(const JsonReader &reader, const char *key)
{
    QString text = requiredGrammarText(reader, key);
    if (text.isEmpty())
        throw DecodeError(u"字段 \"" + QString::fromLatin1(key) + u"\" 为空");
    return text;
}

// The topics of a file, each with the examples and rules of the sets it names.
QList<GrammarTopic> topicsOf(const QList<GrammarTopics::Entry> &entries)
{
    QList<GrammarTopic> topics;
    topics.reserve(entries.size());
    for (const GrammarTopics::Entry &entry : entries) {
        const GrammarTopic &t = entry.topic;
        // A record that names no set is complete as decoded and is appended unchanged.
        if (entry.exampleSet.isEmpty() && entry.ruleSet.isEmpty()) {
            topics.append(t);
            continue;
        }
        // The topic is built anew with every field passed on, so a field added to GrammarTopic
        // must be passed here too. A record naming just one set keeps its own list for the other
        // part.
        topics.append(GrammarTopic(t.id(), t.title(), t.subtitle(), t.description(), t.category(), t.difficulty(),
                                   t.keyPoints(),
                                   entry.exampleSet.isEmpty() ? t.examples() : GrammarSets::exampleSet(entry.exampleSet),
                                   entry.ruleSet.isEmpty() ? t.rules() : GrammarSets::ruleSet(entry.ruleSet),
                                   t.imagePath(), false, 0.0));
    }
    return topics;
}
} // namespace

namespace GrammarTopics {

// These names are set up during program start, in no fixed order relative to other source files.
// The list functions must not be called from another file's static initialiser, where a name could
// still be empty.
const QString coreTopicsFile = QStringLiteral("modules/grammar/grammar_core_topics.json");
const QString newTopicsFile = QStringLiteral("modules/grammar/grammar_new_topics.json");
const QString uncommonTopicsFile = QStringLiteral("modules/grammar/grammar_uncommon_topics.json");
const QString advancedTopicsFile = QStringLiteral("modules/grammar/grammar_advanced_topics.json");
const QString detailedTopicsFile = QStringLiteral("modules/grammar/grammar_detailed_topics.json");

Result<Entry> Entry::fromJson(const Json &object)
{
    return decodeRecord<Entry>([&] {
        const JsonReader reader(object);
        const std::optional<qint64> difficulty = reader.integer("difficulty");
        // A difficulty without a value fails here as well, so the dereference further down always
        // has one.
        if (!difficulty || *difficulty < 2 || *difficulty > 5)
            throw DecodeError(QStringLiteral("\"difficulty\" 应为 2 到 5"));
        Entry entry;
        // A set name that is absent becomes an empty string, which the checks below and topicsOf
        // take as no set.
        entry.exampleSet = reader.text("exampleSet").value_or(QString());
        entry.ruleSet = reader.text("ruleSet").value_or(QString());
        std::optional<QList<GrammarExample>> examples = reader.records<GrammarExample>("examples");
        std::optional<QList<GrammarRule>> rules = reader.records<GrammarRule>("rules");
        // The test is whether a list was given, not how long it is; topicsOf would otherwise
        // silently prefer the set.
        if (examples && !entry.exampleSet.isEmpty())
            throw DecodeError(QStringLiteral("\"examples\" 与 \"exampleSet\" 只能有一个"));
        if (rules && !entry.ruleSet.isEmpty())
            throw DecodeError(QStringLiteral("\"rules\" 与 \"ruleSet\" 只能有一个"));
        // The cast to int loses nothing, as the value was held to 2 through 5 above. Arguments are
        // evaluated in no fixed order, so when several fields are faulty, any one of them may be
        // the one reported.
        entry.topic = GrammarTopic(requiredTopicText(reader, "id"), requiredTopicText(reader, "title"),
                                   requiredTopicText(reader, "subtitle"), requiredTopicText(reader, "description"),
                                   requiredTopicText(reader, "category"), int(*difficulty), reader.textList("keyPoints"),
                                   examples.value_or(QList<GrammarExample>()), rules.value_or(QList<GrammarRule>()),
                                   grammarImageFolder + requiredTopicText(reader, "image"), false, 0.0);
        return entry;
    });
}

QList<GrammarTopic> coreTopics()
{
    // The static keeps the entries, not the finished topics, so the sets are asked for again on
    // each call.
    static const QList<Entry> entries = Content::load<Entry>(coreTopicsFile);
    return topicsOf(entries);
}

QList<GrammarTopic> getNewTopics()
{
    static const QList<Entry> entries = Content::load<Entry>(newTopicsFile);
    return topicsOf(entries);
}

QList<GrammarTopic> getUncommonTopics()
{
    static const QList<Entry> entries = Content::load<Entry>(uncommonTopicsFile);
    return topicsOf(entries);
}

QList<GrammarTopic> getAdvancedTopics()
{
    static const QList<Entry> entries = Content::load<Entry>(advancedTopicsFile);
    return topicsOf(entries);
}

QList<GrammarTopic> getDetailedTopics()
{
    static const QList<Entry> entries = Content::load<Entry>(detailedTopicsFile);
    return topicsOf(entries);
}

const QStringList &ruleSetIds()
{
    static const QStringList ids{
        u"noun_cases"_qs,        u"verb_aspects"_qs,      u"adjective_agreement"_qs,  u"word_order"_qs,
        u"pronouns"_qs,          u"numerals"_qs,          u"prepositions"_qs,         u"tenses"_qs,
        u"voice"_qs,             u"action_verbs"_qs,      u"conditionals"_qs,         u"comparison"_qs,
        u"participles"_qs,       u"gerunds"_qs,           u"complex_sentences"_qs,    u"mood_modality"_qs,
        u"verbs_of_motion"_qs,   u"impersonal_sentences"_qs, u"reported_speech"_qs,   u"hypothetical_wishes"_qs,
        u"emphasis_focus"_qs,    u"lexical_grammar"_qs,   u"phonetic_grammar"_qs,     u"stylistic_grammar"_qs,
    };
    return ids;
}

} // namespace GrammarTopics
