/*
 * Checks the word sheet at two levels: first the state object that turns the dictionary
 * controller's condition into a view name, then the real sheet opened over the root window. A
 * sheet keeps its own word and the word it shows, but the entry, history and back/forward stack
 * belong to the one controller in the registry, so a look-up in one sheet is visible in the
 * others. The state tests register that controller beforehand; the page test lets the sheet create
 * it.
 */
#include "../widgets/root_fixture.h"
#include "dictionary_page_fixture.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/favorites/favorite_word_service.h"
#include "framework/registry.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/word_query_sheet.h"
#include "modules/dictionary/word_query_sheet_state.h"
#include "test_support.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

using namespace DictionaryPageFixture;
using Reply = FakeHttpServer::Reply;

namespace {
// Gives an empty string when no entry is shown, so a comparison fails cleanly instead of reading
// through a null pointer.
QString headwordOf(const DictionaryController &controller)
{
    return controller.dictionaryData() ? controller.dictionaryData()->query : QString();
}
} // namespace

// Which view the sheet shows over the dictionary's one controller, and that
// its look-ups are the dictionary's.
class TestWordQuerySheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    // Owned by the registry. The QPointer turns null when the controller is deleted, so it cannot
    // dangle after the registry is reset.
    QPointer<DictionaryController> m_controller;

    // Not started yet: it has no controller and sends nothing until start() is called.
    std::unique_ptr<WordQuerySheetState> sheet(const QString &word = {})
    {
        auto state = std::make_unique<WordQuerySheetState>();
        state->setWord(word);
        return state;
    }
    // A sheet that has its controller; `word` is its own but not looked up.
    std::unique_ptr<WordQuerySheetState> readySheet(const QString &word = {})
    {
        auto state = sheet();
        // Started while its word is still empty, so no delayed look-up is scheduled. Setting the
        // word first would add a request to those the tests count.
        state->start();
        state->setWord(word);
        return state;
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_fake = std::make_unique<FakeAppServer>();
        // As the dictionary tab's binding registers it.
        m_controller = Registry::instance().put<DictionaryController>(new DictionaryController(m_fake->http.get()),
                                                                      {.permanent = true});
        // Nothing is scripted, so morphology questions get empty answers and cannot influence the
        // view.
        m_controller->morphologyManager().setService(std::make_unique<ScriptedMorphology>());
    }
    void cleanup()
    {
        // The registry lets go of the controller first, as it uses the HTTP client of m_fake.
        // Pending events then run while the server and the clock still exist.
        TestSupport::resetRegistry();
        TestSupport::drainEventLoop();
        m_fake.reset();
        m_clock.reset();
    }

    // Two kinds of bad ending are kept apart: "invalid" for a text refused before any request,
    // with the reason as its message, and "failure" for a look-up that was sent and brought no
    // entry.
    void viewOfALookUp_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::addRow("found") << u"дом"_qs << QList<Reply>{listReply({u"дом"_qs})} << u"result"_qs << QString() << 1;
        // The entry found has a Russian headword, while the sheet goes on showing the Chinese word
        // that was asked for.
        QTest::addRow("chinese found") << u"房子"_qs << QList<Reply>{listReply({u"дом"_qs})} << u"result"_qs
                                       << QString() << 1;
        QTest::addRow("server error ends in a failure, not a spinner")
            << u"дом"_qs << QList<Reply>{Reply::json("{}", 500)} << u"failure"_qs << u"未找到该词的详细信息"_qs << 1;
        QTest::addRow("cut connection") << u"дом"_qs << QList<Reply>{Reply{.cutOff = true}} << u"failure"_qs
                                        << u"未找到该词的详细信息"_qs << 1;
        QTest::addRow("nothing found") << u"дом"_qs << QList<Reply>{listReply({})} << u"failure"_qs
                                       << u"未找到该词的详细信息"_qs << 1;
        QTest::addRow("pinyin") << u"ni hao"_qs << QList<Reply>{} << u"invalid"_qs
                                << u"检测到拼音输入\n请选择中文后再搜索"_qs << 0;
        QTest::addRow("both scripts") << u"дом 房子"_qs << QList<Reply>{} << u"invalid"_qs
                                      << u"不能同时输入中文和俄语\n请只输入中文或只输入俄语"_qs << 0;
        QTest::addRow("blank") << u"   "_qs << QList<Reply>{} << u"invalid"_qs << u"请输入查询内容"_qs << 0;
    }
    void viewOfALookUp()
    {
        QFETCH(QString, word);
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, view);
        QFETCH(QString, message);
        QFETCH(int, requests);
        m_clock->passEveryWait();
        m_fake->server.setReplies(searchPath, replies);
        auto state = readySheet(word);
        state->queryWord(word);
        // Checked without waiting: the view must change within the call itself. Refused words send
        // no request, so they are left out.
        if (requests > 0)
            QCOMPARE(state->view(), u"querying"_qs);
        QTRY_COMPARE(state->view(), view);
        QCOMPARE(state->message(), message);
        QCOMPARE(state->shownWord(), word);
        // An entry exists exactly when the result view is expected; failed and refused words leave
        // none behind.
        QCOMPARE(m_controller->hasDictionaryData(), view == u"result");
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), requests);
    }

    // The sheet's look-up is the dictionary's: its entry, its history, and
    // back leads to the entry the dictionary showed before.
    void aSheetLookUpIsTheDictionarys()
    {
        m_clock->passEveryWait();
        m_fake->server.setReplies(searchPath, {listReply({u"дом"_qs}), listReply({u"кот"_qs})});
        // Awaited before the sheet exists, so "дом" is the older entry and takes the first reply.
        QCoro::waitFor(m_controller->queryContent(u"дом"_qs));
        QCOMPARE(headwordOf(*m_controller), u"дом"_qs);

        auto state = readySheet(u"кот"_qs);
        QCOMPARE(state->controller(), m_controller.data());
        state->queryWord(u"кот"_qs);
        QTRY_COMPARE(state->view(), u"result"_qs);
        QCOMPARE(headwordOf(*m_controller), u"кот"_qs);
        // The newest query comes first in the history.
        QCOMPARE(m_controller->searchHistory().value(0), u"кот"_qs);
        QVERIFY(m_controller->searchHistory().contains(u"дом"_qs));
        QVERIFY(m_controller->canGoBack());
        m_controller->goBackToPreviousQuery();
        QCOMPARE(headwordOf(*m_controller), u"дом"_qs);
        // The sheet follows the controller: its own word is "кот", yet after the step back it
        // still shows a result, now that of "дом".
        QCOMPARE(state->view(), u"result"_qs);
    }

    // The word is looked up 100 ms after the sheet starts; no word, no look-up.
    void startLooksUpAfterTheDelay()
    {
        // The clock is not told to pass waits yet, so the delay ends only through advance().
        m_fake->server.setReply(searchPath, listReply({u"дом"_qs}));
        // Has a word but is never started, so it must stay in its first view and send nothing.
        auto unstarted = sheet(u"дом"_qs);
        QCOMPARE(unstarted->view(), u"initializing"_qs);
        auto empty = readySheet();
        QCOMPARE(empty->view(), u"initial"_qs);
        auto state = sheet(u"дом"_qs);
        state->start();
        QVERIFY(state->isControllerReady());
        QCOMPARE(state->view(), u"querying"_qs); // its word, waiting for its look-up
        // 99 ms is one short of the delay; the next single millisecond must start the look-up.
        m_clock->advance(99);
        QVERIFY(!m_controller->isSearching());
        m_clock->advance(1);
        QVERIFY(m_controller->isSearching());
        // Switched on only now, so that further waits within the look-up do not hold up the
        // result.
        m_clock->passEveryWait();
        QTRY_COMPARE(state->view(), u"result"_qs);
        QCOMPARE(empty->view(), u"result"_qs); // the dictionary's entry, in every sheet
        // Only the started sheet with a word sent a request; the other two add none.
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
    }

    // Without a word of its own, a query of the dictionary that found
    // nothing shows the no-result view.
    void noResultWithoutAWord()
    {
        m_clock->passEveryWait();
        m_fake->server.setReply(searchPath, listReply({}));
        // The controller's query ends before the sheet is made. The same empty answer shows as
        // "failure" in a sheet that looked up a word itself.
        QCoro::waitFor(m_controller->queryContent(u"дон"_qs));
        auto state = readySheet();
        QCOMPARE(state->view(), u"noResult"_qs);
    }

    // A tapped word replaces the entry in the same sheet; a slow answer for
    // the earlier word never comes back over it.
    void aTappedWordReplacesTheEntry_data()
    {
        QTest::addColumn<int>("firstDelayMs");
        QTest::addColumn<int>("secondDelayMs");
        QTest::addRow("earlier answers last") << 400 << 0;
        // Here the old answer comes at 150 ms, while the new one is still 250 ms or more away. It
        // must not show "дом" in the meantime.
        QTest::addRow("earlier answers first") << 150 << 400;
    }
    void aTappedWordReplacesTheEntry()
    {
        QFETCH(int, firstDelayMs);
        QFETCH(int, secondDelayMs);
        m_clock->passEveryWait();
        m_fake->server.setReplies(searchPath,
                                  {listReply({u"дом"_qs}, firstDelayMs), listReply({u"кот"_qs}, secondDelayMs)});
        auto state = readySheet(u"дом"_qs);
        state->queryWord(u"дом"_qs);
        // Replies go out in order of arrival, so the first request must be in before the tap sends
        // the second.
        QTRY_COMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
        state->onWordTap(u"кот"_qs);
        // Were the old answer accepted, the view would reach "result" early and the headword check
        // after it would find "дом".
        QTRY_COMPARE(state->view(), u"result"_qs);
        QCOMPARE(headwordOf(*m_controller), u"кот"_qs);
        QTest::qWait(500); // the other answer has come and gone by now
        QCOMPARE(headwordOf(*m_controller), u"кот"_qs);
        QCOMPARE(state->view(), u"result"_qs);
        QCOMPARE(state->shownWord(), u"кот"_qs);
        // A tap changes the shown word only; the word the sheet was opened with stays.
        QCOMPARE(state->word(), u"дом"_qs);
    }

    // A failed look-up after a shown entry ends in its failure view.
    void aFailureReplacesTheEntry()
    {
        m_clock->passEveryWait();
        m_fake->server.setReplies(searchPath, {listReply({u"дом"_qs}), Reply::json("{}", 500)});
        auto state = readySheet(u"дом"_qs);
        state->queryWord(u"дом"_qs);
        QTRY_COMPARE(state->view(), u"result"_qs);
        state->onWordTap(u"кот"_qs);
        QTRY_COMPARE(state->view(), u"failure"_qs);
        // The entry of "дом" must be gone, or the dictionary would still offer it under the failed
        // word.
        QVERIFY(!m_controller->hasDictionaryData());
        QCOMPARE(state->shownWord(), u"кот"_qs);
    }
};

