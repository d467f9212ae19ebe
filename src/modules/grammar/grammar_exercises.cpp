/*
 * Serves grammar exercises from two JSON files, each read once and grouped by generator name. A
 * generator function picks its group, keeps the questions that suit the requested topic and stamps
 * them with that topic id. The mixed and comprehensive functions pool several generators, shuffle
 * the pool and cut it to a fixed size. The two namespaces share function names but draw on
 * different files.
 */
#include "grammar_exercises.h"

#include "base/model/content_reader.h"

#include <QHash>

namespace {
// The stored questions of one file by kind, in stored order.
using ExercisesByGenerator = QHash<QString, QList<GrammarExercises::Entry>>;

ExercisesByGenerator readExercises(const QString &file)
{
    ExercisesByGenerator byGenerator;
    // The entry is moved into its group only after its generator has served as the key; appending
    // keeps the file's order within each group.
    for (GrammarExercises::Entry &entry : Content::load<GrammarExercises::Entry>(file))
        byGenerator[entry.generator].append(std::move(entry));
    return byGenerator;
}

const ExercisesByGenerator &typesExercises()
{
    // A function-local static is read on first use and kept for the rest of the run. This also
    // puts the read after typesFile has been initialised, provided nothing calls it during static
    // initialisation.
    static const ExercisesByGenerator exercises = readExercises(GrammarExercises::typesFile);
    return exercises;
}

const ExercisesByGenerator &advancedExercises()
{
    static const ExercisesByGenerator exercises = readExercises(GrammarExercises::advancedFile);
    return exercises;
}

// The kind's questions that serve the topic, each carrying that topic id.
QList<GrammarQuestion> exercisesFor(const ExercisesByGenerator &exercises, const QString &generator, const QString &topicId)
{
    QList<GrammarQuestion> questions;
    // An unknown generator name gives an empty list here, and thus no questions rather than an
    // error.
    for (const GrammarExercises::Entry &entry : exercises.value(generator)) {
        // An entry with an empty forTopic serves every topic; one with "voice" is used only when
        // "voice" is asked for.
        if (!entry.forTopic.isEmpty() && entry.forTopic != topicId)
            continue;
        // Works on a copy, since the cached entry is shared by later calls for other topics.
        GrammarQuestion question = entry.question;
        question.topicId = topicId;
        questions.append(std::move(question));
    }
    return questions;
}

// The pool is taken by value, so shuffling does not disturb the caller's list. A null generator
// selects Qt's global one; passing a seeded generator makes the draw repeatable.
QList<GrammarQuestion> drawnExercises(QList<GrammarQuestion> pool, qsizetype count, QRandomGenerator *random)
{
    GrammarExercises::shuffle(pool, random ? random : QRandomGenerator::global());
    // A pool smaller than count is returned whole: six questions with a count of 10 give six.
    return pool.mid(0, count);
}
} // namespace

namespace GrammarExercises {

const QString typesFile = QStringLiteral("modules/grammar/grammar_exercises_types.json");
const QString advancedFile = QStringLiteral("modules/grammar/grammar_exercises_advanced.json");

Result<Entry> Entry::fromJson(const Json &object)
{
    return decodeRecord<Entry>([&] {
        const JsonReader reader(object);
        // A missing forTopic becomes an empty string, which exercisesFor reads as fitting every
        // topic.
        Entry entry{requiredGrammarText(reader, "generator"), reader.text("forTopic").value_or(QString()), {}};
        // The stored question has no topic of its own: it takes the one asked for.
        Json question = object;
        // The dash only fills the field for the question's own decoder; exercisesFor replaces it
        // before a question is handed out. It is set on a copy because the source object is const.
        question["topicId"] = "-";
        Result<GrammarQuestion> read = GrammarQuestion::fromJson(question);
        if (!read)
            throw DecodeError(read.error());
        entry.question = std::move(*read);
        return entry;
    });
}

void shuffle(QList<GrammarQuestion> &questions, QRandomGenerator *random)
{
    // A Fisher-Yates shuffle from the end. The bound is exclusive, so i + 1 lets an item stay
    // where it is: with three questions the first draw is from 0 to 2, the second from 0 to 1. The
    // signed index starts at -1 for an empty list, and the loop is skipped.
    for (qsizetype i = questions.size() - 1; i > 0; --i)
        questions.swapItemsAt(i, qsizetype(random->bounded(quint64(i + 1))));
}

} // namespace GrammarExercises

