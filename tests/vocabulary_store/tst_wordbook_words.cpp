/*
 * Checks the word list of one wordbook at two levels, against a scripted HTTP server, a recording
 * speech fake and a virtual clock. The first class drives the controller directly: a test queues
 * replies for the words endpoint, opens the controller, calls it, then reads its state, the
 * request bodies the server kept and the texts the speech fake was given. The second class puts
 * the same controller under the real QML page and acts through mouse and keys. Replies are used up
 * in request order, so a queue must list the opening load first and then what the test triggers.
 * The controller holds a plain pointer to the session's HTTP client, so it has to be removed
 * before the session goes.
 */
#include "../speech_facade/fake_speech.h"
#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "json_rows.h"
#include "modules/vocabulary/wordbook_words_controller.h"
#include "navigation_fixture.h"
#include "test_support.h"
#include "vocabulary_store_fixture.h"

#include <QCoroTask>
#include <QFile>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace VocabularyStore;

namespace {
const QString wordsPath = QStringLiteral("/api/wordbooks/words");

// Gives word n predictable texts, so a test can tell from an id or a spoken text which word it
// got. Keys in `extra` are added, and one that is already there replaces the default.
Json word(int n, Json extra = Json::object())
{
    Json w{{"wordId", "w" + std::to_string(n)}, {"word", "слово" + std::to_string(n)}, {"translation", "词" + std::to_string(n)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        w[it.key()] = it.value();
    return w;
}

// Page `page` of a book of `total` words, 20 a page.
FakeHttpServer::Reply page(int page, int total)
{
    // The loop index counts from 0 while word numbers start at 1. Page 3 of 45 words runs n from
    // 40 to 44 and so holds w41 to w45; a page past the end comes out empty.
    Json words = Json::array();
    for (int n = (page - 1) * 20; n < std::min(total, page * 20); ++n)
        words.push_back(word(n + 1));
    // Rounds up: 45 words give 64 / 20 = 3 pages, 40 give 2. A book of 0 words gives 0 pages, and
    // hasNext is then false for page 1.
    const int pages = (total + 19) / 20;
    return envelope(Json{{"words", words}, {"totalCount", total}, {"currentPage", page}, {"totalPages", pages},
                         {"hasNext", page < pages}, {"hasPrevious", page > 1},
                         {"wordbookInfo", {{"wordbookId", "book"}, {"title", "基础词汇"}, {"wordCount", total}}}});
}

// The replies for reading a book from page `from` to its end, in the order they are asked for. The
// lower bound of 1 keeps one reply, an empty page, for a book without words, as the client has to
// ask once to learn that.
QList<FakeHttpServer::Reply> pages(int total, int from = 1)
{
    QList<FakeHttpServer::Reply> replies;
    for (int p = from; p <= std::max(1, (total + 19) / 20); ++p)
        replies << page(p, total);
    return replies;
}

// A clip lasts `clipMs` of virtual time; nothing plays by itself.
std::unique_ptr<FakeSpeech> wordSpeech()
{
    auto speech = std::make_unique<FakeSpeech>();
    speech->clipMs = 1000;
    speech->autoPlayOn = false;
    return speech;
}

// Reduces records to their ids, so that a test can compare order and identity without the other
// fields.
QStringList wordIds(const QList<RuzezonWordDto> &words)
{
    QStringList ids;
    for (const RuzezonWordDto &w : words)
        ids << w.wordId;
    return ids;
}
} // namespace

// A book's word list: its records, pages, search, pronunciation and quick review.
class TestWordbookWords : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;
    // Shared with the controller, so a test can change its flags and read its records after the
    // controller was built.
    std::shared_ptr<FakeSpeech> m_speech;
    WordbookWordsController *m_words = nullptr;

    // Queues the answers for the words endpoint. Call it before open(), since the first load
    // starts there.
    void serve(QList<FakeHttpServer::Reply> replies) { m_session->fake.server.setReplies(wordsPath, std::move(replies)); }
    QList<Json> requests() const { return m_session->bodies(wordsPath); }

    // Registered as the route does; the first page loads on init.
    void open(std::optional<QString> bookId = QStringLiteral("book"))
    {
        m_words = Registry::instance().put<WordbookWordsController>(
            new WordbookWordsController(bookId, m_session->fake.http.get(), m_speech));
        // Lets the first load finish, so that a test starts with page 1 in place and one request
        // on record.
        QTRY_VERIFY(!m_words->isLoading());
    }

private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<Session>();
        m_speech = wordSpeech();
    }
    void cleanup()
    {
        // Goes first: the controller uses the session's HTTP client through a plain pointer, which
        // the reset of the session below would leave dangling.
        Registry::instance().remove<WordbookWordsController>({}, true);
        m_words = nullptr;
        m_session.reset();
        m_speech.reset();
    }

