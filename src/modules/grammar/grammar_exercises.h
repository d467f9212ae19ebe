#pragma once

#include "modules/grammar/grammar_records.h"

#include <QRandomGenerator>

// Generated exercises, a grammar test's last sources: fixed questions of
// several kinds (error correction, sentence building, cloze, …), each an
// ordinary four-option question carrying the topic id it was asked for.
// The questions stand in content/grammar_exercises_types.json and
// content/grammar_exercises_advanced.json, each record naming its kind
// ("generator") and, for a question of one topic only, that topic
// ("forTopic", matched exactly and case-sensitively). Every call builds new
// questions.
namespace GrammarExercises {

// One stored question: its kind, the one topic it is for (empty: any), and
// the question itself, whose topic id is set when it is handed out.
struct Entry
{
    QString generator;
    QString forTopic;
    GrammarQuestion question;
    static Result<Entry> fromJson(const Json &object);
};

extern const QString typesFile;
extern const QString advancedFile;

// Every order of `questions` equally likely, drawn from `random` (the
// last position down to the second, each swapped with one up to itself).
void shuffle(QList<GrammarQuestion> &questions, QRandomGenerator *random);

} // namespace GrammarExercises

namespace GrammarExerciseTypes {

// Ten questions drawn from the pool of this class's ten generators for the
// topic (22 for every topic, 24 for noun_cases and word_order, 23 for
// verb_aspects and complex_sentences), shuffled with `random` (the global
// generator when none).
QList<GrammarQuestion> generateMixedExercises(const QString &topicId, QRandomGenerator *random = nullptr);

QList<GrammarQuestion> generateErrorCorrectionTests(const QString &topicId);
QList<GrammarQuestion> generateSentenceBuildingTests(const QString &topicId);
QList<GrammarQuestion> generateClozeTests(const QString &topicId);
QList<GrammarQuestion> generateMatchingTests(const QString &topicId);
QList<GrammarQuestion> generateSortingTests(const QString &topicId);
QList<GrammarQuestion> generateAnalysisTests(const QString &topicId);
QList<GrammarQuestion> generateSynonymTests(const QString &topicId);
QList<GrammarQuestion> generateContextTests(const QString &topicId);
// Only for noun_cases and verb_aspects; any other id gives none.
QList<GrammarQuestion> generateInflectionTests(const QString &topicId);
// Only for word_order and complex_sentences; any other id gives none.
QList<GrammarQuestion> generateWordOrderTests(const QString &topicId);

} // namespace GrammarExerciseTypes

namespace GrammarExerciseAdvanced {

// At most six questions drawn from this class's five generators for the
// topic, shuffled with `random`: six for verbs_of_motion, two for
// reported_speech and impersonal_sentences, one for hypothetical_wishes and
// emphasis_focus, none for any other id.
QList<GrammarQuestion> generateComprehensiveTests(const QString &topicId, QRandomGenerator *random = nullptr);

QList<GrammarQuestion> generateComparisonTests(const QString &topicId);
QList<GrammarQuestion> generateAnalysisTests(const QString &topicId);
QList<GrammarQuestion> generateContextualTests(const QString &topicId);
// "不需要纠正" first, the corrected sentence second.
QList<GrammarQuestion> generateErrorCorrectionTests(const QString &topicId);
QList<GrammarQuestion> generateTransformationTests(const QString &topicId);

} // namespace GrammarExerciseAdvanced
