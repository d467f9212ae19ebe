#pragma once

#include "modules/grammar/grammar_records.h"

// Supplementary questions for eleven topics, a grammar test's second source.
// Each bank is one content file, content/grammar_bank_supplement_<topic>.json,
// with ids "<prefix>_sup_<n>", read once; every call returns a new list of
// the shared records.
namespace GrammarTestBankSupplement {

// The topic's supplementary bank, by exact, case-sensitive topic id; any
// other id gives an empty list.
QList<GrammarQuestion> getSupplementTests(const QString &topicId);
// The topic ids that have a bank, in lookup order.
const QStringList &topicIds();
// The content file of a topic's bank, below ":/content/".
QString fileOf(const QString &topicId);

} // namespace GrammarTestBankSupplement