    void decoding_data()
    {
        QTest::addColumn<Json>("data");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("words");
        QTest::addColumn<qint64>("totalPages");
        QTest::addColumn<qint64>("pageSize");
        QTest::addColumn<bool>("hasNext");
        // An empty object is a valid page: no words, one page in total, 20 words a page and no
        // next page.
        QTest::addRow("empty object: defaults") << Json::object() << true << 0 << qint64(1) << qint64(20) << false;
        QTest::addRow("all given")
            << Json{{"words", {word(1)}}, {"totalPages", 3}, {"pageSize", 10}, {"hasNext", true}} << true << 1 << qint64(3) << qint64(10) << true;
        // An explicit null counts as a missing key, so this row expects the same values as the
        // empty object.
        QTest::addRow("nulls take defaults") << Json{{"words", nullptr}, {"totalPages", nullptr}} << true << 0 << qint64(1) << qint64(20) << false;
        // Types are not converted: a 1 is no bool and a "5" is no number, and either one fails the
        // decoding. The values after `false` in the failing rows are fillers that decoding() does
        // not read.
        QTest::addRow("hasNext as number") << Json{{"hasNext", 1}} << false << 0 << qint64(0) << qint64(0) << false;
        QTest::addRow("totalCount as text") << Json{{"totalCount", "5"}} << false << 0 << qint64(0) << qint64(0) << false;
        // One bad record fails the whole page instead of being left out. The braces build an array
        // holding one object, because the inner pair starts with a string and becomes a key with
        // its value.
        QTest::addRow("word id as number") << Json{{"words", {{{"wordId", 7}}}}} << false << 0 << qint64(0) << qint64(0) << false;
        QTest::addRow("bad date") << Json{{"words", {word(1, {{"createdAt", "yesterday"}})}}} << false << 0 << qint64(0) << qint64(0) << false;
        // Here {1, 2} stays an array, since its first element is not a string. The decoder must
        // look inside the list, as the numbers in it are what makes it invalid.
        QTest::addRow("tags not texts") << Json{{"words", {word(1, {{"tags", {1, 2}}})}}} << false << 0 << qint64(0) << qint64(0) << false;
        QTest::addRow("info as list") << Json{{"wordbookInfo", Json::array()}} << false << 0 << qint64(0) << qint64(0) << false;
    }
    void decoding()
    {
        QFETCH(Json, data);
        QFETCH(bool, ok);
        const Result<WordbookWordsResponse> page = WordbookWordsResponse::fromJson(data);
        QCOMPARE(bool(page), ok);
        // A failed result has no value to look at, so the failing rows end here.
        if (!ok)
            return;
        QTEST(int(page.value().words.size()), "words");
        QTEST(page.value().totalPages, "totalPages");
        QTEST(page.value().pageSize, "pageSize");
        QTEST(page.value().hasNext, "hasNext");
        // No row that decodes sets these fields, so the same defaults are expected of all of them:
        // page 1, a count of 0 and a book without a title.
        QCOMPARE(page.value().totalCount, qint64(0));
        QCOMPARE(page.value().currentPage, qint64(1));
        QCOMPARE(page.value().wordbookInfo.title, QString());
        QCOMPARE(page.value().wordbookInfo.wordCount, qint64(0));
    }

    void toRuzezonWord()
    {
        // The record is given both example fields and the date, so the checks below tell a field
        // that was not carried over from one that was never there.
        const Result<RuzezonWordDto> dto = RuzezonWordDto::fromJson(word(1, {{"examples", "Это слово."}, {"exampleTranslation", "这是词。"},
            {"description", "解释"}, {"partOfSpeech", "名词"}, {"createdAt", "2024-01-02T03:04:05Z"}}));
        QVERIFY(dto);
        const RuzezonWord w = dto.value().toRuzezonWord();
        QCOMPARE(w.id, QStringLiteral("w1"));
        // The names change on the way: `description` becomes the explanation and `partOfSpeech`
        // the category.
        QCOMPARE(w.explanation, QStringLiteral("解释"));
        QCOMPARE(w.category, QStringLiteral("名词"));
        // The examples given above stay in the record and do not reach the converted word. Code
        // that needs them has to read the record.
        QVERIFY(!w.exampleSentence);
        QVERIFY(!w.exampleTranslation);
        QVERIFY(dto.value().createdAt->isValid());
    }

