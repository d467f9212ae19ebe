/*
 * Checks the grammar module from the assembled topic list to the rich text of a single example.
 * The controller tests share one pattern: init opens an empty store in a temporary directory, a
 * test may write to it, and started() builds a new controller that reads its state from there, so
 * calling it again plays a later visit. Two further classes test plain functions: the weak topics
 * found in a score history, and the cutting of an example into words, highlights and the text
 * between, which the page then turns into links.
 */
#include "../speech_facade/fake_speech.h"
#include "base/sp_service.h"
#include "grammar_checks.h"
#include "framework/registry.h"
#include "modules/grammar/grammar_analytics.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_controller.h"
#include "modules/grammar/grammar_sets.h"
#include "modules/grammar/grammar_spans.h"
#include "modules/grammar/grammar_topics.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// What a store holds before a controller starts.
struct Stored
{
    // No value means that the key is not written at all, which is a different case from an empty
    // list.
    std::optional<QStringList> completed;
    // Raw text and not a map, so that a row can store something that is not valid JSON.
    std::optional<QString> progress;
};
} // namespace

// Qt Test needs these to carry the types in data columns. They have to stand at global scope,
// outside the namespace above.
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(QList<GrammarSpan>)

// The topics put together, their completion and progress kept across
// controllers, the filter, the figures and the recommendation.
class TestGrammarController : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set anew by init for each test and data row, and not to be used once cleanup has reset the
    // registry.
    SpService *m_store = nullptr;
    // One fake serves all tests of the class, so init has to clear its log for counts of calls to
    // start from zero.
    std::shared_ptr<FakeSpeech> m_speech = std::make_shared<FakeSpeech>();

    // A new controller over the same store, as a later visit gets it.
    GrammarController *started()
    {
        // The old controller goes first, so the new one can know about earlier changes only
        // through the store. Pointers from an earlier call must not be used afterwards, which is
        // why tests that go on take the new return value.
        Registry::instance().remove<GrammarController>();
        auto *controller = new GrammarController(m_speech);
        Registry::instance().put<GrammarController>(controller);
        return controller;
    }
    // Positions count from 1 and indexes from 0, so the topic at index 15 is reported as 16. Rows
    // and checks that use this function expect positions.
    static QList<int> completedPositions(const GrammarController *controller)
    {
        QList<int> positions;
        for (int i = 0; i < controller->topicCount(); ++i)
            if (controller->topicList().at(i).isCompleted())
                positions.append(i + 1);
        return positions;
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a directory of its own and with it an empty database, so nothing stored
        // by one test reaches the next. It must exist before the store opens its file in it.
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = Registry::instance().put<SpService>(new SpService(m_dir->filePath(u"preferences.sqlite"_qs)));
        QVERIFY(m_store->init());
        m_speech->clear();
    }
    void cleanup()
    {
        // The order matters: resetting the registry lets go of the store before the directory with
        // its database file is deleted.
        TestSupport::resetRegistry();
        m_dir.reset();
    }

    void assembly()
    {
        const GrammarController *controller = started();
        const QList<GrammarTopic> &topics = controller->topicList();
        QCOMPARE(topics.size(), 65);
        // Samples from the start, the middle and the end of the list; a topic added, lost or moved
        // would shift those behind it.
        const QList<QPair<int, QString>> positions{
            {1, u"noun_cases"_qs},           {21, u"gerunds"_qs},           {22, u"action_verbs"_qs},
            {24, u"impersonal_sentences"_qs}, {26, u"parenthetical_words"_qs}, {44, u"complex_sentences"_qs},
            {61, u"verbs_of_motion"_qs},      {62, u"indefinite_personal_sentences"_qs}, {65, u"emphasis_focus"_qs},
        };
        for (const auto &[position, id] : positions)
            QCOMPARE(topics.at(position - 1).id(), id);

        QStringList categories;
        for (const GrammarCategory &c : controller->categories())
            categories.append(c.value);
        // Compares the whole list, so the order of the categories counts as well as their values.
        QCOMPARE(categories, (QStringList{u"all"_qs, u"名词"_qs, u"动词"_qs, u"形容词"_qs, u"语序"_qs, u"代词"_qs,
                                          u"数词"_qs, u"前置词"_qs, u"句法"_qs, u"虚词"_qs, u"语气"_qs, u"词汇"_qs,
                                          u"语音"_qs, u"文体"_qs}));
        // A category's value, used for filtering, and its shown name are separate: the value 名词 is
        // shown as 名词语法, while for 代词 both are the same.
        QCOMPARE(controller->categories().at(1).name, u"名词语法"_qs);
        QCOMPARE(controller->categories().at(5).name, u"代词"_qs);
        QCOMPARE(controller->categories().at(5).icon, u"book"_qs);

        // Counts the topics the loop really compares. Without the count the loop would also pass
        // if no topic matched a rule set.
        int replaced = 0;
        for (const GrammarTopic &t : topics) {
            if (!GrammarTopics::ruleSetIds().contains(t.id()))
                continue;
            QVERIFY2(t.rules() == GrammarSets::ruleSet(t.id()), qPrintable(t.id()));
            ++replaced;
        }
        QCOMPARE(replaced, 24);
        // The indefinite-personal topic names the impersonal rule set in its file.
        QCOMPARE(topics.at(61).rules(), GrammarSets::ruleSet(u"impersonal_sentences"_qs));
        // The rule set of this topic bears another name than the topic's id, so the pairing is
        // checked by itself.
        QCOMPARE(topics.at(2).id(), u"noun_declension_types"_qs);
        QCOMPARE(topics.at(2).rules(), GrammarSets::ruleSet(u"declension_methods"_qs));
        // With an empty store no topic may start out completed or with a score.
        for (const GrammarTopic &t : topics)
            QVERIFY(!t.isCompleted() && t.progress() == 0.0);
    }

    // What a fresh controller reads back from a store.
    void restores_data()
    {
        // Each row gives the stored values, the positions expected as completed and the progress
        // of two topics: noun_cases at index 0 and tenses at index 15.
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QList<int>>("completed");
        QTest::addColumn<double>("nounCasesProgress");
        QTest::addColumn<double>("tensesProgress");
        QTest::addRow("first start") << Stored{} << QList<int>{} << 0.0 << 0.0;
        // A completion list is not taken over when no score map was ever stored: the topic stays
        // open with progress 0.
        QTest::addRow("list without map") << Stored{QStringList{u"noun_cases"_qs}, {}} << QList<int>{} << 0.0 << 0.0;
        // The map is there but is not JSON, as its key has no quotes and the brace is not closed.
        // The list then counts, and the completed topic gets progress 1.
        QTest::addRow("unreadable map: completion only")
            << Stored{QStringList{u"noun_cases"_qs}, u"{noun_cases: 1"_qs} << QList<int>{1} << 1.0 << 0.0;
        // Valid JSON of the wrong kind is handled like unreadable text. The completed topic tenses
        // is at position 16.
        QTest::addRow("map not an object") << Stored{QStringList{u"tenses"_qs}, u"[0.5]"_qs} << QList<int>{16} << 0.0
                                           << 1.0;
        // Scores below 1 are restored by themselves and complete nothing.
        QTest::addRow("scores without completion")
            << Stored{{}, uR"({"noun_cases": 0.4, "tenses": 0.85})"_qs} << QList<int>{} << 0.4 << 0.85;
        // One score is a string and the other lies above 1. Neither is converted or cut down to
        // the range; both topics start at 0.
        QTest::addRow("bad scores fall back")
            << Stored{QStringList{}, uR"({"noun_cases": "0.4", "tenses": 7})"_qs} << QList<int>{} << 0.0 << 0.0;
    }
    void restores()
    {
        QFETCH(Stored, stored);
        // The store has to be filled before started(), as the check is about what a new controller
        // reads. A value left out writes no key.
        if (stored.completed)
            m_store->setList(GrammarController::completedTopics.key(), *stored.completed);
        if (stored.progress)
            m_store->setString(GrammarController::storedScores.key(), *stored.progress);
        const GrammarController *controller = started();
        QTEST(completedPositions(controller), "completed");
        QTEST(controller->topicList().at(0).progress(), "nounCasesProgress");
        QTEST(controller->topicList().at(15).progress(), "tensesProgress");
        // Guards the fixed index used for the tenses column; if the topics moved, the row would be
        // checking another one.
        QCOMPARE(controller->topicList().at(15).id(), u"tenses"_qs);
    }

    void completionAndScoresSurviveANewController()
    {
        GrammarController *controller = started();
        const GrammarStatistics first = controller->statistics();
        QCOMPARE(first.completed, 0);
        QCOMPARE(first.total, 65);
        QCOMPARE(first.progress, 0.0);
        QCOMPARE(first.completionRate, 0.0);
        QCOMPARE(controller->getRecommendedNextTopic(), u"noun_cases"_qs);

        // A score of 0.6 is kept as progress but does not complete the topic, so it must not
        // appear in the stored list.
        controller->updateTopicProgress(u"tenses"_qs, 0.6);
        controller->markTopicCompleted(u"noun_cases"_qs);
        // An unknown id must leave no trace: the stored list below holds noun_cases alone.
        controller->markTopicCompleted(u"no_such_topic"_qs);
        QCOMPARE(m_store->getList(GrammarController::completedTopics.key()), QStringList{u"noun_cases"_qs});
        // The recommendation has moved on to the next topic in list order that is not completed;
        // having started tenses does not put it ahead.
        QCOMPARE(controller->getRecommendedNextTopic(), u"noun_gender_number"_qs);

        // From here on the state comes from the store, as the controller that made the changes has
        // been replaced.
        controller = started();
        QCOMPARE(completedPositions(controller), QList<int>{1});
        QCOMPARE(controller->topicList().at(0).progress(), 1.0);
        QCOMPARE(controller->topicList().at(15).progress(), 0.6); // the score is read back
        QVERIFY(!controller->topicList().at(15).isCompleted());
        // Index 0 is left out by the start at 1 and index 15 by the condition, being the two
        // topics that were changed.
        for (int i = 1; i < controller->topicCount(); ++i)
            if (i != 15)
                QCOMPARE(controller->topicList().at(i).progress(), 0.0);

        // A test score below 1 clears an earlier completion.
        controller->updateTopicProgress(u"noun_cases"_qs, 0.85);
        QVERIFY(!controller->topicList().at(0).isCompleted());
        QCOMPARE(controller->topicList().at(0).progress(), 0.85);
        QVERIFY(!m_store->getList(GrammarController::completedTopics.key()).contains(u"noun_cases"_qs));
        // The lowered score has been stored as well, not just changed in memory: yet another
        // controller reads it back.
        QCOMPARE(started()->topicList().at(0).progress(), 0.85);
    }

    // Topics 24 and 62 once shared one id: each now opens and completes as
    // itself, and what was stored under the shared id stays with 24.
    void impersonalTopicsAreTwo()
    {
        GrammarController *controller = started();
        // Index 61 is position 62. The id is read from the topic so that the test holds whatever
        // it is called.
        const QString indefinite = controller->topicAt(61).id();
        QCOMPARE(controller->topicAt(61).title(), u"不定人称句"_qs);
        QCOMPARE(controller->startIndexOf(indefinite), 61);
        QCOMPARE(controller->startIndexOf(u"impersonal_sentences"_qs), 23);
        controller->markTopicCompleted(indefinite);
        QCOMPARE(completedPositions(controller), QList<int>{62});
        // Checks the same result through the store, where a shared id would complete position 24
        // as well.
        QCOMPARE(completedPositions(started()), QList<int>{62});
        QVERIFY(!m_store->getList(GrammarController::completedTopics.key()).contains(u"impersonal_sentences"_qs));

        // Overwrites both keys with what an earlier visit would have left under the id that now
        // belongs to position 24 alone.
        m_store->setList(GrammarController::completedTopics.key(), {u"impersonal_sentences"_qs});
        m_store->setString(GrammarController::storedScores.key(), u"{\"impersonal_sentences\": 1.0}"_qs);
        QCOMPARE(completedPositions(started()), QList<int>{24});
    }

    // A test of topic 62 scores topic 62.
    void indefinitePersonalTestScoresItself()
    {
        GrammarController *controller = started();
        const QString indefinite = controller->topicAt(61).id();
        // The test controller is handed no grammar controller, yet its result must arrive at the
        // one that started() has put in the registry.
        GrammarTestController test;
        test.startTest(indefinite);
        QVERIFY(test.testQuestionCount() > 0);
        // Ends when the test leaves test mode or when the index has passed the last question,
        // whichever comes first.
        while (test.isTestMode() && test.currentQuestionIndex() < test.testQuestionCount()) {
            // Answering each question correctly gives the full score, and a full score is what
            // marks the topic as completed.
            test.submitAnswer(test.currentQuestion().correctIndex);
            test.nextQuestion();
        }
        // Exactly one position is expected, so a score booked to the impersonal topic at 24 would
        // fail here too.
        QCOMPARE(completedPositions(controller), QList<int>{62});
    }

    void allCompleted()
    {
        m_store->setList(GrammarController::completedTopics.key(), GrammarChecks::idsOf(GrammarController::assembleTopics()));
        // The empty map is needed: a completion list without any stored map is ignored, as the
        // "list without map" row shows.
        m_store->setString(GrammarController::storedScores.key(), u"{}"_qs);
        const GrammarController *controller = started();
        // With no open topic left there is nothing to recommend, and the answer is an empty
        // string.
        QCOMPARE(controller->getRecommendedNextTopic(), QString());
        QCOMPARE(controller->statistics().completionRate, 1.0);
    }

    void statisticsTruncate()
    {
        GrammarController *controller = started();
        controller->markTopicCompleted(u"noun_cases"_qs);
        controller->markTopicCompleted(u"tenses"_qs);
        const GrammarStatistics stats = controller->statistics();
        QCOMPARE(stats.completed, 2);
        // Two of 65 topics are 3.07 percent, and the conversion to int cuts this to 3.
        QCOMPARE(int(stats.completionRate * 100), 3); // 3.07
        // The 2.0 makes this a floating-point division; 2 / 65 in whole numbers would be 0.
        QCOMPARE(stats.progress, 2.0 / 65);
    }

    void currentTopicIndex()
    {
        GrammarController *controller = started();
        // With 65 topics 64 is the last valid index. Both 65 and -1 lie just outside and must
        // leave it unchanged instead of being moved to the nearest valid one.
        controller->setCurrentTopicIndex(64);
        QCOMPARE(controller->topicAt(controller->currentTopicIndex()).id(), u"emphasis_focus"_qs);
        controller->setCurrentTopicIndex(65);
        controller->setCurrentTopicIndex(-1);
        QCOMPARE(controller->currentTopicIndex(), 64);
        QCOMPARE(controller->startIndexOf(u"impersonal_sentences"_qs), 23);
        // An unknown or empty id opens the first topic, so the result can be used as an index
        // without a check, but 0 does not prove that the id was found.
        QCOMPARE(controller->startIndexOf(u"nothing"_qs), 0);
        QCOMPARE(controller->startIndexOf(QString()), 0);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("ids");
        // This row and the next expect the same topic: the keyword is matched without regard to
        // case.
        QTest::addRow("SVO") << u"all"_qs << u"SVO"_qs << QStringList{u"word_order"_qs};
        QTest::addRow("svo") << u"all"_qs << u"svo"_qs << QStringList{u"word_order"_qs};
        // The keyword stands in a subtitle, and subtitles are not searched.
        QTest::addRow("subtitle only") << u"all"_qs << u"俄语六个"_qs << QStringList{};
        // The keyword is used as typed. With its blank " (SVO)" is found, as the text has a blank
        // before the bracket; " SVO" in the next row is not, as there the bracket stands between.
        QTest::addRow("leading blank kept") << u"all"_qs << u" (SVO)"_qs << QStringList{u"word_order"_qs};
        QTest::addRow("leading blank not trimmed") << u"all"_qs << u" SVO"_qs << QStringList{};
        QTest::addRow("名词") << u"名词"_qs << QString()
                            << QStringList{u"noun_cases"_qs, u"noun_gender_number"_qs, u"noun_declension_types"_qs};
        QTest::addRow("unknown category") << u"量词"_qs << QString() << QStringList{};
        // Both conditions must hold: SVO finds word_order, which is not among the verbs.
        QTest::addRow("category and keyword") << u"动词"_qs << u"SVO"_qs << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, category);
        QFETCH(QString, keyword);
        GrammarController *controller = started();
        controller->setCategory(category);
        controller->setSearchKeyword(keyword);
        QTEST(GrammarChecks::idsOf(controller->filteredTopicList()), "ids");
        // The model behind the view and the plain list must agree on the number of rows after both
        // filters are set.
        QCOMPARE(controller->filteredModel()->rowCount(), controller->filteredTopicList().size());
    }

    // A filtered row leads to its topic's place in the whole list.
    void filteredRowsKeepTheirPlace()
    {
        GrammarController *controller = started();
        controller->setCategory(u"句法"_qs);
        const QList<GrammarTopic> rows = controller->filteredTopicList();
        // A category with a single row would say little about how rows are matched to places.
        QVERIFY(rows.size() > 1);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(controller->topicAt(controller->topicIndexOfFiltered(row)).id(), rows.at(row).id());
        // The row just past the end belongs to no topic and gives -1, so a caller has to check
        // before using the result as an index.
        QCOMPARE(controller->topicIndexOfFiltered(int(rows.size())), -1);
        QVERIFY(controller->topicIndexOfFiltered(int(rows.size()) - 1) > 24);
    }

    // Cyrillic letters in a text make it Russian, even beside Chinese; anything else is read as
    // Chinese, Latin letters included. Ё has a row of its own because it lies outside the run А to
    // я in Unicode, so a simple range test would miss it.
    void speechLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addRow("Ruzezon") << u"Я читаю книгу."_qs << u"ru"_qs;
        QTest::addRow("Ruzezon with Chinese") << u"книга 书"_qs << u"ru"_qs;
        QTest::addRow("Ё alone") << u"Ё"_qs << u"ru"_qs;
        QTest::addRow("Chinese") << u"我读书。"_qs << u"zh"_qs;
        QTest::addRow("Latin") << u"SVO"_qs << u"zh"_qs;
    }
    void speechLanguage()
    {
        QFETCH(QString, text);
        started()->playExampleAudio(text);
        // Exactly one call is expected, which holds because init has emptied the log.
        QCOMPARE(m_speech->log.size(), 1);
        QCOMPARE(m_speech->log.first().text, text);
        QTEST(m_speech->log.first().language, "language");
    }
};

