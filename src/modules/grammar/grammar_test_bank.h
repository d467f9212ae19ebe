#pragma once

#include "modules/grammar/grammar_records.h"

#include <QHash>

// The fixed question banks a grammar test is filled from first. Each bank is
// one content file, content/grammar_bank_<name>.json, whose records are the
// bank's questions in the order they are asked, each with its id and topic
// id as stored. A file is read once; every call returns a new list of the
// shared records, which its caller may extend or reorder. A file that cannot
// be read is logged and gives no questions.
namespace GrammarBanks {

// The content file of the bank `name`, below ":/content/".
QString fileOf(const QString &name);
// The questions of that file as stored, read on each call (GrammarTestBank
// keeps what it reads); a file that cannot be read is logged and gives none.
QList<GrammarQuestion> read(const QString &name);
// The same questions under another topic, numbered `prefix`_`first`, _`first`+1, …
QList<GrammarQuestion> renumbered(QList<GrammarQuestion> questions, const QString &prefix, const QString &topicId,
                                  int first = 1);
// Every bank file the topic banks and the comprehensive set are read from.
const QStringList &names();
// The banks "<kind>_<topic id>" of the given topics, each file read whole,
// by topic id; a file that cannot be read gives its topic no questions.
QHash<QString, QList<GrammarQuestion>> readByTopic(const QString &kind, const QStringList &topicIds);

} // namespace GrammarBanks

namespace GrammarTestBank {

// The topic's own bank, by exact, case-sensitive topic id: 30 questions for
// the eleven main topics, 15 for "motion_verbs", 10 for "action_verbs",
// "particles" and "impersonal_sentences". Any other id (the phonetic,
// stylistic, voice, conditional, participle and gerund topics among them,
// and "comprehensive") gives an empty list.
QList<GrammarQuestion> getAdvancedTests(const QString &topicId);
// The five mixed questions of the comprehensive test, topic id "comprehensive".
QList<GrammarQuestion> getComprehensiveTests();

} // namespace GrammarTestBank

namespace GrammarTestBankPart2 {

QList<GrammarQuestion> getMotionVerbsTests();
QList<GrammarQuestion> getParticlesTests();
QList<GrammarQuestion> getImpersonalSentencesTests();

} // namespace GrammarTestBankPart2
