/*
 * Drives the dictionary's controller and its helpers without a window or a real backend: a fake
 * server answers the search path with lists the tests choose, and a fake clock decides when waits
 * end. Queries pass from input validation to requests, then into the shown entry, the search
 * history and the back/forward stack, and the tests compare those outcomes with the number of
 * requests sent. The look-up tests share one controller that borrows the fake server's HTTP
 * client, so teardown order matters. The history tests use a preferences store in a temporary
 * directory, reached through the registry. The favourite tests run without a server or a signed-in
 * user.
 */
#include "base/sp_service.h"
#include "dictionary_page_fixture.h"
#include "framework/registry.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/dictionary_favorite_manager.h"
#include "modules/dictionary/dictionary_history_manager.h"
#include "modules/dictionary/dictionary_input_rules.h"
#include "modules/dictionary/dictionary_query_stack_manager.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace DictionaryPageFixture;

namespace {

// Leaves the id unset, which the word id test relies on for its entry without one.
DictionaryData entryOf(const QString &query)
{
    DictionaryData entry;
    entry.query = query;
    entry.translation = u"译"_qs + query;
    return entry;
}

// Keeps the order of the entries, so a stack can be compared with a plain list of words.
QStringList queriesOf(const QList<DictionaryData> &entries)
{
    QStringList queries;
    for (const DictionaryData &entry : entries)
        queries.append(entry.query);
    return queries;
}

} // namespace

// What a query must be, and the texts around it.
class TestDictionaryInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The toast column also decides the expected number of requests: one for an empty toast, none
    // otherwise.
    void validation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast"); // "" when the query goes out
        QTest::addRow("Ruzezon") << u"дом"_qs << "";
        QTest::addRow("Chinese") << u"房子"_qs << "";
        QTest::addRow("both scripts") << u"дом 房子"_qs << u"不能同时输入中文和俄语\n请只输入中文或只输入俄语"_qs;
        QTest::addRow("pinyin") << u"ni hao"_qs << u"检测到拼音输入\n请选择中文后再搜索"_qs;
        QTest::addRow("digits") << u"123"_qs << u"请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号"_qs;
        // These letters are Cyrillic too, yet they get the same refusal as digits: being Cyrillic
        // is not enough to count as Russian input.
        QTest::addRow("Ukrainian letters only") << u"їє"_qs << u"请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号"_qs;
        QTest::addRow("spaces") << u"   "_qs << u"请输入查询内容"_qs;
    }
    void validation()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        FakeClock clock(nextStart());
        clock.passEveryWait();
        FakeAppServer fake;
        // The reply names the trimmed text itself, so an accepted query finds its own word.
        // Refused rows never fetch it.
        fake.server.setReply(searchPath, listReply({text.trimmed()}));
        DictionaryController controller(fake.http.get());
        // Has to exist before the query runs, because the toast is raised during it.
        ToastLog toasts;
        QCoro::waitFor(controller.queryContent(text));
        // A refused text must be stopped before the network, so the request count is checked as
        // well as the toast.
        QCOMPARE(fake.server.requestsTo(searchPath).size(), toast.isEmpty() ? 1 : 0);
        if (!toast.isEmpty()) {
            QCOMPARE(toasts.messages(), QStringList{toast});
            // A refusal leaves the page as it was instead of switching to an empty result.
            QVERIFY(controller.isInitialView());
        }
    }

    void searchHint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addRow("empty") << "" << u"输入俄语单词、句子或中文"_qs;
        QTest::addRow("Ruzezon") << u"дом"_qs << u"正在搜索查询中..."_qs;
        QTest::addRow("Chinese") << u"家"_qs << u"正在搜索查询中..."_qs;
        QTest::addRow("other") << u"abc"_qs << u"正在搜索..."_qs;
    }
    // The hint of an untouched controller differs from the one after the text was set to empty, so
    // the "empty" row checks a real change and not the starting value.
    void searchHint()
    {
        QFETCH(QString, text);
        QFETCH(QString, hint);
        // No HTTP client is passed, as updating the text only changes the hint and the stored
        // query.
        DictionaryController controller;
        QCOMPARE(controller.searchHint(), u"输入单词、句子或中文（建议单词）"_qs);
        controller.updateSearchQuery(text);
        QCOMPARE(controller.searchHint(), hint);
        QCOMPARE(controller.searchQuery(), text);
    }

    // Both times lie in the same second of the same day, so the tip follows the milliseconds and
    // not the date: 7 picks tip 7, and 999 wraps round the 15 tips to 999 % 15 = 9.
    void dailyTip()
    {
        const QStringList &tips = DictionaryInputRules::dailyTips();
        QCOMPARE(tips.size(), 15);
        // The stress mark is a combining accent after the "а", so the tip must hold two code
        // points there, not one letter.
        QVERIFY(tips.at(2).contains(u"за\u0301мок"_qs));
        const QDate day(2026, 1, 5);
        QCOMPARE(DictionaryInputRules::dailyTipFor(QDateTime(day, QTime(8, 0, 0, 7))), tips.at(7));
        QCOMPARE(DictionaryInputRules::dailyTipFor(QDateTime(day, QTime(8, 0, 0, 999))), tips.at(999 % 15));
    }
};

