/*
 * Looks up example and rule sets by name. The first request for either kind loads its whole
 * content file into a hash, and later requests only read that hash. Both kinds go through the same
 * two templates, which differ just in the entry type and the member holding its records.
 */
#include "grammar_sets.h"

#include "base/model/content_reader.h"

#include <QHash>

namespace {
// A missing key and an empty list fail alike, so a decoded set has at least one record.
template<typename Record> QList<Record> requiredRecords(const JsonReader &reader, const char *key)
{
    std::optional<QList<Record>> records = reader.records<Record>(key);
    if (!records || records->isEmpty())
        throw DecodeError(u"\"" + QString::fromLatin1(key) + u"\" 应至少有一项");
    return std::move(*records);
}

// The sets of a file by name. Names are unique in a file (its test holds it to that).
template<typename Entry, typename Record>
QHash<QString, QList<Record>> setsByName(const QString &file, QList<Record> Entry::*records)
{
    QHash<QString, QList<Record>> sets;
    // insert replaces an earlier value, so if a name did occur twice the later entry would win.
    for (const Entry &entry : Content::load<Entry>(file))
        sets.insert(entry.name, entry.*records);
    return sets;
}
} // namespace

namespace GrammarSets {

const QString exampleSetsFile = QStringLiteral("modules/grammar/grammar_example_sets.json");
const QString ruleSetsFile = QStringLiteral("modules/grammar/grammar_rule_sets.json");

Result<ExampleSetEntry> ExampleSetEntry::fromJson(const Json &object)
{
    return decodeRecord<ExampleSetEntry>([&] {
        const JsonReader reader(object);
        // The set's name stands under the key "id" in the file, not "name".
        return ExampleSetEntry {requiredGrammarText(reader, "id"), requiredRecords<GrammarExample>(reader, "examples")};
    });
}

Result<RuleSetEntry> RuleSetEntry::fromJson(const Json &object)
{
    return decodeRecord<RuleSetEntry>([&] {
        const JsonReader reader(object);
        return RuleSetEntry {requiredGrammarText(reader, "id"), requiredRecords<GrammarRule>(reader, "rules")};
    });
}

QList<GrammarExample> exampleSet(const QString &name)
{
    // Initialised once, on the first call, so a load that yields nothing also stays in force until
    // the program ends.
    static const QHash<QString, QList<GrammarExample>> sets
        = setsByName<ExampleSetEntry>(exampleSetsFile, &ExampleSetEntry::examples);
    return sets.value(name);
}

QList<GrammarRule> ruleSet(const QString &name)
{
    static const QHash<QString, QList<GrammarRule>> sets = setsByName<RuleSetEntry>(ruleSetsFile, &RuleSetEntry::rules);
    return sets.value(name);
}

} // namespace GrammarSets