    // Answers the list cannot use leave it as it was.
    void badAnswers_data()
    {
        // The bodies are sent through rawJson() without the usual envelope, so the rows can break
        // the envelope itself as well as the page inside it.
        QTest::addColumn<Json>("body");
        QTest::addRow("code not 2000") << Json{{"code", 4001}, {"message", "无权访问"}};
        QTest::addRow("no data") << Json{{"code", 2000}};
        QTest::addRow("not an object") << Json::array({1, 2});
        QTest::addRow("broken page") << Json{{"code", 2000}, {"data", {{"words", "none"}}}};
    }
    void badAnswers()
    {
        QFETCH(Json, body);
        // The good page fills the list with 20 of 30 words; the bad body then answers the refresh.
        serve({page(1, 30), rawJson(body)});
        open();
        QCOMPARE(m_words->words().size(), 20);
        QCoro::waitFor(m_words->refreshData());
        QCOMPARE(m_words->words().size(), 20);
        // The count is checked with the words, as a half-applied answer could change one and keep
        // the other. The loading flag must drop on failure too, or the list would look busy for
        // good.
        QCOMPARE(m_words->totalCount(), qint64(30));
        QVERIFY(!m_words->isLoading());
    }

    void noBookNoRequest()
    {
        // Replies are ready although none should be used: a request sent by mistake would fill the
        // list and show up in both checks.
        serve(pages(3));
        open(std::nullopt);
        QCoro::waitFor(m_words->refreshData());
        QVERIFY(requests().isEmpty());
        QVERIFY(m_words->words().isEmpty());
    }

    // A search asks the server from page 1 with its keyword; the next page
    // keeps it and is appended.
    void pagingWithSearch()
    {
        // In order: the opening load, page 1 of the search, its page 2, and the plain list after
        // the search is cleared. The search finds 30 words, so its page 2 is the last one.
        serve({page(1, 45), page(1, 30), page(2, 30), page(1, 45)});
        open();
        // Comparing the whole body also proves that no `keyword` key is sent without a search, not
        // even an empty one.
        QVERIFY(requests().constLast() == (Json{{"wordbookId", "book"}, {"page", 1}, {"pageSize", 20}}));
        m_words->searchWords(QStringLiteral("сл"));
        QTRY_VERIFY(!m_words->isLoading());
        QVERIFY(requests().constLast() == (Json{{"wordbookId", "book"}, {"page", 1}, {"pageSize", 20}, {"keyword", "сл"}}));
        QCOMPARE(m_words->words().size(), 20);
        // 900 of 1000 is near enough to the end to load; loadMore() below shows 700 doing nothing
        // and 850 loading.
        m_words->onScrolled(900, 1000);
        // 30 words are the 20 there were plus the 10 of page 2, so the page was appended and did
        // not replace the first.
        QTRY_COMPARE(m_words->words().size(), 30);
        QCOMPARE(requests().constLast()["page"].get<int>(), 2);
        QCOMPARE(requests().constLast()["keyword"].get<std::string>(), std::string("сл"));
        QVERIFY(m_words->hasReachedEnd());
        // At the end a scroll asks for nothing.
        const qsizetype asked = requests().size();
        m_words->onScrolled(1000, 1000);
        // Gives the event loop time to send a request, since an unwanted one would not have
        // reached the server right after the call.
        QTest::qWait(20);
        QCOMPARE(requests().size(), asked);
        m_words->clearSearch();
        QTRY_COMPARE(requests().size(), asked + 1);
        // Clearing must remove the keyword from the request as well as reload, otherwise the list
        // would stay filtered.
        QVERIFY(!requests().constLast().contains("keyword"));
    }

    // Two searches in a row: the answer of the first, arriving last, is dropped.
    void overlappingSearches()
    {
        // The reply to the first search is held back 300 ms, while the second search is answered
        // at once.
        FakeHttpServer::Reply slow = page(1, 30);
        slow.delayMs = 300;
        serve({page(1, 45), slow, page(1, 5)});
        open();
        m_words->searchWords(QStringLiteral("с"));
        m_words->searchWords(QStringLiteral("сл"));
        // Three requests show that the second search did not wait for the first or get swallowed
        // by it.
        QTRY_COMPARE(requests().size(), 3);
        QTRY_COMPARE(m_words->words().size(), 5);
        // Outlasts the 300 ms delay, so the late answer has come in by the checks below. Had it
        // been applied, the list would hold 20 words and a count of 30 instead of 5 and 5.
        QTest::qWait(400);
        QCOMPARE(m_words->words().size(), 5);
        QCOMPARE(m_words->totalCount(), qint64(5));
        QVERIFY(!m_words->isLoading());
    }

    // Far from the end, or without a next page, nothing loads; a page that
    // fails is asked for again.
    void loadMore()
    {
        // The second reply is an error for page 2, and the third answers the repeated request for
        // the same page.
        serve({page(1, 45), envelope(nullptr, 5000, "服务器忙"), page(2, 45)});
        open();
        m_words->onScrolled(700, 1000);
        QTest::qWait(20);
        QCOMPARE(requests().size(), 1);
        m_words->onScrolled(850, 1000);
        QTRY_COMPARE(requests().size(), 2);
        QTRY_VERIFY(!m_words->isLoadingMore());
        // The page number moves on only with a page that arrived. If the failed request had raised
        // it, the next scroll would ask for page 3 and leave w21 to w40 out.
        QCOMPARE(m_words->currentPage(), 1);
        QCOMPARE(m_words->words().size(), 20);
        m_words->onScrolled(850, 1000);
        QTRY_COMPARE(m_words->words().size(), 40);
        QCOMPARE(requests().constLast()["page"].get<int>(), 2);
        QCOMPARE(m_words->currentPage(), 2);
    }

