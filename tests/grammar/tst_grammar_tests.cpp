/*
 * Checks grammar questions from the generators that make them up to the controller that runs a
 * test page. Two tables state which ids and right answers each generator must give, and poolOf()
 * turns them into the id sets that random draws are held to. On that base the classes check how a
 * 40-question test is put together and scored, how its options are shuffled, and how
 * GrammarTestController runs it against a store in a temporary directory. QtTest runs a slot once
 * for each row of its _data partner. QCOMPARE and QVERIFY return from the function they stand in,
 * so a failure inside a helper or lambda ends only that helper.
 */
#include "../speech_facade/fake_speech.h"
#include "base/sp_service.h"
#include "framework/registry.h"
#include "grammar_bank_checks.h"
#include "logging/log_write_utils.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_controller.h"
#include "modules/grammar/grammar_exercises.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"
#include "modules/grammar/grammar_tests.h"
#include "modules/grammar/grammar_topics.h"
#include "test_support.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using GrammarChecks::Fault;

namespace {
using Generator = std::function<QList<GrammarQuestion>(const QString &)>;

// One generator as its table gives it: the topic it serves (empty: any),
// its questions' ids with their right answers, and the lead-in they share.
struct GeneratorRow
{
    // Used as the data row's tag, so a failure names the generator and, where it is bound to one,
    // the topic.
    const char *name;
    Generator generate;
    QString topicId;
    // In the order the generator returns them, since generators() compares whole lists. The int is
    // the index of the right option in the unshuffled question.
    QList<std::pair<QString, int>> answers;
    // Left empty where the generator's questions open differently; startsWith() then accepts any
    // text.
    QString leadIn;
};

// The general generators. Eight rows have no topic and together hold 22 ids, which every topic can
// draw; the four topic-bound rows add one or two more. A question added to a generator needs its
// id here, and the pool sizes in mixedDraws_data() change with it.
const QList<GeneratorRow> &typesRows()
{
    using namespace GrammarExerciseTypes;
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    // The using directive is confined to the function because the advanced namespace has
    // generators of the same names, such as generateErrorCorrectionTests.
    static const QList<GeneratorRow> rows{
        {"error", generateErrorCorrectionTests, {}, {{u"error_1"_qs, 0}, {u"error_2"_qs, 0}, {u"error_3"_qs, 0}}, u"找出并改正错误："_qs},
        {"build", generateSentenceBuildingTests, {}, {{u"build_1"_qs, 3}, {u"build_2"_qs, 3}, {u"build_3"_qs, 3}}, u"连词成句："_qs},
        {"cloze", generateClozeTests, {}, {{u"cloze_1"_qs, 0}, {u"cloze_2"_qs, 0}, {u"cloze_3"_qs, 0}}, u"完形填空："_qs},
        {"match", generateMatchingTests, {}, {{u"match_1"_qs, 0}, {u"match_2"_qs, 0}, {u"match_3"_qs, 0}}, u"匹配"_qs},
        {"sort", generateSortingTests, {}, {{u"sort_1"_qs, 3}, {u"sort_2"_qs, 3}, {u"sort_3"_qs, 3}}, u"将词语按正确顺序排列："_qs},
        {"analysis", GrammarExerciseTypes::generateAnalysisTests, {}, {{u"analysis_1"_qs, 2}, {u"analysis_2"_qs, 2}}, u"分析"_qs},
        {"syn", generateSynonymTests, {}, {{u"syn_1"_qs, 1}, {u"syn_2"_qs, 0}}, u"选择最合适的词："_qs},
        {"context", generateContextTests, {}, {{u"context_1"_qs, 0}, {u"context_2"_qs, 3}, {u"context_3"_qs, 2}}, {}},
        {"infl noun", generateInflectionTests, u"noun_cases"_qs, {{u"infl_noun_1"_qs, 0}, {u"infl_noun_2"_qs, 0}}, u"给名词变格："_qs},
        {"infl verb", generateInflectionTests, u"verb_aspects"_qs, {{u"infl_verb_1"_qs, 0}}, u"给动词变位："_qs},
        {"order", generateWordOrderTests, u"word_order"_qs, {{u"order_1"_qs, 3}, {u"order_2"_qs, 1}}, {}},
        {"order complex", generateWordOrderTests, u"complex_sentences"_qs, {{u"order_complex_1"_qs, 0}}, u"从句中关联词的位置："_qs},
    };
    return rows;
}

// The advanced generators, every one bound to a topic. A topic can appear under several
// generators: verbs_of_motion has four rows holding 1 + 2 + 1 + 2 = 6 ids, the count that
// comprehensiveDraws_data() expects for it.
const QList<GeneratorRow> &advancedRows()
{
    using namespace GrammarExerciseAdvanced;
    static const QList<GeneratorRow> rows{
        {"compare motion", generateComparisonTests, u"verbs_of_motion"_qs, {{u"compare_motion_1"_qs, 1}}, u"比较："_qs},
        {"compare hypo", generateComparisonTests, u"hypothetical_wishes"_qs, {{u"compare_hypo_1"_qs, 1}}, u"比较："_qs},
        {"analysis emphasis", GrammarExerciseAdvanced::generateAnalysisTests, u"emphasis_focus"_qs, {{u"analysis_emphasis_1"_qs, 2}}, u"分析句子："_qs},
        {"analysis reported", GrammarExerciseAdvanced::generateAnalysisTests, u"reported_speech"_qs, {{u"analysis_reported_1"_qs, 1}}, u"分析："_qs},
        {"context motion", generateContextualTests, u"verbs_of_motion"_qs, {{u"context_motion_1"_qs, 2}, {u"context_motion_2"_qs, 3}}, u"在"_qs},
        {"context impersonal", generateContextualTests, u"impersonal_sentences"_qs, {{u"context_impersonal_1"_qs, 2}}, u"在"_qs},
        {"error motion", GrammarExerciseAdvanced::generateErrorCorrectionTests, u"verbs_of_motion"_qs, {{u"error_motion_1"_qs, 1}}, u"纠正错误："_qs},
        {"error impersonal", GrammarExerciseAdvanced::generateErrorCorrectionTests, u"impersonal_sentences"_qs, {{u"error_impersonal_1"_qs, 1}}, u"纠正错误："_qs},
        {"transform motion", generateTransformationTests, u"verbs_of_motion"_qs, {{u"transform_motion_1"_qs, 0}, {u"transform_motion_2"_qs, 0}}, {}},
        {"transform reported", generateTransformationTests, u"reported_speech"_qs, {{u"transform_reported_1"_qs, 0}}, u"转为直接引语："_qs},
    };
    return rows;
}

// Keeps order and repeats, so a caller can compare sequences, or put the ids in a set and see from
// its size whether one came twice.
QStringList idsOf(const QList<GrammarQuestion> &questions)
{
    QStringList ids;
    for (const GrammarQuestion &q : questions)
        ids.append(q.id);
    return ids;
}

// The ids a generator class can draw for a topic.
QSet<QString> poolOf(const QList<GeneratorRow> &rows, const QString &topicId)
{
    // Topic ids are matched exactly, with regard to case and blanks. "noun_cases" gets the 22
    // general ids and its own two, 24 in all, while "Noun_Cases" gets the 22 alone. For the
    // advanced table an unknown topic gives an empty set.
    QSet<QString> pool;
    for (const GeneratorRow &row : rows)
        if (row.topicId.isEmpty() || row.topicId == topicId)
            for (const auto &answer : row.answers)
                pool.insert(answer.first);
    return pool;
}

// The topic stays empty here; expect() in quotedRows() fills it in before comparing, so that one
// written row can serve whatever topic was asked for.
GrammarQuestion question(QString id, QString question, QStringList options, int correctIndex, QString explanation)
{
    // Aggregate initialisation: the values must follow the field order of GrammarQuestion, with {}
    // standing in the topic's place.
    return {std::move(id), {}, std::move(question), std::move(options), correctIndex, std::move(explanation)};
}

// Compares whole questions, so two with the same id but different text or options count as two.
// The search is quadratic, which is no matter for a test of 40.
int distinctCount(const QList<GrammarQuestion> &questions)
{
    QList<GrammarQuestion> seen;
    for (const GrammarQuestion &q : questions)
        if (!seen.contains(q))
            seen.append(q);
    return int(seen.size());
}

// Every topic id of the catalogue, "all", the empty id and two that are not quite ids.
QStringList everyTopicId()
{
    // The near misses differ from noun_cases by a capital letter and by a trailing blank; they
    // show what happens to an id that belongs to no topic.
    QStringList ids{u"all"_qs, QString(), u"Noun_cases"_qs, u"noun_cases "_qs};
    for (const GrammarTopic &t : GrammarController::assembleTopics())
        if (!ids.contains(t.id()))
            ids.append(t.id());
    return ids;
}
} // namespace

