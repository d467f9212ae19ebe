#pragma once

#include "modules/grammar/grammar_records.h"

#include <QList>
#include <QString>
#include <QStringList>

// The checks every grammar text is held to, beyond the language check that
// all content passes. A set of content adds its own counts in its test and
// runs its records through these.
namespace GrammarChecks {

struct Fault
{
    QString where; // "noun_cases 例句 2"
    QString rule;  // "empty", "count", "highlight", "stress"
    QString detail;
    QString toString() const { return where + u": "_qs + rule + u": "_qs + detail; }
};

// The topics whose texts show stress marks: the phonetic ones.
bool stressAllowed(const QString &topicId);

// No text empty; one to six highlights, each a word or phrase of the
// sentence as written there (letters, case and stress marks), in the order
// they stand; the stress mark only where allowed.
QList<Fault> checkExample(const GrammarExample &example, const QString &where, bool stress);
// No text empty, at least one example; the stress mark only where allowed.
QList<Fault> checkRule(const GrammarRule &rule, const QString &where, bool stress);
// The topic's own texts, key points, examples and rules.
QList<Fault> checkTopic(const GrammarTopic &topic);

// Every fault as one line each, for a failure message.
QString report(const QList<Fault> &faults);
// The rule each fault broke, in order.
QStringList rulesOf(const QList<Fault> &faults);
// The topics' ids in order.
QStringList idsOf(const QList<GrammarTopic> &topics);

} // namespace GrammarChecks