    // A reload after sign-in starts from page 1: no word twice.
    void reloadFromFirstPage()
    {
        serve({page(1, 45), page(2, 45), page(1, 45)});
        open();
        m_words->onScrolled(900, 1000);
        QTRY_COMPARE(m_words->words().size(), 40);
        m_session->auth->setIsLoggedIn(false);
        // Signing out empties the list within the call itself, so no wait is needed here.
        QVERIFY(m_words->words().isEmpty());
        m_session->auth->setIsLoggedIn(true);
        QTRY_COMPARE(requests().size(), 3);
        QTRY_VERIFY(!m_words->isLoading());
        // Asking for page 1 is half the rule and replacing the list is the other half: 20 words,
        // not 20 added to the earlier 40.
        QCOMPARE(requests().constLast()["page"].get<int>(), 1);
        QCOMPARE(m_words->words().size(), 20);
    }

    void preloadFirstFive_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("preloaded");
        QTest::addRow("3 words") << 3 << 3;
        QTest::addRow("12 words") << 12 << 5;
    }
    void preloadFirstFive()
    {
        QFETCH(int, count);
        QFETCH(int, preloaded);
        serve(pages(count));
        open();
        // Opening the list fetches speech for at most its first five words, even with auto-play
        // off as it is here.
        QCOMPARE(m_speech->fetched.size(), preloaded);
        // The last text fetched shows the order as well as the number: with 12 words it is that of
        // word 5.
        QCOMPARE(m_speech->fetched.constLast().text, u"слово"_qs + QString::number(preloaded));
    }

    // A second tap on the playing word stops it; another word stops the first
    // and speaks; the mark goes when the clip ends.
    void pronunciationToggle()
    {
        serve(pages(3));
        open();
        // The wait ends once the clip has started, not when it is over: the clip runs on virtual
        // time, which stands still until a test advances it.
        QCoro::waitFor(m_words->playPronunciation(QStringLiteral("w1"), QStringLiteral("слово1")));
        QVERIFY(m_words->isPlaying());
        QCOMPARE(m_words->currentPlayingId(), QStringLiteral("w1"));
        QCoro::waitFor(m_words->playPronunciation(QStringLiteral("w2"), QStringLiteral("слово2")));
        QCOMPARE(m_speech->calls.count(QStringLiteral("stop")), 1);
        QCOMPARE(m_words->currentPlayingId(), QStringLiteral("w2"));
        QCoro::waitFor(m_words->playPronunciation(QStringLiteral("w2"), QStringLiteral("слово2")));
        // The second stop comes from the repeated tap. It speaks nothing, which is why the spoken
        // list below still has two entries.
        QCOMPARE(m_speech->calls.count(QStringLiteral("stop")), 2);
        QVERIFY(!m_words->isPlaying());
        QCOMPARE(m_speech->spoken(), (QStringList{"слово1", "слово2"}));

        // The first clip's end does not clear a later clip's mark.
        QCoro::waitFor(m_words->playPronunciation(QStringLiteral("w3"), QStringLiteral("слово3")));
        // A clip lasts 1000 ms of virtual time: after 999 the mark must still be there, and the
        // one that follows ends it.
        m_session->clock.advance(999);
        QVERIFY(m_words->isPlaying());
        m_session->clock.advance(1);
        QTRY_VERIFY(!m_words->isPlaying());
        QVERIFY(m_words->currentPlayingId().isEmpty());

        // An example's key is no word's id; a second tap speaks it again.
        QCoro::waitFor(m_words->playExamplePronunciation(QStringLiteral("Это слово.")));
        QCOMPARE(m_words->currentPlayingId(), WordbookWordsController::exampleKey(QStringLiteral("Это слово.")));
        QCoro::waitFor(m_words->playExamplePronunciation(QStringLiteral("Это слово.")));
        QCOMPARE(m_speech->spoken().constLast(), QStringLiteral("Это слово."));
        // Five in all: words 1 to 3 once and the example twice. The tap that stopped word 2 adds
        // none.
        QCOMPARE(m_speech->spoken().size(), 5);

        // From here the fake refuses to start a clip. The word must not be left marked as playing,
        // since no end of a clip would come to clear the mark.
        m_speech->speakStarts = false;
        QCoro::waitFor(m_words->playPronunciation(QStringLiteral("w1"), QStringLiteral("слово1")));
        QVERIFY(!m_words->isPlaying());
    }

    void startIndex_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("index");
        QTest::addRow("no start word") << "" << 0;
        QTest::addRow("7th word") << "w7" << 6;
        // Word 25 is not among the 20 words of page 1 that a review starts with, so the review
        // begins at the first word instead of failing.
        QTest::addRow("on page 2") << "w25" << 0;
    }
    void startIndex()
    {
        QFETCH(QString, start);
        QFETCH(int, index);
        // Starting a review loads page 1 afresh, hence the same page twice: once for opening the
        // list and once for the review.
        serve({page(1, 45), page(1, 45)});
        // Without auto-play the opened review would preload its word but not speak it.
        m_speech->autoPlayOn = true;
        open();
        const bool found = QCoro::waitFor(m_words->startQuickReview(start.isEmpty() ? std::nullopt : std::optional(start)));
        QVERIFY(found);
        QVERIFY(m_words->isQuickReviewMode());
        QCOMPARE(m_words->currentQuickIndex(), index);
        QCOMPARE(m_words->quickReviewWords().size(), 20);
        // Indexes start at 0 and ids at 1, so index 6 is w7.
        QCOMPARE(m_words->currentQuickWord()->wordId, u"w"_qs + QString::number(index + 1));
        // Opened: the start word is preloaded first and spoken after 500 ms.
        m_speech->fetched.clear();
        m_words->quickReviewOpened();
        QCOMPARE(m_speech->fetched.first().text, u"слово"_qs + QString::number(index + 1));
        QCOMPARE(m_speech->fetched.first().priority, TtsPreloadPriority::critical);
        // Stops 1 ms short of the delay to show that nothing is spoken early; the next step
        // reaches it exactly.
        m_session->clock.advance(WordbookWordsController::openPlayDelayMs - 1);
        QVERIFY(m_speech->spoken().isEmpty());
        m_session->clock.advance(1);
        QTRY_COMPARE(m_speech->spoken(), QStringList{u"слово"_qs + QString::number(index + 1)});
    }

    // A start that finds no words opens no review page, also after an earlier review.
    void startWithoutWords()
    {
        // The first two replies serve the opening load and a review that works; the empty page is
        // for the second start.
        serve({page(1, 5), page(1, 5), page(1, 0)});
        open();
        QVERIFY(QCoro::waitFor(m_words->startQuickReview()));
        m_words->stopQuickReview();
        // The words of the earlier review must not pass for a result of this start, and no current
        // word may remain from it.
        QVERIFY(!QCoro::waitFor(m_words->startQuickReview()));
        QVERIFY(!m_words->isLoadingQuickReview());
        QVERIFY(!m_words->currentQuickWord());
    }

    // The next page is fetched when five words are left after the shown one.
    void nextPageAtFiveLeft_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("swipeTo");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("words");
        // With 20 words loaded, index 13 leaves 20 - 1 - 13 = 6 words and index 14 leaves 5.
        // Opening the list and starting the review make two requests; a next page makes the third.
        QTest::addRow("45 words, 6 left") << 45 << 13 << 2 << 20;
        QTest::addRow("45 words, 5 left") << 45 << 14 << 3 << 40;
        // Index 2 of 8 also leaves five words, but the book has no further page, so nothing is
        // asked.
        QTest::addRow("8 words, no next page") << 8 << 2 << 2 << 8;
    }
    void nextPageAtFiveLeft()
    {
        QFETCH(int, total);
        QFETCH(int, swipeTo);
        QFETCH(int, requests);
        QFETCH(int, words);
        // The opening load takes a page 1 of its own, after which the review reads the book from
        // the start again.
        QList<FakeHttpServer::Reply> replies{page(1, total)};
        replies << pages(total);
        serve(replies);
        open();
        QVERIFY(QCoro::waitFor(m_words->startQuickReview()));
        m_words->quickPageChanged(swipeTo);
        // Time for a request to go out before the loading flag is read; right after the swipe the
        // flag alone could not show that nothing will follow.
        QTest::qWait(50);
        QTRY_VERIFY(!m_words->isLoadingMore());
        // `this->` is needed because the fetched column `requests` hides the method of that name.
        QCOMPARE(int(this->requests().size()), requests);
        QCOMPARE(int(m_words->quickReviewWords().size()), words);
        // A page fetched by the review also extends the list behind it, so both hold the same
        // number of words.
        QCOMPARE(int(m_words->words().size()), words);
    }

    void fullBookGrowsToEnd()
    {
        serve({page(1, 45), page(1, 45), page(2, 45), page(3, 45)});
        open();
        QVERIFY(QCoro::waitFor(m_words->startQuickReview()));
        // 14 is five before the end of 20 words, and 34 below is five before the end of 40.
        m_words->quickPageChanged(14);
        QTRY_COMPARE(m_words->quickReviewWords().size(), 40);
        QTRY_VERIFY(!m_words->isLoadingMore());
        m_words->quickPageChanged(34);
        QTRY_COMPARE(m_words->quickReviewWords().size(), 45);
        // The last page brings five words, 45 in all, and has no next page.
        QVERIFY(m_words->hasReachedEnd());
        QCOMPARE(wordIds(m_words->quickReviewWords()).constLast(), QStringLiteral("w45"));
    }

    void preloadPriorities_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("priorities");
        const int critical = int(TtsPreloadPriority::critical), high = int(TtsPreloadPriority::high),
                  normal = int(TtsPreloadPriority::normal);
        // From index 0 the fetches reach three words ahead, so word 5 is not among them. The
        // example of the next word goes in front of the words after it.
        QTest::addRow("first word, example of the second")
            << 0 << QStringList{"слово1", "слово2", "Пример 2.", "слово3", "слово4"}
            << QList<int>{critical, high, normal, normal, normal};
        // Near the end the fetches stop at the last word. They neither wrap round to the start nor
        // repeat a word.
        QTest::addRow("two words left") << 3 << QStringList{"слово4", "слово5"} << QList<int>{critical, high};
        QTest::addRow("last word") << 4 << QStringList{"слово5"} << QList<int>{critical};
    }
    void preloadPriorities()
    {
        QFETCH(int, index);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, priorities);
        Json words = Json::array({word(1), word(2, {{"examples", "Пример 2."}}), word(3), word(4), word(5)});
        // The page fields are left out, so hasNext takes its default of false and no further page
        // is loaded during the review.
        const FakeHttpServer::Reply five = envelope(Json{{"words", words}, {"totalCount", 5}});
        serve({five, five});
        open();
        QVERIFY(QCoro::waitFor(m_words->startQuickReview()));
        // Opening the list and starting the review have fetched speech already; cleared, the
        // record holds what the next call asks for.
        m_speech->fetched.clear();
        m_words->preloadNextWords(index);
        QStringList gotTexts;
        QList<int> gotPriorities;
        for (const auto &[text, language, priority] : std::as_const(m_speech->fetched)) {
            gotTexts << text;
            gotPriorities << int(priority);
        }
        QCOMPARE(gotTexts, texts);
        QCOMPARE(gotPriorities, priorities);
    }

    // Each swipe speaks its word 300 ms later; fast swipes speak each in turn.
    void autoPlayOnSwipe()
    {
        serve({page(1, 8), page(1, 8)});
        m_speech->autoPlayOn = true;
        open();
        QVERIFY(QCoro::waitFor(m_words->startQuickReview()));
        m_words->quickPageChanged(1);
        // The second swipe comes at 100 ms, so the first word is due at 300 and the second at 400.
        // The steps reach 299, 300 and 400 in turn.
        m_session->clock.advance(100);
        m_words->quickPageChanged(2);
        m_session->clock.advance(199);
        QVERIFY(m_speech->spoken().isEmpty());
        m_session->clock.advance(1);
        QTRY_COMPARE(m_speech->spoken(), QStringList{"слово2"});
        m_session->clock.advance(100);
        QTRY_COMPARE(m_speech->spoken(), (QStringList{"слово2", "слово3"}));
        // The first clip would run for 1000 ms, but the mark has passed to the later word after
        // 100.
        QCOMPARE(m_words->currentPlayingId(), QStringLiteral("w3"));

        // With auto-play turned off in the middle of a review, a swipe speaks nothing, even long
        // after the 300 ms.
        m_speech->autoPlayOn = false;
        m_words->quickPageChanged(3);
        m_session->clock.advance(1000);
        QCOMPARE(m_speech->spoken().size(), 2);
    }
};