// List searches, direct look-ups and the route's look-up.
class TestDictionaryLookup : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<FakeAppServer> m_fake;
    // Built with a raw pointer to the HTTP client inside m_fake, so it must be destroyed before
    // m_fake.
    std::unique_ptr<DictionaryController> m_controller;
    // Not owned: the controller's morphology manager holds the object, and the pointer is valid
    // only as long as m_controller lives. Tests use it to script answers.
    ScriptedMorphology *m_morphology = nullptr;

    // Waits until no look-up runs.
    bool settled()
    {
        // Runs the event loop while it waits, so replies can arrive. It gives false when the time
        // runs out, which is why callers wrap it in QVERIFY.
        return QTest::qWaitFor([&] { return !m_controller->isSearching(); }, TestSupport::patienceMs);
    }

private Q_SLOTS:
    void init()
    {
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_clock->passEveryWait();
        m_fake = std::make_unique<FakeAppServer>();
        m_controller = std::make_unique<DictionaryController>(m_fake->http.get());
        auto morphology = std::make_unique<ScriptedMorphology>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        m_morphology = morphology.get();
        m_controller->morphologyManager().setService(std::move(morphology));
    }
    void cleanup()
    {
        // The controller goes first because it uses the fake's HTTP client. The event loop is then
        // drained while the server and the clock still exist, so leftover events do not meet
        // destroyed objects or run into the next test.
        m_controller.reset();
        TestSupport::drainEventLoop();
        m_fake.reset();
        m_clock.reset();
    }

    // The number of matches chooses the outcome. One opens the entry without a dropdown, three and
    // five give both, eight gives the dropdown alone. The rows leave open where between five and
    // eight the change lies.
    void listSearch_data()
    {
        QTest::addColumn<QStringList>("matches");
        QTest::addColumn<bool>("dropdown");
        QTest::addColumn<QString>("shown"); // the entry's query, "" for none
        QTest::addRow("one match opens it") << QStringList{u"дом"_qs} << false << u"дом"_qs;
        QTest::addRow("three: dropdown and the first")
            << QStringList{u"дома"_qs, u"дом"_qs, u"домик"_qs} << true << u"дома"_qs;
        QTest::addRow("five: dropdown and the first")
            << QStringList{u"а"_qs, u"б"_qs, u"в"_qs, u"г"_qs, u"д"_qs} << true << u"а"_qs;
        QTest::addRow("eight: dropdown only")
            << QStringList{u"а"_qs, u"б"_qs, u"в"_qs, u"г"_qs, u"д"_qs, u"е"_qs, u"ж"_qs, u"з"_qs} << true << "";
    }
    void listSearch()
    {
        QFETCH(QStringList, matches);
        QFETCH(bool, dropdown);
        QFETCH(QString, shown);
        m_fake->server.setReply(searchPath, listReply(matches));
        // The spaces round the word must not reach the history, which is compared with the bare
        // word below.
        m_controller->updateSearchQuery(u" дом "_qs);
        QCoro::waitFor(m_controller->searchDictionary());
        // The first match is opened by a further look-up, which may still be running when the
        // awaited search returns.
        QVERIFY(settled());
        QVERIFY(!m_controller->isInitialView());
        QCOMPARE(m_controller->showingSearchSuggestions(), dropdown);
        QCOMPARE(m_controller->searchResultItems().size(), matches.size());
        // The data pointer is null when only the dropdown is shown; an empty string stands for
        // that case.
        QCOMPARE(m_controller->dictionaryData() ? m_controller->dictionaryData()->query : QString(), shown);
        QCOMPARE(m_controller->searchHistory(), QStringList{u"дом"_qs}); // the query, not the match
        // The list search is one request and opening the first match is a second. With eight
        // matches nothing is opened, so only the first is sent. The same scripted list answers
        // both.
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), shown.isEmpty() ? 1 : 2);
    }

    // Suggestions need three things at once: a Russian query, a word the spell check does not
    // know, and a non-empty list. Each of the later rows breaks one of them and must end in the
    // plain "not found" toast.
    void noMatch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QStringList>("suggestions");
        QTest::addColumn<QString>("toast");
        QTest::addRow("spelling suggestions") << u"дон"_qs << false << QStringList{u"дом"_qs, u"дым"_qs}
                                              << u"未找到结果，已为您显示拼写建议"_qs;
        // A suggestion is scripted here but must not be shown, because the word is spelled
        // correctly and merely has no translation.
        QTest::addRow("a known word") << u"дон"_qs << true << QStringList{u"дом"_qs}
                                      << u"抱歉，暂时没有找到\"дон\"的中文翻译，请检查拼写或尝试其他词汇"_qs;
        QTest::addRow("no suggestion") << u"дон"_qs << false << QStringList()
                                       << u"抱歉，暂时没有找到\"дон\"的中文翻译，请检查拼写或尝试其他词汇"_qs;
        QTest::addRow("Chinese") << u"房"_qs << false << QStringList{u"дом"_qs}
                                 << u"抱歉，暂时没有找到\"房\"的俄语翻译，请尝试其他词汇"_qs;
    }
    void noMatch()
    {
        QFETCH(QString, query);
        QFETCH(bool, known);
        QFETCH(QStringList, suggestions);
        QFETCH(QString, toast);
        // Set before the search, because the scripted service returns whatever this field holds at
        // the moment it is asked.
        m_morphology->spelling = std::make_shared<const SpellCheckResult>(SpellCheckResult{known, suggestions});
        m_fake->server.setReply(searchPath, listReply({}));
        ToastLog toasts;
        m_controller->updateSearchQuery(query);
        QCoro::waitFor(m_controller->searchDictionary());
        QVERIFY(settled());
        QCOMPARE(toasts.messages(), QStringList{toast});
        QVERIFY(!m_controller->hasDictionaryData());
        // Derived from the expected toast, so the table needs no further column for whether the
        // dropdown opens.
        const bool suggested = toast == u"未找到结果，已为您显示拼写建议";
        QCOMPARE(m_controller->showingSearchSuggestions(), suggested);
        QStringList rows;
        for (const SearchResultItem &item : m_controller->searchResultItems()) {
            QVERIFY(item.isSpellSuggestion);
            QCOMPARE(item.translation, u"拼写建议"_qs);
            rows.append(item.queryWord);
        }
        // Checks the order of the suggestions too, and that no rows remain when none are offered.
        QCOMPARE(rows, suggested ? suggestions : QStringList());
        // Only queries that found something enter the history.
        QVERIFY(m_controller->searchHistory().isEmpty());
    }

    // An answer that arrives after a newer query's is not shown.
    void olderAnswerIsDropped()
    {
        // Replies are handed out in the order the requests arrive: the first one waits 400 ms, the
        // second comes at once.
        m_fake->server.setReplies(searchPath, {listReply({u"кот"_qs}, 400), listReply({u"дом"_qs})});
        // Deliberately not awaited: the coroutine starts right away and continues by itself, so
        // the next query can overtake it.
        m_controller->queryContent(u"кот"_qs);
        // Without this wait the second query might reach the server first and take the delayed
        // reply.
        QTRY_COMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
        QCoro::waitFor(m_controller->queryContent(u"дом"_qs));
        QCOMPARE(m_controller->dictionaryData()->query, u"дом"_qs);
        // Real time, longer than the 400 ms delay, so the late answer has its chance to do damage
        // before the checks are repeated.
        QTest::qWait(600); // the older answer arrives
        QCOMPARE(m_controller->dictionaryData()->query, u"дом"_qs);
        QVERIFY(!m_controller->isSearching());
        QCOMPARE(m_controller->searchHistory(), QStringList{u"дом"_qs});
        // The late answer must leave no trace in the stack either, or going back would lead to an
        // entry that was never shown.
        QCOMPARE(queriesOf(m_controller->queryStack().stack()), QStringList{u"дом"_qs});
    }

    // A direct look-up shows its entry, also as the first thing of a run.
    void directLookUpLeavesInitialView()
    {
        m_fake->server.setReply(searchPath, listReply({u"мама"_qs}));
        QVERIFY(m_controller->isInitialView());
        QCoro::waitFor(m_controller->queryContent(u"  мама "_qs));
        QVERIFY(!m_controller->isInitialView());
        QCOMPARE(m_controller->dictionaryData()->query, u"мама"_qs);
        QCOMPARE(m_controller->searchQuery(), u"мама"_qs);
        QCOMPARE(m_controller->searchHistory(), QStringList{u"мама"_qs});
    }

    // A direct look-up has its own toast and offers no spelling suggestions, unlike a list search
    // without matches.
    void directLookUpFindsNothing()
    {
        m_fake->server.setReply(searchPath, listReply({}));
        ToastLog toasts;
        QCoro::waitFor(m_controller->queryContent(u"кот"_qs));
        QCOMPARE(toasts.messages(), QStringList{u"未找到该词的详细信息"_qs});
        QVERIFY(!m_controller->hasDictionaryData());
        QVERIFY(!m_controller->isSearching());
        QVERIFY(m_controller->searchHistory().isEmpty());
    }

    // The route's word is looked up 120 ms later, once per word.
    void autoSearchOnce()
    {
        // The clock from init() lets waits pass by themselves. This one is not told to, so the 120
        // ms elapse only through advance() and the moment just before can be tested.
        FakeClock stepped(nextStart());
        m_fake->server.setReply(searchPath, listReply({u"привет"_qs, u"пока"_qs}));
        // Repeated calls with one word, as from a page built several times, must share a single
        // look-up.
        for (int build = 0; build < 3; ++build)
            m_controller->triggerAutoSearch(u"привет"_qs);
        stepped.advance(119);
        // Gives a request sent too early real time to reach the server; otherwise the count of
        // zero would prove little.
        QTest::qWait(50);
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 0);
        stepped.advance(1);
        QTRY_VERIFY(m_controller->hasDictionaryData());
        QCOMPARE(m_controller->dictionaryData()->query, u"привет"_qs);
        // The word has been looked up already, so even 500 ms later no second request may follow.
        m_controller->triggerAutoSearch(u"привет"_qs);
        stepped.advance(500);
        QTest::qWait(50);
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 1);
        // Another word is not held back by the rule and brings the count to two.
        m_controller->triggerAutoSearch(u"пока"_qs);
        stepped.advance(120);
        QTRY_COMPARE(m_controller->dictionaryData()->query, u"пока"_qs);
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 2);
    }

    // Back and forward show the entries again without a request.
    void backAndForward()
    {
        // One list serves the whole test: each look-up picks the item whose word equals its query.
        m_fake->server.setReply(searchPath, listReply({u"а"_qs, u"б"_qs, u"в"_qs, u"г"_qs}));
        for (const QString &word : {u"а"_qs, u"б"_qs, u"в"_qs})
            QCoro::waitFor(m_controller->queryContent(word));
        QVERIFY(m_controller->canGoBack());
        QVERIFY(!m_controller->canGoForward());
        // Two steps back from "в" pass "б" and end at "а", the oldest entry, where going back is
        // no longer possible.
        m_controller->goBackToPreviousQuery();
        m_controller->goBackToPreviousQuery();
        QCOMPARE(m_controller->dictionaryData()->query, u"а"_qs);
        QCOMPARE(m_controller->searchQuery(), u"а"_qs);
        QVERIFY(!m_controller->canGoBack());
        QVERIFY(m_controller->canGoForward());
        m_controller->goForwardToNextQuery();
        QCOMPARE(m_controller->dictionaryData()->query, u"б"_qs);
        // Still the three requests of the look-ups: moving through the stack takes entries from
        // memory.
        QCOMPARE(m_fake->server.requestsTo(searchPath).size(), 3);
        // Asked while "б" is shown, so "в" is cut from the stack before "г" is added.
        QCoro::waitFor(m_controller->queryContent(u"г"_qs));
        QCOMPARE(queriesOf(m_controller->queryStack().stack()), (QStringList{u"а"_qs, u"б"_qs, u"г"_qs}));
        QVERIFY(!m_controller->canGoForward());
        // The history is separate from the stack: it keeps "в", lists the newest first, and is not
        // reordered by going back and forward.
        QCOMPARE(m_controller->searchHistory(), (QStringList{u"г"_qs, u"в"_qs, u"б"_qs, u"а"_qs}));
    }

    // Only verbs, or entries whose part of speech is unknown, ask for case relations.
    void caseRelationsOfVerbsOnly_data()
    {
        QTest::addColumn<QString>("partOfSpeech");
        QTest::addColumn<bool>("asked");
        QTest::addRow("noun") << u"noun"_qs << false;
        QTest::addRow("verb") << u"verb"_qs << true;
        QTest::addRow("глагол") << u"глагол"_qs << true;
        // The null string makes the test leave the field out of the answer altogether.
        QTest::addRow("unknown") << QString() << true;
    }
    void caseRelationsOfVerbsOnly()
    {
        QFETCH(QString, partOfSpeech);
        QFETCH(bool, asked);
        Json item{{"id", 1}, {"queryWord", "думать"}, {"translation", "想"}};
        if (!partOfSpeech.isEmpty())
            item["partOfSpeech"] = toStdString(partOfSpeech);
        m_fake->server.setReply(searchPath, FakeHttpServer::Reply::json(QByteArray::fromStdString(
            Json{{"success", true}, {"code", 2000}, {"data", Json::array({item})}}.dump())));
        // Scripted for the noun row as well, so a count of zero means the question was not asked
        // and not that an answer was lacking.
        m_fake->server.setReply(casePath, FakeHttpServer::Reply::json(QByteArray(
            R"({"success":true,"code":2000,"data":[{"caseDescription":"+四格","meaning":"想","examples":[{"russian":"Я думаю о тебе.","chinese":"我想你。"}]}]})")));
        QCoro::waitFor(m_controller->queryContent(u"думать"_qs));
        // Not loading is also the state before a request starts. Without this pause the next check
        // could pass too early and the counts would be read before the request went out.
        QTest::qWait(300);
        QTRY_VERIFY(!m_controller->isLoadingCaseRelation());
        QCOMPARE(m_fake->server.requestsTo(casePath).size(), asked ? 1 : 0);
        QCOMPARE(m_controller->caseRelations().size(), asked ? 1 : 0);
    }
};