// The two generator classes: their questions by id, the draws of the mixed
// and the advanced sets, and every generated text held to the question checks.
class TestGrammarExercises : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generators_data()
    {
        // Only the place in a table and the choice of table go into the data; generators() looks
        // the row up again from those two.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("advanced");
        for (int i = 0; i < typesRows().size(); ++i)
            QTest::addRow("%s", typesRows().at(i).name) << i << false;
        for (int i = 0; i < advancedRows().size(); ++i)
            QTest::addRow("advanced %s", advancedRows().at(i).name) << i << true;
    }
    // The ids, right answers and lead-ins by generator; the topic asked for
    // on every question; four distinct options and an explanation that
    // names no wrong one. A topic-bound generator gives a near miss nothing.
    void generators()
    {
        QFETCH(int, row);
        QFETCH(bool, advanced);
        const GeneratorRow &r = (advanced ? advancedRows() : typesRows()).at(row);
        // A generator for any topic is asked with a made-up one. It must still answer, and must
        // write that id into its questions instead of a fixed one.
        const QString asked = r.topicId.isEmpty() ? u"some_topic"_qs : r.topicId;
        const QList<GrammarQuestion> questions = r.generate(asked);
        QList<std::pair<QString, int>> answers;
        // Text faults are gathered over all the questions and checked after the loop, so that one
        // run reports them together instead of stopping at the first.
        QList<Fault> faults;
        for (const GrammarQuestion &q : questions) {
            answers.append({q.id, q.correctIndex});
            QCOMPARE(q.topicId, asked);
            QCOMPARE(q.options.size(), 4);
            QVERIFY2(q.question.startsWith(r.leadIn), qPrintable(q.question));
            faults += GrammarBankChecks::checkTexts(q);
        }
        // Comparing lists fixes the number of questions, their order, their ids and their right
        // answers in one step. A generator that returned nothing would pass the loop above and
        // fail here.
        QCOMPARE(answers, r.answers);
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
        if (!r.topicId.isEmpty()) {
            // The id in capitals, with a blank in front, and "all": a bound generator has to match
            // its topic exactly and must not treat "all" as a wildcard.
            QVERIFY(r.generate(r.topicId.toUpper()).isEmpty());
            QVERIFY(r.generate(u' ' + r.topicId).isEmpty());
            QVERIFY(r.generate(u"all"_qs).isEmpty());
        }
    }

    // The rows the tables quote, as they stand where they teach the truth.
    // error_1 corrects a real error: "Я хочу чай." is itself right.
    void quotedRows()
    {
        // An id that is not found yields a default question, so the comparison in expect() fails
        // with a plain difference instead of reading past the end of a list.
        const auto find = [](const QList<GrammarQuestion> &questions, const QString &id) {
            for (const GrammarQuestion &q : questions)
                if (q.id == id)
                    return q;
            return GrammarQuestion();
        };
        const QString t = u"all"_qs;
        // The wanted question is taken by value because its topic is set here. A failed QCOMPARE
        // leaves only this lambda, so the quoted rows after it are still compared.
        const auto expect = [&](const GrammarQuestion &found, GrammarQuestion wanted, const QString &topicId) {
            wanted.topicId = topicId;
            QCOMPARE(found, wanted);
        };
        expect(find(GrammarExerciseTypes::generateErrorCorrectionTests(t), u"error_1"_qs),
               question(u"error_1"_qs, u"找出并改正错误：Я звоню маму."_qs,
                        {u"Я звоню маме."_qs, u"不需要改正"_qs, u"Я звоню мамой."_qs, u"Я звоню мамы."_qs}, 0,
                        u"动词звонить支配与格：звонить кому → маме。"_qs), t);
        expect(find(GrammarExerciseTypes::generateSentenceBuildingTests(t), u"build_1"_qs),
               question(u"build_1"_qs, u"连词成句：я / вчера / купить / книга / интересный"_qs,
                        {u"Я вчера купил интересную книгу."_qs, u"Вчера я купил интересную книгу."_qs,
                         u"Интересную книгу я купил вчера."_qs, u"以上都正确"_qs}, 3, u"俄语语序灵活，这些排列都是正确的。"_qs), t);
        expect(find(GrammarExerciseTypes::generateMatchingTests(t), u"match_1"_qs),
               question(u"match_1"_qs, u"匹配前置词和其支配的格：\n1) в (方向) 2) в (位置) 3) к 4) от"_qs,
                        {u"1-宾格, 2-前置格, 3-与格, 4-生格"_qs, u"1-前置格, 2-宾格, 3-生格, 4-与格"_qs,
                         u"1-与格, 2-宾格, 3-前置格, 4-生格"_qs, u"1-生格, 2-与格, 3-宾格, 4-前置格"_qs}, 0,
                        u"в (方向) + 宾格，в (位置) + 前置格，к + 与格，от + 生格。"_qs), t);
        expect(find(GrammarExerciseTypes::generateContextTests(t), u"context_2"_qs),
               question(u"context_2"_qs, u"在餐厅：Что будете _____?"_qs,
                        {u"есть"_qs, u"кушать"_qs, u"заказывать"_qs, u"以上都可以"_qs}, 3, u"在餐厅这些动词都可以使用。"_qs), t);
        expect(find(GrammarExerciseTypes::generateInflectionTests(u"noun_cases"_qs), u"infl_noun_1"_qs),
               question(u"infl_noun_1"_qs, u"给名词变格：стол (工具格)"_qs,
                        {u"столом"_qs, u"стола"_qs, u"столу"_qs, u"столе"_qs}, 0, u"阳性名词стол的工具格是столом。"_qs),
               u"noun_cases"_qs);
        expect(find(GrammarExerciseTypes::generateWordOrderTests(u"complex_sentences"_qs), u"order_complex_1"_qs),
               question(u"order_complex_1"_qs, u"从句中关联词的位置：Я не знаю, _____ он живёт."_qs,
                        {u"где"_qs, u"он где"_qs, u"где он"_qs, u"以上都可以"_qs}, 0, u"关联词где引出从句，要放在从句开头。"_qs),
               u"complex_sentences"_qs);
        expect(find(GrammarExerciseAdvanced::generateComparisonTests(u"verbs_of_motion"_qs), u"compare_motion_1"_qs),
               question(u"compare_motion_1"_qs, u"比较：идти vs ходить 的区别是什么？"_qs,
                        {u"时态不同"_qs, u"定向vs不定向"_qs, u"完成体vs未完成体"_qs, u"正式vs非正式"_qs}, 1,
                        u"идти是定向运动，ходить是不定向运动。"_qs), u"verbs_of_motion"_qs);
        expect(find(GrammarExerciseAdvanced::generateErrorCorrectionTests(u"verbs_of_motion"_qs), u"error_motion_1"_qs),
               question(u"error_motion_1"_qs, u"纠正错误：Я каждый день иду на работу."_qs,
                        {u"不需要纠正"_qs, u"Я каждый день хожу на работу."_qs, u"Я каждый день еду на работу."_qs,
                         u"Я каждый день пойду на работу."_qs}, 1, u"习惯性行为应该用不定向运动动词хожу。"_qs),
               u"verbs_of_motion"_qs);
        // One explanation for every question whose orders are all right.
        QList<GrammarQuestion> allOrders = GrammarExerciseTypes::generateSentenceBuildingTests(t)
                                           + GrammarExerciseTypes::generateSortingTests(t);
        // Makes seven questions: three of sentence building, three of sorting and order_1. order_2
        // is left out because one order alone is right there, and context_2 is not gathered
        // because its last option is worded 以上都可以.
        allOrders.append(find(GrammarExerciseTypes::generateWordOrderTests(u"word_order"_qs), u"order_1"_qs));
        for (const GrammarQuestion &q : allOrders) {
            QCOMPARE(q.explanation, u"俄语语序灵活，这些排列都是正确的。"_qs);
            // The option that covers the others must be last: the table gives 3 as the right
            // answer for each of these questions.
            QCOMPARE(q.options.at(3), u"以上都正确"_qs);
        }
    }

    // The general error correction puts its correction first and "不需要改正"
    // second; the advanced one "不需要纠正" first and the correction second.
    void errorCorrectionOrders()
    {
        for (const GrammarQuestion &q : GrammarExerciseTypes::generateErrorCorrectionTests(u"all"_qs)) {
            // The two generators differ both in the wording of the "nothing to correct" option and
            // in its place, so code that looks for it by text or by index cannot treat them alike.
            QCOMPARE(q.options.at(1), u"不需要改正"_qs);
            QCOMPARE(q.correctIndex, 0);
        }
        const QList<GrammarQuestion> advanced =
            GrammarExerciseAdvanced::generateErrorCorrectionTests(u"verbs_of_motion"_qs)
            + GrammarExerciseAdvanced::generateErrorCorrectionTests(u"impersonal_sentences"_qs);
        // Each topic gives one question. Without this check the loop below would pass on an empty
        // list and prove nothing.
        QCOMPARE(advanced.size(), 2);
        for (const GrammarQuestion &q : advanced) {
            QCOMPARE(q.options.at(0), u"不需要纠正"_qs);
            QCOMPARE(q.correctIndex, 1);
        }
    }

    void mixedDraws_data()
    {
        // The pool sizes are written out by hand rather than taken from poolOf(), so a row lost
        // from or added to the table shows up as a difference. 22 means the general questions
        // alone, which is also what "all", an empty id and near misses get.
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<int>("pool");
        QTest::addRow("all") << u"all"_qs << 22;
        QTest::addRow("noun_cases") << u"noun_cases"_qs << 24;
        QTest::addRow("word_order") << u"word_order"_qs << 24;
        QTest::addRow("verb_aspects") << u"verb_aspects"_qs << 23;
        QTest::addRow("complex_sentences") << u"complex_sentences"_qs << 23;
        QTest::addRow("other case") << u"Noun_Cases"_qs << 22;
        QTest::addRow("blank around") << u" word_order"_qs << 22;
        QTest::addRow("empty") << QString() << 22;
    }
    // Ten questions of the topic's pool, no id twice; over many draws every
    // question of the pool comes up and the order changes.
    void mixedDraws()
    {
        QFETCH(QString, topicId);
        QFETCH(int, pool);
        const QSet<QString> ids = poolOf(typesRows(), topicId);
        QCOMPARE(ids.size(), pool);
        // A fixed seed makes the 60 draws the same on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        QSet<QString> drawn;
        QSet<QStringList> orders;
        // Sixty draws are ample for the check on completeness. If draws are even, an id from a
        // pool of 24 is missing from one draw of ten with chance 14/24, and from all sixty with a
        // chance of about 1 in 10^14.
        for (int call = 0; call < 60; ++call) {
            const QList<GrammarQuestion> questions = GrammarExerciseTypes::generateMixedExercises(topicId, &random);
            QCOMPARE(questions.size(), 10);
            const QStringList got = idsOf(questions);
            // A set drops repeats, so ten ids left in it mean that no question came twice in this
            // draw.
            QCOMPARE(QSet<QString>(got.cbegin(), got.cend()).size(), 10);
            for (const GrammarQuestion &q : questions) {
                QVERIFY2(ids.contains(q.id), qPrintable(q.id));
                // The id comes back as it was asked for, even when it is empty or names no topic.
                QCOMPARE(q.topicId, topicId);
            }
            drawn.unite(QSet<QString>(got.cbegin(), got.cend()));
            orders.insert(got);
        }
        // Equality works both ways: nothing from outside the pool was drawn, and nothing in the
        // pool is out of reach.
        QCOMPARE(drawn, ids);
        QVERIFY(orders.size() > 1);
    }

    void comprehensiveDraws_data()
    {
        // The advanced set has no general questions to fall back on, so "all", a near miss and a
        // topic without advanced rows give nothing. The counts follow from the table:
        // reported_speech has one analysis and one transformation question, hence 2.
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<int>("count");
        QTest::addRow("verbs_of_motion") << u"verbs_of_motion"_qs << 6;
        QTest::addRow("reported_speech") << u"reported_speech"_qs << 2;
        QTest::addRow("impersonal_sentences") << u"impersonal_sentences"_qs << 2;
        QTest::addRow("hypothetical_wishes") << u"hypothetical_wishes"_qs << 1;
        QTest::addRow("emphasis_focus") << u"emphasis_focus"_qs << 1;
        QTest::addRow("noun_cases") << u"noun_cases"_qs << 0;
        QTest::addRow("all") << u"all"_qs << 0;
        QTest::addRow("other case") << u"Verbs_of_motion"_qs << 0;
        QTest::addRow("blank after") << u"verbs_of_motion "_qs << 0;
    }
    void comprehensiveDraws()
    {
        QFETCH(QString, topicId);
        QFETCH(int, count);
        QRandomGenerator random(11);
        const QList<GrammarQuestion> questions = GrammarExerciseAdvanced::generateComprehensiveTests(topicId, &random);
        const QStringList got = idsOf(questions);
        // The whole pool must come, not a sample of it. The ids are compared as sets because the
        // generator may put them in any order; the count after it catches a question given twice,
        // which the set would hide.
        QCOMPARE(QSet<QString>(got.cbegin(), got.cend()), poolOf(advancedRows(), topicId));
        QCOMPARE(got.size(), count);
        for (const GrammarQuestion &q : questions)
            QCOMPARE(q.topicId, topicId);
    }
};