QY_REGISTER_TEST(TestWordbookWords);

// The word list page over its controller: what a tap on a card, on its word
// and a pull at the top of the list do.
class TestWordbookWordsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;
    std::shared_ptr<FakeSpeech> m_speech;
    std::unique_ptr<NavigationFixture> m_nav;
    std::unique_ptr<QTemporaryDir> m_sheetDir;
    // Becomes null by itself when the registry deletes the controller, so busy() can be asked at
    // that point too.
    QPointer<WordbookWordsController> m_words;

    QList<Json> requests() const { return m_session->bodies(wordsPath); }
    // Null for an item that is missing as well as for one that is hidden, so a test can wait on it
    // for either change.
    QQuickItem *shown(const QString &name) const
    {
        QQuickItem *item = m_nav->item(name);
        return item && item->isVisible() ? item : nullptr;
    }
    // The list builds the cards past the window's edge one at a time between
    // frames, slowly on a busy machine. A tap that starts a review reloads the
    // list, which cancels a card still being built (a warning of the view), so
    // the taps wait until no card has been in the making for a few turns.
    bool listSettled() const
    {
        const QQmlIncubationController *incubation = qmlEngine(m_nav->window())->incubationController();
        if (!incubation)
            return true;
        // Counts checks in a row that found no card being built; one that finds a card sets it
        // back to 0. Five quiet checks 20 ms apart are needed, because the count also drops to 0
        // between one card and the next.
        int quiet = 0;
        for (QDeadlineTimer deadline(TestSupport::patienceMs); quiet < 5 && !deadline.hasExpired(); QTest::qWait(20))
            quiet = incubation->incubatingObjectCount() == 0 ? quiet + 1 : 0;
        return quiet >= 5;
    }
    bool busy() const
    {
        return m_words && (m_words->isLoading() || m_words->isLoadingQuickReview() || m_words->isLoadingMore());
    }

