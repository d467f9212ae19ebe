/*
 * Tests the sentence exercise in layers, without a window. SentenceReconstructionState is driven
 * with word positions: words move from a bank into answer slots and back, and the check compares
 * positions. SentenceExercise supplies the bank for fill-in exercises and the serialised form.
 * SentenceReconstructionModel adds time, speech and the one report per exercise, so its tests run
 * on a fake clock and a fake speech service, which must be set before open() because opening
 * starts the preloading.
 */
#include "fake_clock.h"
#include "learning_widgets_fixture.h"
#include "modules/traditional_learning/sentence_reconstruction_model.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace LearningWidgets;

namespace {
// Splits at spaces, so punctuation stays with its word. Without blanks the data keeps its default
// type; with blanks it becomes a fill-in exercise, and the list is stored in the order given,
// which lets the tests pass unsorted blanks such as {4, 1}.
SentenceReconstructionData exercise(const QString &sentence, QList<int> blanks = {})
{
    SentenceReconstructionData data;
    data.id = QStringLiteral("reconstruction_1");
    data.originalSentence = sentence;
    data.translation = QStringLiteral("译文");
    // The list's size before the append is the index of the new word: the first piece gets 0, the
    // second 1. The same number decides whether the word is a blank.
    for (const QString &piece : sentence.split(u' ', Qt::SkipEmptyParts))
        data.words.append({piece, int(data.words.size()), blanks.contains(int(data.words.size())), std::nullopt});
    if (!blanks.isEmpty()) {
        data.type = SentenceReconstructionType::fillInBlank;
        data.blankIndices = blanks;
    }
    return data;
}

// Places the sentence's word at `position` from wherever it sits in the bank.
bool placeWord(SentenceReconstructionState &state, int position)
{
    // The bank holds positions in the sentence, while place() wants an index into the bank. With a
    // bank of {3, 0, 4}, placing position 0 means place(1). A position that is not in the bank
    // gives false.
    const int at = int(state.bank().indexOf(position));
    return at >= 0 && state.place(at);
}

// Takes the list by value, so the caller's bank keeps its order.
QList<int> sorted(QList<int> list)
{
    std::sort(list.begin(), list.end());
    return list;
}
} // namespace

