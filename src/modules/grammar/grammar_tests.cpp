/*
 * Builds a topic's test from several question sources, reorders the options of its questions and
 * turns the answers into a score, grade and colour band. assemble() hands its sources to fill() as
 * callables, so a later source runs only if the earlier ones left the test short.
 * withShuffledOptions() is a separate step over a finished list, with pinnedOptions() deciding
 * which options must stay put. Both scoreOf() forms end in the QuizRun one, so the grade limits
 * stand in one place.
 */
#include "grammar_tests.h"

#include "base/model/content_reader.h"
#include "domain/learning/option_order.h"
#include "modules/grammar/grammar_exercises.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"

#include <QHash>
#include <QRegularExpression>

#include <numeric>

namespace GrammarTests {

QList<GrammarQuestion> builtInQuestions(const QString &topicId)
{
    // Filled on the first call and kept for the program's life; within a topic the questions keep
    // their file order.
    static const QHash<QString, QList<GrammarQuestion>> byTopic = [] {
        QHash<QString, QList<GrammarQuestion>> read;
        for (GrammarQuestion &q : Content::load<GrammarQuestion>(u"modules/grammar/grammar_builtin_questions.json"_qs))
            read[q.topicId].append(std::move(q));
        return read;
    }();
    return byTopic.value(topicId);
}

QList<GrammarQuestion> fill(const QList<Source> &sources)
{
    QList<GrammarQuestion> questions;
    for (const Source &source : sources) {
        if (questions.size() >= topicTestLength)
            break;
        questions += source();
    }
    // No placeholder stands in for a topic without questions of its own:
    // the real ones are repeated instead, and none at all stays none.
    const qsizetype distinct = questions.size();
    // The count is taken before the loop because the list grows inside it. With 15 questions,
    // entry 15 repeats entry 0 and entry 39 repeats entry 9. The i > 0 test keeps an empty list
    // from reaching a modulo by zero.
    for (qsizetype i = distinct; i > 0 && i < topicTestLength; ++i)
        questions.append(questions.at(i % distinct));
    return questions.mid(0, topicTestLength);
}

QList<GrammarQuestion> assemble(const QString &topicId, QRandomGenerator *random)
{
    // The lambdas capture by reference, which holds because fill() calls them before this function
    // returns.
    return fill({
        [&] { return GrammarTestBank::getAdvancedTests(topicId); },
        [&] { return GrammarTestBankSupplement::getSupplementTests(topicId); },
        [&] { return GrammarTestExtended::getAllExtendedTests(topicId); },
        [&] { return GrammarExerciseAdvanced::generateComprehensiveTests(topicId, random); },
        [&] { return GrammarExerciseTypes::generateMixedExercises(topicId, random); },
        [&] { return builtInQuestions(topicId); },
    });
}

namespace {
// Where a question's options may not move: all of them, or those about the others.
QList<int> pinnedOptions(const GrammarQuestion &question)
{
    // A letter counts only when no other Latin letter touches it: "A和C" matches, "Bird" does not.
    static const QRegularExpression letter(QStringLiteral("(?<![A-Za-z])[A-D](?![A-Za-z])"));
    static const QRegularExpression overOthers(QStringLiteral("以上|都对|都不|都可|都正确|都错|两者"));
    QList<int> all(question.options.size());
    std::iota(all.begin(), all.end(), 0);
    if (question.options.size() == 2 || question.question.contains(letter) || question.explanation.contains(letter))
        return all;
    QList<int> pinned;
    for (int k = 0; k < question.options.size(); ++k) {
        if (question.options.at(k).contains(letter))
            return all;
        if (question.options.at(k).contains(overOthers))
            pinned.append(k);
    }
    return pinned;
}
} // namespace

QList<GrammarQuestion> withShuffledOptions(QList<GrammarQuestion> questions, QRandomGenerator &random)
{
    QList<OptionOrder::Question> shapes;
    shapes.reserve(questions.size());
    for (const GrammarQuestion &question : std::as_const(questions))
        shapes.append({int(question.options.size()), question.correctIndex, pinnedOptions(question)});
    const QList<QList<int>> orders = OptionOrder::shuffled(shapes, random);
    for (qsizetype q = 0; q < questions.size(); ++q) {
        GrammarQuestion &question = questions[q];
        // The options are overwritten in place, so they are read from this copy.
        const QStringList stored = question.options;
        for (qsizetype k = 0; k < stored.size(); ++k)
            question.options[k] = stored.at(orders.at(q).at(k));
        // An order lists old indexes by new place: with {2, 0, 1}, a right option at 0 moves to
        // place 1.
        question.correctIndex = int(orders.at(q).indexOf(question.correctIndex));
    }
    return questions;
}

GrammarTestScore scoreOf(const QList<int> &answers, const QList<GrammarQuestion> &questions)
{
    QuizRun run(int(answers.size()));
    for (qsizetype i = 0; i < answers.size(); ++i) {
        // The bounds test must come first, as at() needs a valid index.
        run.answer(i < questions.size() && answers.at(i) == questions.at(i).correctIndex);
        run.next();
    }
    return scoreOf(run);
}

GrammarTestScore scoreOf(const QuizRun &run)
{
    GrammarTestScore result;
    result.answered = run.answeredCount();
    result.right = run.rightCount();
    // Without answers the score stays 0, which gives the lowest grade and "red".
    if (result.answered > 0) {
        result.score = double(result.right) / result.answered;
        result.percent = int(run.percent(QuizRun::Base::Answered, QuizRun::Rounding::Down));
    }
    // The grade follows the uncut score: 2 of 3 is 66 percent, "及格" and "orange".
    const double s = result.score;
    result.grade = s >= 0.9 ? u"优秀！"_qs : s >= 0.8 ? u"很好！"_qs : s >= 0.7 ? u"良好"_qs : s >= 0.6 ? u"及格"_qs : u"需要加强"_qs;
    result.band = s >= 0.8 ? u"green"_qs : s >= 0.6 ? u"orange"_qs : u"red"_qs;
    return result;
}

} // namespace GrammarTests
