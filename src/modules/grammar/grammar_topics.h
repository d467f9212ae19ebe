#pragma once

#include "modules/grammar/grammar_records.h"
#include "modules/grammar/grammar_sets.h"

// The built-in grammar topics, read from the feature's content files:
//   content/grammar_core_topics.json      the 21 topics a learner meets first
//   content/grammar_new_topics.json       four added topics
//   content/grammar_uncommon_topics.json  eighteen less common topics
//   content/grammar_advanced_topics.json  seventeen topics beyond school grammar
//   content/grammar_detailed_topics.json  five detailed topics
// Each file is read once; every call returns a new list of the shared records,
// which its caller may extend or reorder. A file that cannot be read is logged
// and gives no topics.
//
// A topic record of a file holds the twelve fields but completion and
// progress ("image" is the file name below "lib/assets/images/"). Its
// examples and rules stand in the record ("examples", "rules"), or the record
// names the set that supplies them ("exampleSet", "ruleSet"; GrammarSets).
namespace GrammarTopics {

QList<GrammarTopic> coreTopics();
QList<GrammarTopic> getNewTopics();
QList<GrammarTopic> getUncommonTopics();
QList<GrammarTopic> getAdvancedTopics();
QList<GrammarTopic> getDetailedTopics();

// The topic ids whose rules are replaced, once all topics are put together,
// by the rule set of the same name, in the order they are looked up. The
// indefinite-personal topic names the "impersonal_sentences" set in its file.
const QStringList &ruleSetIds();

// One topic as its file holds it.
struct Entry
{
    GrammarTopic topic;
    QString exampleSet;
    QString ruleSet;
    static Result<Entry> fromJson(const Json &object);
};

// The content files, by their name below ":/content/".
extern const QString coreTopicsFile;
extern const QString newTopicsFile;
extern const QString uncommonTopicsFile;
extern const QString advancedTopicsFile;
extern const QString detailedTopicsFile;

} // namespace GrammarTopics