// The sentence exercise: the bank, placing and removing, the check by
// position and the single report.
class TestSentenceReconstruction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The second and the fourth word of the sentence are both "и". Swapping them leaves the same
    // text on screen, yet slots 1 and 3 count as wrong, because the check compares positions and
    // not words.
    void repeatedWordsAreNotInterchangeable_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QList<bool>>("right");
        QTest::addRow("sentence order") << QList<int>{0, 1, 2, 3, 4} << true
                                        << QList<bool>{true, true, true, true, true};
        QTest::addRow("the two и swapped") << QList<int>{0, 3, 2, 1, 4} << false
                                            << QList<bool>{true, false, true, false, true};
        QTest::addRow("other words swapped") << QList<int>{2, 1, 0, 3, 4} << false
                                              << QList<bool>{false, true, false, true, true};
    }
    void repeatedWordsAreNotInterchangeable()
    {
        QFETCH(QList<int>, order);
        QFETCH(bool, correct);
        QFETCH(QList<bool>, right);
        // A fixed seed makes a failure repeatable. The result does not depend on it, since
        // placeWord() finds the word wherever it lies.
        QRandomGenerator random(7);
        SentenceReconstructionState state(exercise(u"Я и ты и он."_qs), random);
        for (int position : order)
            QVERIFY(placeWord(state, position));
        QVERIFY(state.canSubmit());
        QCOMPARE(state.isCorrect(), correct);
        for (int i = 0; i < right.size(); ++i)
            QCOMPARE(state.isPositionRight(i), right.at(i));
    }

    void reconstructionBankAndRemoval()
    {
        QRandomGenerator random(3);
        SentenceReconstructionState state(exercise(u"Мы читаем новую книгу вечером"_qs), random);
        // The bank may be in any order, so it is sorted before the comparison.
        QCOMPARE(sorted(state.bank()), (QList<int>{0, 1, 2, 3, 4}));
        QVERIFY(state.answer().isEmpty());
        // A reconstruction starts with no slots and gains one per word; it can be submitted after
        // the fifth word and not earlier.
        for (int position = 0; position < 5; ++position) {
            QVERIFY(!state.canSubmit());
            QVERIFY(placeWord(state, position));
        }
        QVERIFY(state.canSubmit());
        QVERIFY(state.bank().isEmpty());
        // Placing from an empty bank is refused with false.
        QVERIFY(!state.place(0));

        // The later words move up; the removed one goes to the end of the bank.
        QVERIFY(state.remove(1));
        // Taking out slot 1 of {0, 1, 2, 3, 4} leaves {0, 2, 3, 4}, so slot 1 now shows word 2,
        // "новую".
        QCOMPARE(state.answer().size(), 4);
        QCOMPARE(state.answer().at(1).text, u"новую"_qs);
        QCOMPARE(state.bank(), QList<int>{1});
        QVERIFY(!state.canSubmit());
        // Four slots are left, so index 4 is just past the end and must be refused.
        QVERIFY(!state.remove(4));
    }

    // The bank holds the blanks plus at most three other words. Six words with two blanks leave
    // four candidates, of which three are taken; three words with two blanks leave one. In the
    // last row positions 0, 2 and 3 are all needed to make three, so the twins of both blank words
    // are in the bank.
    void fillInBlankBank_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QList<int>>("blanks");
        QTest::addColumn<int>("others");
        QTest::addRow("six words, two blanks") << u"Я читаю книгу и пишу письмо"_qs << QList<int>{1, 4} << 3;
        QTest::addRow("three words, two blanks") << u"Я читаю книгу"_qs << QList<int>{2, 0} << 1;
        // The blank word's twin at another position may still be a distractor.
        QTest::addRow("a blank word twice") << u"да и нет и да"_qs << QList<int>{1, 4} << 3;
    }
    void fillInBlankBank()
    {
        QFETCH(QString, sentence);
        QFETCH(QList<int>, blanks);
        QFETCH(int, others);
        // The choice of other words is random, so the rules are checked over twenty seeds rather
        // than one lucky draw.
        for (quint32 seed = 0; seed < 20; ++seed) {
            QRandomGenerator random(seed);
            const SentenceReconstructionData data = exercise(sentence, blanks);
            const QList<int> bank = SentenceExercise::getDistractorWords(data, random);
            QCOMPARE(bank.size(), blanks.size() + others);
            for (int blank : blanks)
                QCOMPARE(bank.count(blank), 1);
            // The set drops duplicates, so equal sizes mean that no position is offered twice.
            QCOMPARE(QSet<int>(bank.begin(), bank.end()).size(), bank.size());
        }
    }

    void fillInBlankPlacingAndRemoving()
    {
        QRandomGenerator random(5);
        // The blanks are given as {4, 1} to show that filling goes by place in the sentence and
        // not by the order of this list.
        SentenceReconstructionState state(exercise(u"Я читаю книгу и пишу письмо"_qs, {4, 1}), random);
        // Unlike a reconstruction, a fill-in answer has all its slots from the start, the blanks
        // being empty ones.
        QCOMPARE(state.answer().size(), 6);
        QVERIFY(state.answer().at(1).isBlank && state.answer().at(1).text.isEmpty());
        QVERIFY(!state.canSubmit());

        // The first open blank from the left takes the word, whichever it is.
        QVERIFY(placeWord(state, 4));
        QCOMPARE(state.answer().at(1).text, u"пишу"_qs);
        QCOMPARE(state.answer().at(1).isBlank, false);
        QVERIFY(!state.isPositionRight(1));
        QVERIFY(placeWord(state, 1));
        QCOMPARE(state.answer().at(4).text, u"читаю"_qs);
        QVERIFY(state.canSubmit());
        // Both blanks are filled but crossed over, with word 4 in slot 1 and word 1 in slot 4:
        // complete, though not correct.
        QVERIFY(!state.isCorrect());
        // No blank left: the word stays in the bank.
        const QList<int> before = state.bank();
        QVERIFY(!state.place(0));
        QCOMPARE(state.bank(), before);

        // One of the sentence's own words taken out leaves a blank there.
        QVERIFY(state.remove(0));
        QVERIFY(state.answer().at(0).isBlank && state.answer().at(0).text.isEmpty());
        QCOMPARE(state.bank().last(), 0);
        QVERIFY(!state.canSubmit());
        // An empty slot has nothing to give back, so a second removal is refused.
        QVERIFY(!state.remove(0));
        // Slots 0, 1 and 4 are open after this. Words go in from the left, so they must be placed
        // in the order 0, 1, 4 for the sentence to come out right.
        QVERIFY(state.remove(1));
        QVERIFY(state.remove(4));
        QVERIFY(placeWord(state, 0));
        QVERIFY(placeWord(state, 1));
        QVERIFY(placeWord(state, 4));
        QVERIFY(state.isCorrect());
    }

    // Submitting asks whether everything is filled, not whether it is right: the rows with {2, 0,
    // 1} and {2, 0} are in the wrong order and still pass.
    void canSubmit_data()
    {
        QTest::addColumn<QList<int>>("blanks");
        QTest::addColumn<QList<int>>("placed");
        QTest::addColumn<bool>("can");
        QTest::addRow("reconstruction, none placed") << QList<int>{} << QList<int>{} << false;
        QTest::addRow("reconstruction, two of three") << QList<int>{} << QList<int>{2, 0} << false;
        QTest::addRow("reconstruction, all, wrong order") << QList<int>{} << QList<int>{2, 0, 1} << true;
        QTest::addRow("fill, one of two blanks") << QList<int>{0, 2} << QList<int>{2} << false;
        QTest::addRow("fill, both blanks") << QList<int>{0, 2} << QList<int>{2, 0} << true;
    }
    void canSubmit()
    {
        QFETCH(QList<int>, blanks);
        QFETCH(QList<int>, placed);
        QFETCH(bool, can);
        QRandomGenerator random(1);
        SentenceReconstructionState state(exercise(u"Он любит чай"_qs, blanks), random);
        for (int position : placed)
            QVERIFY(placeWord(state, position));
        QCOMPARE(state.canSubmit(), can);
    }

    void serialisedFormRoundTrip()
    {
        SentenceReconstructionData data = exercise(u"Я читаю книгу"_qs, {1});
        data.id = QStringLiteral("fill_blank_42");
        // Given to one word only, so the round trip covers an optional field that is set; audioUrl
        // covers one that is not, and it must come back empty.
        data.words[0].translation = QStringLiteral("我");
        const QVariantMap json = SentenceExercise::toJson(data);
        QCOMPARE(json.value(u"type"_qs).toString(), u"fillInBlank"_qs);
        QCOMPARE(json.value(u"words"_qs).toList().at(1).toMap().value(u"isBlank"_qs).toBool(), true);
        const std::optional<SentenceReconstructionData> back = SentenceExercise::fromJson(json);
        QVERIFY(back);
        QCOMPARE(back->id, data.id);
        QCOMPARE(back->words.size(), 3);
        QCOMPARE(back->words.at(0).translation, data.words.at(0).translation);
        QCOMPARE(back->words.at(2).originalIndex, 2);
        QCOMPARE(back->blankIndices, QList<int>{1});
        QVERIFY(!back->audioUrl);

        // Each broken map starts from the good one, so a single fault is tested at a time. One
        // word that is not a map, or a number where a text belongs, makes the whole exercise
        // unreadable instead of being skipped or converted.
        QVariantMap broken = json;
        broken.insert(u"words"_qs, QVariantList{u"Я"_qs});
        QVERIFY(!SentenceExercise::fromJson(broken));
        broken = json;
        broken.insert(u"translation"_qs, 5);
        QVERIFY(!SentenceExercise::fromJson(broken));
    }

    // Checked 12.7 s after opening, reported 2 s later: 14 whole seconds,
    // once; "继续" one second after the check reports at once and only then.
    void onceReported_data()
    {
        QTest::addColumn<qint64>("continueAfterMs");
        QTest::addColumn<int>("seconds");
        // -1 stands for not pressing continue. The time runs on until the report, not just until
        // the check: 12.7 + 2 = 14.7 gives 14, and 12.7 + 1 = 13.7 gives 13, with the fraction cut
        // off.
        QTest::addRow("after the wait") << qint64(-1) << 14;
        QTest::addRow("continue after 1 s") << qint64(1000) << 13;
    }
    void onceReported()
    {
        QFETCH(qint64, continueAfterMs);
        QFETCH(int, seconds);
        FakeClock clock;
        auto speech = std::make_shared<FakeSpeech>();
        SentenceReconstructionModel model;
        model.setSpeech(speech);
        QSignalSpy reports(&model, &SentenceReconstructionModel::completed);
        model.open(exercise(u"Он любит чай"_qs), 9);
        QCOMPARE(speech->preloaded(), (QStringList{u"Он"_qs, u"любит"_qs, u"чай"_qs}));
        // Takes the first word until the bank is empty. Each placing speaks its word, so three are
        // spoken.
        while (!model.bankWords().isEmpty())
            model.placeFromBank(0);
        QCOMPARE(speech->spoken().size(), 3);
        clock.advance(12'700);
        model.check();
        QVERIFY(model.checked());
        // The answer is still complete, but once checked it cannot be submitted again.
        QVERIFY(!model.canSubmit());

        // Checked: nothing moves, nothing is spoken.
        const QList<SentenceAnswerSlot> slotsBefore = model.answerSlots();
        model.removeFromSlot(0);
        model.placeFromBank(0);
        QCOMPARE(model.answerSlots(), slotsBefore);
        QCOMPARE(speech->spoken().size(), 3);

        if (continueAfterMs >= 0) {
            clock.advance(continueAfterMs);
            // One second after the check the two-second wait is still running, so nothing has been
            // reported yet.
            QCOMPARE(reports.size(), 0);
            model.continueNow();
            QCOMPARE(reports.size(), 1);
        }
        // Goes past the two seconds, then asks once more: in neither row may a second report
        // follow.
        clock.advance(5000);
        model.continueNow();
        QCOMPARE(reports.size(), 1);
        const auto result = reports.at(0).at(0).value<SentenceReconstructionResult>();
        QCOMPARE(result.timeSpentSeconds, seconds);
        // The words went in as the bank offered them, so the expected verdict is taken from the
        // model's state rather than written here.
        QCOMPARE(result.isCorrect, model.state()->isCorrect());
    }

    // Skipped within the 2 s: the report still pending is dropped with the view.
    void discardedBeforeTheReport()
    {
        FakeClock clock;
        auto model = std::make_unique<SentenceReconstructionModel>();
        model->setSpeech(std::make_shared<FakeSpeech>());
        int reports = 0;
        connect(model.get(), &SentenceReconstructionModel::completed, this, [&reports] { ++reports; });
        model->open(exercise(u"Он любит чай"_qs), 2);
        while (!model->bankWords().isEmpty())
            model->placeFromBank(0);
        model->check();
        clock.advance(1000);
        // Destroyed one second into the two-second wait. The counter lives in the test, so a late
        // report could still be seen in it.
        model.reset();
        clock.advance(5000);
        QCOMPARE(reports, 0);
    }

    // Every word is preloaded once; answers that arrive after the view is
    // gone, or after the time-out, touch nothing.
    void preloadingOutlivesTheView()
    {
        FakeClock clock;
        auto speech = std::make_shared<FakeSpeech>();
        speech->preloadMs = 15'000;
        // One word fails to load, and it is also the blank; it is requested like the others.
        speech->failing = {u"чай"_qs};
        auto model = std::make_unique<SentenceReconstructionModel>();
        model->setSpeech(speech);
        model->open(exercise(u"Он любит чай"_qs, {2}), 4);
        QCOMPARE(speech->preloaded(), (QStringList{u"Он"_qs, u"любит"_qs, u"чай"_qs}));
        // Runs the clock to the model's own limit before the model goes. The test keeps its own
        // share of the speech service, so answers can still come in afterwards, and in the end no
        // timer may be left.
        clock.advance(SentenceReconstructionModel::preloadTimeoutMs);
        model.reset();
        clock.advance(10'000);
        QCOMPARE(clock.pendingTimers(), 0);
    }
};

QY_REGISTER_TEST(TestSentenceReconstruction);
#include "tst_sentence_reconstruction.moc"
