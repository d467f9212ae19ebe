/*
 * Drives the state object of the dictionary sheet against a scripted HTTP server, then the whole
 * sheet over a root window. The first class builds a new server and service for each run, gives
 * the state a word, triggers a look-up and compares the view name, message, entry and number of
 * requests. The second class points the shared HTTP client at its fixture's server before it opens
 * the sheet, because the sheet is opened by a static call that takes just the word. Both classes
 * script the same path with answers from one helper.
 */
#include "../widgets/root_fixture.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "domain/dictionary/dictionary_service.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/dictionary/word_query_sheet_state.h"
#include "test_support.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString searchPath = QStringLiteral("/api/dictionary/search");
using Reply = FakeHttpServer::Reply;

// A search answer whose one item is `headword`.
Reply found(const QString &headword, int delayMs = 0)
{
    // The item is wrapped in a list. The "nothing found" row sends the same envelope with an empty
    // list, so success and code 2000 alone do not make a result.
    const Json body {{"success", true}, {"message", "ok"}, {"code", 2000},
        {"data",
            Json::array({Json {{"id", 1}, {"queryWord", headword.toStdString()}, {"translation", "译文"},
                {"pronunciation", "[x]"}}})}};
    Reply reply = Reply::json(QByteArray::fromStdString(body.dump()));
    reply.delayMs = delayMs;
    return reply;
}

QString headwordOf(const WordQuerySheetState &state)
{
    // value() gives a default-made DictionaryData when the variant is invalid, so a missing entry
    // ends in a failed comparison of headwords, not in a crash.
    return state.entry().value<DictionaryData>().query;
}
} // namespace

// Which view the sheet shows, and which answer it takes.
class TestWordQuerySheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_fake;
    std::unique_ptr<DictionaryService> m_service;

    // Setting the word sends nothing yet. A test triggers the look-up itself with start(),
    // queryWord() or onWordTap(). The state works on a raw pointer to the service, so it has to be
    // gone before cleanup() runs, which a local unique_ptr in the test ensures.
    std::unique_ptr<WordQuerySheetState> sheet(const QString &word = {})
    {
        auto state = std::make_unique<WordQuerySheetState>(nullptr, m_service.get());
        state->setWord(word);
        return state;
    }