// A topic test put together from its sources, the built-in questions and
// the score.
class TestGrammarTestAssembly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The built-in questions by topic, with their right answers, and their texts.
    void builtInQuestions()
    {
        // The order inside each topic matters, because the answers are compared as lists. These
        // counts also bound the B parts in sources_data(): voice has one question and can only be
        // planned as B1, while conditionals has two and is planned as B2.
        const QList<std::pair<QString, QList<std::pair<QString, int>>>> table{
            {u"noun_cases"_qs, {{u"q1_noun"_qs, 2}, {u"q2_noun"_qs, 1}, {u"q3_noun"_qs, 3}}},
            {u"verb_aspects"_qs, {{u"q1_verb"_qs, 1}, {u"q2_verb"_qs, 1}}},
            {u"adjective_agreement"_qs, {{u"q1_adj"_qs, 0}, {u"q2_adj"_qs, 0}}},
            {u"word_order"_qs, {{u"q1_order"_qs, 1}, {u"q2_order"_qs, 2}}},
            {u"pronouns"_qs, {{u"q1_pronoun"_qs, 1}, {u"q2_pronoun"_qs, 0}}},
            {u"numerals"_qs, {{u"q1_numeral"_qs, 1}, {u"q2_numeral"_qs, 2}}},
            {u"prepositions"_qs, {{u"q1_prep"_qs, 0}, {u"q2_prep"_qs, 1}}},
            {u"tenses"_qs, {{u"q1_tense"_qs, 2}, {u"q2_tense"_qs, 0}}},
            {u"voice"_qs, {{u"q1_voice"_qs, 1}}},
            {u"conditionals"_qs, {{u"q1_cond"_qs, 1}, {u"q2_cond"_qs, 1}}},
            {u"comparison"_qs, {{u"q1_comp"_qs, 1}, {u"q2_comp"_qs, 1}}},
            {u"participles"_qs, {{u"q1_part"_qs, 0}, {u"q2_part"_qs, 0}}},
            {u"gerunds"_qs, {{u"q1_ger"_qs, 0}, {u"q2_ger"_qs, 1}}},
        };
        QList<Fault> faults;
        for (const auto &[topicId, wanted] : table) {
            QList<std::pair<QString, int>> answers;
            for (const GrammarQuestion &q : GrammarTests::builtInQuestions(topicId)) {
                answers.append({q.id, q.correctIndex});
                QCOMPARE(q.topicId, topicId);
                QCOMPARE(q.options.size(), 4);
                faults += GrammarBankChecks::checkTexts(q);
            }
            QCOMPARE(answers, wanted);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(GrammarChecks::report(faults)));
        // "all" is no topic of the built-in set; a test for it is filled from the mixed draw
        // instead.
        QVERIFY(GrammarTests::builtInQuestions(u"all"_qs).isEmpty());

        // Despite its name it fetches the question at any index; conditionals and comparison are
        // read at index 1.
        const auto first = [](const QString &topicId, int at) { return GrammarTests::builtInQuestions(topicId).at(at); };
        QCOMPARE(first(u"noun_cases"_qs, 0).question, u"下列哪个是主格形式？"_qs);
        QCOMPARE(first(u"noun_cases"_qs, 0).options,
                 (QStringList{u"студента"_qs, u"студенту"_qs, u"студент"_qs, u"студентом"_qs}));
        QCOMPARE(first(u"noun_cases"_qs, 0).explanation, u"主格是名词的基本形式，用作句子主语。"_qs);
        QCOMPARE(first(u"conditionals"_qs, 1).question, u"虚拟条件句的标志词是？"_qs);
        QCOMPARE(first(u"conditionals"_qs, 1).options, (QStringList{u"если"_qs, u"если бы"_qs, u"когда"_qs, u"чтобы"_qs}));
        QCOMPARE(first(u"conditionals"_qs, 1).explanation, u"虚拟条件句用если бы引导，表示与现实相反的假设。"_qs);
        // "原级 + -ейший" forms a superlative too: the question asks for the compound one.
        QCOMPARE(first(u"comparison"_qs, 1).question, u"复合最高级的构成方式是？"_qs);
        QCOMPARE(first(u"comparison"_qs, 1).options,
                 (QStringList{u"более + 原级"_qs, u"самый + 原级"_qs, u"原级 + -ее"_qs, u"原级 + -ейший"_qs}));
        QCOMPARE(first(u"participles"_qs, 0).options,
                 (QStringList{u"现在主动形动词"_qs, u"过去主动形动词"_qs, u"现在被动形动词"_qs, u"过去被动形动词"_qs}));
        QCOMPARE(first(u"participles"_qs, 0).explanation, u"表示正在进行的主动动作用现在主动形动词。"_qs);
    }

    void sources_data()
    {
        QTest::addColumn<QString>("topicId");
        // A plan lists the parts of a test in order, each a letter for the source and a number of
        // questions. A, S, E and B are fixed lists: the advanced bank, the supplement, the
        // extended tests and the built-in questions. M is the mixed draw and X the advanced
        // comprehensive draw.
        QTest::addColumn<QString>("plan");
        // Gives each id a data row of its own with the shared plan. An empty id gets a written
        // tag, since it would otherwise leave the row without a name.
        const auto rows = [](const QStringList &ids, const char *plan) {
            for (const QString &id : ids)
                QTest::addRow("%s", id.isEmpty() ? "empty id" : qPrintable(id)) << id << QString::fromLatin1(plan);
        };
        // Parts that reach 40 end the plan, and the sources after them are not used. Here 30 + 10
        // is enough, so neither a mixed draw nor the topic's built-in questions take part.
        rows({u"noun_cases"_qs, u"verb_aspects"_qs, u"complex_sentences"_qs, u"mood_modality"_qs, u"lexical_grammar"_qs},
             "A30 S10");
        rows({u"adjective_agreement"_qs, u"numerals"_qs, u"prepositions"_qs, u"tenses"_qs}, "A30 E6 M4");
        // The last part is cut to what is still free: 30 + 6 leaves room for 4 of the six advanced
        // motion questions. The cut falls on a draw, so which four come depends on the generator.
        rows({u"verbs_of_motion"_qs}, "A30 E6 X4");
        rows({u"noun_gender_number"_qs, u"word_order"_qs}, "S30 M10");
        rows({u"pronouns"_qs}, "A30 M10");
        rows({u"phonetic_grammar"_qs, u"stylistic_grammar"_qs}, "S40");
        // 10 + 6 + 2 + 10 makes 28 distinct questions. Places 28 to 39 then repeat places 0 to 11.
        rows({u"impersonal_sentences"_qs}, "A10 E6 X2 M10");
        rows({u"motion_verbs"_qs}, "A15 M10");
        rows({u"action_verbs"_qs, u"particles"_qs}, "A10 M10");
        rows({u"noun_declension_types"_qs, u"pronoun_declension"_qs}, "S20 M10");
        rows({u"reported_speech"_qs}, "E6 X2 M10");
        rows({u"hypothetical_wishes"_qs, u"emphasis_focus"_qs}, "E6 X1 M10");
        rows({u"conditionals"_qs, u"comparison"_qs, u"participles"_qs, u"gerunds"_qs}, "M10 B2");
        rows({u"voice"_qs}, "M10 B1");
        // With ten drawn questions and nothing else, the test is those ten, in the same order,
        // four times over.
        rows({u"all"_qs, QString(), u"no_such_topic"_qs, u"Noun_cases"_qs, u"parenthetical_words"_qs}, "M10");
    }
    // Each source's part in its place: a fixed source from its start, a
    // drawn one as so many questions of its pool; past the distinct
    // questions the test repeats itself from its start.
    void sources()
    {
        QFETCH(QString, topicId);
        QFETCH(QString, plan);
        QRandomGenerator random(3);
        const QList<GrammarQuestion> test = GrammarTests::assemble(topicId, &random);
        // Holds for every topic in the data, whether its sources overflow the 40 or have to be
        // repeated.
        QCOMPARE(test.size(), 40);
        qsizetype at = 0;
        for (const QString &part : plan.split(u' ')) {
            const QChar source = part.front();
            const int count = part.mid(1).toInt();
            const QList<GrammarQuestion> got = test.mid(at, count);
            // mid() returns fewer questions when it runs past the end, so the size is checked
            // before the part is compared.
            QCOMPARE(got.size(), count);
            if (source == u'M' || source == u'X') {
                const QSet<QString> pool = poolOf(source == u'M' ? typesRows() : advancedRows(), topicId);
                const QStringList ids = idsOf(got);
                // A draw may not repeat a question within its part. Order is not checked, and
                // neither is which questions came, beyond their belonging to the topic's pool.
                QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), count);
                for (const GrammarQuestion &q : got) {
                    QVERIFY2(pool.contains(q.id), qPrintable(q.id));
                    QCOMPARE(q.topicId, topicId);
                }
            } else {
                const QList<GrammarQuestion> fixed = source == u'A'   ? GrammarTestBank::getAdvancedTests(topicId)
                                                     : source == u'S' ? GrammarTestBankSupplement::getSupplementTests(topicId)
                                                     : source == u'E' ? GrammarTestExtended::getAllExtendedTests(topicId)
                                                                      : GrammarTests::builtInQuestions(topicId);
                // The ids are compared first because a difference there is short to read; the
                // whole questions follow to catch a changed text, option or answer.
                QCOMPARE(idsOf(got), idsOf(fixed.mid(0, count)));
                QCOMPARE(got, fixed.mid(0, count));
            }
            at += count;
        }
        // Up to here no question may occur twice, even across sources. Were two sources to share
        // one, the plan's total would count more than the test really offers.
        QCOMPARE(distinctCount(test.mid(0, at)), int(at));
        // Checks the wrap-around. For "A15 M10" at is 25, so place 25 must equal place 0 and place
        // 39 place 14. A plan that sums to 40 skips the loop. at is never 0, since each plan holds
        // at least ten questions.
        for (qsizetype i = at; i < test.size(); ++i)
            QVERIFY2(test.at(i) == test.at(i % at), qPrintable(QString::number(i)));
    }

    // No placeholder ever stands in a test; a topic with no question at all
    // gets an empty test.
    void noPlaceholder()
    {
        // Topics share one generator, so each is assembled from a different state of it.
        QRandomGenerator random(5);
        for (const QString &topicId : everyTopicId()) {
            for (const GrammarQuestion &q : GrammarTests::assemble(topicId, &random)) {
                QVERIFY2(!q.id.startsWith(u"q_default"_qs), qPrintable(topicId));
                QVERIFY2(!q.question.contains(u"示例题目"_qs), qPrintable(topicId));
                QVERIFY(!q.options.contains(u"选项A"_qs));
            }
        }
        // With no source, or only an empty one, there is nothing to repeat, and fill() has to
        // return an empty test rather than pad it to 40.
        QVERIFY(GrammarTests::fill({}).isEmpty());
        QVERIFY(GrammarTests::fill({[] { return QList<GrammarQuestion>(); }}).isEmpty());
        // A later source is not even consulted once 40 are held.
        bool consulted = false;
        // Forty copies of one question. That the second source stays untouched shows fill() counts
        // questions held, not distinct ones.
        const QList<GrammarQuestion> forty(40, question(u"x_1"_qs, u"题？"_qs, {u"a"_qs, u"b"_qs}, 0, u"解释"_qs));
        QCOMPARE(GrammarTests::fill({[&] { return forty; }, [&] {
                     consulted = true;
                     return forty;
                 }}).size(),
                 40);
        QVERIFY(!consulted);
    }

    void score_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("answered");
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("band");
        QTest::addRow("40 of 40") << 40 << 40 << 1.0 << 100 << u"优秀！"_qs << u"green"_qs;
        QTest::addRow("36 of 40") << 36 << 40 << 0.9 << 90 << u"优秀！"_qs << u"green"_qs;
        // 87.5 % is shown as 87: the percentage is cut, not rounded. The rows at 90, 80, 70 and 60
        // sit exactly on the lower edge of a grade and show that the edge belongs to the better
        // one.
        QTest::addRow("35 of 40") << 35 << 40 << 0.875 << 87 << u"很好！"_qs << u"green"_qs;
        QTest::addRow("32 of 40") << 32 << 40 << 0.8 << 80 << u"很好！"_qs << u"green"_qs;
        QTest::addRow("28 of 40") << 28 << 40 << 0.7 << 70 << u"良好"_qs << u"orange"_qs;
        QTest::addRow("24 of 40") << 24 << 40 << 0.6 << 60 << u"及格"_qs << u"orange"_qs;
        QTest::addRow("59 of 100") << 59 << 100 << 0.59 << 59 << u"需要加强"_qs << u"red"_qs;
        // 0.29 has no exact binary form, and 0.29 * 100 gives 28.999999999999996 in doubles.
        // Simply cutting that product would show 28, so this row guards the percentage against
        // such an error.
        QTest::addRow("29 of 100") << 29 << 100 << 0.29 << 29 << u"需要加强"_qs << u"red"_qs;
        // Nothing answered must not lead to a division by zero; the score is 0.0 and takes the
        // lowest grade.
        QTest::addRow("none answered") << 0 << 0 << 0.0 << 0 << u"需要加强"_qs << u"red"_qs;
    }
    void score()
    {
        QFETCH(int, right);
        QFETCH(int, answered);
        // Every question has option 1 as its right one, so an answer of 1 counts and an answer of
        // 0 does not.
        const QList<GrammarQuestion> questions(answered, question(u"q"_qs, u"题？"_qs, {u"a"_qs, u"b"_qs}, 1, u"解释"_qs));
        QList<int> answers;
        for (int i = 0; i < answered; ++i)
            answers.append(i < right ? 1 : 0);
        const GrammarTestScore s = GrammarTests::scoreOf(answers, questions);
        QCOMPARE(s.right, right);
        QCOMPARE(s.answered, answered);
        QFETCH(double, score);
        // QCOMPARE allows doubles a tiny relative difference, so a score computed by division need
        // not match the written value to the last bit.
        QCOMPARE(s.score, score);
        QTEST(s.percent, "percent");
        QTEST(s.grade, "grade");
        QTEST(s.band, "band");
    }
};

