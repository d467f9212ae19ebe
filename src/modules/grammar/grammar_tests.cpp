/*
 * Puts a topic's test together and turns its answers into a score. assemble hands fill a list of
 * deferred sources, from the topic's own bank down to the built-in questions, so a later source is
 * neither read nor drawn while the earlier ones suffice. Both forms of scoreOf end in the one that
 * takes a run, which keeps percentage, grade and band in one place.
 */
#include "grammar_tests.h"

#include "base/model/content_reader.h"
#include "modules/grammar/grammar_exercises.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"

#include <QHash>

namespace GrammarTests {

QList<GrammarQuestion> builtInQuestions(const QString &topicId)
{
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
        // With 30 questions from the first source and 15 from the second, 45 are held: the third
        // is not called, and the final cut drops the last 5.
        if (questions.size() >= topicTestLength)
            break;
        questions += source();
    }
    // No placeholder stands in for a topic without questions of its own:
    // the real ones are repeated instead, and none at all stays none.
    const qsizetype distinct = questions.size();
    // With 25 distinct questions, entry 25 repeats entry 0 and entry 39 repeats entry 14. The test
    // i > 0 keeps an empty list out of the loop, where the remainder would divide by zero.
    for (qsizetype i = distinct; i > 0 && i < topicTestLength; ++i)
        questions.append(questions.at(i % distinct));
    return questions.mid(0, topicTestLength);
}

QList<GrammarQuestion> assemble(const QString &topicId, QRandomGenerator *random)
{
    // The lambdas capture by reference, which holds because fill calls them before assemble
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

GrammarTestScore scoreOf(const QList<int> &answers, const QList<GrammarQuestion> &questions)
{
    QuizRun run(int(answers.size()));
    for (qsizetype i = 0; i < answers.size(); ++i) {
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
    if (result.answered > 0) {
        result.score = double(result.right) / result.answered;
        result.percent = int(run.percent(QuizRun::Base::Answered, QuizRun::Rounding::Down));
    }
    // Grade and band follow the exact ratio, not the cut percentage: 2 right of 3 gives 66
    // percent, "及格" and "orange". Without answers the ratio stays 0, so the lowest grade and "red"
    // apply.
    const double s = result.score;
    result.grade = s >= 0.9 ? u"优秀！"_qs : s >= 0.8 ? u"很好！"_qs : s >= 0.7 ? u"良好"_qs : s >= 0.6 ? u"及格"_qs : u"需要加强"_qs;
    result.band = s >= 0.8 ? u"green"_qs : s >= 0.6 ? u"orange"_qs : u"red"_qs;
    return result;
}

} // namespace GrammarTests