// The stored history and the back/forward stack.
class TestDictionaryHistory : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Held by the registry, where the history manager finds it. Do not delete it here.
    SpService *m_store = nullptr;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = Registry::instance().put<SpService>(new SpService(m_dir->filePath(u"preferences.sqlite"_qs)));
        QVERIFY(m_store->init());
    }
    void cleanup()
    {
        // Comes before the directory is removed, since the store's database file lies in it.
        TestSupport::resetRegistry();
        m_dir.reset();
    }

    void keepsTenNewestWithoutRepeats()
    {
        FakeClock clock(nextStart());
        DictionaryHistoryManager history;
        // A repeated word keeps its place. The third call finds "дом" already listed, so "кот"
        // stays in front.
        for (const QString &word : {u"дом"_qs, u"кот"_qs, u"дом"_qs})
            history.addToSearchHistory(word);
        QCOMPARE(history.history(), (QStringList{u"кот"_qs, u"дом"_qs}));
        history.clearSearchHistory();
        QStringList words;
        for (int i = 0; i < 11; ++i) {
            // Mirrors the expected order, newest first. The eleventh word pushes out "слово0",
            // leaving "слово10" to "слово1".
            words.prepend(u"слово"_qs + QString::number(i));
            history.addToSearchHistory(words.first());
            // The store must match after each step, not just at the end, because a later run reads
            // its list from there.
            QCOMPARE(m_store->getList(DictionaryHistoryManager::storedWords.key()), history.history());
        }
        QCOMPARE(history.history(), words.mid(0, 10));
        // With ten words the valid indexes are 0 to 9. Both 10 and -1 are ignored.
        history.removeSearchHistoryAt(10);
        history.removeSearchHistoryAt(-1);
        QCOMPARE(history.history().size(), 10);
        history.removeSearchHistoryAt(0);
        QCOMPARE(history.history(), words.mid(1, 9));
        QCOMPARE(m_store->getList(DictionaryHistoryManager::storedWords.key()), words.mid(1, 9));
    }

    // Each look-up's own time is kept; a history stored without times
    // reads as five minutes apart.
    void timeLabels()
    {
        FakeClock clock(nextStart());
        DictionaryHistoryManager history;
        history.addToSearchHistory(u"кот"_qs);
        // With the 90 seconds added later, "кот" is 3 h 1 min 30 s old and "дом" 1 min 30 s,
        // giving three hours and one minute.
        clock.advance(3 * 3'600'000);
        history.addToSearchHistory(u"дом"_qs);
        clock.advance(90'000);
        // A second manager has only what was stored, so right labels show that the times were
        // saved with the words.
        DictionaryHistoryManager reread;
        reread.loadSearchHistory();
        const QDateTime now = clock.now();
        const auto label = [&](const DictionaryHistoryManager &h, int i) {
            return DictionaryHistoryManager::timeLabel(h.lookedUpAt(i, now).msecsTo(now));
        };
        QCOMPARE(label(reread, 0), u"1分钟前"_qs);
        QCOMPARE(label(reread, 1), u"3小时前"_qs);

        QStringList old;
        for (int i = 0; i < 10; ++i)
            old.append(u"слово"_qs + QString::number(i));
        // Imitates a history saved without times: ten words and an empty list of times.
        m_store->setList(DictionaryHistoryManager::storedWords.key(), old);
        m_store->setList(DictionaryHistoryManager::storedTimes.key(), {});
        reread.loadSearchHistory();
        QCOMPARE(label(reread, 0), u"刚刚"_qs);
        QCOMPARE(label(reread, 1), u"5分钟前"_qs);
        // Index 9 times five minutes gives 45 minutes.
        QCOMPARE(label(reread, 9), u"45分钟前"_qs);
    }

    // Units are rounded down, never up: 23 h 59 min is still 23 hours, and 50 h is two days. The
    // rows sit at the borders where the unit changes.
    void timeLabel_data()
    {
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("label");
        QTest::addRow("59 s") << qint64(59'000) << u"刚刚"_qs;
        QTest::addRow("59 min") << qint64(59 * 60'000) << u"59分钟前"_qs;
        QTest::addRow("23 h") << qint64(23 * 3'600'000 + 59 * 60'000) << u"23小时前"_qs;
        QTest::addRow("24 h") << qint64(24 * 3'600'000) << u"1天前"_qs;
        QTest::addRow("50 h") << qint64(50 * 3'600'000) << u"2天前"_qs;
    }
    void timeLabel()
    {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, label);
        QCOMPARE(DictionaryHistoryManager::timeLabel(elapsedMs), label);
    }

    void stackKeepsTwentyNewest()
    {
        DictionaryQueryStackManager stack;
        QVERIFY(!stack.canGoBack() && !stack.canGoForward());
        // Moving in an empty stack yields nothing instead of an entry, so callers must test the
        // result before using it.
        QVERIFY(!stack.goBack() && !stack.goForward());
        QStringList queries;
        // Adds "0" to "20", one more than fits. "0" falls out, and the position is 19, the last of
        // the twenty.
        for (int i = 0; i < 21; ++i) {
            queries.append(QString::number(i));
            stack.addToStack(entryOf(queries.last()));
        }
        QCOMPARE(queriesOf(stack.stack()), queries.mid(1));
        QCOMPARE(stack.currentIndex(), 19);
        QVERIFY(stack.canGoBack());
        QVERIFY(!stack.canGoForward());
    }

    void newQueryDropsForwardPart()
    {
        DictionaryQueryStackManager stack;
        for (const QString &query : {u"A"_qs, u"B"_qs, u"C"_qs})
            stack.addToStack(entryOf(query));
        QCOMPARE(stack.goBack()->query, u"B"_qs);
        QCOMPARE(stack.goBack()->query, u"A"_qs);
        // The position is 0 here, so "B" and "C" lie ahead of it and are dropped. "D" takes index
        // 1.
        stack.addToStack(entryOf(u"D"_qs));
        QCOMPARE(queriesOf(stack.stack()), (QStringList{u"A"_qs, u"D"_qs}));
        QCOMPARE(stack.currentIndex(), 1);
        QVERIFY(!stack.canGoForward());
    }
};

// The favourite state of the entry on screen.
class TestDictionaryFavorite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The id a favourite is found by again on every run and machine.
    void wordId_data()
    {
        QTest::addColumn<DictionaryData>("entry");
        QTest::addColumn<QString>("id");
        // Has a query and a translation as well, so the row shows that an existing id wins over
        // them.
        DictionaryData withId = entryOf(u"дом"_qs);
        withId.id = 1234;
        QTest::addRow("the entry's id") << withId << u"1234"_qs;
        DictionaryData withoutId = entryOf(u"дом"_qs);
        withoutId.translation = u"房子"_qs;
        // Written as a literal on purpose: a value computed here would change along with the code
        // and hide that saved favourites are no longer found.
        QTest::addRow("query and translation") << withoutId << u"1919030467"_qs;
    }
    void wordId()
    {
        QFETCH(DictionaryData, entry);
        QFETCH(QString, id);
        QCOMPARE(DictionaryFavoriteManager::generateWordId(entry), id);
    }

    void signedOut()
    {
        FakeClock clock(nextStart());
        clock.passEveryWait();
        DictionaryFavoriteManager manager;
        ToastLog toasts;
        // Checking the state while signed out is silent. The toast list compared below holds only
        // the message of the toggle.
        QCoro::waitFor(manager.checkFavoriteStatus(entryOf(u"дом"_qs)));
        QVERIFY(!manager.isFavorited());
        QVERIFY(!manager.isCheckingFavorite());
        QCoro::waitFor(manager.toggleFavorite(entryOf(u"дом"_qs)));
        QCOMPARE(toasts.messages(), QStringList{u"请先登录后再收藏单词"_qs});
        // The early exit must clear the busy flag too, or the button would stay blocked.
        QVERIFY(!manager.isTogglingFavorite());
    }
};

QY_REGISTER_TEST(TestDictionaryInput);
QY_REGISTER_TEST(TestDictionaryFavorite);
QY_REGISTER_TEST(TestDictionaryLookup);
QY_REGISTER_TEST(TestDictionaryHistory);
#include "tst_dictionary_lookup.moc"
