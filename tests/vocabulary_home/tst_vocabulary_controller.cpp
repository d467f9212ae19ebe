/*
 * Drives a VocabularyController through loading, mode switching, caching, removal and single-book
 * updates, with a fake server for the answers and a fake clock for the delays. Tests queue replies
 * for the records path in the order in which the controller will ask, then check the visible
 * titles, the progress and the list of requested modes. Simple tests call the fixture's controller
 * directly; those about automatic loading hand it over to the Registry, use the pointer that comes
 * back, and remove it again at the end. Delays run on the fake clock, while answers arrive through
 * the real event loop, so the tests often need both an advance and a wait.
 */
#include "domain/learning/learning_mode_requests.h"
#include "domain/wordbook/custom_wordbook_changes.h"
#include "framework/notice_center.h"
#include "framework/observable.h"
#include "json_rows.h"
#include "navigation_fixture.h"
#include "shell/app_lifecycle_service.h"
#include "test_support.h"
#include "vocabulary_home_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace VocabularyHome;

// The word-book tab's state: progress per record, the cache of each mode,
// removal and single-book updates.
class TestVocabularyController : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fx;

    // Usable while the fixture still owns the controller. Tests that release it to the Registry
    // must use the pointer returned by put() from then on.
    VocabularyController &controller() { return *m_fx->controller; }
    // Sets the answers for the records path, in the order in which the requests are expected. A
    // test that adds a load in the middle has to add its reply at the same position.
    void serve(QList<FakeHttpServer::Reply> replies) { m_fx->fake.server.setReplies(recordsPath, std::move(replies)); }