// The order a test shows its options in: the same options and verdicts,
// the answer spread over the places, and the options that must stay put.
class TestGrammarOptionOrder : public QObject
{
    Q_OBJECT

    static GrammarQuestion question(const QString &id, QStringList options, int right,
                                    const QString &text = u"选择："_qs, const QString &explanation = {})
    {
        // Within this class this hides the free question() above. The arguments come in another
        // order, and the topic is fixed because the shuffle tests do not depend on it.
        return {id, u"noun_cases"_qs, text, std::move(options), right, explanation};
    }

private Q_SLOTS:
    // Over 1,000 draws of a fixed seed: each question keeps its options and
    // its right one; among the four-option questions of a draw each place
    // holds the answer at most its share; each four-option answer lands on
    // every place near a quarter of the time; judgements keep their order.
    void fairOverDraws_data()
    {
        QTest::addColumn<QList<GrammarQuestion>>("stored");
        // This topic's plan is "A30 S10", fixed sources only, so the stored questions are the same
        // on every run although no generator is passed.
        QTest::addRow("noun_cases test") << GrammarTests::assemble(u"noun_cases"_qs);
        QTest::addRow("comprehensive five") << GrammarTestBank::getComprehensiveTests();
    }
    void fairOverDraws()
    {
        QFETCH(QList<GrammarQuestion>, stored);
        constexpr int draws = 1000;
        QRandomGenerator random(5);
        // landed[q][place] counts how often question q had its right option at that place over all
        // the draws.
        QList<QList<int>> landed(stored.size(), QList<int>(4, 0));
        const qsizetype fours = std::count_if(stored.cbegin(), stored.cend(),
                                              [](const GrammarQuestion &q) { return q.options.size() == 4; });
        // Guards the counts below: if the stored questions had few or no four-option ones, the
        // checks on places would pass while testing next to nothing.
        QVERIFY(fours >= 5);
        for (int draw = 0; draw < draws; ++draw) {
            const QList<GrammarQuestion> shown = GrammarTests::withShuffledOptions(stored, random);
            QCOMPARE(shown.size(), stored.size());
            QList<int> perPlace(4, 0);
            for (qsizetype q = 0; q < stored.size(); ++q) {
                QCOMPARE(shown.at(q).id, stored.at(q).id);
                // The index may change, but the text it points at may not. This catches options
                // that were moved without moving correctIndex along with them.
                QCOMPARE(shown.at(q).options.at(shown.at(q).correctIndex), stored.at(q).options.at(stored.at(q).correctIndex));
                QStringList a = shown.at(q).options;
                QStringList b = stored.at(q).options;
                a.sort();
                b.sort();
                // Sorted copies are compared, so a lost, altered or doubled option shows while the
                // order is ignored.
                QCOMPARE(a, b);
                if (stored.at(q).options.size() == 2) {
                    // A two-option judgement must come back unchanged, and it is left out of the
                    // counts by place, which cover four places.
                    QCOMPARE(shown.at(q), stored.at(q));
                    continue;
                }
                ++perPlace[shown.at(q).correctIndex];
                ++landed[q][shown.at(q).correctIndex];
            }
            for (int count : std::as_const(perPlace))
                QVERIFY(count <= (fours + 3) / 4);
        }
        // 250 each; 4.5 standard deviations are about ±62.
        for (qsizetype q = 0; q < stored.size(); ++q) {
            // A four-option question with an option that stays put would fail the check below, as
            // its answer could not reach all four places evenly. The stored sets used here must
            // therefore hold none.
            if (stored.at(q).options.size() != 4)
                continue;
            for (int count : std::as_const(landed.at(q)))
                QVERIFY2(count > 188 && count < 312, qPrintable(stored.at(q).id + u": "_qs + QString::number(count)));
        }
    }