// Opening the sheet from any page over the root window.
class TestWordQuerySheetPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        WordQuerySheet::install();
    }
    void cleanup() { TestSupport::resetRegistry(); }

    // With no dictionary yet, the sheet registers its controller, which
    // stays when the sheet closes; the entry has the dictionary's actions.
    void opensAndShowsTheEntry()
    {
        RootFixture fixture;
        fixture.clock.passEveryWait();
        // The sheet makes its own controller here, which uses the shared HTTP client. That client
        // is pointed at the fake server for this test, and its old address is put back at the end
        // for the tests that follow.
        const QString sharedBefore = HttpUtils::instance()->baseUrl();
        HttpUtils::instance()->setBaseUrl(fixture.server.baseUrl());
        fixture.server.setReply(searchPath, listReply({u"дом"_qs}));
        // Makes sure that the controller found later was registered by the sheet.
        QVERIFY(!Registry::instance().find<DictionaryController>());
        WordQueryBottomSheetManager::openWordQueryBottomSheet(u"дом"_qs);
        QVERIFY(RootFixture::popupOpen());
        // The item is missing until the sheet has built it, so it is tested for null before its
        // visibility is read.
        QTRY_VERIFY(fixture.item("wordQueryResult") && fixture.item("wordQueryResult")->isVisible());
        QTRY_VERIFY(fixture.item("headwordText"));
        QCOMPARE(fixture.item("headwordText")->property("text").toString(), u"дом"_qs);
        QVERIFY(fixture.item("favoriteButton")->isVisible());
        QVERIFY(fixture.item("copyAllButton")->isVisible());
        QVERIFY(!fixture.item("wordQueryQuerying")->isVisible());
        auto *controller = Registry::instance().find<DictionaryController>();
        QVERIFY(controller);
        QCOMPARE(headwordOf(*controller), u"дом"_qs);
        Navigation::instance().back();
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        QVERIFY(NavigationFixture::settle()); // the sheet's registrations are gone by now
        QVERIFY(!Registry::instance().find<FavoriteWordService>());
        // Compares the pointers, so a controller that was removed and made anew would not pass.
        // The favourite service, in contrast, leaves with the sheet.
        QCOMPARE(Registry::instance().find<DictionaryController>(), controller);
        HttpUtils::instance()->setBaseUrl(sharedBefore);
    }
};

QY_REGISTER_TEST(TestWordQuerySheet);
QY_REGISTER_TEST(TestWordQuerySheetPage);
#include "tst_word_query_sheet.moc"