private Q_SLOTS:
    // The warning check is switched on before the fixture is built, so that building it is covered
    // too.
    void init()
    {
        failOnAnyWarning();
        m_fx = std::make_unique<Fixture>();
    }
    void cleanup() { m_fx.reset(); }

    // Each row is a raw server record with the counts expected from it. Learned words come from
    // the index, then the learned count, then the number of memory states; the rows show when one
    // source gives way to the next.
    void progress_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<int>("learned");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("due");
        const Json book{{"wordbookId", "b1"}, {"title", "书"}};
        // The same instant that progress() passes as the current time, so the first state below
        // falls due exactly now.
        const QString now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000).toUTC().toString(Qt::ISODateWithMs);
        // One of these four is due: w1, whose date equals the current time and so tests the
        // inclusive edge. A date in 2099, an unreadable date and a missing date do not count.
        const Json states = Json::array({{{"wordId", "w1"}, {"nextReviewDate", now.toStdString()}},
                                         {{"wordId", "w2"}, {"nextReviewDate", "2099-01-01T00:00:00Z"}},
                                         {{"wordId", "w3"}, {"nextReviewDate", "bald"}},
                                         {{"wordId", "w4"}}});
        // The index is zero-based, so index 0 already means one learned word, and 1 / 10 gives
        // 0.1.
        QTest::addRow("index 0 counts one") << Json{{"lastLearnedIndex", 0}, {"totalCount", 10}, {"wordbook", book}} << 1 << 10 << 0.1 << 0;
        // An index of -1 means no position, so the learned count is used, and its text form "7" is
        // read as a number.
        QTest::addRow("index -1: learned count")
            << Json{{"lastLearnedIndex", -1}, {"learnedCount", "7"}, {"totalCount", 10}, {"wordbook", book}} << 7 << 10 << 0.7 << 0;
        // With no learned count either, the four memory states are counted: 4 / 8 = 0.5.
        QTest::addRow("index -1: memory states")
            << Json{{"lastLearnedIndex", -1}, {"wordMemoryStates", states}, {"totalCount", 8}, {"wordbook", book}} << 4 << 8 << 0.5 << 1;
        // Neither source is usable, a text that is no number and a null index, and the result is 0
        // rather than a rejected record.
        QTest::addRow("count abc, index null")
            << Json{{"learnedCount", "abc"}, {"lastLearnedIndex", nullptr}, {"totalCount", 10}, {"wordbook", book}} << 0 << 10 << 0.0 << 0;
        // Without totalCount the book's own word count serves as total, and 120.0 becomes 120.
        // Index 5 gives 6 learned words, and 6 / 120 = 0.05.
        QTest::addRow("total from real word count")
            << Json{{"lastLearnedIndex", 5}, {"wordbook", {{"wordbookId", "b1"}, {"wordCount", 120.0}}}} << 6 << 120 << 0.05 << 0;
        // The learned count survives a total of 0, but the fraction is 0 because there is nothing
        // to divide by.
        QTest::addRow("total 0") << Json{{"lastLearnedIndex", 2}, {"totalCount", 0}, {"wordbook", book}} << 3 << 0 << 0.0 << 0;
        QTest::addRow("more learned than total")
            << Json{{"lastLearnedIndex", 20}, {"totalCount", 20}, {"wordbook", book}} << 21 << 20 << 1.05 << 0;
        // The three listed ids give 3 due words, although just one of the states is due.
        QTest::addRow("review ids win over states")
            << Json{{"reviewWordIds", {"a", "b", "c"}}, {"wordMemoryStates", states}, {"totalCount", 8}, {"wordbook", book}}
            << 4 << 8 << 0.5 << 3;
        // An empty id list is treated like a missing one, not as "nothing due", so the count falls
        // back to the states and finds w1.
        QTest::addRow("empty review ids: states due now")
            << Json{{"reviewWordIds", Json::array()}, {"wordMemoryStates", states}, {"totalCount", 8}, {"wordbook", book}}
            << 4 << 8 << 0.5 << 1;
    }
    void progress()
    {
        QFETCH(Json, record);
        QFETCH(int, learned);
        QFETCH(int, total);
        QFETCH(double, fraction);
        QFETCH(int, due);
        const Result<LearningRecordBean> bean = LearningRecordBean::fromJson(record);
        QVERIFY(bean);
        // The time is passed in instead of being read from the system clock, which keeps the due
        // counts the same whenever the test runs.
        const std::optional<LearningProgress> progress
            = LearningProgress::fromRecord(bean.value(), QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
        QVERIFY(progress);
        QCOMPARE(progress->vocabularyBookId, QStringLiteral("b1"));
        QCOMPARE(progress->learnedWords, learned);
        QCOMPARE(progress->totalWords, total);
        // QCOMPARE allows a small tolerance between doubles, so a division need not match the
        // decimal literal bit for bit.
        QCOMPARE(progress->progressPercentage, fraction);
        QCOMPARE(progress->wordReviewCount, due);
        // No row supplies a study time, so a valid default has to be filled in.
        QVERIFY(progress->lastStudyTime.isValid());
    }

    // Each mode asks with its own wire name and shows its own books and
    // progress; a record without a word book gets neither card nor progress.
    void booksPerMode()
    {
        // The second record has an id but no word book. It stays in the raw list, hence the size
        // of 2 below, but must not appear as a title or as progress.
        Json traditional = Json::array({record("b1", "基础俄语一", 10, 100, 2), Json{{"wordbookId", "orphan"}}});
        // One answer per mode, in the order in which the test visits them. The last is empty to
        // show that a mode without books clears the previous mode's titles.
        serve({answer(traditional), answer(Json::array({record("b1", "基础俄语一", 40, 100)})),
               answer(Json::array({record("b2", "句子", 1, 50, 5)})), answer(Json::array())});
        QCoro::waitFor(controller().refreshData());
        QCOMPARE(titlesOf(controller()), QStringList{"基础俄语一"});
        QCOMPARE(controller().userVocabularyBooks().size(), 2);
        QVERIFY(!controller().getBookProgress(QStringLiteral("orphan")));
        QCOMPARE(controller().getBookProgress(QStringLiteral("b1"))->learnedWords, 10);
        QCOMPARE(controller().getBookProgress(QStringLiteral("b1"))->wordReviewCount, 2);

        // The same book b1 exists in both modes. Its 40 learned words here must replace the 10
        // from the traditional mode, so progress cannot be keyed by book alone across modes.
        QCoro::waitFor(controller().switchLearningMode(LearningMode::wordFlashcard));
        QCOMPARE(controller().getBookProgress(QStringLiteral("b1"))->learnedWords, 40);
        QCoro::waitFor(controller().switchLearningMode(LearningMode::sentenceFlashcard));
        QCOMPARE(titlesOf(controller()), QStringList{"句子"});
        QCOMPARE(controller().getBookProgress(QStringLiteral("b2"))->wordReviewCount, 5);
        QCoro::waitFor(controller().switchLearningMode(LearningMode::progressive));
        QVERIFY(titlesOf(controller()).isEmpty());
        QCOMPARE(m_fx->requestedModes(), (QStringList{"traditional", "flashcard", "combined", "progressive"}));
        // The selected mode again: nothing happens, not even a request.
        QCoro::waitFor(controller().switchLearningMode(LearningMode::progressive));
        // Still four requests after the progressive mode was selected a second time.
        QCOMPARE(m_fx->requestedModes().size(), 4);
    }

    // The home's learning cards ask for a mode by its name; the tab, once
    // started, switches to it (a name it does not know changes nothing).
    void modeRequestsSwitchTheTab()
    {
        serve({answer(Json::array()), answer(Json::array({record("f1", "闪卡", 3, 10)}))});
        controller().start();
        // The request with an unknown name comes first, while the mode is still traditional, so a
        // fallback to some other mode would be noticed.
        LearningModeRequests::instance()->request(QStringLiteral("someMode"));
        QCOMPARE(controller().currentMode(), LearningMode::traditional);
        LearningModeRequests::instance()->request(QStringLiteral("wordFlashcard"));
        // The mode has already changed when request() returns; the books follow once the answer
        // arrives, which is why the next line waits.
        QCOMPARE(controller().currentMode(), LearningMode::wordFlashcard);
        QTRY_COMPARE(titlesOf(controller()), QStringList{"闪卡"});
    }

    // The window is half open: one millisecond before the limit is still valid, the limit itself
    // is not.
    void cacheWindow_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<bool>("valid");
        QTest::addRow("fresh") << qint64(0) << true;
        QTest::addRow("just inside") << VocabularyController::cacheValidityMs - 1 << true;
        QTest::addRow("exactly 30 minutes") << VocabularyController::cacheValidityMs << false;
        QTest::addRow("an hour") << qint64(3'600'000) << false;
    }
    void cacheWindow()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(bool, valid);
        serve({answer(Json::array({record("b1", "一", 1, 10)}))});
        QCoro::waitFor(controller().refreshData());
        // Moves the fixture's clock instead of sleeping, so half an hour passes at once.
        m_fx->clock.advance(elapsedMs);
        QCOMPARE(controller().isCacheValid(LearningMode::traditional), valid);
        // Expiry does not delete the entry. An old cache must still exist so that a later switch
        // can show it while fresh data is on its way.
        QVERIFY(controller().hasCache(LearningMode::traditional));
    }

    // A cached mode shows at once; an expired one is refreshed 100 ms later
    // without the loading flag.
    void staleCacheOnSwitch()
    {
        // Three answers for four loads or switches: the return to the traditional mode is served
        // from its cache and must not use up a reply.
        serve({answer(Json::array({record("t1", "传统一", 1, 10)})), answer(Json::array({record("f1", "闪卡旧", 1, 10)})),
               answer(Json::array({record("f1", "闪卡新", 3, 10)}))});
        QCoro::waitFor(controller().refreshData());
        QCoro::waitFor(controller().switchLearningMode(LearningMode::wordFlashcard));
        QCoro::waitFor(controller().switchLearningMode(LearningMode::traditional));
        QCOMPARE(titlesOf(controller()), QStringList{"传统一"});
        QCOMPARE(m_fx->requestedModes().size(), 2); // the valid cache asked nothing

        // One millisecond past the limit, so the flashcard cache counts as expired at the next
        // switch.
        m_fx->clock.advance(VocabularyController::cacheValidityMs + 1);
        QCoro::waitFor(controller().switchLearningMode(LearningMode::wordFlashcard));
        QCOMPARE(titlesOf(controller()), QStringList{"闪卡旧"});
        QVERIFY(!controller().isLoading());
        // The old books are on screen but no third request has gone out yet, because the refresh
        // waits for the clock.
        QCOMPARE(m_fx->requestedModes().size(), 2);
        // Fires the delayed refresh. The answer itself still comes through the event loop, hence
        // the wait for the new title.
        m_fx->clock.advance(VocabularyController::staleRefreshMs);
        QTRY_COMPARE(titlesOf(controller()), QStringList{"闪卡新"});
        QVERIFY(!controller().isLoading());
        QCOMPARE(controller().getBookProgress(QStringLiteral("f1"))->learnedWords, 3);
    }

    // No answer: the list keeps its books, or on switching to a cached
    // mode shows the cache; an uncached mode stays empty with the error.
    void networkFailure()
    {
        serve({answer(Json::array({record("t1", "传统一", 1, 10)}))});
        QCoro::waitFor(controller().refreshData());
        // Points the client at a local port where no server is expected to listen, so the
        // connection itself fails instead of returning an error answer.
        m_fx->fake.http->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        QCoro::waitFor(controller().refreshData());
        QVERIFY(controller().hasNetworkError());
        QVERIFY(!controller().networkErrorMessage().isEmpty());
        QCOMPARE(titlesOf(controller()), QStringList{"传统一"});
        // This mode has not been loaded before, so there is no cache to show. The traditional
        // titles must go, otherwise they would stand under the wrong mode.
        QCoro::waitFor(controller().switchLearningMode(LearningMode::progressive));
        QVERIFY(controller().hasNetworkError());
        QVERIFY(titlesOf(controller()).isEmpty());
    }

    // A business error changes nothing and shows nothing.
    void businessError()
    {
        serve({answer(Json::array({record("t1", "传统一", 1, 10)})), answer(nullptr, 5000)});
        QCoro::waitFor(controller().refreshData());
        // Created after the first load, so any toast counted here comes from the refresh with code
        // 5000.
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCoro::waitFor(controller().refreshData());
        QCOMPARE(titlesOf(controller()), QStringList{"传统一"});
        QVERIFY(!controller().hasNetworkError());
        QCOMPARE(toasts.size(), 0);
    }

    // A second removal while one runs is refused without a request.
    void removalGuard()
    {
        // The second answer is for the reload after the removal and lacks b1, which is why just 二
        // remains at the end.
        serve({answer(Json::array({record("b1", "一", 1, 10), record("b2", "二", 1, 10)})),
               answer(Json::array({record("b2", "二", 1, 10)}))});
        QCoro::waitFor(controller().refreshData());
        // The delay of 200 ms keeps the first removal running while the second is attempted; an
        // immediate answer would leave nothing to guard against.
        m_fx->fake.server.setReply(deletePath, {.body = "{\"code\":2000,\"message\":\"ok\"}", .delayMs = 200});
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        // A QCoro task starts running at the call and goes on to its first suspension, so the
        // deleting state can be checked on the next line without waiting.
        QCoro::Task<bool> first = controller().removeVocabularyBook(QStringLiteral("b1"));
        QVERIFY(controller().isDeleting());
        QCOMPARE(controller().deletingBookId(), QStringLiteral("b1"));
        // Refused because b1 is still being deleted. One toast in total at the end shows that the
        // refusal is silent.
        QCOMPARE(QCoro::waitFor(controller().removeVocabularyBook(QStringLiteral("b2"))), false);
        // The task cannot be copied, so it is moved into waitFor, which blocks until the delayed
        // answer has been handled.
        QCOMPARE(QCoro::waitFor(std::move(first)), true);
        QCOMPARE(m_fx->fake.server.requestsTo(deletePath).size(), 1);
        QCOMPARE(m_fx->fake.lastBody(deletePath).dump(), std::string("{\"wordbookId\":\"b1\"}"));
        QVERIFY(!controller().isDeleting());
        QCOMPARE(controller().deletingBookId(), QString());
        QCOMPARE(titlesOf(controller()), QStringList{"二"});
        QCOMPARE(toasts.size(), 1);
        // The toast signal carries a map as its first argument; the outer constFirst picks the
        // emission, the inner one that argument.
        QCOMPARE(toasts.constFirst().constFirst().toMap().value("message").toString(), QStringLiteral("词书删除成功"));
    }

    // When the server refuses, its own message is shown to the user, the book stays in the list
    // and the deleting state is cleared so that another try is possible.
    void removalRefused()
    {
        serve({answer(Json::array({record("b1", "一", 1, 10)}))});
        QCoro::waitFor(controller().refreshData());
        m_fx->fake.server.setReply(deletePath, FakeHttpServer::Reply::json("{\"code\":4001,\"message\":\"词书不在计划中\"}"));
        QSignalSpy toasts(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QCOMPARE(QCoro::waitFor(controller().removeVocabularyBook(QStringLiteral("b1"))), false);
        QCOMPARE(titlesOf(controller()), QStringList{"一"});
        QVERIFY(!controller().isDeleting());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.constFirst().constFirst().toMap().value("message").toString(), QStringLiteral("词书不在计划中"));
    }

    // Only the book's own record takes its place; an answer without it
    // refreshes the first book's progress and leaves the list alone.
    void singleBookUpdate()
    {
        // The second answer lists the books in reverse and with new numbers for both, so a
        // careless replacement of the whole list would change the order and b2 as well. The third
        // leaves b1 out.
        serve({answer(Json::array({record("b1", "一", 1, 10), record("b2", "二", 1, 10)})),
               answer(Json::array({record("b2", "二", 5, 10), record("b1", "一", 9, 10)})),
               answer(Json::array({record("b2", "二", 7, 10)}))});
        QCoro::waitFor(controller().refreshData());
        QCoro::waitFor(controller().updateSingleBookProgress(QStringLiteral("b1")));
        QCOMPARE(titlesOf(controller()), (QStringList{"一", "二"}));
        QCOMPARE(controller().getBookProgress(QStringLiteral("b1"))->learnedWords, 9);
        // Nine learned words correspond to index 8, as the index is zero-based. The raw record
        // must be replaced along with the derived progress.
        QCOMPARE(controller().userVocabularyBooks().at(0).lastLearnedIndex, std::optional<qint64>(8));
        // The answer said 5 for b2, but just b1 was asked for, so the old value of 1 must remain.
        QCOMPARE(controller().getBookProgress(QStringLiteral("b2"))->learnedWords, 1);

        QCoro::waitFor(controller().updateSingleBookProgress(QStringLiteral("b1")));
        QCOMPARE(titlesOf(controller()), (QStringList{"一", "二"}));
        // The third answer had no b1, so its record keeps index 8 from the update before.
        QCOMPARE(controller().userVocabularyBooks().at(0).lastLearnedIndex, std::optional<qint64>(8));
        // The first record in the answer is b2, so its progress moves from 1 to 7 even though b1
        // was asked for.
        QCOMPARE(controller().getBookProgress(QStringLiteral("b2"))->learnedWords, 7);
    }

    // A return to the window refreshes; a focus change, which leaves the
    // window "resumed", does not. The custom books' flag refreshes too.
    void refreshTriggers()
    {
        // The lifecycle service and the flag are registered ahead of the controller, so that both
        // are there when it starts.
        auto *lifecycle = Registry::instance().put<AppLifecycleService>(new AppLifecycleService);
        auto *customBooks = Registry::instance().put<ObservableBool>(
            new ObservableBool(false), {.tag = QLatin1String(CustomWordbookChanges::flagTag)});
        serve({answer(Json::array({record("b1", "一", 1, 10)}))});
        // Ownership leaves the fixture here, and controller() must not be called after this line.
        // The load that follows comes from the registration, as the test makes no call to start
        // it.
        VocabularyController *registered
            = Registry::instance().put<VocabularyController>(m_fx->controller.release(), {.permanent = true});
        QTRY_COMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 1); // the first load
        // Waits for the load to finish before the next trigger, so that each later count belongs
        // to one cause.
        QTRY_VERIFY(!registered->isLoading());
        m_fx->clock.advance(VocabularyController::customBooksWatchMs);

        // The paused state is what makes the following "resumed" a real return; the same state
        // reported twice further down asks for nothing.
        lifecycle->didChangeAppLifecycleState(QStringLiteral("paused"));
        lifecycle->didChangeAppLifecycleState(QStringLiteral("resumed"));
        QTRY_COMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 2);
        QTRY_VERIFY(!registered->isLoading());
        lifecycle->didChangeAppLifecycleState(QStringLiteral("resumed"));
        // The absence of a request cannot be awaited, so real time is allowed to pass for a wrong
        // one to arrive before the count is checked.
        QTest::qWait(100);
        QCOMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 2);

        customBooks->raise();
        QTRY_COMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 3);
        QTRY_VERIFY(!registered->isLoading());
        // The flag is already true, so its value does not change. The refresh must follow the
        // raising itself, or a second change to the custom books would go unseen.
        customBooks->raise(); // while still true
        QTRY_COMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 4);
        QTRY_VERIFY(!registered->isLoading());
        // The controller goes first, then the objects it reacts to. The final flush carries out
        // pending deletions inside this test instead of during a later one.
        Registry::instance().remove<VocabularyController>({}, true);
        Registry::instance().remove<ObservableBool>(QLatin1String(CustomWordbookChanges::flagTag), true);
        Registry::instance().remove<AppLifecycleService>({}, true);
        TestSupport::flushDeferredDeletes();
    }

    // 2 s after ready the other modes are fetched one at a time, 500 ms
    // apart, into their caches; the selected mode is skipped.
    void backgroundModes()
    {
        // The order matches the order of the modes: the selected one first, then flashcard,
        // combined and progressive as the background pass reaches them.
        serve({answer(Json::array({record("t1", "传统", 1, 10)})), answer(Json::array({record("f1", "闪卡", 1, 10)})),
               answer(Json::array({record("c1", "句子", 1, 10)})), answer(Json::array())});
        VocabularyController *registered
            = Registry::instance().put<VocabularyController>(m_fx->controller.release(), {.permanent = true});
        QTRY_COMPARE(m_fx->requestedModes().size(), 1);
        QTRY_VERIFY(!registered->isLoading());
        // The start delay is advanced after the first load has ended, because it is counted from
        // the moment the controller is ready.
        m_fx->clock.advance(VocabularyController::backgroundStartMs);
        QTRY_COMPARE(m_fx->requestedModes().size(), 2);
        QTest::qWait(50);
        QCOMPARE(m_fx->requestedModes().size(), 2); // the gap first
        // The gap timer is set after the previous answer has been handled. Advancing the clock
        // before it exists would leave it waiting for another full gap, so the test first waits
        // until one timer is pending.
        QTRY_COMPARE(m_fx->clock.pendingTimers(), 1);
        m_fx->clock.advance(VocabularyController::backgroundGapMs);
        QTRY_COMPARE(m_fx->requestedModes().size(), 3);
        QTRY_COMPARE(m_fx->clock.pendingTimers(), 1);
        m_fx->clock.advance(VocabularyController::backgroundGapMs);
        QTRY_COMPARE(m_fx->requestedModes(), (QStringList{"traditional", "flashcard", "combined", "progressive"}));
        // The third answer may still be on its way when the fourth request is not yet checked in
        // full, so the cache is awaited rather than tested once.
        QTRY_VERIFY(registered->hasCache(LearningMode::sentenceFlashcard));
        QVERIFY(!registered->hasCache(LearningMode::progressive)); // an empty answer is not kept
        // A switch to a preloaded mode asks nothing.
        QCoro::waitFor(registered->switchLearningMode(LearningMode::wordFlashcard));
        // The title comes from the cache filled in the background, and the request count below
        // stays at 4.
        QCOMPARE(titlesOf(*registered), QStringList{"闪卡"});
        QCOMPARE(m_fx->requestedModes().size(), 4);
        Registry::instance().remove<VocabularyController>({}, true);
        TestSupport::flushDeferredDeletes();
    }

    // Signed out, nothing is asked of the server; signing in loads.
    void signedOutLoadsNothing()
    {
        // Signing out comes before the registration, so the controller's first load already meets
        // a signed-out user.
        m_fx->auth->setIsLoggedIn(false);
        serve({answer(Json::array({record("b1", "一", 1, 10)}))});
        VocabularyController *registered
            = Registry::instance().put<VocabularyController>(m_fx->controller.release(), {.permanent = true});
        QTest::qWait(100);
        // Goes past the start delay and four gaps, more than the three background modes would
        // need, so a background request that ignored the sign-in state would have been sent by
        // now.
        m_fx->clock.advance(VocabularyController::backgroundStartMs + 4 * VocabularyController::backgroundGapMs);
        QTest::qWait(100);
        QCOMPARE(m_fx->fake.server.requestsTo(recordsPath).size(), 0);
        // The test makes no load call itself; the change of the sign-in state alone must bring the
        // books in.
        m_fx->auth->setIsLoggedIn(true);
        QTRY_COMPARE(titlesOf(*registered), QStringList{"一"});
        Registry::instance().remove<VocabularyController>({}, true);
        TestSupport::flushDeferredDeletes();
    }

    // Sign-out forgets the user's books; the selected mode stays.
    void resetForUserSwitch()
    {
        serve({answer(Json::array({record("b1", "一", 1, 10)}))});
        // Loads a book into a mode other than the initial one, so there is something to forget and
        // the kept mode cannot be mistaken for a reset to the default.
        QCoro::waitFor(controller().switchLearningMode(LearningMode::progressive));
        controller().resetForUserSwitch();
        // List, progress and cache are checked apart, since a leftover in any of them could show
        // one user's books to the next.
        QVERIFY(controller().bookItems().items().isEmpty());
        QVERIFY(controller().bookProgress().isEmpty());
        QVERIFY(!controller().hasCache(LearningMode::progressive));
        QCOMPARE(controller().currentMode(), LearningMode::progressive);
    }
};

QY_REGISTER_TEST(TestVocabularyController);
#include "tst_vocabulary_controller.moc"
