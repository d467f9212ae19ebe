/*
 * Checks how a batch of words becomes cards, and how judgements on those cards become a learning
 * record. The deck tests parse JSON into word data and pass it to FlashcardDeck::build. The
 * judgement tests feed ids to FlashcardLearningStatsService, which keeps mastered and unmastered
 * lists, and compare those lists with the expected record text. The last two tests save through
 * the fake server to see what is posted and which figures remain afterwards.
 */
#include "flashcard_fixture.h"
#include "json_rows.h"
#include "test_support.h"

using namespace Flashcards;

namespace {
QList<LearningWordData> wordsOf(const Json &list)
{
    // Goes through the response parser, so the decks are built from words in the form a server
    // reply yields.
    return LearningWordsResponse::fromJson(Json{{"words", list}}).words;
}
} // namespace

// The deck built from a batch, and the judgements with their record.
class TestFlashcardDeck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void incompleteWordsAreSkippedButCounted()
    {
        // The first word lacks an id and the second lacks its text, so both are skipped. The label
        // still counts places in the whole batch: the one remaining card is third of three, hence
        // "3/3".
        const FlashcardDeck deck
            = FlashcardDeck::build(wordsOf(Json::array({word("", "книга", "书"), word("w2", "", "笔"),
                                       word("w3", "вода", "水")})),
                false);
        QCOMPARE(deck.skipped, 2);
        QCOMPARE(deck.cards.size(), 1);
        QCOMPARE(deck.cards.at(0).id, u"w3"_qs);
        QCOMPARE(deck.cards.at(0).progressLabel, u"3/3"_qs);
    }

    void cardTexts_data()
    {
        QTest::addColumn<bool>("sentenceDeck");
        QTest::addColumn<Json>("source");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("hasSentence");
        const Json withExample = word("w1", "молоко", "牛奶", "Я пью молоко.", "我喝牛奶。");
        const Json plain = word("w2", "хлеб", "面包");
        QTest::addRow("word deck keeps the word") << false << withExample << "молоко" << "牛奶" << false;
        // With an example, a sentence deck replaces both sides, the word by the sentence and the
        // translation by the sentence's translation. Without one, the next row falls back to the
        // word and leaves sentence unset.
        QTest::addRow("sentence deck shows the example") << true << withExample << "Я пью молоко." << "我喝牛奶。" << true;
        QTest::addRow("sentence deck, no example: the word") << true << plain << "хлеб" << "面包" << false;
    }
    void cardTexts()
    {
        QFETCH(bool, sentenceDeck);
        QFETCH(Json, source);
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(bool, hasSentence);
        const FlashcardDeck deck = FlashcardDeck::build(wordsOf(Json::array({source})), sentenceDeck);
        QCOMPARE(deck.cards.size(), 1);
        const FlashcardData &card = deck.cards.at(0);
        QCOMPARE(card.word, front);
        QCOMPARE(card.translation, back);
        QCOMPARE(card.sentence.has_value(), hasSentence);
        // The speaker speaks what the front shows.
        QCOMPARE(card.spokenText(sentenceDeck), front);
    }

    // Steps "R:A" (right), "L:A" (left), "U:A" (back over A).
    void judgements_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("mastered");
        QTest::addColumn<QString>("record");
        QTest::addColumn<double>("accuracy");
        // Two of three judged words are mastered, so the accuracy is 200 / 3, about 66.7 percent.
        // The record lists mastered ids first.
        QTest::addRow("right, right, left") << QStringList{"R:A", "R:B", "L:C"} << 2 << "A,B,C|1,1,0" << 200.0 / 3;
        // The undo takes A out of the mastered list, so the later left swipe counts alone: 0 of 1.
        QTest::addRow("right, back, left") << QStringList{"R:A", "U:A", "L:A"} << 0 << "A|0" << 0.0;
        // The last judgement of an id wins. A moves from mastered to unmastered, leaving B right
        // and A wrong, so the accuracy is 1 of 2.
        QTest::addRow("one id right then left") << QStringList{"R:A", "R:B", "L:A"} << 1 << "B,A|1,0" << 50.0;
        QTest::addRow("left then right") << QStringList{"L:A", "R:A"} << 1 << "A|1" << 100.0;
        // B has no judgement to take back, and A's must survive the undo.
        QTest::addRow("back over an unjudged card") << QStringList{"R:A", "U:B"} << 1 << "A|1" << 100.0;
        QTest::addRow("nothing judged") << QStringList{} << 0 << "|" << 0.0;
    }
    void judgements()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, mastered);
        QFETCH(QString, record);
        QFETCH(double, accuracy);
        FlashcardLearningStatsService stats;
        for (const QString &step : steps) {
            const QString id = step.section(u':', 1);
            if (step.startsWith(u'R'))
                stats.markAsMastered(id);
            else if (step.startsWith(u'L'))
                stats.markAsUnmastered(id);
            else
                stats.undoLastLearning(id);
        }
        QCOMPARE(stats.masteredCount(), mastered);
        // With nothing saved yet, unsent work exists exactly when at least one list has an entry.
        QCOMPARE(stats.masteredWords().size() + stats.unmasteredWords().size() > 0, stats.hasUnsent());
        QStringList flags;
        // One flag per id, in the order in which the lists are joined below, so ids and flags line
        // up by position.
        for (qsizetype i = 0; i < stats.masteredWords().size(); ++i)
            flags.append(u"1"_qs);
        for (qsizetype i = 0; i < stats.unmasteredWords().size(); ++i)
            flags.append(u"0"_qs);
        QCOMPARE((stats.masteredWords() + stats.unmasteredWords()).join(u',') + u'|' + flags.join(u','), record);
        // qFuzzyCompare does not work well when a value is 0, which two rows expect, so both sides
        // are shifted by 1.
        QVERIFY(qFuzzyCompare(stats.accuracyRate() + 1, accuracy + 1));
    }

    // What goes to the server is the same record, under the deck's mode.
    void recordAsPosted_data()
    {
        QTest::addColumn<bool>("sentenceDeck");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("mode");
        QTest::addRow("word deck, new words") << false << false << u"flashcard"_qs;
        QTest::addRow("sentence deck, review") << true << true << u"combined"_qs;
    }
    void recordAsPosted()
    {
        QFETCH(bool, sentenceDeck);
        QFETCH(bool, review);
        QFETCH(QString, mode);
        Fixture f;
        // The reply must be set before saving, since the post happens inside saveLearningRecord.
        f.fake.server.setReply(recordsPath, envelope(2000, true));
        FlashcardLearningStatsService stats;
        // The order of judging is A, B, C, but the record groups mastered words first, which gives
        // "A,C,B|1,1,0".
        stats.markAsMastered(u"A"_qs);
        stats.markAsUnmastered(u"B"_qs);
        stats.markAsMastered(u"C"_qs);
        // Blocks until the coroutine has finished, so the post and the toast can be checked right
        // after it.
        QCoro::waitFor(stats.saveLearningRecord(review, sentenceDeck, u"wb-1"_qs));
        QCOMPARE(f.postedRecords().size(), 1);
        const Json body = f.postedRecords().at(0);
        QCOMPARE(Fixture::describe(body), u"A,C,B|1,1,0"_qs);
        QCOMPARE(QString::fromStdString(body["learningMode"].get<std::string>()), mode);
        QCOMPARE(body["review"].get<bool>(), review);
        QCOMPARE(body["wordbookId"].get<std::string>(), std::string("wb-1"));
        // The run's figures stay for the completion view.
        QCOMPARE(stats.masteredCount(), 2);
        QVERIFY(qFuzzyCompare(stats.accuracyRate(), 200.0 / 3));
        // Saving clears the unsent mark but not the counts, so hasUnsent() cannot be derived from
        // the counts after a save.
        QVERIFY(!stats.hasUnsent());
        QCOMPARE(f.toasts.messages(), QStringList{u"学习进度已保存"_qs});
    }

    void nothingJudgedSendsNothing()
    {
        Fixture f;
        FlashcardLearningStatsService stats;
        // With no judgements the save still completes, but it neither posts a record nor shows a
        // toast.
        QCoro::waitFor(stats.saveLearningRecord(false, false, u"wb-1"_qs));
        QVERIFY(f.postedRecords().isEmpty());
        QVERIFY(f.toasts.messages().isEmpty());
    }
};

QY_REGISTER_TEST(TestFlashcardDeck);
#include "tst_flashcard_deck.moc"