private Q_SLOTS:
    void init()
    {
        // Makes a warning fail the test, which is why the tests take care not to interrupt a card
        // that is being built.
        failOnAnyWarning();
        m_session = std::make_unique<Session>();
        m_session->clock.passEveryWait();
        m_speech = wordSpeech();
        // A sheet that only shows which word it was opened with.
        m_sheetDir = std::make_unique<QTemporaryDir>();
        QFile sheet(m_sheetDir->filePath(u"Sheet.qml"_qs));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("import QtQuick\nItem { objectName: \"testSheet\"; property string word }\n");
        sheet.close();
        // The sheet is loaded by its address, so the file must stay on disk for the whole test;
        // the directory is a member and is deleted in cleanup().
        WordQueryBottomSheetManager::setSheet(QUrl::fromLocalFile(sheet.fileName()), {});
        // The opening load takes the first page and the start of a review the next. Tests that
        // need other answers replace the queue.
        m_session->fake.server.setReplies(wordsPath, {page(1, 45), page(1, 45), page(1, 45)});
        m_nav = std::make_unique<NavigationFixture>();
        // The route's binding finds this one registered and keeps it.
        m_words = Registry::instance().put<WordbookWordsController>(
            new WordbookWordsController(u"book"_qs, m_session->fake.http.get(), m_speech));
        QVERIFY(m_nav->startAt(u"/wordbook-words"_qs));
        QTRY_VERIFY(shown(u"wordCard1"_qs));
        // Every card built, so a reload resets no card still being made.
        QVERIFY(NavigationFixture::settle());
        QTest::qWait(300);
        QVERIFY(listSettled());
    }
    void cleanup()
    {
        // A call still out ends while the page's engine stands, as it does when
        // the program quits: its answer goes to a script of the page, which
        // must not run once the engine has gone. Not QTRY: a failed test
        // stops those at once.
        for (QDeadlineTimer deadline(TestSupport::patienceMs); busy() && !deadline.hasExpired();)
            QTest::qWait(10);
        // The page goes before the controller it is bound to, and the controller before the
        // session whose HTTP client it uses.
        m_nav.reset();
        Registry::instance().remove<WordbookWordsController>({}, true);
        // Unset before the directory with the sheet is deleted, as the manager outlives this test.
        WordQueryBottomSheetManager::setSheet({}, {});
        m_sheetDir.reset();
        m_session.reset();
        m_speech.reset();
    }

    // A tap on the card, off its word and buttons, opens quick review at it.
    void cardTapReviewsFromThatWord()
    {
        // Cards are numbered from 0, so wordCard1 shows w2.
        QQuickItem *card = shown(u"wordCard1"_qs);
        m_nav->clickAt(card->mapToScene(QPointF(card->width() - 6, card->height() - 6)));
        QTRY_VERIFY(shown(u"quickReviewPage"_qs));
        QVERIFY(m_words->isQuickReviewMode());
        QCOMPARE(m_words->currentQuickIndex(), 1);
        QCOMPARE(m_words->currentQuickWord()->wordId, u"w2"_qs);
        // The review has loaded page 1 again, and the tapped word is found in that answer by its
        // id.
        QCOMPARE(requests().constLast()["page"].get<int>(), 1);
        QCOMPARE(Navigation::instance().popupCount(), 0);
    }

    // Keyboard alone in quick review: ← → PgUp PgDn turn the word, never
    // before the first; Tab reaches the bar's "上一个" and "下一个", which
    // Enter and Space press.
    void quickReviewKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addRow("→ on") << 1 << int(Qt::Key_Right) << 2;
        QTest::addRow("PgDn on") << 1 << int(Qt::Key_PageDown) << 2;
        QTest::addRow("← back") << 1 << int(Qt::Key_Left) << 0;
        QTest::addRow("PgUp back") << 1 << int(Qt::Key_PageUp) << 0;
        QTest::addRow("← at the first word") << 0 << int(Qt::Key_Left) << 0;
        QTest::addRow("Enter on 下一个") << 1 << int(Qt::Key_Return) << 2;
        QTest::addRow("Space on 上一个") << 1 << int(Qt::Key_Space) << 0;
    }
    void quickReviewKeys()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QQuickItem *card = shown(u"wordCard"_qs + QString::number(from));
        QVERIFY(card);
        m_nav->clickAt(card->mapToScene(QPointF(card->width() - 6, card->height() - 6)));
        QTRY_VERIFY(shown(u"quickReviewPage"_qs));
        QTRY_COMPARE(m_words->currentQuickIndex(), from);
        QVERIFY(NavigationFixture::settle());
        // Enter and Space act on the focused button, so focus is moved there first. The arrow and
        // page keys are sent without that.
        if (key == Qt::Key_Return || key == Qt::Key_Space) {
            const QString button = key == Qt::Key_Return ? u"quickPagerBarNextTap"_qs : u"quickPagerBarPreviousTap"_qs;
            QVERIFY(m_nav->tabTo(button));
        }
        m_nav->key(Qt::Key(key));
        QTRY_COMPARE(m_words->currentQuickIndex(), to);
        // In the row that stays on the first word the wait above passes at once. Checking again
        // after 50 ms catches a turn that comes late, or a key that turns two words.
        QTest::qWait(50);
        QCOMPARE(m_words->currentQuickIndex(), to);
        // The bar counts from 1, so index 2 of 20 words reads "3/20".
        QCOMPARE(m_nav->item(u"quickPagerBarPosition"_qs)->property("text").toString(),
            QString::number(to + 1) + u'/' + QString::number(m_words->quickReviewWords().size()));
    }

    // A tap on the word opens the word-query sheet for it, and no review.
    void wordTapOpensTheSheet()
    {
        m_nav->click(shown(u"wordTap1"_qs));
        QTRY_COMPARE(Navigation::instance().popupCount(), 1);
        QTRY_VERIFY(m_nav->item(u"testSheet"_qs));
        QCOMPARE(m_nav->item(u"testSheet"_qs)->property("word").toString(), u"слово2"_qs);
        QVERIFY(!m_words->isQuickReviewMode());
        // The one request is the opening load; a review would have added another.
        QCOMPARE(requests().size(), 1);
        // Closes the sheet through navigation, which is a single instance shared by the tests, so
        // no popup is left open for the next one.
        Navigation::instance().back();
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
    }

    // Pulling the top of the list down reloads it from page 1.
    void pullToRefreshReloadsPageOne()
    {
        // Replaces what init() left in the queue: page 2 for the scroll, then page 1 for the pull.
        m_session->fake.server.setReplies(wordsPath, {page(2, 45), page(1, 45)});
        // With 40 words in the list, a reload shows as a drop to 20. With a single page loaded,
        // the size would be the same before and after.
        m_words->onScrolled(900, 1000); // page 2 is on screen as well
        QTRY_COMPARE(m_words->words().size(), 40);
        QVERIFY(listSettled());
        auto *list = qobject_cast<QQuickItem *>(m_nav->item(u"wordList"_qs));
        // The pull has to begin at the top of the list, since a drag further down would scroll it.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        const QPoint top = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        QQuickWindow *window = m_nav->window();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, top);
        // Moves 300 px in steps of 10, with 10 ms before each, so the list sees a drag and not a
        // single jump. The release comes at the last position.
        for (int step = 1; step <= 30; ++step)
            QTest::mouseMove(window, top + QPoint(0, step * 10), 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, top + QPoint(0, 300), 10);
        // The opening load, page 2 and the reload make three requests.
        QTRY_COMPARE(requests().size(), 3);
        QCOMPARE(requests().constLast()["page"].get<int>(), 1);
        QTRY_COMPARE(m_words->words().size(), 20);
        QTRY_VERIFY(!shown(u"pullRefreshIndicator"_qs));
    }

    // Waiting toasts instead of a review while a load runs.
    void reviewWaitsForALoad()
    {
        m_session->fake.server.setReplies(wordsPath, {page(1, 45)});
        // Connected before the call that shows the toast, because a spy records signals from its
        // creation on.
        QSignalSpy spy(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        m_words->refresh();
        // The flag is up as soon as refresh() returns, so the review is asked for while the load
        // is certainly running.
        QVERIFY(m_words->isLoading());
        QVERIFY(!QCoro::waitFor(m_words->enterQuickReview(QString())));
        QVERIFY(!m_words->isQuickReviewMode());
        QCOMPARE(spy.constLast().at(0).toMap().value(u"message"_qs).toString(), u"数据正在加载中，请稍候"_qs);
        // Lets the load end within the test, so that its answer is not still on the way when the
        // page is taken down.
        QTRY_VERIFY(!m_words->isLoading());
    }
};
QY_REGISTER_TEST(TestWordbookWordsPage);
#include "tst_wordbook_words.moc"
