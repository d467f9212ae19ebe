#pragma once

#include "modules/grammar/grammar_records.h"

// The example and rule sets that topics name, read from the feature's
// content files:
//   content/grammar_example_sets.json  the example sets, one per topic id
//   content/grammar_rule_sets.json     the rule sets: the 24 that replace a
//                                      topic's rules once all topics are put
//                                      together, and "declension_methods"
// Each file is read once; every call returns a new list of the shared
// records. A set of no such name, or of a file that cannot be read, is empty.
namespace GrammarSets {

QList<GrammarExample> exampleSet(const QString &name);
QList<GrammarRule> ruleSet(const QString &name);

// One set as its file holds it: its name and its records, at least one.
struct ExampleSetEntry
{
    QString name;
    QList<GrammarExample> examples;
    static Result<ExampleSetEntry> fromJson(const Json &object);
};

struct RuleSetEntry
{
    QString name;
    QList<GrammarRule> rules;
    static Result<RuleSetEntry> fromJson(const Json &object);
};

// The content files, by their name below ":/content/".
extern const QString exampleSetsFile;
extern const QString ruleSetsFile;

} // namespace GrammarSets