    // Options about the others stay where they are; a question that names
    // options by letter keeps its order; the rest move around them.
    void optionsThatStay_data()
    {
        QTest::addColumn<GrammarQuestion>("stored");
        // Holds the indexes that must keep their option in every draw. How many orders the test
        // expects follows from the length of this list.
        QTest::addColumn<QList<int>>("staying");
        QTest::addRow("all of the above, right")
            << question(u"build"_qs, {u"Я купил книгу."_qs, u"Книгу я купил."_qs, u"Купил я книгу."_qs, u"以上都正确"_qs}, 3)
            << QList<int>{3};
        // The two options about the others hold places 2 and 3, which leaves two free options and
        // so two possible orders. They stay even though neither is the right answer.
        QTest::addRow("none of them, wrong")
            << question(u"aspect"_qs, {u"完成体"_qs, u"未完成体"_qs, u"两者都可"_qs, u"都不可"_qs}, 1) << QList<int>{2, 3};
        // "B和C都对" points at other options by their letters. Moving any option would change what it
        // says, so all four are fixed.
        QTest::addRow("letters in an option")
            << question(u"lexical"_qs, {u"Я жду тебе."_qs, u"Я жду тебя."_qs, u"Я тебя жду."_qs, u"B和C都对"_qs}, 3)
            << QList<int>{0, 1, 2, 3};
        // Here no option names a letter, but the explanation says "A最自然", which is true only while
        // option A stays first.
        QTest::addRow("a letter in the explanation")
            << question(u"impersonal"_qs, {u"Мне нужно отдохнуть."_qs, u"Я нужно отдохнуть."_qs, u"Меня нужно отдохнуть."_qs,
                                           u"Мной нужно отдохнуть."_qs}, 0, u"翻译：我需要休息。"_qs, u"A最自然。"_qs)
            << QList<int>{0, 1, 2, 3};
        QTest::addRow("a judgement") << question(u"judge"_qs, {u"正确"_qs, u"错误"_qs}, 1) << QList<int>{0, 1};
    }
    void optionsThatStay()
    {
        QFETCH(GrammarQuestion, stored);
        QFETCH(QList<int>, staying);
        QRandomGenerator random(9);
        QSet<QStringList> orders;
        for (int draw = 0; draw < 200; ++draw) {
            // The shuffle works on a list, because it balances the answers over a whole test; a
            // single question is wrapped in one.
            const GrammarQuestion shown = GrammarTests::withShuffledOptions({stored}, random).constFirst();
            for (int k : std::as_const(staying))
                QCOMPARE(shown.options.at(k), stored.options.at(k));
            QCOMPARE(shown.options.at(shown.correctIndex), stored.options.at(stored.correctIndex));
            orders.insert(shown.options);
        }
        // With two or more free, every arrangement of the free options shows.
        const qsizetype free = stored.options.size() - staying.size();
        // The number of orders of n free options is n!: one for 0 or 1, two for 2, six for 3. With
        // even draws, one particular order of six stays unseen in 200 draws with a chance of about
        // 10^-16, so an exact count can be asked for.
        QCOMPARE(orders.size(), free <= 1 ? 1 : free == 2 ? 2 : 6);
    }

