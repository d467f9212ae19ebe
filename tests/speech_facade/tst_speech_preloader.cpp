/*
 * Checks how speech clips are fetched ahead of time: which requests become tasks, in what order
 * and how many at once they run, how long they pause, and what is remembered afterwards. Preloader
 * puts a real TtsPreloadManager over fake engines that log each fetch, and over a clock that moves
 * when the test steps it. Tests queue work, look at the queue or the running count at a chosen
 * moment, then let the clock run and compare the fetch log. Many of them first fill both workers,
 * because a task that finds a free place starts at once and never shows in the queue.
 */
#include "facade_fixture.h"

using namespace SpeechFixture;
using namespace FacadeFixture;
using Tts::TtsEngineType;

namespace {

// The fetches that succeed by default. A name missing from the fake engines' set makes that fetch
// fail, as failedTaskIsRetried() uses.
const QString allFetches[] = {u"fetchFirstCloud"_qs, u"fetchSecondCloud"_qs, u"fetchQwen"_qs, u"fetchWords"_qs};

// The preloader over the facade, on a clock the test steps.
struct Preloader : Facade
{
    explicit Preloader(TtsEngineType engine = TtsEngineType::edgeTtsV2) : Facade(false)
    {
        // Clips cached by an earlier test could spare a fetch and upset the call counts.
        QDir(TtsCacheManager::directory()).removeRecursively();
        factory->setCurrentEngine(engine);
        engines.fetching = QSet<QString>(std::begin(allFetches), std::end(allFetches));
        // The registry holds the manager and this struct keeps a plain pointer to it, so the
        // pointer must not be used once the manager has been removed from the registry.
        manager = Registry::instance().put<TtsPreloadManager>(new TtsPreloadManager);
    }