// The weak topics and their advice from a history of test scores.
class TestGrammarAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyHistory()
    {
        // Called without a history, the analysis must return three empty lists, not advice on
        // topics that were never tested.
        const GrammarWeaknesses result = GrammarAnalytics::analyzeWeaknesses();
        QVERIFY(result.weakestTopics.isEmpty());
        QVERIFY(result.averageScores.isEmpty());
        QVERIFY(result.recommendations.isEmpty());
    }

    void weakestThree()
    {
        // Scores are averaged by topic: tenses has 0.9 and 0.5, which makes 0.7. The averages keep
        // the order in which the topics first appear, so tenses comes first there.
        const GrammarWeaknesses result = GrammarAnalytics::analyzeWeaknesses({
            {u"tenses"_qs, 0.9}, {u"noun_cases"_qs, 0.2}, {u"voice"_qs, 0.7}, {u"tenses"_qs, 0.5},
            {u"pronouns"_qs, 0.6}, {u"mystery"_qs, 0.6},
        });
        QCOMPARE(result.averageScores.first(), (GrammarTopicAverage{u"tenses"_qs, 0.7}));
        // Sorted from the lowest average and cut after three: 0.2, 0.6, 0.6. The tie keeps the
        // order of the history, with pronouns before mystery, and the two topics at 0.7 fall away.
        QCOMPARE(result.weakestTopics, (QStringList{u"noun_cases"_qs, u"pronouns"_qs, u"mystery"_qs}));
        // Advice follows the average, 0.2 asking for a fresh start and 0.6 for more practice. An
        // id with no known topic still gets its line, under a general name.
        QCOMPARE(result.recommendations, (QStringList{u"名词变格：建议重新学习基础概念"_qs, u"代词：需要更多练习"_qs,
                                                      u"未知知识点：需要更多练习"_qs}));
    }

    void advice_data()
    {
        // The rows sit on the limits: 0.5 already belongs to the middle advice and 0.7 to the
        // upper one, while 0.49 is still in the lowest.
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("advice");
        QTest::addRow("0.49") << 0.49 << u"时态：建议重新学习基础概念"_qs;
        QTest::addRow("0.5") << 0.5 << u"时态：需要更多练习"_qs;
        QTest::addRow("0.7") << 0.7 << u"时态：接近掌握，继续巩固"_qs;
    }
    void advice()
    {
        QFETCH(double, score);
        // value(0) gives an empty string when there is no recommendation, so the row fails by
        // comparison and not by a bad index.
        QTEST(GrammarAnalytics::analyzeWeaknesses({{u"tenses"_qs, score}}).recommendations.value(0), "advice");
    }
};

