/*
 * Runs the stress look-up controller against a fake word server and a fake speech service, and at
 * the end shows a QML page over it. A query goes from the input text to one request, single or
 * batch; its answer fills the results, enters the stored history and hands the stressed texts to
 * speech for preloading. The tests read what the server received and what the speech fake recorded
 * as well as the controller's own state. Playback has no real sound: its end is an estimate, so
 * those tests move a FakeClock by hand. A server and a speech fake are made anew before each test.
 */
#include "../speech_facade/fake_speech.h"
#include "../widgets/widget_test.h"
#include "fake_clock.h"
#include "modules/stress/stress_controller.h"
#include "stress_fixture.h"

#include <QPointer>
#include <QTest>

using namespace StressFixture;

namespace StressPageTest {

// Exists for its signal alone: a test emits it to let a waiting query go on, and so decides which
// of two answers comes last.
class QueryHold : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void release();
};


// A query that waits for `hold` while it is set, then answers `word` stressed.
struct HeldStress : StressService
{
    // Looked at once, when a query starts. Setting it to null lets later queries answer at once,
    // while one already waiting stays tied to the signal. The pointer does not own the object, so
    // the test has to keep it alive until the release.
    QPointer<QueryHold> hold;

    // The word is taken by value because the coroutine still needs it after the suspension, when a
    // caller's string may be gone.
    QCoro::Task<Result<StressResult>> getStress(QString word) override
    {
        if (hold)
            co_await qCoro(hold.data(), &QueryHold::release);
        StressResult result;
        result.success = result.hasStress = true;
        result.originalWord = word;
        // The combining accent simply goes after the last letter; tests with this service compare
        // the original word, not the place of the stress.
        result.stressedWord = word + u"\u0301";
        result.confidence = 0.9;
        co_return result;
    }
};

StressResult stressedResult(const QString &word, bool hasStress = true)
{
    StressResult result;
    result.success = true;
    result.hasStress = hasStress;
    result.originalWord = word;
    result.stressedWord = hasStress ? word + u"\u0301" : word;
    result.confidence = 0.8;
    return result;
}

} // namespace StressPageTest

using namespace StressPageTest;

// The stress query page: single and batch queries, the history, preloading,
// playback and its estimate, and the page drawn from the controller.
class TestStressPage : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<Server> m_server;
    // Shared with the controllers under test, so a test can read the recorded calls and change the
    // fake's behaviour while a controller uses it.
    std::shared_ptr<FakeSpeech> m_speech = std::make_shared<FakeSpeech>();

    // Without an argument the controller asks the fake server, so init() must have run. The caller
    // owns the result, and as a local of the test it is gone before cleanup() takes the server
    // away. A second call gives a second controller over the same speech fake, as the history test
    // needs.
    std::unique_ptr<StressController> controllerOver(std::shared_ptr<StressService> service = {})
    {
        auto controller
            = std::make_unique<StressController>(service ? service : m_server->service(), m_speech);
        controller->start();
        return controller;
    }
    // Returns only when the query has finished, so results, history and error text can be compared
    // right after it. A test that needs a query still under way calls queryStress() instead.
    static void query(StressController &controller, const QString &text)
    {
        controller.setInputText(text);
        QCoro::waitFor(controller.query());
    }