    // The language is fixed and an empty voice counts as "default", so the id of "да" is
    // "да:ru:default". Dropping the returned task does not cancel it: a QCoro coroutine starts at
    // the call and runs on without its task object.
    void preload(const QString &text, TtsPreloadPriority priority = TtsPreloadPriority::normal,
        const QString &voice = {})
    {
        // Queued work goes on by itself; a critical one is stepped by the test.
        (void)manager->preload(text, u"ru"_qs, priority, voice);
    }
    // A millisecond at a time: a step that resumes on the next turn then
    // starts its own wait before the clock has moved on.
    void step(qint64 ms)
    {
        for (qint64 i = 0; i < ms; ++i) {
            clock.advance(1);
            QCoreApplication::processEvents();
        }
    }
    // Runs the clock until nothing waits or runs.
    void settle()
    {
        // At most 10'000 rounds of 10 ms, or 100 s of clock, so a queue that never drains ends in
        // a failed check and not in a hang.
        for (int i = 0; i < 10'000 && (manager->runningCount() > 0 || manager->queueLength() > 0); ++i)
            step(10);
        step(10);
    }
    // The texts downloaded, in order.
    QStringList fetched() const
    {
        // A logged call reads as fetch name, space, text, so test texts must not contain spaces.
        // The list holds fetches that were started, including those that failed or are still
        // waiting.
        QStringList texts;
        for (const QString &call : engines.calls)
            texts.append(call.section(u' ', 1, 1));
        return texts;
    }
    // "h:w4 n:w6": the queue's priorities and texts.
    QString queue() const
    {
        // Shows waiting tasks in the order they will be taken. Tasks that already run are not in
        // it.
        QStringList entries;
        for (const TtsPreloadTask &task : manager->queuedTasks())
            entries.append(Tts::name(task.priority).left(1) + u':' + task.text);
        return entries.join(u' ');
    }
    // Two slow tasks that hold both workers.
    void occupyWorkers()
    {
        // The wait is far longer than the steps taken while a test looks at the queue. It also
        // applies to later fetches unless the test sets it again. The manager must be idle here,
        // or the two tasks would queue instead of running.
        engines.fetchWaitMs = 60'000;
        preload(u"busy1"_qs);
        preload(u"busy2"_qs);
    }

    TtsPreloadManager *manager = nullptr;
};

// Both ends are included: words(4, 5, "h") gives "h:w4 h:w5".
QString words(int from, int to, const QString &priority)
{
    QStringList entries;
    for (int i = from; i <= to; ++i)
        entries.append(priority + u":w" + QString::number(i));
    return entries.join(u' ');
}

// The items carry a text and nothing else, so language and voice take the manager's defaults.
QList<QVariantMap> wordItems(int count)
{
    QList<QVariantMap> items;
    for (int i = 1; i <= count; ++i)
        items.append(QVariantMap {{u"text"_qs, QString(u"w"_qs + QString::number(i))}});
    return items;
}

} // namespace

class TestSpeechPreloader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Engines that keep no clips make no task; a missing voice pack does.
    void byEngine_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<bool>("packReady");
        // Completed stands for a task that was made and done. Where it is false, the id must be
        // unknown and the completed count 0.
        QTest::addColumn<bool>("completed");
        QTest::addRow("system") << TtsEngineType::system << false << false;
        QTest::addRow("offline, pack ready") << TtsEngineType::sherpaOnnx << true << false;
        QTest::addRow("offline, no pack") << TtsEngineType::sherpaOnnx << false << true;
        QTest::addRow("second cloud") << TtsEngineType::edgeTtsV2 << false << true;
    }
    void byEngine()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(bool, packReady);
        QFETCH(bool, completed);
        Preloader p(engine);
        // The offline engine takes the voice pack as ready when this marker file exists in the
        // language's model folder.
        const QString marker = TestSupport::sandboxRoot() + u"/facade-sherpa/models/ru/"_qs
            + SherpaOnnxTtsService::markerName;
        // A failed check leaves the test before the removal at its end, so the marker of an
        // earlier row may still be there.
        QFile::remove(marker);
        if (packReady)
            writeFile(marker, "ok");
        p.preload(u"привет"_qs);
        p.settle();
        QCOMPARE(p.manager->isCompleted(u"привет:ru:default"_qs), completed);
        QCOMPARE(p.manager->completedCount(), completed ? 1 : 0);
        // The offline row without a pack also completes, yet leaves no call in the fake engines'
        // log; the second cloud row is the one that does.
        QCOMPARE(p.engines.calls.size(), engine == TtsEngineType::edgeTtsV2 ? 1 : 0);
        QFile::remove(marker);
    }

    // More urgent first, older first within a priority.
    void priorityOrder()
    {
        Preloader p;
        // The wait keeps n1 and n2 in the two workers while the other five are added. They start
        // because they came first, and later urgent tasks do not push them out.
        p.engines.fetchWaitMs = 1000;
        p.preload(u"n1"_qs);
        p.preload(u"n2"_qs);
        p.preload(u"l1"_qs, TtsPreloadPriority::low);
        p.preload(u"n3"_qs);
        p.preload(u"h1"_qs, TtsPreloadPriority::high);
        p.preload(u"l2"_qs, TtsPreloadPriority::low);
        p.preload(u"h2"_qs, TtsPreloadPriority::high);
        QCOMPARE(p.queue(), u"h:h1 h:h2 n:n3 l:l1 l:l2"_qs);
        QCOMPARE(p.manager->queueLength(), 5);
        QVERIFY(p.manager->isPreloading());
        p.settle();
        // The two that started at once lead, and the rest follow the queue order checked above.
        QCOMPARE(p.fetched(), (QStringList {u"n1"_qs, u"n2"_qs, u"h1"_qs, u"h2"_qs, u"n3"_qs, u"l1"_qs, u"l2"_qs}));
        QCOMPARE(p.manager->completedCount(), 7);
        QVERIFY(!p.manager->isPreloading());
    }

    // One task per id: text, language and voice ("default" for none).
    void deduplicates_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondVoice");
        // The number waiting after the second request: 1 when both make the same id, 2 when they
        // differ.
        QTest::addColumn<int>("queued");
        QTest::addRow("same text") << u"да"_qs << QString() << 1;
        QTest::addRow("none and default") << u"да"_qs << u"default"_qs << 1;
        QTest::addRow("another voice") << u"да"_qs << u"other"_qs << 2;
        QTest::addRow("another text") << u"нет"_qs << QString() << 2;
    }
    void deduplicates()
    {
        QFETCH(QString, second);
        QFETCH(QString, secondVoice);
        QFETCH(int, queued);
        Preloader p;
        p.occupyWorkers();
        p.preload(u"да"_qs);
        // Asked with a higher priority than the first, which must not let a duplicate through.
        p.preload(second, TtsPreloadPriority::high, secondVoice);
        QCOMPARE(p.manager->queueLength(), queued);
        // Running ids count too.
        p.preload(u"busy1"_qs);
        QCOMPARE(p.manager->queueLength(), queued);
        p.settle();
        // Another voice makes another id, so the same text is fetched once for each voice. In the
        // other rows it is fetched once.
        QCOMPARE(p.fetched().count(u"да"_qs), secondVoice == u"other" ? 2 : 1);
        // Done once: asked again, nothing is fetched.
        const qsizetype calls = p.engines.calls.size();
        p.preload(u"да"_qs);
        p.settle();
        QCOMPARE(p.engines.calls.size(), calls);
    }

    // A clip that could not be fetched is not done: asked again, it is fetched again.
    void failedTaskIsRetried()
    {
        Preloader p;
        // With no fetch allowed to succeed, the call is logged but the id is not recorded as
        // completed.
        p.engines.fetching.clear();
        p.preload(u"да"_qs);
        p.settle();
        QVERIFY(!p.manager->isCompleted(u"да:ru:default"_qs));
        // The default engine of the fixture uses this fetch, so allowing it alone is enough for
        // the second try.
        p.engines.fetching = {u"fetchSecondCloud"_qs};
        p.preload(u"да"_qs);
        p.settle();
        QCOMPARE(p.fetched(), (QStringList {u"да"_qs, u"да"_qs}));
        QVERIFY(p.manager->isCompleted(u"да:ru:default"_qs));
    }

    // With 20 waiting, low-priority work is shed; other work still queues.
    void lowPriorityDrop_data()
    {
        QTest::addColumn<int>("waiting");
        QTest::addColumn<TtsPreloadPriority>("priority");
        // The length is tested before the new task is added: with 19 waiting a low one still gets
        // in and makes 20, with 20 waiting it is dropped.
        QTest::addColumn<int>("after");
        QTest::addRow("19 waiting, low") << 19 << TtsPreloadPriority::low << 20;
        QTest::addRow("20 waiting, low") << 20 << TtsPreloadPriority::low << 20;
        QTest::addRow("20 waiting, normal") << 20 << TtsPreloadPriority::normal << 21;
        QTest::addRow("21 waiting, high") << 21 << TtsPreloadPriority::high << 22;
    }
    void lowPriorityDrop()
    {
        QFETCH(int, waiting);
        QFETCH(TtsPreloadPriority, priority);
        QFETCH(int, after);
        Preloader p;
        // The two running tasks do not count towards the limit, as the check on the queue length
        // below shows.
        p.occupyWorkers();
        for (int i = 0; i < waiting; ++i)
            p.preload(u"t"_qs + QString::number(i));
        QCOMPARE(p.manager->queueLength(), waiting);
        p.preload(u"last"_qs, priority);
        QCOMPARE(p.manager->queueLength(), after);
    }

    // Queue workers at once: two, three after the learning mode asks; a
    // critical task runs on top of them.
    void concurrency_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<int>("atOnce");
        QTest::addRow("two") << 2 << false << 2;
        QTest::addRow("three") << 3 << false << 3;
        QTest::addRow("two and a critical") << 2 << true << 3;
    }
    void concurrency()
    {
        QFETCH(int, maximum);
        QFETCH(bool, critical);
        QFETCH(int, atOnce);
        Preloader p;
        // Left alone for two, so those rows test the manager's own default.
        if (maximum != 2)
            p.manager->setMaxConcurrentPreloads(maximum);
        p.engines.fetchWaitMs = 1000;
        for (int i = 0; i < 8; ++i)
            p.preload(u"t"_qs + QString::number(i));
        if (critical)
            p.preload(u"now"_qs, TtsPreloadPriority::critical);
        // With two workers and a critical task, three fetches run at this point and seven of the
        // nine tasks have started no sooner than the queue allows: six are still waiting.
        QCOMPARE(p.engines.fetchesRunning, atOnce);
        p.settle();
        // The highest number seen over the whole run equals the number at the start, so no extra
        // worker was started while the queue drained.
        QCOMPARE(p.engines.mostFetchesAtOnce, atOnce);
        QCOMPARE(p.manager->completedCount(), critical ? 9 : 8);
        QCOMPARE(p.manager->runningCount(), 0);
    }

    // A critical task that held the last place lets the queue go on when it ends.
    void queueGoesOnAfterCritical()
    {
        Preloader p;
        p.engines.fetchWaitMs = 1000;
        // Critical tasks start without queuing but still take up places: these two fill both, so
        // the normal task has to wait. If the end of a critical task did not wake the queue,
        // nothing else would.
        p.preload(u"c1"_qs, TtsPreloadPriority::critical);
        p.preload(u"c2"_qs, TtsPreloadPriority::critical);
        p.preload(u"queued"_qs);
        QCOMPARE(p.manager->queueLength(), 1);
        p.settle();
        QVERIFY(p.manager->isCompleted(u"queued:ru:default"_qs));
    }

    // Forgetting the running ids while they run neither takes the count
    // below 0 nor lets more workers run than the maximum.
    void clearWhileRunning()
    {
        Preloader p;
        p.occupyWorkers();
        p.manager->clearPreloadingTasks();
        // The running count is kept apart from the ids. Were it reset with them, two more workers
        // could start beside the two that are still busy.
        QCOMPARE(p.manager->runningCount(), 2);
        p.engines.fetchWaitMs = 1000;
        for (int i = 0; i < 4; ++i)
            p.preload(u"t"_qs + QString::number(i));
        // Forgotten ids may be asked again.
        p.preload(u"busy1"_qs);
        QCOMPARE(p.engines.fetchesRunning, 2);
        // Four new texts and busy1 wait, because its id was forgotten while its first fetch still
        // holds a worker.
        QCOMPARE(p.manager->queueLength(), 5);
        // The count is sampled every 100 ms of clock, so a task that is subtracted twice would
        // show as a value below 0.
        int lowest = p.manager->runningCount();
        for (int i = 0; i < 100'000 && (p.manager->runningCount() > 0 || p.manager->queueLength() > 0); ++i) {
            p.step(100);
            lowest = std::min(lowest, p.manager->runningCount());
        }
        QVERIFY(lowest >= 0);
        QCOMPARE(p.engines.mostFetchesAtOnce, 2);
        QCOMPARE(p.manager->runningCount(), 0);
    }

    void clears()
    {
        Preloader p;
        p.preload(u"done"_qs);
        p.settle();
        p.occupyWorkers();
        p.preload(u"waiting"_qs);
        // Empties the queue but keeps the record of finished ids, which has its own call below.
        p.manager->clearAllTasks();
        QCOMPARE(p.manager->queueLength(), 0);
        QVERIFY(p.manager->isCompleted(u"done:ru:default"_qs));
        p.manager->clearCompletedTasks();
        QCOMPARE(p.manager->completedCount(), 0);
        // Lets the busy tasks end and free their workers, which would then pick up the waiting
        // text if it were still queued.
        p.settle();
        QVERIFY(!p.fetched().contains(u"waiting"_qs));
    }

    // The server-backed engines take a token and pause by priority; the
    // others pause 50 ms. The task counts as running until its pause is over.
    void pauses_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<TtsPreloadPriority>("priority");
        QTest::addColumn<qint64>("pauseMs");
        QTest::addRow("second cloud") << TtsEngineType::edgeTtsV2 << TtsPreloadPriority::high << 50ll;
        QTest::addRow("first cloud") << TtsEngineType::edgeTts << TtsPreloadPriority::low << 50ll;
        // For server-backed engines the pause shrinks as the priority rises: 500 ms for low, 350
        // for normal, 200 for high and 100 for critical.
        QTest::addRow("real person, high") << TtsEngineType::qwenTts << TtsPreloadPriority::high << 200ll;
        QTest::addRow("real person, normal") << TtsEngineType::qwenTts << TtsPreloadPriority::normal << 350ll;
        QTest::addRow("word audio, low") << TtsEngineType::wordsTtsApi << TtsPreloadPriority::low << 500ll;
        QTest::addRow("word audio, critical") << TtsEngineType::wordsTtsApi << TtsPreloadPriority::critical << 100ll;
    }
    void pauses()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(TtsPreloadPriority, priority);
        QFETCH(qint64, pauseMs);
        Preloader p(engine);
        p.preload(u"да"_qs, priority);
        QCOMPARE(p.engines.calls.size(), 1);
        // Stops one millisecond short of the end: for a 350 ms pause the task still counts at 349
        // and is gone at 350.
        p.step(pauseMs - 1);
        QCOMPARE(p.manager->runningCount(), 1);
        p.step(1);
        QCOMPARE(p.manager->runningCount(), 0);
        // The token must have been given back by the end of the task. The total below shows
        // whether one was taken at all.
        QCOMPARE(p.throttle->activeTokens(), 0);
        const bool serverBacked = engine == TtsEngineType::qwenTts || engine == TtsEngineType::wordsTtsApi;
        QCOMPARE(p.throttle->totalRequests(), serverBacked ? 1 : 0);
    }

    // The first `atOnce` words come first (the first one awaited), then up to
    // word 15 in groups of 5 with a pause between groups.
    void learningWords_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("atOnce");
        QTest::addColumn<QString>("beforePause");
        QTest::addColumn<QString>("afterPause");
        QTest::addColumn<int>("fetched");
        // Word 1 is awaited and words 2 and 3 go to the workers, so 4 and 5 wait as high. Words 6
        // to 10 are the first group, and 11 to 15 join after the pause. Words 16 to 30 are not
        // fetched.
        QTest::addRow("30 words, 5 at once") << 30 << 5 << words(4, 5, u"h"_qs) + u' ' + words(6, 10, u"n"_qs)
                                             << words(4, 5, u"h"_qs) + u' ' + words(6, 15, u"n"_qs) << 15;
        // Twenty at once already passes word 15, so no groups follow and the pause changes
        // nothing.
        QTest::addRow("30 words, 20 at once")
            << 30 << 20 << words(4, 20, u"h"_qs) << words(4, 20, u"h"_qs) << 20;
        QTest::addRow("8 words, 3 at once") << 8 << 3 << words(4, 8, u"n"_qs) << words(4, 8, u"n"_qs) << 8;
        // The second group is cut short by the end of the list and holds words 11 and 12.
        QTest::addRow("12 words, 5 at once") << 12 << 5 << words(4, 5, u"h"_qs) + u' ' + words(6, 10, u"n"_qs)
                                             << words(4, 5, u"h"_qs) + u' ' + words(6, 12, u"n"_qs) << 12;
    }
    void learningWords()
    {
        QFETCH(int, count);
        QFETCH(int, atOnce);
        QFETCH(QString, beforePause);
        QFETCH(QString, afterPause);
        QFETCH(int, fetched);
        Preloader p;
        p.engines.fetchWaitMs = 1000;
        // The task is kept so that the test can see when the call itself has finished.
        QCoro::Task<> task = p.manager->preloadLearningWords(wordItems(count), atOnce);
        // The first word alone, awaited.
        QCOMPARE(p.fetched(), QStringList {u"w1"_qs});
        // One millisecond before the first download ends, nothing else has been asked for.
        p.step(999);
        QCOMPARE(p.manager->queueLength(), 0);
        // The awaited word ends with its pause, not with its download, so the remaining
        // millisecond and the pause both have to pass before word 2 starts.
        p.step(1 + TtsPreloadManager::pauseAfterTaskMs);
        // Words 2 and 3 hold the two workers.
        QCOMPARE(p.fetched(), (QStringList {u"w1"_qs, u"w2"_qs, u"w3"_qs}));
        QCOMPARE(p.queue(), beforePause);
        // This pause has to stay shorter than the 1000 ms fetch. Otherwise words 2 and 3 would
        // finish and word 4 would leave the queue before it is compared.
        p.step(TtsPreloadManager::wordGroupPauseMs);
        QCOMPARE(p.queue(), afterPause);
        // The call is over once the last group is queued. It does not wait for those downloads.
        QVERIFY(task.isReady());
        p.settle();
        QCOMPARE(p.manager->completedCount(), fetched);
        QCOMPARE(p.fetched().size(), fetched);
    }

    void article()
    {
        Preloader p;
        p.occupyWorkers();
        const QStringList paragraphs {u"p1"_qs, u"p2"_qs, u"p3"_qs, u"p4"_qs, u"p5"_qs};
        // Nothing is awaited inside, so the task is ready at once. The title and the first
        // paragraph are high, the next two normal and the others low.
        QCoro::Task<> task = p.manager->preloadArticle(paragraphs, u"title"_qs);
        QVERIFY(task.isReady());
        QCOMPARE(p.queue(), u"h:title h:p1 n:p2 n:p3 l:p4 l:p5"_qs);
    }

    void batchAndTextList()
    {
        Preloader p;
        p.occupyWorkers();
        QStringList texts;
        for (int i = 1; i <= 25; ++i)
            texts.append(u"b"_qs + QString::number(i));
        (void)p.manager->preloadBatch(texts);
        // Of the 25 texts the first 20 are queued, with high priority because none was given.
        QCOMPARE(p.queue(), words(1, 20, u"h"_qs).replace(u":w"_qs, u":b"_qs));
        // Takes away the waiting texts but leaves the two busy tasks in the workers, so the next
        // list also stays in the queue.
        p.manager->clearQueue();
        // The items with an empty or absent text are skipped. A missing voice becomes "default"
        // and a missing language "ru".
        const QList<QVariantMap> items {{{u"text"_qs, u"x"_qs}, {u"language"_qs, u"zh"_qs}}, {{u"text"_qs, u""_qs}},
            {{u"voice"_qs, u"v"_qs}}, {{u"text"_qs, u"y"_qs}, {u"voice"_qs, u"v"_qs}}};
        (void)p.manager->preloadTextList(items, TtsPreloadPriority::low);
        // Ids are compared here because queue() shows neither language nor voice.
        QStringList ids;
        for (const TtsPreloadTask &task : p.manager->queuedTasks())
            ids.append(task.id());
        QCOMPARE(ids, (QStringList {u"x:zh:default"_qs, u"y:ru:v"_qs}));
    }

    // Every 300 s the 100 newest completed ids are kept.
    void cleanUp()
    {
        Preloader p;
        p.manager->setMaxConcurrentPreloads(3);
        for (int i = 1; i <= 130; ++i)
            p.preload(u"t"_qs + QString::number(i));
        // Takes at most about 100 s of clock, so the clean-up due at 300 s has not run when the
        // count is checked.
        p.settle();
        QCOMPARE(p.manager->completedCount(), 130);
        p.clock.advance(TtsPreloadManager::cleanUpEveryMs);
        // Of 130 ids the newest 100 are t31 to t130, so t30 is the last one forgotten.
        QVERIFY(!p.manager->isCompleted(u"t30:ru:default"_qs));
        QVERIFY(p.manager->isCompleted(u"t31:ru:default"_qs));
        QVERIFY(p.manager->isCompleted(u"t130:ru:default"_qs));
        // The count stays at 130 after 30 ids are gone: it tells how many tasks were completed,
        // not how many ids are still remembered.
        QCOMPARE(p.manager->completedCount(), 130);
    }

    // The service may go while tasks wait on their downloads.
    void closedWhileRunning()
    {
        Preloader p;
        p.engines.fetchWaitMs = 1000;
        p.preload(u"a"_qs);
        p.preload(u"b"_qs, TtsPreloadPriority::critical);
        Registry::instance().remove<TtsPreloadManager>();
        // Makes sure the manager is really destroyed before the clock moves, so the downloads
        // resume without it.
        TestSupport::flushDeferredDeletes();
        // Twice the fetch wait, enough for the normal and the critical download to end. The count
        // of 0 below shows that neither was left hanging.
        p.step(2000);
        QCOMPARE(p.engines.fetchesRunning, 0);
    }
};

QY_REGISTER_TEST(TestSpeechPreloader);
#include "tst_speech_preloader.moc"
