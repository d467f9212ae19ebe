#pragma once

#include "domain/learning/quiz_run.h"
#include "modules/grammar/grammar_records.h"

#include <QRandomGenerator>
#include <qqmlintegration.h>

#include <functional>

// The figures of a test's answers: right answers over answers given, the
// whole percentage (cut toward zero), the grade and its colour band.
struct GrammarTestScore
{
    Q_GADGET
    QML_VALUE_TYPE(grammarTestScore)
    Q_PROPERTY(int right MEMBER right CONSTANT)
    Q_PROPERTY(int answered MEMBER answered CONSTANT)
    Q_PROPERTY(double score MEMBER score CONSTANT)
    Q_PROPERTY(int percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString grade MEMBER grade CONSTANT)
    Q_PROPERTY(QString band MEMBER band CONSTANT)

public:
    int right = 0;
    int answered = 0;
    double score = 0.0;
    int percent = 0;
    QString grade;
    QString band; // "green" from 0.8, "orange" from 0.6, "red" below
    bool operator==(const GrammarTestScore &) const = default;
};

namespace GrammarTests {

inline constexpr qsizetype topicTestLength = 40;

// The fallback questions of a topic (content/grammar_builtin_questions.json),
// in the order asked; none for a topic without any.
QList<GrammarQuestion> builtInQuestions(const QString &topicId);

using Source = std::function<QList<GrammarQuestion>()>;
// Each source in turn, consulted only while fewer than 40 are held and then
// taken whole; fewer than 40 in all are repeated from the start, so entry i
// is entry i mod n; the first 40 kept. No source with a question: none.
QList<GrammarQuestion> fill(const QList<Source> &sources);

// The 40 questions of a topic's test: its bank, the supplement, the
// extended bank, the advanced and the mixed exercises (drawn with `random`)
// and its built-in questions, in that order.
QList<GrammarQuestion> assemble(const QString &topicId, QRandomGenerator *random = nullptr);

// The questions with their options in a drawn order (OptionOrder), the
// right index following its option. An option over the others ("以上都正确",
// "都不可") keeps its place; a question that names options by letter
// ("A和C都对") and a two-way judgement ("正确" / "错误") keep their order.
QList<GrammarQuestion> withShuffledOptions(QList<GrammarQuestion> questions, QRandomGenerator &random);

// Answer i counts when it equals the right option of question i; answers
// beyond the questions count as given but never right.
GrammarTestScore scoreOf(const QList<int> &answers, const QList<GrammarQuestion> &questions);
// Of the answers given, the percent cut down.
GrammarTestScore scoreOf(const QuizRun &run);

} // namespace GrammarTests
