#pragma once

#include "modules/grammar/grammar_records.h"

// Six more questions for each of ten topics, a grammar test's third source.
// Each bank is one content file, content/grammar_bank_extended_<topic>.json,
// read once; every call returns a new list of the shared records.
namespace GrammarTestExtended {

// The topic's six questions, by exact, case-sensitive topic id; any other id
// gives an empty list.
QList<GrammarQuestion> getAllExtendedTests(const QString &topicId);
// The topic ids that have a bank, in lookup order.
const QStringList &topicIds();
// The content file of a topic's bank, below ":/content/".
QString fileOf(const QString &topicId);

} // namespace GrammarTestExtended