private Q_SLOTS:
    // This slot runs in place of the base's, so the base's set-up has to be called by name, and
    // before anything here is built.
    void init()
    {
        WidgetTest::init();
        m_server = std::make_unique<Server>();
        QVERIFY(m_server->loadWords());
        m_speech = std::make_shared<FakeSpeech>();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init(): the server goes while the base's surroundings
        // still stand.
        m_server.reset();
        WidgetTest::cleanup();
    }

    void singleOrBatch_data()
    {
        // The rows fix the choice: more than 50 characters, or a space inside the trimmed text,
        // makes a batch. A tab alone does not, though a line break next to a space is dropped when
        // the words are split. The history keeps the text trimmed at its ends, with its inner
        // blanks as typed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("batch"); // empty: one word asked alone
        QTest::addColumn<QString>("history");
        const QString fifty(50, u'а');
        const QString fiftyOne(51, u'а');
        QTest::addRow("50 letters: one word") << fifty << QStringList() << fifty;
        QTest::addRow("51 letters: a batch of one") << fiftyOne << QStringList {fiftyOne} << fiftyOne;
        QTest::addRow("two words") << u" привет мир "_qs << QStringList {u"привет"_qs, u"мир"_qs} << u"привет мир"_qs;
        QTest::addRow("a tab is no space") << u"привет\tмир"_qs << QStringList() << u"привет\tмир"_qs;
        QTest::addRow("runs of blanks") << u"я  люблю\n молоко"_qs << QStringList {u"я"_qs, u"люблю"_qs, u"молоко"_qs}
                                        << u"я  люблю\n молоко"_qs;
    }
    void singleOrBatch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, batch);
        QFETCH(QString, history);
        const auto controller = controllerOver();
        query(*controller, text);
        QCOMPARE(controller->errorMessage(), QString());
        QVERIFY(!controller->isLoading());
        if (batch.isEmpty()) {
            QCOMPARE(m_server->single().size(), 1);
            // A single look-up sends the trimmed text, including a tab within it.
            QCOMPARE(
                toQString(Server::bodyOf(m_server->single().constFirst())["word"].get<std::string>()), text.trimmed());
            QCOMPARE(controller->results().size(), 1);
        } else {
            QCOMPARE(m_server->batch().size(), 1);
            QCOMPARE(int(Server::bodyOf(m_server->batch().constFirst())["words"].size()), int(batch.size()));
            QCOMPARE(controller->results().size(), batch.size());
        }
        QCOMPARE(controller->queryHistory(), QStringList {history});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("checkFailure");
        QTest::addColumn<QString>("error");
        QTest::addRow("blank") << u"  "_qs << QString() << u"请输入俄语单词或句子"_qs;
        QTest::addRow("the check failed") << u"дом"_qs << u"resolver broken"_qs << u"查询出错: resolver broken"_qs;
        // One word above the limit of 100, repeated on purpose: equal words are not merged before
        // counting.
        QTest::addRow("101 words") << QStringList(101, u"дом"_qs).join(u' ') << QString()
                                   << u"批量查询最多支持100个单词"_qs;
        QTest::addRow("the server refused") << u"плохо"_qs << QString() << u"API请求失败: Not Found"_qs;
    }
    void failures()
    {
        QFETCH(QString, text);
        QFETCH(QString, checkFailure);
        QFETCH(QString, error);
        // Only a request whose body contains this word is refused, so the first query below still
        // succeeds. The 404's reason phrase is what ends up in the message.
        m_server->server.setMatchReply(
            u"/api/stress"_qs, [](const FakeHttpServer::Request &r) { return r.body.contains("плохо"); },
            FakeHttpServer::Reply::json("{}", 404));
        const auto controller = controllerOver();
        // A success comes first, so the history has an entry: a failed query must neither add to
        // it nor clear it.
        query(*controller, u"молоко"_qs);
        QCOMPARE(controller->results().size(), 1);
        // Set after the first query, which would otherwise fail the same check.
        m_server->checkFailure = checkFailure;
        query(*controller, text);
        QCOMPARE(controller->errorMessage(), error);
        QVERIFY(!controller->isLoading());
        QCOMPARE(controller->queryHistory(), QStringList {u"молоко"_qs}); // only successful queries
    }

    void history()
    {
        const auto controller = controllerOver();
        query(*controller, u"молоко"_qs);
        query(*controller, u"замок"_qs);
        query(*controller, u"молоко"_qs); // already there: stays where it was
        QCOMPARE(controller->queryHistory(), (QStringList {u"замок"_qs, u"молоко"_qs}));
        // Two entries plus 19 new ones make 21, one over the limit of 20. Because the repeated
        // query left молоко at the end, it is the one dropped; had the repeat moved it to the
        // front, замок would have gone instead.
        for (int i = 0; i < 19; ++i)
            query(*controller, u"слово" + QString::number(i));
        QCOMPARE(controller->queryHistory().size(), 20);
        QCOMPARE(controller->queryHistory().constFirst(), u"слово18"_qs);
        QVERIFY(!controller->queryHistory().contains(u"молоко"_qs)); // the 21st dropped the oldest
        QCOMPARE(controller->historyChips().size(), 10);

        // Kept on the device: a new page finds it.
        const auto reopened = controllerOver();
        QCOMPARE(reopened->queryHistory(), controller->queryHistory());
        reopened->clearHistory();
        // Looks in the store itself, since an empty list in the controller alone would bring the
        // history back on the next start.
        QVERIFY(SpService::to()->getList(StressController::storedHistory.key()).isEmpty());
    }

    void chipTexts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("chip");
        QTest::addRow("20 characters") << QString(20, u'я') << QString(20, u'я');
        // Cut to 20 characters plus three dots, 23 in all. Only the label is shortened; the entry
        // keeps its full text.
        QTest::addRow("25 characters") << QString(25, u'я') << QString(20, u'я') + u"...";
    }
    void chipTexts()
    {
        QFETCH(QString, entry);
        QFETCH(QString, chip);
        QCOMPARE(StressController::chipText(entry), chip);
    }

    void preloadsWhatPlayAllSpeaks_data()
    {
        // `batch` holds the stressed texts preloaded one by one, `joined` the text that playing
        // all would speak. Joining needs at least two stressed results: "я мир" has two words but
        // one stress, so nothing is joined. The order is that of the query.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QStringList>("joined");
        QTest::addRow("one result: no joined text")
            << u"молоко"_qs << QStringList {u"молоко\u0301"_qs} << QStringList();
        QTest::addRow("three results") << u"привет мир молоко"_qs
                                       << QStringList {u"приве\u0301т"_qs, u"ми\u0301р"_qs, u"молоко\u0301"_qs}
                                       << QStringList {u"приве\u0301т ми\u0301р молоко\u0301"_qs};
        QTest::addRow("words without a stress are left out")
            << u"я мир"_qs << QStringList {u"ми\u0301р"_qs} << QStringList();
        QTest::addRow("nothing to fetch") << u"ыыы"_qs << QStringList() << QStringList();
    }
    void preloadsWhatPlayAllSpeaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, batch);
        QFETCH(QStringList, joined);
        const auto controller = controllerOver();
        query(*controller, text);
        // With nothing stressed no batch call is made at all, which differs from a call with an
        // empty list.
        QCOMPARE(m_speech->batches, batch.isEmpty() ? QList<QStringList>() : QList<QStringList> {batch});
        QCOMPARE(m_speech->of(QStringLiteral("fetch")), joined);
    }

    void playbackEstimate_data()
    {
        // The estimate is 300 ms a character, held between 1 and 10 seconds: 2 characters give
        // 600, raised to 1000; 33 give 9900; 40 give 12000, cut to 10000.
        QTest::addColumn<int>("length");
        QTest::addColumn<qint64>("ms");
        QTest::addRow("2 characters") << 2 << qint64(1000);
        QTest::addRow("10 characters") << 10 << qint64(3000);
        QTest::addRow("33 characters") << 33 << qint64(9900);
        QTest::addRow("40 characters") << 40 << qint64(10000);
    }
    void playbackEstimate()
    {
        QFETCH(int, length);
        QFETCH(qint64, ms);
        // Must exist before playback starts, so that the estimate runs on the time this test
        // moves.
        FakeClock clock;
        const QString word(length, u'а');
        QCOMPARE(StressController::playbackEstimateMs(word), ms);
        const auto controller = controllerOver();
        QCoro::waitFor(controller->playWord(word));
        QVERIFY(controller->isPlayingAudio());
        QCOMPARE(controller->currentPlayingText(), u"正在播放: " + word);
        // One millisecond before the estimate it still plays, and the next one ends it, so the
        // limit is checked from both sides.
        clock.advance(ms - 1);
        QVERIFY(controller->isPlayingAudio());
        clock.advance(1);
        QVERIFY(!controller->isPlayingAudio());
        QCOMPARE(controller->currentPlayingText(), QString());
    }

    void aTapWhilePlayingOnlyStops()
    {
        FakeClock clock;
        const auto controller = controllerOver();
        QCoro::waitFor(controller->playWord(u"ма\u0301ма"_qs));
        // The second tap asks for another word, but while something plays it counts as a stop:
        // nothing new is spoken. The third call finds the controller idle and speaks.
        QCoro::waitFor(controller->playWord(u"па\u0301па"_qs));
        QCOMPARE(m_speech->spoken(), QStringList {u"ма\u0301ма"_qs});
        QCOMPARE(m_speech->calls.count(QStringLiteral("stop")), 1);
        QVERIFY(!controller->isPlayingAudio());
        QCoro::waitFor(controller->playWord(u"па\u0301па"_qs));
        QCOMPARE(m_speech->spoken().size(), 2);
    }

    void anOlderEstimateNeverEndsANewerPlayback()
    {
        FakeClock clock;
        const auto controller = controllerOver();
        QCoro::waitFor(controller->playWord(QString(40, u'а'))); // ends after 10 s
        clock.advance(2000);
        QCoro::waitFor(controller->stop());
        QCoro::waitFor(controller->playWord(QString(40, u'б'))); // ends 10 s from now
        // This is 10 s after the first start but only 8 s into the second playback. If stop() left
        // the first estimate in force, it would end the second playback 2 s early.
        clock.advance(8000); // the first one's estimate runs out
        QVERIFY(controller->isPlayingAudio());
        clock.advance(2000);
        QVERIFY(!controller->isPlayingAudio());
    }

    void playAll()
    {
        FakeClock clock(QDateTime::currentMSecsSinceEpoch() + 86'400'000); // no earlier toast counts as a repeat
        ToastLog toasts;
        const auto controller = controllerOver();
        QCoro::waitFor(controller->playAll()); // nothing looked up: nothing happens
        // Both words get results without a stress, so playing all has nothing to speak and answers
        // with a toast. With no results at all, as in the call before, even the toast stays away.
        query(*controller, u"я ыыы"_qs);
        QCoro::waitFor(controller->playAll());
        query(*controller, u"привет я мир"_qs);
        QCoro::waitFor(controller->playAll());
        QCOMPARE(m_speech->spoken(), QStringList {u"приве\u0301т ми\u0301р"_qs});
        QVERIFY(controller->isPlayingAudio());
        QCOMPARE(controller->currentPlayingText(), StressController::playingAllText);
        // Back to idle first, so the next attempt is a new start; the fake then refuses it, and
        // the controller must not be left marked as playing.
        QCoro::waitFor(controller->stop());
        m_speech->speakStarts = false;
        QCoro::waitFor(controller->playAll());
        QVERIFY(!controller->isPlayingAudio());
        QCOMPARE(toasts.messages(),
            (QStringList {u"没有可播放的重音结果"_qs, u"正在播放所有重音结果"_qs, u"所有重音结果播放失败"_qs}));
    }

    void aChipTappedDuringAQueryWins()
    {
        QueryHold hold;
        auto held = std::make_shared<HeldStress>();
        held->hold = &hold;
        const auto controller = controllerOver(held);
        controller->setInputText(u"первый"_qs);
        // Starts the query without waiting for it, as the page does not block either; the
        // controller stays loading because the answer is held back.
        controller->queryStress();
        QVERIFY(controller->isLoading());
        held->hold = nullptr; // the second one answers at once
        controller->selectFromHistory(u"второй"_qs);
        QTRY_VERIFY(!controller->isLoading());
        Q_EMIT hold.release(); // the first answer comes last
        // Gives the event loop time to deliver the late answer. Without it the checks below could
        // pass merely because the first query had not yet resumed.
        QTest::qWait(10);
        QCOMPARE(controller->results().size(), 1);
        QCOMPARE(controller->results().constFirst().originalWord, u"второй"_qs);
        QCOMPARE(controller->queryHistory(), QStringList {u"второй"_qs});
        QVERIFY(!controller->isLoading());
    }

    void pageShowsTheController_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("layout");
        QTest::addRow("wide") << 1000 << 700 << u"stressWideLayout"_qs;
        QTest::addRow("narrow") << 600 << 800 << u"stressNarrowLayout"_qs;
    }
    void pageShowsTheController()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, layout);
        // The QML text below names no controller, so this one has to stand in the registry before
        // the window is loaded.
        auto *controller
            = Registry::instance().put<StressController>(new StressController(m_server->service(), m_speech));
        // Eleven queries here and two more below make 13 history entries, more than the ten chips
        // shown. The newest comes first, so chip 0 is the two-word batch and chip 1 the entry of
        // 25 letters, the one long enough to be shortened.
        for (int i = 0; i < 11; ++i)
            query(*controller, u"слово" + QString::number(i));
        query(*controller, QString(25, u'я'));
        query(*controller, u"замок город"_qs);
        QmlWindow window("import Queyan.Stress\nWindow { width: " + QByteArray::number(width)
            + "; height: " + QByteArray::number(height) + "\nStressPage { anchors.fill: parent } }");
        QVERIFY(window.ok());
        // Waits for the layout by its name; which of the two is created depends on the window's
        // size.
        QTRY_VERIFY(window.find(layout.toLatin1().constData()));
        QQuickItem *root = window.window()->contentItem();

        const QList<QQuickItem *> chips = QmlWindow::itemsNamed(root, u"stressHistoryChipText"_qs);
        QCOMPARE(chips.size(), 10);
        QCOMPARE(chips.at(1)->property("text").toString(), QString(20, u'я') + u"...");
        QStringList words, ratings;
        for (QQuickItem *item : QmlWindow::itemsNamed(root, u"stressResultWord"_qs))
            words.append(item->property("text").toString());
        for (QQuickItem *item : QmlWindow::itemsNamed(root, u"stressResultRating"_qs))
            ratings.append(item->property("text").toString());
        QCOMPARE(words, (QStringList {u"重音: за\u0301мок"_qs, u"重音: го\u0301род"_qs}));
        QCOMPARE(ratings, (QStringList {u"可信度: 中"_qs, u"可信度: 低"_qs}));

        // A chip queries its whole entry.
        QQuickItem *chip = QmlWindow::itemsNamed(root, u"stressHistoryChip_1"_qs).value(0);
        QVERIFY(chip);
        QTest::mouseClick(
            window.window(), Qt::LeftButton, {}, chip->mapToScene({chip->width() / 2, chip->height() / 2}).toPoint());
        // The input gets all 25 letters back, not the 23 characters of the chip's label.
        QTRY_COMPARE(controller->inputText(), QString(25, u'я'));
        QTRY_VERIFY(!controller->isLoading());
        QCOMPARE(
            toQString(Server::bodyOf(m_server->single().constLast())["word"].get<std::string>()), QString(25, u'я'));

        // A failure replaces the results with its message.
        m_server->online = false;
        query(*controller, u"молоко"_qs);
        QTRY_VERIFY(window.find("stressErrorBox")->isVisible());
        QVERIFY(!window.find("stressResultsCard")->isVisible());
        QCOMPARE(window.find("stressErrorText")->property("text").toString(), u"网络连接不可用，请检查网络设置"_qs);
    }
};

QY_REGISTER_TEST(TestStressPage);
#include "tst_stress_page.moc"