private Q_SLOTS:
    // Qt Test calls this before each data row too, so request counts start from zero in every row.
    void init()
    {
        m_fake = std::make_unique<FakeAppServer>();
        m_service = std::make_unique<DictionaryService>(m_fake->http.get());
    }
    void cleanup()
    {
        // The service was built on a raw pointer to the fake's client, so it is destroyed before
        // the object that owns that client.
        m_service.reset();
        m_fake.reset();
    }

    void viewOfALookUp_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::addRow("found") << u"дом"_qs << QList<Reply> {found(u"дом"_qs)} << u"result"_qs << QString() << 1;
        // The typed word and the answer's headword differ here: shownWord() must stay 房子 although
        // the entry is headed дом.
        QTest::addRow("chinese found") << u"房子"_qs << QList<Reply> {found(u"дом"_qs)} << u"result"_qs << QString()
                                       << 1;
        QTest::addRow("server error is a failure, not a spinner")
            << u"дом"_qs << QList<Reply> {Reply::json("{}", 500)} << u"failure"_qs << u"未找到该词的详细信息"_qs << 1;
        QTest::addRow("cut connection") << u"дом"_qs << QList<Reply> {Reply {.cutOff = true}} << u"failure"_qs
                                        << u"未找到该词的详细信息"_qs << 1;
        QTest::addRow("nothing found") << u"дом"_qs
                                       << QList<Reply> {Reply::json(
                                              R"({"success":true,"message":"ok","code":2000,"data":[]})")}
                                       << u"failure"_qs << u"未找到该词的详细信息"_qs << 1;
        // From this row on the input is refused before anything is sent, so no reply is scripted
        // and the request count must be 0.
        QTest::addRow("pinyin") << u"ni hao"_qs << QList<Reply> {} << u"invalid"_qs
                                << u"检测到拼音输入\n请选择中文后再搜索"_qs << 0;
        QTest::addRow("both scripts") << u"дом 房子"_qs << QList<Reply> {} << u"invalid"_qs
                                      << u"不能同时输入中文和俄语\n请只输入中文或只输入俄语"_qs << 0;
        QTest::addRow("digits") << u"123"_qs << QList<Reply> {} << u"invalid"_qs
                                << u"请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号"_qs << 0;
        QTest::addRow("blank") << u"   "_qs << QList<Reply> {} << u"invalid"_qs << u"请输入查询内容"_qs << 0;
    }
    void viewOfALookUp()
    {
        QFETCH(QString, word);
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, view);
        QFETCH(QString, message);
        QFETCH(int, requests);
        m_fake->server.setReplies(searchPath, replies);
        auto state = sheet(word);
        state->queryWord(word);
        // The event loop has not run since queryWord(), so no answer can have come in and a sent
        // look-up must still be waiting. Refused words send nothing and skip this check.
        if (requests > 0)
            QCOMPARE(state->view(), u"querying"_qs);
        QTRY_COMPARE(state->view(), view);
        QCOMPARE(state->message(), message);
        QCOMPARE(state->shownWord(), word);
        // An entry goes with the result view alone; after a failure or a refused word the variant
        // must be invalid.
        QCOMPARE(state->entry().isValid(), view == u"result");
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), requests);
    }

    // The sheet's word is looked up 100 ms after it opens; no word, no look-up.
    void startLooksUpAfterTheDelay()
    {
        FakeClock clock;
        m_fake->server.setReply(searchPath, found(u"дом"_qs));
        // The sheet without a word shares the clock and the server with the other one, so a
        // look-up by it would raise the final request count from 1 to 2.
        auto empty = sheet();
        empty->start();
        auto state = sheet(u"дом"_qs);
        state->start();
        clock.advance(99);
        QCOMPARE(state->view(), u"initial"_qs);
        clock.advance(1);
        QCOMPARE(state->view(), u"querying"_qs);
        QTRY_COMPARE(state->view(), u"result"_qs);
        QCOMPARE(empty->view(), u"initial"_qs);
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
    }

    // A slow answer for an earlier word never replaces the later word's
    // entry, whether it comes before or after the later answer.
    void onlyTheShownWordsAnswerCounts_data()
    {
        QTest::addColumn<int>("firstDelayMs");
        QTest::addColumn<int>("secondDelayMs");
        // The answer for дом takes 400 ms and the one for кот none, so the outdated answer arrives
        // when the newer entry is already on show.
        QTest::addRow("earlier answers last") << 400 << 0;
        // Here дом is answered after 150 ms, while the look-up of кот still has most of its 400 ms
        // to go. The outdated answer must not fill the gap.
        QTest::addRow("earlier answers first") << 150 << 400;
    }
    void onlyTheShownWordsAnswerCounts()
    {
        QFETCH(int, firstDelayMs);
        QFETCH(int, secondDelayMs);
        m_fake->server.setReplies(searchPath, {found(u"дом"_qs, firstDelayMs), found(u"кот"_qs, secondDelayMs)});
        auto state = sheet(u"дом"_qs);
        // Catches an outdated entry that was shown for a moment and then replaced: the last
        // headword would be right, but the count would be 2.
        QSignalSpy entries(state.get(), &WordQuerySheetState::entryChanged);
        state->queryWord(u"дом"_qs);
        // Replies are handed out in the order of the requests. Tapping before the first request
        // has arrived could give кот the reply meant for дом.
        QTRY_COMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
        state->onWordTap(u"кот"_qs);
        QTRY_COMPARE(state->view(), u"result"_qs);
        QCOMPARE(headwordOf(*state), u"кот"_qs);
        QTest::qWait(500); // the other answer has come and gone by now
        QCOMPARE(headwordOf(*state), u"кот"_qs);
        QCOMPARE(state->shownWord(), u"кот"_qs);
        // A tap moves shownWord() on, while word() stays the one the sheet was opened with.
        QCOMPARE(state->word(), u"дом"_qs);
        QCOMPARE(entries.count(), 1);
    }

    // A failed look-up after a shown entry replaces it with its failure.
    void aFailureReplacesTheEntry()
    {
        m_fake->server.setReplies(searchPath, {found(u"дом"_qs), Reply::json("{}", 500)});
        auto state = sheet(u"дом"_qs);
        state->queryWord(u"дом"_qs);
        QTRY_COMPARE(state->view(), u"result"_qs);
        state->onWordTap(u"кот"_qs);
        QTRY_COMPARE(state->view(), u"failure"_qs);
        // The entry of дом must be dropped, not kept behind the failure view.
        QVERIFY(!state->entry().isValid());
        QCOMPARE(state->shownWord(), u"кот"_qs);
    }
};

// Opening the sheet from any page over the root window.
class TestWordQuerySheetPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void opensAndShowsTheEntry()
    {
        RootFixture fixture;
        // The shared client serves the whole process, so its address is noted here and put back
        // after the checks.
        const QString sharedBefore = HttpUtils::instance()->baseUrl();
        HttpUtils::instance()->setBaseUrl(fixture.server.baseUrl());
        fixture.server.setReply(searchPath, found(u"дом"_qs));
        WordQueryBottomSheetManager::openWordQueryBottomSheet(u"дом"_qs);
        QVERIFY(RootFixture::popupOpen());
        // The look-up is delayed and asynchronous, so the item may not exist at first. The pointer
        // is tested before its visibility, and the pair is tried again until it holds.
        QTRY_VERIFY(fixture.item("wordQueryResult") && fixture.item("wordQueryResult")->isVisible());
        QTRY_VERIFY(fixture.item("headwordText"));
        QCOMPARE(fixture.item("headwordText")->property("text").toString(), u"дом"_qs);
        // These three items exist in the tree even when unused; what is checked is that they are
        // hidden.
        QVERIFY(!fixture.item("favoriteButton")->isVisible());
        QVERIFY(!fixture.item("copyAllButton")->isVisible());
        QVERIFY(!fixture.item("wordQueryQuerying")->isVisible());
        HttpUtils::instance()->setBaseUrl(sharedBefore);
    }
};

QY_REGISTER_TEST(TestWordQuerySheet);
QY_REGISTER_TEST(TestWordQuerySheetPage);
#include "tst_word_query_sheet.moc"