// The spans of an example: tappable words, highlights, escaped text.
class TestGrammarSpans : public QObject
{
    Q_OBJECT

    using Spans = QList<GrammarSpan>;

private Q_SLOTS:
    // An expected span holds its text, its word index and whether it is highlighted. Words are
    // numbered from 0 through the sentence; text between them carries -1. A span given by its text
    // alone uses the defaults, no word and no highlight.
    void spans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("highlights");
        QTest::addColumn<Spans>("expected");
        // The blank inside the phrase is highlighted along with its words, the one after it is
        // not. The numbering goes on across highlighted and plain words alike.
        QTest::addRow("phrase and word")
            << u"несмотря на трудности, вопреки ожиданиям"_qs << QStringList{u"несмотря на"_qs, u"вопреки"_qs}
            << Spans{{u"несмотря"_qs, 0, true}, {u" "_qs, -1, true}, {u"на"_qs, 1, true}, {u" "_qs},
                     {u"трудности"_qs, 2}, {u", "_qs}, {u"вопреки"_qs, 3, true}, {u" "_qs}, {u"ожиданиям"_qs, 4}};
        // A hyphen separates two words that can be tapped one by one, and is itself highlighted as
        // part of the phrase.
        QTest::addRow("hyphenated")
            << u"Из-за дождя."_qs << QStringList{u"Из-за"_qs}
            << Spans{{u"Из"_qs, 0, true}, {u"-"_qs, -1, true}, {u"за"_qs, 1, true}, {u" "_qs}, {u"дождя"_qs, 2},
                     {u"."_qs}};
        // "не чита" would end in the middle of читает and so marks nothing. "не читаю" must pass
        // over the first не, which is followed by another word, and match the second.
        QTest::addRow("phrase only as whole words")
            << u"Он не читает, не читаю."_qs << QStringList{u"не чита"_qs, u"не читаю"_qs}
            << Spans{{u"Он"_qs, 0}, {u" "_qs}, {u"не"_qs, 1}, {u" "_qs}, {u"читает"_qs, 2}, {u", "_qs},
                     {u"не"_qs, 3, true}, {u" "_qs, -1, true}, {u"читаю"_qs, 4, true}, {u"."_qs}};
        // Quotation marks listed in the highlight are marked too. Neighbouring characters that are
        // no words form one span, such as the arrow with its blanks.
        QTest::addRow("phrase with its punctuation")
            << u"\"Я дома\" → Она сказала"_qs << QStringList{u"\"Я дома\""_qs, u"сказала"_qs}
            << Spans{{u"\""_qs, -1, true}, {u"Я"_qs, 0, true}, {u" "_qs, -1, true}, {u"дома"_qs, 1, true},
                     {u"\""_qs, -1, true}, {u" → "_qs}, {u"Она"_qs, 2}, {u" "_qs}, {u"сказала"_qs, 3, true}};
        // The stress mark is a combining character of its own and must not split the word in two.
        QTest::addRow("stressed word")
            << u"Ты студе\u0301нт?"_qs << QStringList{u"студе\u0301нт"_qs}
            << Spans{{u"Ты"_qs, 0}, {u" "_qs}, {u"студе\u0301нт"_qs, 1, true}, {u"?"_qs}};
        QTest::addRow("capitalised first word")
            << u"Книга на столе."_qs << QStringList{u"столе"_qs}
            << Spans{{u"Книга"_qs, 0}, {u" "_qs}, {u"на"_qs, 1}, {u" "_qs}, {u"столе"_qs, 2, true}, {u"."_qs}};
        QTest::addRow("Ё") << u"Ёлка и ёж"_qs << QStringList{u"ёж"_qs}
                           << Spans{{u"Ёлка"_qs, 0}, {u" "_qs}, {u"и"_qs, 1}, {u" "_qs}, {u"ёж"_qs, 2, true}};
        QTest::addRow("a then b, listed a, b")
            << u"先甲后乙"_qs << QStringList{u"甲"_qs, u"乙"_qs}
            << Spans{{u"先"_qs}, {u"甲"_qs, -1, true}, {u"后"_qs}, {u"乙"_qs, -1, true}};
        // Each highlight is searched for behind the one before it. After 乙 no 甲 follows, so 甲
        // stays plain and joins its neighbours in one span; listed in sentence order, as in the
        // row above, both are found.
        QTest::addRow("a then b, listed b, a") << u"先甲后乙"_qs << QStringList{u"乙"_qs, u"甲"_qs}
                                               << Spans{{u"先甲后"_qs}, {u"乙"_qs, -1, true}};
        // Only Russian words can be tapped: Chinese and Latin text stays one span without a word
        // index.
        QTest::addRow("no highlights") << u"主语 SVO"_qs << QStringList{} << Spans{{u"主语 SVO"_qs}};
        QTest::addRow("empty") << QString() << QStringList{u"甲"_qs} << Spans{};
    }
    void spans()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, highlights);
        QTEST(GrammarSpans::spans(text, highlights), "expected");
    }

    // Every highlight of every example the detail page shows is marked in
    // its sentence, its words and what stands between them.
    void everyHighlightIsMarked()
    {
        // Misses are collected and reported together, so one run names all the examples to look
        // at.
        QStringList unmarked;
        int examples = 0;
        for (const GrammarTopic &topic : GrammarController::assembleTopics()) {
            for (const GrammarExample &example : topic.examples()) {
                ++examples;
                // Highlighted spans are joined as they stand and each plain span becomes a line
                // break. A phrase is therefore found only if the blanks and marks between its
                // words are highlighted too: "несмотря на" with a plain blank would be broken in
                // two.
                QString marked;
                for (const GrammarSpan &span : GrammarSpans::spans(example.russian, example.highlights))
                    marked += span.highlighted ? span.text : u"\n"_qs;
                for (const QString &highlight : example.highlights)
                    if (!marked.contains(highlight))
                        unmarked.append(topic.id() + u": "_qs + example.russian + u" / "_qs + highlight);
            }
        }
        // Keeps the loop from passing on an empty list, and has to be changed whenever examples
        // are added or removed.
        QCOMPARE(examples, 382);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u'\n')));
    }

    // The layout's words are looked up without stress marks.
    void layoutWordsAreLookupForms()
    {
        // Created without an engine, so nothing else takes charge of the object and the test holds
        // and deletes it.
        const std::unique_ptr<GrammarText> text(GrammarText::create(nullptr, nullptr));
        // The word goes in with its combining stress mark and comes out as plain город, the form a
        // dictionary lookup needs.
        QCOMPARE(text->layout(u"го\u0301род"_qs, {u"го\u0301род"_qs}, Qt::black, Qt::blue, Qt::yellow).words,
                 QStringList{u"город"_qs});
    }

    // Markup in a text is shown as text; links carry only word indexes.
    void richTextEscapes()
    {
        const std::unique_ptr<GrammarText> text(GrammarText::create(nullptr, nullptr));
        // The text mixes tags, an ampersand, one Russian word and one highlighted Chinese word, so
        // that escaping, links and highlights meet in a single result.
        const QString html = text->layout(u"<b>дом</b> & 家"_qs, {u"家"_qs}, Qt::black, Qt::blue, Qt::yellow)
                                 .richText;
        QVERIFY2(html.contains(u"&lt;b&gt;"_qs), qPrintable(html));
        QVERIFY(!html.contains(u"<b>"_qs));
        // The link carries the index of дом in the list of words and not the word itself, so no
        // text from the example ends up in an attribute.
        QVERIFY(html.contains(u"<a href=\"0\">"_qs));
        QVERIFY(html.contains(u"&amp;"_qs));
        // One link for one Russian word: 家 is highlighted but cannot be tapped.
        QCOMPARE(html.count(u"<a "_qs), 1);
    }
};

QY_REGISTER_TEST(TestGrammarController);
QY_REGISTER_TEST(TestGrammarAnalytics);
QY_REGISTER_TEST(TestGrammarSpans);
#include "tst_grammar_controller.moc"
