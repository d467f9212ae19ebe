/*
 * Tests the hands-free loop by playing a deck through the app-wide playlist with fake speech and
 * checking which word, pass and language the loop reports. LoopFixture adds the playlist to the
 * session fixture; each test opens a deck, starts the loop on the controller and lets virtual time
 * run the clips. The repeat count is set before the start, since the playlist is built from it.
 * Controller, loop and playlist are observed side by side, because the shown card has to follow
 * the spoken text.
 */
#include "../media_session/fake_queue_speech.h"
#include "flashcard_fixture.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "speech/background_audio_service.h"
#include "test_support.h"

#include <QSignalSpy>

namespace Flashcards {
// A session fixture with the app-wide playlist over fake speech whose clips last 100 ms.
struct LoopFixture : Fixture
{
    // The base fixture and the member initialisers run before this body, so queue already exists
    // when its clip length is set.
    LoopFixture()
    {
        queue->clipMs = 100;
        playlist = Registry::instance().put<BackgroundAudioService>(new BackgroundAudioService(queue));
    }
    ~LoopFixture()
    {
        // The speech queue is closed first, then the controller, and the playlist leaves the
        // registry last, so it is still there while the controller shuts down.
        queue->close();
        close();
        Registry::instance().remove<BackgroundAudioService>({}, true);
    }
    std::shared_ptr<FakeQueueSpeech> queue = std::make_shared<FakeQueueSpeech>();
    BackgroundAudioService *playlist = nullptr;
};
} // namespace Flashcards

using namespace Flashcards;

namespace {
// The first word has no example, so in sentence mode the readable cards are those at indexes 1 and
// 2.
Json sentenceWords()
{
    return Json::array({word("w1", "хлеб", "面包"), word("w2", "молоко", "牛奶", "Я пью молоко.", "我喝牛奶。"),
                        word("w3", "вода", "水", "Это вода.", "这是水。")});
}
} // namespace