    // The controller's tests draw the order: a topic's first question does
    // not keep its answer at one place over twenty starts.
    void controllerDrawsTheOrder()
    {
        // Declared before the controller, which is given its address and draws from it at each
        // start. Locals are destroyed in reverse order, so the generator outlives its user.
        QRandomGenerator random(3);
        GrammarTestController test(&random);
        QSet<int> places;
        for (int start = 0; start < 20; ++start) {
            test.startTest(u"noun_cases"_qs);
            const GrammarQuestion first = test.testQuestionList().constFirst();
            // Only the options move. The question itself must remain the first of the assembled
            // test, otherwise the places gathered below would belong to different questions.
            QCOMPARE(first.id, GrammarTests::assemble(u"noun_cases"_qs).constFirst().id);
            places.insert(first.correctIndex);
            // Another test comes between two starts, so each start of noun_cases replaces a
            // different one.
            test.startComprehensiveTest();
        }
        // Twenty starts must bring the answer to all four places, which also shows that the
        // controller goes on with its generator instead of beginning anew each time.
        QCOMPARE(places.size(), 4);
    }
};

// The test page's controller: starting, answering, moving on, the
// score kept as progress (and logged), and leaving.
class TestGrammarTestRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // A plain pointer, set again by init() before each test. It must not be used after cleanup(),
    // unlike the two QPointers below, which turn null when their object is destroyed.
    SpService *m_store = nullptr;
    // Seeded once for the whole class and not again in init(), so the draws a test sees depend on
    // the tests run before it. Tests should read correctIndex from the question and not count on a
    // certain order.
    QRandomGenerator m_random{17};
    QPointer<GrammarController> m_controller;
    QPointer<GrammarTestController> m_test;

    QString logged() const { return TestSupport::readFile(LogWriteUtils::getIns().logFilePath()); }
    // Answers every question, the first `right` of them rightly.
    void answerAll(int right)
    {
        // Taken before the loop. After the last nextQuestion() the index equals this count, one
        // past the last question, which is how the callers recognise a finished test.
        const int count = m_test->testQuestionCount();
        for (int i = 0; i < count; ++i) {
            const GrammarQuestion &q = m_test->testQuestionList().at(i);
            QCOMPARE(m_test->currentQuestionIndex(), i);
            QCOMPARE(m_test->currentQuestion(), q);
            // The wrong answer is the next option, wrapping round: with the right one at 3 of
            // four, (3 + 1) % 4 gives 0. It must stay in range, because an answer outside the
            // options is ignored and the run would stick at that question.
            const int answer = i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size());
            m_test->submitAnswer(answer);
            QCOMPARE(m_test->isCorrect(), i < right);
            m_test->nextQuestion();
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The store is made and opened before the controllers, as they keep the learner's progress
        // in it. A new directory for each test means that no scores or completed topics carry
        // over.
        m_store = Registry::instance().put<SpService>(new SpService(m_dir->filePath(u"preferences.sqlite"_qs)));
        QVERIFY(m_store->init());
        m_controller = new GrammarController(std::make_shared<FakeSpeech>());
        Registry::instance().put<GrammarController>(m_controller.data());
        // The test controller is handed only the generator, yet its scores have to appear in
        // m_controller; that is why GrammarController is put into the registry before it.
        m_test = Registry::instance().put<GrammarTestController>(new GrammarTestController(&m_random));
    }
    void cleanup()
    {
        // The registry is reset before the directory goes, because the store registered there has
        // its database file in that directory.
        TestSupport::resetRegistry();
        m_dir.reset();
    }

    // 35 of 40: 0.875, kept as the topic's progress without completing it,
    // and logged as 87 %; the result stays on show.
    void topicTestScores()
    {
        // Completing the topic beforehand makes the checks at the end count: a score of 0.875 has
        // to take the completion back, both in the topic and in the stored list.
        m_controller->markTopicCompleted(u"noun_cases"_qs);
        m_test->startTest(u"noun_cases"_qs);
        QVERIFY(m_test->isTestMode());
        QCOMPARE(m_test->testQuestionCount(), 40);
        answerAll(35);
        // One past the last question. The test mode stays on, so the page can still show the
        // result.
        QCOMPARE(m_test->currentQuestionIndex(), 40);
        QVERIFY(m_test->isTestMode());
        QVERIFY(!m_test->showAnswerFeedback());
        QCOMPARE(m_test->testScore().score, 0.875);
        QCOMPARE(m_test->testScore().grade, u"很好！"_qs);
        // noun_cases is the first topic of the catalogue, so index 0 reaches it.
        const GrammarTopic topic = m_controller->topicAt(0);
        QCOMPARE(topic.progress(), 0.875);
        QVERIFY(!topic.isCompleted());
        QVERIFY(!m_store->getList(GrammarController::completedTopics.key()).contains(u"noun_cases"_qs));
        QVERIFY(logged().contains(u"测试完成，得分: 87%"_qs));
    }

    void fullMarksComplete()
    {
        // voice has 11 distinct questions, ten drawn and one built in, repeated up to 40. Repeats
        // are answered and counted like any other question, so full marks still take 40 right
        // answers.
        m_test->startTest(u"voice"_qs);
        answerAll(40);
        const int voice = m_controller->startIndexOf(u"voice"_qs);
        QVERIFY(m_controller->topicAt(voice).isCompleted());
        // A full score both marks the topic and writes it to the store; the list holds this topic
        // alone because the store began empty.
        QCOMPARE(m_store->getList(GrammarController::completedTopics.key()), QStringList{u"voice"_qs});
    }

    // Five questions, nothing stored at the end, the percentage still logged.
    void comprehensiveStoresNothing()
    {
        m_test->startComprehensiveTest();
        // The five questions keep their order; only the options within them are shuffled.
        QCOMPARE(idsOf(m_test->testQuestionList()),
                 (QStringList{u"comp_1"_qs, u"comp_2"_qs, u"comp_3"_qs, u"comp_4"_qs, u"comp_5"_qs}));
        answerAll(3);
        QCOMPARE(m_test->currentQuestionIndex(), 5);
        // The test belongs to no single topic, so neither the completed topics, the stored scores
        // nor the overall progress may move.
        QVERIFY(m_store->getList(GrammarController::completedTopics.key()).isEmpty());
        QVERIFY(m_store->getString(GrammarController::storedScores.key()).isEmpty());
        QCOMPARE(m_controller->statistics().progress, 0.0);
        QVERIFY(logged().contains(u"测试完成，得分: 60%"_qs));
    }

    // A test page keeps only the test of its own topic, halfway or finished;
    // the comprehensive test holds for the one page opened after its start,
    // and never comes back on a topic's page afterwards.
    void testBelongsToItsTopic_data()
    {
        QTest::addColumn<QString>("started");
        QTest::addColumn<int>("answered");
        // Pages opened one after another. For the comprehensive test the first of them is opened
        // before any answer, the others after the last.
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("kept");
        QTest::addRow("same topic, halfway") << u"noun_cases"_qs << 3 << QStringList{u"noun_cases"_qs} << true;
        QTest::addRow("same topic, finished") << u"noun_cases"_qs << 40 << QStringList{u"noun_cases"_qs} << true;
        QTest::addRow("same topic, twice") << u"tenses"_qs << 2 << QStringList{u"tenses"_qs, u"tenses"_qs} << true;
        QTest::addRow("another topic, halfway") << u"noun_cases"_qs << 3 << QStringList{u"tenses"_qs} << false;
        QTest::addRow("another topic, finished") << u"noun_cases"_qs << 40 << QStringList{u"tenses"_qs} << false;
        // An empty page id counts as another topic and drops the test.
        QTest::addRow("empty page id") << u"noun_cases"_qs << 1 << QStringList{QString()} << false;
        QTest::addRow("comprehensive, first page") << u"comprehensive"_qs << 0 << QStringList{u"all"_qs} << true;
        QTest::addRow("comprehensive, answered on its page") << u"comprehensive"_qs << 2 << QStringList{u"noun_cases"_qs} << true;
        // The first page takes up the one opening that the test is allowed, all five questions are
        // answered there, and the second opening drops it, even though it names the same topic.
        QTest::addRow("comprehensive, a later page") << u"comprehensive"_qs << 5 << QStringList{u"noun_cases"_qs, u"noun_cases"_qs} << false;
    }
    void testBelongsToItsTopic()
    {
        QFETCH(QString, started);
        QFETCH(int, answered);
        QFETCH(QStringList, pages);
        QFETCH(bool, kept);
        const bool comprehensive = started == u"comprehensive"_qs;
        if (comprehensive)
            m_test->startComprehensiveTest();
        else
            m_test->startTest(started);
        QCOMPARE(m_test->testTopicId(), started);
        // The comprehensive test's first page opens before any answer.
        if (comprehensive)
            m_test->openFor(pages.takeFirst());
        // Copied before answering, to show that a kept test still holds the same questions with
        // their options in the same order.
        const QList<GrammarQuestion> questions = m_test->testQuestionList();
        for (int i = 0; i < answered; ++i) {
            m_test->submitAnswer(m_test->currentQuestion().correctIndex);
            m_test->nextQuestion();
        }
        for (const QString &page : pages)
            m_test->openFor(page);

        QCOMPARE(m_test->isTestMode(), kept);
        // A dropped test leaves nothing behind: topic, index, answers and questions all return to
        // their empty state.
        QCOMPARE(m_test->testTopicId(), kept ? started : QString());
        QCOMPARE(m_test->currentQuestionIndex(), kept ? answered : 0);
        QCOMPARE(m_test->userAnswers().size(), kept ? answered : 0);
        QCOMPARE(m_test->testQuestionList(), kept ? questions : QList<GrammarQuestion>());
    }

    // Opening a page without a test changes nothing; a test started on the
    // page after another topic's was dropped is that page's own.
    void freshTestAfterAnotherTopic()
    {
        m_test->openFor(u"tenses"_qs);
        QVERIFY(!m_test->isTestMode());
        m_test->startTest(u"noun_cases"_qs);
        m_test->submitAnswer(0);
        // The noun_cases test is dropped here with an answer already given, so the checks after
        // the next start would show anything left over from it.
        m_test->openFor(u"tenses"_qs);
        m_test->startTest(u"tenses"_qs);
        QCOMPARE(m_test->testTopicId(), u"tenses"_qs);
        QCOMPARE(m_test->testQuestionList().constFirst().topicId, u"tenses"_qs);
        QVERIFY(m_test->userAnswers().isEmpty());
        // Opening the test's own page again must not count as a change of topic.
        m_test->openFor(u"tenses"_qs);
        QVERIFY(m_test->isTestMode());
    }

    // One answer per question: a second tap, a tap outside the options and
    // moving on before answering change nothing; a new test starts clean.
    void answersAreGuarded()
    {
        m_test->startTest(u"noun_cases"_qs);
        // Nothing has been answered yet, so the index may not move; otherwise a question could be
        // skipped and the answers would no longer line up with the questions.
        m_test->nextQuestion();
        QCOMPARE(m_test->currentQuestionIndex(), 0);
        // 4 and -1 lie just outside the valid indexes 0 to 3. The missing feedback shows that
        // neither was taken as the answer, so the question is still open.
        m_test->submitAnswer(4);
        m_test->submitAnswer(-1);
        QVERIFY(!m_test->showAnswerFeedback());
        const GrammarQuestion first = m_test->currentQuestion();
        m_test->submitAnswer(first.correctIndex);
        // A second, different answer. The list must still hold one entry, and the selection must
        // remain the first choice.
        m_test->submitAnswer((first.correctIndex + 1) % int(first.options.size()));
        QCOMPARE(m_test->userAnswers(), QList<int>{first.correctIndex});
        QCOMPARE(m_test->selectedAnswerIndex(), first.correctIndex);
        QVERIFY(m_test->isCorrect());

        // Started while the feedback for an answered question is showing, so the checks cover
        // feedback, selection and answers carried over from the old test. A selection of -1 means
        // that nothing is chosen.
        m_test->startTest(u"tenses"_qs);
        QVERIFY(!m_test->showAnswerFeedback());
        QCOMPARE(m_test->selectedAnswerIndex(), -1);
        QVERIFY(!m_test->isCorrect());
        QVERIFY(m_test->userAnswers().isEmpty());
        QCOMPARE(m_test->currentQuestion(), m_test->testQuestionList().at(0));

        m_test->submitAnswer(0);
        m_test->resetTest();
        QVERIFY(!m_test->isTestMode());
        QCOMPARE(m_test->testQuestionCount(), 0);
        QVERIFY(m_test->userAnswers().isEmpty());
        QVERIFY(!m_test->showAnswerFeedback());
        QCOMPARE(m_test->selectedAnswerIndex(), -1);
        // After a reset there is no question to answer, so the call must do nothing rather than
        // index into an empty list.
        m_test->submitAnswer(0);
        QVERIFY(m_test->userAnswers().isEmpty());
    }
};

QY_REGISTER_TEST(TestGrammarExercises);
QY_REGISTER_TEST(TestGrammarTestAssembly);
QY_REGISTER_TEST(TestGrammarOptionOrder);
// The include that follows brings in what moc generates for the Q_OBJECT classes defined in this
// .cpp. It has to come after them, since that code needs their full definitions.
QY_REGISTER_TEST(TestGrammarTestRun);
#include "tst_grammar_tests.moc"
