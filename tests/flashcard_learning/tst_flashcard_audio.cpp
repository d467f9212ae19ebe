/*
 * Drives FlashcardAudioService directly, without a controller, and compares the texts that reach
 * the recording speech. Automatic plays wait before they speak, so the tests step virtual time
 * past that delay even where they expect silence. Other cases check how a later call replaces,
 * repeats or outlives an earlier one, and how long a play counts as running when no clip starts.
 * Each test builds its own fixture and service, so no pending play carries over.
 */
#include "flashcard_fixture.h"
#include "test_support.h"

using namespace Flashcards;

namespace {
FlashcardData card(const QString &word, std::optional<QString> example = std::nullopt)
{
    // The text serves as both id and word, and sentence stays unset, so this is a word card even
    // when it has an example.
    FlashcardData data;
    data.id = word;
    data.word = word;
    data.translation = u"译"_qs;
    data.exampleSentence = std::move(example);
    return data;
}
} // namespace

// What the cards say, and when, on virtual time.
class TestFlashcardAudio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::flushDeferredDeletes(); }

    // The front's automatic plays obey both settings; the flip only global autoplay.
    void automaticPlays_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<bool>("frontMuted");
        QTest::addColumn<bool>("spoken");
        for (const char *play : {"first", "new card", "flip"}) {
            const bool flip = QByteArray(play) == "flip";
            QTest::addRow("%s, autoplay", play) << play << true << false << true;
            // The muted row is where the plays differ: the expected value is true for "flip" and
            // false for the other two.
            QTest::addRow("%s, front muted", play) << play << true << true << flip;
            QTest::addRow("%s, autoplay off", play) << play << false << false << false;
        }
    }
    void automaticPlays()
    {
        QFETCH(QString, play);
        QFETCH(bool, autoPlay);
        QFETCH(bool, frontMuted);
        QFETCH(bool, spoken);
        Fixture f;
        Fixture::setFrontMuted(frontMuted);
        f.speech->autoPlayOn = autoPlay;
        FlashcardAudioService audio(f.speech);
        const FlashcardData shown = card(u"книга"_qs);
        if (play == u"first")
            audio.autoPlayFirstWord(shown);
        else if (play == u"new card")
            audio.autoPlayCurrentWord(shown);
        else
            audio.autoPlayOnBackSideIfNeeded(shown);
        // Long enough for a delayed automatic play to have spoken, so an empty list means it was
        // suppressed and not merely late.
        f.step(600);
        QCOMPARE(f.speech->of(u"speak"_qs), spoken ? QStringList{u"книга"_qs} : QStringList());
    }

    void newerCardWins()
    {
        Fixture f;
        FlashcardAudioService audio(f.speech);
        audio.autoPlayCurrentWord(card(u"книга"_qs));
        // At 200 ms the first play is still waiting, so the second call replaces it and книга is
        // never spoken.
        f.step(200);
        audio.autoPlayCurrentWord(card(u"ручка"_qs));
        f.step(600);
        QCOMPARE(f.speech->of(u"speak"_qs), QStringList{u"ручка"_qs});
    }

    // The same text again within 500 ms of its committed play is dropped,
    // unless the pending plays were cancelled in between.
    void repeatWindow_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("plays");
        QTest::addRow("again after 300 ms") << qint64(300) << false << 1;
        QTest::addRow("again after 600 ms") << qint64(600) << false << 2;
        // Two plays here mean the first was already spoken at 300 ms: had it still been pending,
        // the cancel would have dropped it and left one. The cancel therefore clears the repeat
        // window as well.
        QTest::addRow("again after 300 ms, cancelled between") << qint64(300) << true << 2;
    }
    void repeatWindow()
    {
        QFETCH(qint64, gapMs);
        QFETCH(bool, cancel);
        QFETCH(int, plays);
        Fixture f;
        FlashcardAudioService audio(f.speech);
        audio.autoPlayCurrentWord(card(u"книга"_qs));
        f.step(gapMs);
        if (cancel)
            audio.cancelPendingAutoPlay();
        audio.autoPlayCurrentWord(card(u"книга"_qs));
        // Lets the second call's own delay run out before the plays are counted.
        f.step(600);
        QCOMPARE(f.speech->of(u"speak"_qs).size(), plays);
    }

    // A play whose clip never starts is over 2 s of polling and 3 s more later.
    void clipNeverStarted()
    {
        Fixture f;
        FlashcardAudioService audio(f.speech);
        audio.playWordAudio(card(u"книга"_qs), false);
        f.step(100);
        QVERIFY(audio.isPlaying());
        QCOMPARE(audio.currentPlayingText(), u"книга"_qs);
        // This reaches 4900 ms, just short of the 2 s + 3 s = 5 s limit; the next step reaches
        // 5100 ms, past it.
        f.step(4800);
        QVERIFY(audio.isPlaying());
        f.step(200);
        QVERIFY(!audio.isPlaying());
        QVERIFY(audio.currentPlayingText().isEmpty());
    }

    // An older wait never ends a newer play of another text.
    void newerPlayKeepsItsState()
    {
        Fixture f;
        FlashcardAudioService audio(f.speech);
        audio.playWordAudio(card(u"книга"_qs), false);
        f.step(3000);
        audio.playExampleAudio(card(u"книга"_qs, u"Это книга."_qs));
        // Now 5500 ms after the first play, whose 5 s wait has run out, but only 2500 ms into the
        // second. If the older wait cleared the state without comparing texts, isPlaying() would
        // be false here.
        f.step(2500);
        QVERIFY(audio.isPlaying());
        QCOMPARE(audio.currentPlayingText(), u"Это книга."_qs);
    }

    void exampleButton()
    {
        Fixture f;
        FlashcardAudioService audio(f.speech);
        // The card has no example, so the request is answered with a toast and nothing is passed
        // to speech.
        audio.playExampleAudio(card(u"книга"_qs));
        f.step(100);
        QCOMPARE(f.toasts.messages(), QStringList{u"当前卡片没有例句"_qs});
        QVERIFY(f.speech->of(u"speak"_qs).isEmpty());
    }

    // The speaker speaks a sentence card's sentence, a word card's word.
    void speakerText()
    {
        Fixture f;
        FlashcardAudioService audio(f.speech);
        FlashcardData sentenceCard = card(u"Я пью молоко."_qs, u"Я пью молоко."_qs);
        // card() fills only the example, so the sentence is set separately to make this a sentence
        // card.
        sentenceCard.sentence = sentenceCard.exampleSentence;
        audio.playWordAudio(sentenceCard, true);
        f.step(100);
        // This card has an example too, yet its word is what gets spoken. Plays asked for directly
        // are recorded within 100 ms, sooner than the automatic ones.
        audio.playWordAudio(card(u"молоко"_qs, u"Я пью молоко."_qs), false);
        f.step(100);
        QCOMPARE(f.speech->of(u"speak"_qs), (QStringList{u"Я пью молоко."_qs, u"молоко"_qs}));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it.
QY_REGISTER_TEST(TestFlashcardAudio);
#include "tst_flashcard_audio.moc"