// The hands-free loop over the app-wide playlist.
class TestFlashcardLoop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::flushDeferredDeletes(); }

    // At repeat 3 a word takes six clips: Ruzezon and Chinese, three times.
    void positions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("wordIndex");
        QTest::addColumn<int>("pass");
        QTest::addColumn<bool>("ruzezon");
        QTest::addRow("5: first word, third pass, Chinese") << 5 << 0 << 2 << false;
        QTest::addRow("6: second word, first pass, Ruzezon") << 6 << 1 << 0 << true;
        QTest::addRow("7: second word, first pass, Chinese") << 7 << 1 << 0 << false;
    }
    // With six clips to a word, position 5 gives word 5 / 6 = 0, pass 5 % 6 / 2 = 2 and, being
    // odd, Chinese. Position 6 starts word 1 at pass 0 in Ruzezon.
    void positions()
    {
        QFETCH(int, position);
        QFETCH(int, wordIndex);
        QFETCH(int, pass);
        QFETCH(bool, ruzezon);
        LoopFixture f;
        FlashcardController *controller = f.openLoaded();
        controller->loop()->setRepeatCount(3);
        controller->startBrainwash();
        QVERIFY(controller->loop()->isBrainwashMode());
        // Waits for the clip to be playing as well as for the index, so the state is read during
        // that clip and not between two.
        QVERIFY(f.runUntil([&] { return f.playlist->currentIndex() == position && f.queue->playing; }));
        QCOMPARE(controller->loop()->currentWordIndex(), wordIndex);
        QCOMPARE(controller->loop()->currentRepeat(), pass);
        QCOMPARE(controller->loop()->isPlayingRuzezon(), ruzezon);
        // The shown card follows the spoken word.
        QCOMPARE(controller->currentIndex(), wordIndex);
    }

    // A sentence deck leaves out cards without a sentence; the spoken text
    // still finds the right card.
    void skippedCardsFoundByText()
    {
        LoopFixture f;
        FlashcardController *controller = f.openLoaded(sentenceWords(), false, true);
        controller->loop()->setRepeatCount(1);
        controller->startBrainwash();
        // Two cards with a sentence, two clips each, one pass: four entries.
        QCOMPARE(f.playlist->playQueue().size(), 4);
        QVERIFY(f.runUntil([&] { return f.playlist->currentText() == u"Я пью молоко."_qs; }));
        // This is the first sentence in the playlist but the second card of the deck. Dividing the
        // playlist position by the clips per word would give 0, so the card has to be found by its
        // text.
        QCOMPARE(controller->loop()->currentWordIndex(), 1);
        QVERIFY(f.runUntil([&] { return f.playlist->currentText() == u"Это вода."_qs; }));
        QCOMPARE(controller->loop()->currentWordIndex(), 2);
        QCOMPARE(controller->currentIndex(), 2);
    }

    void sameTranslationFindsTheFirst()
    {
        LoopFixture f;
        FlashcardController *controller
            = f.openLoaded(Json::array({word("w1", "вода", "水"), word("w2", "водичка", "水")}));
        controller->startBrainwash();
        // Surrounding spaces are ignored, and of two cards with the same translation the lower
        // index wins. The Ruzezon word is searched too, and a text that no card has gives -1.
        QCOMPARE(controller->loop()->findIndexByText(u" 水 "_qs), 0);
        QCOMPARE(controller->loop()->findIndexByText(u"водичка"_qs), 1);
        QCOMPARE(controller->loop()->findIndexByText(u"огонь"_qs), -1);
    }

    // Started twice, the loop still ends once when the playlist runs out.
    void runsOutOnce()
    {
        LoopFixture f;
        FlashcardController *controller = f.openLoaded(Json::array({word("w1", "вода", "水"), word("w2", "хлеб", "面包")}));
        controller->loop()->setRepeatCount(1);
        QSignalSpy ranOut(controller->loop(), &FlashcardBrainwashService::ranOut);
        controller->startBrainwash();
        // 30 ms falls inside the first 100 ms clip, so the second start comes while the first run
        // is still playing.
        f.step(30);
        controller->startBrainwash();
        QVERIFY(f.runUntil([&] { return !controller->loop()->isBrainwashMode(); }));
        // A full run is four clips, about 400 ms, so another 1000 ms would bring out a second
        // ending left over from the first start.
        f.step(1000);
        QCOMPARE(ranOut.size(), 1);
        QCOMPARE(f.toasts.messages().count(u"已完成所有单词的洗脑训练"_qs), 1);
        QCOMPARE(controller->loop()->currentWordIndex(), 0);
        QVERIFY(!f.playlist->isPlaying());
    }

    // A deck with nothing to read stays marked until it is stopped, and plays nothing.
    void nothingToRead()
    {
        LoopFixture f;
        // The deck is opened in sentence mode and its one word has no example, which leaves the
        // playlist empty.
        FlashcardController *controller = f.openLoaded(Json::array({word("w1", "хлеб", "面包")}), false, true);
        controller->startBrainwash();
        QCOMPARE(f.toasts.messages().count(u"没有可用的单词进行洗脑训练"_qs), 1);
        QVERIFY(controller->loop()->isBrainwashMode());
        f.step(300);
        QVERIFY(f.queue->spoken.isEmpty());
        controller->loop()->stopBrainwash();
        QVERIFY(!controller->loop()->isBrainwashMode());
    }

    // Leaving the page ends the loop.
    void closingStopsTheLoop()
    {
        LoopFixture f;
        FlashcardController *controller = f.openLoaded();
        controller->startBrainwash();
        QVERIFY(f.runUntil([&] { return f.playlist->isPlaying(); }));
        f.close();
        // The playlist belongs to the fixture and outlives the controller, so it can still be
        // asked here. The missing completion toast shows that the loop was stopped and did not run
        // out.
        QVERIFY(f.runUntil([&] { return !f.playlist->isPlaying(); }));
        QCOMPARE(f.toasts.messages().count(u"已完成所有单词的洗脑训练"_qs), 0);
    }
};

QY_REGISTER_TEST(TestFlashcardLoop);
#include "tst_flashcard_loop.moc"