namespace GrammarExerciseTypes {

// Pools all ten kinds and draws up to 10 questions at random, so a kind may be absent from the
// result. The order of the calls fixes the pool before shuffling; changing it alters what a given
// seed produces.
QList<GrammarQuestion> generateMixedExercises(const QString &topicId, QRandomGenerator *random)
{
    QList<GrammarQuestion> pool = generateWordOrderTests(topicId);
    pool += generateInflectionTests(topicId);
    pool += generateContextTests(topicId);
    pool += generateSynonymTests(topicId);
    pool += generateAnalysisTests(topicId);
    pool += generateSortingTests(topicId);
    pool += generateMatchingTests(topicId);
    pool += generateClozeTests(topicId);
    pool += generateSentenceBuildingTests(topicId);
    pool += generateErrorCorrectionTests(topicId);
    return drawnExercises(std::move(pool), 10, random);
}

// Defines one public function per kind. The string must equal the generator value in the JSON
// entries, or the function returns nothing.
#define QY_GRAMMAR_GENERATOR(function, generator)                                                                      \
    QList<GrammarQuestion> function(const QString &topicId)                                                            \
    {                                                                                                                  \
        return exercisesFor(typesExercises(), QStringLiteral(generator), topicId);                                       \
    }

QY_GRAMMAR_GENERATOR(generateErrorCorrectionTests, "errorCorrection")
QY_GRAMMAR_GENERATOR(generateSentenceBuildingTests, "sentenceBuilding")
QY_GRAMMAR_GENERATOR(generateClozeTests, "cloze")
QY_GRAMMAR_GENERATOR(generateMatchingTests, "matching")
QY_GRAMMAR_GENERATOR(generateSortingTests, "sorting")
QY_GRAMMAR_GENERATOR(generateAnalysisTests, "analysis")
QY_GRAMMAR_GENERATOR(generateSynonymTests, "synonym")
QY_GRAMMAR_GENERATOR(generateContextTests, "context")
QY_GRAMMAR_GENERATOR(generateInflectionTests, "inflection")
QY_GRAMMAR_GENERATOR(generateWordOrderTests, "wordOrder")
#undef QY_GRAMMAR_GENERATOR

} // namespace GrammarExerciseTypes

namespace GrammarExerciseAdvanced {

// Works like the mixed draw but with up to 6 questions. The unqualified calls resolve to this
// namespace, so generateAnalysisTests and generateErrorCorrectionTests read the advanced file
// here.
QList<GrammarQuestion> generateComprehensiveTests(const QString &topicId, QRandomGenerator *random)
{
    QList<GrammarQuestion> pool = generateTransformationTests(topicId);
    pool += generateErrorCorrectionTests(topicId);
    pool += generateContextualTests(topicId);
    pool += generateAnalysisTests(topicId);
    pool += generateComparisonTests(topicId);
    return drawnExercises(std::move(pool), 6, random);
}

// The macro is defined anew because this group reads advancedExercises() instead of
// typesExercises().
#define QY_GRAMMAR_GENERATOR(function, generator)                                                                      \
    QList<GrammarQuestion> function(const QString &topicId)                                                            \
    {                                                                                                                  \
        return exercisesFor(advancedExercises(), QStringLiteral(generator), topicId);                                    \
    }

QY_GRAMMAR_GENERATOR(generateComparisonTests, "comparison")
QY_GRAMMAR_GENERATOR(generateAnalysisTests, "analysis")
QY_GRAMMAR_GENERATOR(generateContextualTests, "contextual")
QY_GRAMMAR_GENERATOR(generateErrorCorrectionTests, "errorCorrection")
QY_GRAMMAR_GENERATOR(generateTransformationTests, "transformation")
#undef QY_GRAMMAR_GENERATOR

} // namespace GrammarExerciseAdvanced
